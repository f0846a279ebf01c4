// Brumo in a scene of his own for the voice's tests: the home record, the settings, the sound
// bank with a few recorded voices and the loops over a silent device that keeps every sound it
// was asked to start, and a phone that notes every buzz.
#pragma once

#include <cmath>
#include <filesystem>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "engine/audio/audio_device.h"
#include "engine/audio/audio_system.h"
#include "engine/audio/null_audio_device.h"
#include "engine/audio/sound_file.h"
#include "engine/audio/task_runner.h"
#include "engine/io/file_system.h"
#include "engine/io/log.h"
#include "engine/scene/scene_tree.h"
#include "game/cat/cat_view.h"
#include "game/cat/cat_voice.h"
#include "game/data/cat_data.h"
#include "game/services/game_clock.h"
#include "game/services/loc.h"
#include "game/services/save_manager.h"
#include "game/services/settings.h"
#include "game/services/sounds.h"
#include "support/temp_dir.h"

namespace fellnest::testing {

inline constexpr float FRAME = 1.0f / 60.0f;

// The silent device, keeping every sound it was asked to start.
class RecordingDevice final : public AudioDevice {
public:
    struct Start {
        SoundRef sound;
        VoiceParams params;
    };
    std::vector<Start> starts;

    bool silent() const override { return true; }
    VoiceId start(const SoundRef& sound, const VoiceParams& params, double offset) override {
        if (sound) starts.push_back({sound, params});
        return _inner.start(sound, params, offset);
    }
    void set_params(VoiceId voice, const VoiceParams& params) override { _inner.set_params(voice, params); }
    void stop(VoiceId voice) override { _inner.stop(voice); }
    bool playing(VoiceId voice) const override { return _inner.playing(voice); }
    void set_listener(const ListenerPose& pose) override { _inner.set_listener(pose); }
    EffectId add_reverb() override { return _inner.add_reverb(); }
    void set_reverb(EffectId effect, const ReverbSettings& settings) override { _inner.set_reverb(effect, settings); }
    void remove_reverb(EffectId effect) override { _inner.remove_reverb(effect); }
    void update(double dt) override { _inner.update(dt); }

private:
    NullAudioDevice _inner;
};

inline Sound tone(double seconds, bool loop = false) {
    std::vector<float> s(std::size_t(seconds * RATE));
    for (std::size_t i = 0; i < s.size(); ++i) s[i] = 0.3f * float(std::sin(0.07 * double(i)));
    return make_pcm16_sound(s, RATE, 1, loop);
}

// Brumo in a scene of his own: the home record, the settings, the sound bank with a few
// recorded voices and the loops over the silent device, and a phone that notes every buzz.
struct VoiceWorld {
    TempDir user;
    TempDir res;
    Log log{[](LogLevel, std::string_view) {}};
    RealFileSystem files;
    double now = 1.75e9;
    GameClock clock{log, [this] { return now; }};
    SaveManager saves{clock, files, log, user.path()};
    Loc loc;
    SceneTree tree;
    Settings settings{loc, files, log, user.path(), tree.timers(), true};
    TaskRunner tasks;
    RecordingDevice* device = nullptr;
    std::unique_ptr<AudioSystem> audio;
    std::unique_ptr<Sounds> bank;
    std::vector<std::pair<float, float>> buzzes;  // seconds, strength
    CatVoiceSetup setup;
    CatView* view = nullptr;

    explicit VoiceWorld(bool mobile = true) {
        saves.start(true);
        auto recording = std::make_unique<RecordingDevice>();
        device = recording.get();
        audio = std::make_unique<AudioSystem>(std::move(recording));
        for (const char* name : {"meow_1", "meow_2", "meow_demand_1", "meow_demand_2", "meow_demand_3"}) {
            record(std::string("assets/sounds/cats/") + name + ".wav", tone(0.3));
        }
        record("assets/sounds/cats/purr.wav", tone(1.0));
        SoundsOptions options;
        options.use_cache = false;
        options.seed = 11;
        options.synth.names = {"slurp", "crunch", "scratch", "thump"};
        options.synth.effects = [] {
            std::vector<NamedSample> made;
            for (const char* name : {"slurp", "crunch", "scratch", "thump"}) {
                SampleBuffer b;
                b.loop = true;
                b.data.assign(std::size_t(RATE / 2), 0.1f);
                made.push_back({name, b});
            }
            return made;
        };
        options.synth.instruments = nullptr;
        bank = std::make_unique<Sounds>(files, log, tasks, SoundsPaths{user.path(), res.path()}, options);
        bank->start();
        bank->set_audio(audio.get());

        setup.sounds = bank.get();
        setup.audio = audio.get();
        setup.settings = &settings;
        setup.translate = [](std::string_view text, std::string_view) { return "EN " + std::string(text); };
        setup.mobile = mobile;
        setup.vibrate = [this](float seconds, float strength) { buzzes.emplace_back(seconds, strength); };

        view = &tree.root().add<CatView>("Brumo");
        view->set_position({1.0f, 0.0f, 2.0f});
        view->_saves = &saves;
        CatBodySetup body;
        body.voice = &setup;
        view->setup(brumo(), body);
        // Held still, so the cat says nothing of its own and no idle action starts.
        view->debug_force_state("lounge");
    }

    void record(const std::string& rel, const Sound& sound) {
        std::filesystem::create_directories((res.path() / rel).parent_path());
        std::string error;
        ASSERT_TRUE(write_wav((res.path() / rel).string(), sound, error)) << error;
    }

    CatData& brumo() { return *saves.home()->cats.at(0); }
    CatVoice& voice() { return *view->voice(); }
    void frame(float delta = FRAME) {
        tree.process(delta);
        audio->update(delta);
    }
    void run(float seconds) {
        for (float t = 0.0f; t < seconds - 1e-4f; t += FRAME) frame();
    }
    // The sounds started since `from`, by the bank's name for them.
    std::vector<std::string> started_names(std::size_t from = 0) const {
        std::vector<std::string> names;
        for (std::size_t i = from; i < device->starts.size(); ++i) {
            for (const std::string& name : bank->names()) {
                if (bank->get_stream(name) == device->starts[i].sound) names.push_back(name);
            }
        }
        return names;
    }
};

}  // namespace fellnest::testing
