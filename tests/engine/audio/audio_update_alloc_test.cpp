// The audio system's frame must not allocate: it runs every frame on phones too.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <thread>
#include <vector>

#include "engine/audio/audio_system.h"
#include "engine/audio/null_audio_device.h"
#include "engine/audio/openal_device.h"
#include "tests/engine/audio/test_tone.h"
#include "tests/support/alloc_counter.h"

namespace fellnest {
namespace {

// What a busy flat asks of it: cats and windows with loops that follow nodes, one-shots that
// end and free themselves, music notes on a polyphonic player, a bus gliding.
void expect_steady_frames_allocate_nothing(std::unique_ptr<AudioDevice> device) {
    AudioSystem audio(std::move(device));
    Node root("Root");
    Node& camera = root.add("Camera");
    audio.set_listener(handle_of(camera));
    auto loop = std::make_shared<Sound>(make_pcm16_sound(testing::sine(110.0, 1.0, 22050), 22050, 1, true));
    auto blip = std::make_shared<Sound>(make_pcm16_sound(testing::sine(880.0, 0.05, 22050), 22050));
    auto note = std::make_shared<Sound>(make_pcm16_sound(testing::sine(440.0, 5.0, 22050), 22050));
    std::vector<Node*> cats;
    for (int i = 0; i < 30; ++i) {
        Node& cat = root.add("Cat");
        cats.push_back(&cat);
        AudioPlayer& p = audio.add_player(PlayerKind::Positional);
        p.set_sound(loop);
        p.set_bus(audio.bus(BUS_VOICES));
        p.follow(handle_of(cat), {0.0f, 0.2f, 0.0f});
        p.play();
    }
    for (int i = 0; i < 10; ++i) {
        AudioPlayer& p = audio.add_player();
        p.set_sound(i < 5 ? loop : blip);
        p.set_free_when_done(i >= 5);
        p.play();
    }
    PolyPlayer& box = audio.add_poly_player();
    box.set_bus(audio.bus(BUS_MUSIC));
    for (int i = 0; i < 12; ++i) box.play(note, -3.0f, 1.0f + 0.05f * float(i));
    ReverbSettings room;
    audio.mixer().set_reverb(audio.bus(BUS_MUSIC), room);
    // The blips end and their players go; the reverb is made. OpenAL plays in real time.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (audio.player_count() > 36 && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
        audio.update(0.1);
    }
    ASSERT_EQ(audio.player_count(), 36u);

    audio.mixer().glide_volume_db(audio.bus(BUS_MUSIC), -20.0, 10.0);
    audio.mixer().glide_lowpass(audio.bus(BUS_MUSIC), 1500.0, 10.0);
    const std::size_t before = testing::allocation_count();
    for (int f = 0; f < 120; ++f) {
        for (std::size_t c = 0; c < cats.size(); ++c) cats[c]->set_position({0.01f * float(f), 0.0f, float(c)});
        camera.set_euler(0.01f * float(f), 0.0f);
        audio.update(1.0 / 60.0);
    }
    EXPECT_EQ(testing::allocation_count() - before, 0u);
    EXPECT_EQ(box.voice_count(), 12);
}

TEST(AudioFrame, SteadyFramesOnTheSilentDeviceAllocateNothing) {
    expect_steady_frames_allocate_nothing(std::make_unique<NullAudioDevice>());
}

TEST(AudioFrame, SteadyFramesOnOpenAlAllocateNothing) {
    setenv("ALSOFT_DRIVERS", "null", 1);  // OpenAL Soft's own silent output, read at its first use
    std::string error;
    auto device = open_openal_device("", error);
    ASSERT_TRUE(device) << error;
    expect_steady_frames_allocate_nothing(std::move(device));
}

}  // namespace
}  // namespace fellnest
