// The audio system's frame with 40 players: 30 positional loops following moving nodes (six
// cats' purrs and activity sounds, rain and crickets at three windows, a dripping tap), 10 plain
// ones, a polyphonic music player with 12 notes and a music bus gliding its level and filter.
// Measured on the silent device (our own work alone) and on OpenAL Soft's null output (with
// the library's calls). Target: well under 0.1 ms per frame.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdlib>
#include <memory>
#include <vector>

#include "engine/audio/audio_system.h"
#include "engine/audio/null_audio_device.h"
#include "engine/audio/openal_device.h"

namespace {

using namespace fellnest;

SoundRef tone(double seconds, bool loop) {
    std::vector<float> s(std::size_t(seconds * 22050));
    for (std::size_t i = 0; i < s.size(); ++i) s[i] = 0.3f * std::sin(float(i) * 0.1f);
    return std::make_shared<Sound>(make_pcm16_sound(s, 22050, 1, loop));
}

void run_frames(benchmark::State& state, std::unique_ptr<AudioDevice> device) {
    AudioSystem audio(std::move(device));
    Node root("Root");
    Node& camera = root.add("Camera");
    audio.set_listener(handle_of(camera));
    const SoundRef loop = tone(2.0, true);
    const SoundRef note = tone(600.0, false);  // lasts the whole run
    std::vector<Node*> movers;
    const int players = int(state.range(0));
    for (int i = 0; i < players; ++i) {
        const bool positional = i < players * 3 / 4;
        AudioPlayer& p = audio.add_player(positional ? PlayerKind::Positional : PlayerKind::Plain);
        p.set_sound(loop);
        p.set_bus(audio.bus(i % 2 == 0 ? BUS_VOICES : BUS_AMBIENCE));
        p.set_volume_db(-6.0f);
        if (positional) {
            Node& n = root.add("Mover");
            movers.push_back(&n);
            p.follow(handle_of(n), {0.0f, 0.2f, 0.0f});
            p.set_reference_distance(1.5f);
        }
        p.play();
    }
    PolyPlayer& music = audio.add_poly_player();
    music.set_bus(audio.bus(BUS_MUSIC));
    for (int i = 0; i < 12; ++i) music.play(note, -3.0f, 1.0f + 0.05f * float(i));
    audio.mixer().set_reverb(audio.bus(BUS_MUSIC), ReverbSettings{0.55f, 0.6f, 0.22f, 0.9f, 0.15f});
    audio.update(0.0);

    int frame = 0;
    for (auto _ : state) {
        if (frame % 600 == 0) {
            // Keep the bus moving, as a mood change does.
            audio.mixer().glide_volume_db(audio.bus(BUS_MUSIC), frame % 1200 == 0 ? -10.0 : 0.0, 10.0);
            audio.mixer().glide_lowpass(audio.bus(BUS_MUSIC), frame % 1200 == 0 ? 1500.0 : 20000.0, 10.0);
        }
        const float t = float(frame) / 60.0f;
        for (std::size_t m = 0; m < movers.size(); ++m) {
            movers[m]->set_position({std::sin(t + float(m)), 0.0f, std::cos(t * 0.5f) * float(m % 6)});
        }
        camera.set_euler(0.1f * std::sin(t), 0.0f);
        audio.update(1.0 / 60.0);
        ++frame;
    }
    state.counters["players"] = double(audio.player_count());
}

void BM_AudioFrameSilentDevice(benchmark::State& state) { run_frames(state, std::make_unique<NullAudioDevice>()); }
BENCHMARK(BM_AudioFrameSilentDevice)->Arg(40)->Unit(benchmark::kMicrosecond);

void BM_AudioFrameOpenAl(benchmark::State& state) {
    setenv("ALSOFT_DRIVERS", "null", 1);  // OpenAL Soft's silent output, read at its first use
    std::string error;
    auto device = open_openal_device("", error);
    if (!device) {
        state.SkipWithError(error.c_str());
        return;
    }
    run_frames(state, std::move(device));
}
BENCHMARK(BM_AudioFrameOpenAl)->Arg(40)->Unit(benchmark::kMicrosecond);

}  // namespace
