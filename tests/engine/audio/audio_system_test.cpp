/*
 * Steps an AudioSystem by hand and checks both what its players report and what arrives at the
 * device. The fallback tests get their device from open_audio_device and collect its log. The
 * AudioPlayers tests hand in a NullAudioDevice and keep a raw pointer to it, so they can read the
 * voices, levels and listener pose that were sent. Sound time moves with the seconds passed to
 * update(), so a change to a bus, node or camera is followed by an update before the device is
 * read.
 */
#include "engine/audio/audio_system.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/audio/decibel.h"
#include "engine/audio/null_audio_device.h"
#include "engine/audio/open_audio_device.h"
#include "tests/engine/audio/test_tone.h"

namespace fellnest {
namespace {

// Mono at 22050 Hz, so `seconds` is the playing time at pitch 1. The loop flag is stored in the
// sound, and a player given that sound reports looping() from it.
SoundRef tone(double seconds, bool loop = false) {
    return std::make_shared<Sound>(make_pcm16_sound(testing::sine(440.0, seconds, 22050), 22050, 1, loop));
}

// The log callback captures `this`, so the object has to stay where it was built: a copy would go
// on writing into the lines of the first one.
struct CollectedLog {
    std::vector<std::pair<LogLevel, std::string>> lines;
    Log log{[this](LogLevel level, std::string_view text) { lines.emplace_back(level, std::string(text)); }};
};

// Runs the system for `seconds` in frames of `dt`.
void run(AudioSystem& audio, double seconds, double dt = 1.0 / 60.0) {
    // The small slack absorbs the rounding of the summed dt, which could otherwise add a frame. At
    // 60 frames a second, 0.45 s is 27 updates; a time that is no multiple of dt is rounded up to
    // a whole frame.
    for (double t = 0.0; t < seconds - 1e-9; t += dt) audio.update(dt);
}

TEST(AudioFallback, NoOutputGivesOneWarningAndASilentDeviceThatKeepsTime) {
    CollectedLog out;
    AudioDeviceOptions options;
    options.device_name = "Fellnest test: no such output";
    AudioSystem audio(open_audio_device(options, out.log));
    // An assertion that ends the test, since the next lines index the first entry.
    ASSERT_EQ(out.lines.size(), 1u);
    EXPECT_EQ(out.lines[0].first, LogLevel::Warning);
    EXPECT_NE(out.lines[0].second.find("ohne Ton"), std::string::npos) << out.lines[0].second;
    EXPECT_TRUE(audio.silent());

    // Game logic sees a sound play and end as it would with speakers.
    AudioPlayer& player = audio.add_player(PlayerKind::Positional);
    player.set_sound(tone(0.5));
    player.play();
    EXPECT_TRUE(player.playing());
    // 0.45 s is just short of the 0.5 s tone; the next 0.1 s carries it past the end.
    run(audio, 0.45);
    EXPECT_TRUE(player.playing());
    run(audio, 0.1);
    EXPECT_FALSE(player.playing());
    EXPECT_EQ(out.lines.size(), 1u);  // and nothing more is said about it
}

TEST(AudioFallback, HeadlessIsSilentWithoutAWord) {
    CollectedLog out;
    AudioDeviceOptions options;
    // Silence was asked for here, so unlike a missing output it is not worth a warning.
    options.headless = true;
    AudioSystem audio(open_audio_device(options, out.log));
    EXPECT_TRUE(audio.silent());
    EXPECT_TRUE(out.lines.empty());
}

struct AudioPlayers : ::testing::Test {
    NullAudioDevice* device = nullptr;
    std::unique_ptr<AudioSystem> audio;
    void SetUp() override {
        auto d = std::make_unique<NullAudioDevice>();
        // Taken before the move, because the system owns the device from then on. The pointer is
        // good only while `audio` lives.
        device = d.get();
        audio = std::make_unique<AudioSystem>(std::move(d));
    }
};

TEST_F(AudioPlayers, StandardBusesFeedMaster) {
    for (std::string_view name : {BUS_MUSIC, BUS_EFFECTS, BUS_VOICES, BUS_AMBIENCE, BUS_INTERFACE}) {
        // Uses find(), which answers NO_BUS for a missing name; bus() would fall back to Master
        // and hide the gap.
        const BusId b = audio->mixer().find(name);
        ASSERT_NE(b, NO_BUS) << name;
        EXPECT_EQ(audio->mixer().parent(b), Mixer::MASTER) << name;
    }
    EXPECT_EQ(audio->bus("Nowhere"), Mixer::MASTER);
}

TEST_F(AudioPlayers, OneShotsAreFreedWhenDoneAndKeptOnesStay) {
    AudioPlayer& once = audio->add_player();
    once.set_sound(tone(0.25));
    once.set_free_when_done(true);
    once.play();
    // The reference dangles once the player is freed, so its end is observed through a handle.
    Handle<AudioPlayer> once_handle = handle_of(once);
    AudioPlayer& kept = audio->add_player();
    kept.set_sound(tone(0.25));
    kept.play();
    Handle<AudioPlayer> kept_handle = handle_of(kept);
    ASSERT_EQ(audio->player_count(), 2u);

    run(*audio, 0.2);
    EXPECT_TRUE(once_handle);
    // Now 0.3 s in, past both 0.25 s tones: one player is gone, the other has merely stopped, and
    // neither holds a device voice.
    run(*audio, 0.1);
    EXPECT_FALSE(once_handle);
    EXPECT_TRUE(once_handle.expired());
    ASSERT_TRUE(kept_handle);
    EXPECT_FALSE(kept.playing());
    EXPECT_EQ(audio->player_count(), 1u);
    EXPECT_EQ(device->voice_count(), 0u);

    // A kept player plays again; stopping a freeing one frees it too.
    kept.set_free_when_done(true);
    kept.play();
    kept.stop();
    audio->update(0.01);
    EXPECT_FALSE(kept_handle);
    EXPECT_EQ(audio->player_count(), 0u);
}

TEST_F(AudioPlayers, LengthCountsAtThePlayersPitchAndLoopsNeverEnd) {
    AudioPlayer& fast = audio->add_player();
    fast.set_sound(tone(1.0));
    // Double pitch halves the second to 0.5 s: still playing after 0.2 s, over by 0.55 s.
    fast.set_pitch(2.0f);
    fast.play();
    AudioPlayer& late = audio->add_player();
    late.set_sound(tone(1.0));
    // Starting 0.85 s in leaves 0.15 s, which is over at the first check after 0.2 s.
    late.play(0.85);
    AudioPlayer& loop = audio->add_player();
    loop.set_sound(tone(0.1, true));
    EXPECT_TRUE(loop.looping());
    loop.play();
    run(*audio, 0.2);
    EXPECT_TRUE(fast.playing());
    EXPECT_FALSE(late.playing());
    run(*audio, 0.35);
    EXPECT_FALSE(fast.playing());
    run(*audio, 5.0);
    EXPECT_TRUE(loop.playing());
    loop.set_looping(false);  // the running sound plays to its end, then stops
    // One pass lasts 0.1 s, so 0.15 s covers the rest of it wherever the loop stood.
    run(*audio, 0.15);
    EXPECT_FALSE(loop.playing());
}

TEST_F(AudioPlayers, LevelsOfPlayerAndBusesReachTheDevice) {
    const BusId voices = audio->bus(BUS_VOICES);
    audio->mixer().set_volume_db(voices, -6.0);
    audio->mixer().set_volume_db(Mixer::MASTER, -8.0);
    AudioPlayer& p = audio->add_player();
    p.set_sound(tone(1.0));
    p.set_bus(voices);
    p.set_volume_db(-6.0f);
    p.set_pitch(1.5f);
    p.play();
    // Must be read right after play(), before another voice starts.
    const VoiceId voice = device->last_started();
    // Fetches the parameters anew at each call, so every check sees the latest update. The voice
    // must still exist, as the result is dereferenced.
    auto sent = [&] { return *device->params(voice); };
    // Gains multiply, so decibels add: -6 for the player, -6 for its bus and -8 for Master make
    // -20 dB, a gain of 0.1.
    EXPECT_NEAR(sent().gain, db_to_gain(-20.0), 1e-6);
    EXPECT_FLOAT_EQ(sent().pitch, 1.5f);
    EXPECT_FALSE(sent().positional);

    audio->mixer().set_muted(voices, true);
    audio->update(0.01);
    EXPECT_EQ(sent().gain, 0.0f);
    audio->mixer().set_muted(voices, false);
    audio->mixer().glide_volume_db(voices, 0.0, 1.0);
    // Halfway through the glide from -6 to 0 dB the bus stands at -3 dB, and the sum becomes -17
    // dB.
    audio->update(0.5);
    EXPECT_NEAR(sent().gain, db_to_gain(-6.0 - 3.0 - 8.0), 1e-6);

    ReverbSettings room;
    audio->mixer().set_reverb(voices, room);
    audio->mixer().set_lowpass(voices, 1500.0);
    // Effects set on the bus also reach a voice that is already running.
    audio->update(0.01);
    EXPECT_NE(sent().reverb, 0u);
    EXPECT_NEAR(sent().gain_hf, lowpass_gain_hf(1500.0), 1e-6);
}

TEST_F(AudioPlayers, PositionalPlayersFollowTheirNodeAndStopWhenItIsGone) {
    Node root("Root");
    Node& cat = root.add("Cat");
    cat.set_position({2.0f, 0.0f, -1.0f});
    AudioPlayer& purr = audio->add_player(PlayerKind::Positional);
    purr.set_sound(tone(1.0, true));
    purr.follow(handle_of(cat), {0.0f, 0.2f, 0.0f});
    purr.set_reference_distance(1.5f);
    purr.play();
    // The position is right straight after play(), without an update: node (2, 0, -1) plus offset
    // (0, 0.2, 0).
    EXPECT_EQ(purr.position(), glm::vec3(2.0f, 0.2f, -1.0f));
    cat.set_position({-1.0f, 0.0f, 3.0f});
    audio->update(0.01);
    EXPECT_EQ(purr.position(), glm::vec3(-1.0f, 0.2f, 3.0f));
    EXPECT_TRUE(purr.playing());

    purr.set_free_when_done(true);
    // remove_child hands over ownership and reset() destroys the node at once. The purr loops and
    // would never end by itself, so its stop can only come from the lost node.
    root.remove_child(cat).reset();
    Handle<AudioPlayer> h = handle_of(purr);
    audio->update(0.01);
    EXPECT_FALSE(h);
    EXPECT_EQ(device->voice_count(), 0u);
}

TEST_F(AudioPlayers, TheListenerRidesOnTheCamera) {
    Node root("Root");
    Node& camera = root.add("Camera");
    camera.set_position({1.0f, 1.6f, 4.0f});
    camera.set_euler(glm::radians(90.0f), 0.0f);  // turned left: looking along -X
    audio->set_listener(handle_of(camera));
    audio->update(0.01);
    const ListenerPose& pose = device->listener();
    // Compared by distance, since a quarter turn in floats leaves tiny remainders where zeros are
    // expected.
    EXPECT_NEAR(glm::distance(pose.position, glm::vec3(1.0f, 1.6f, 4.0f)), 0.0f, 1e-6f);
    EXPECT_NEAR(glm::distance(pose.forward, glm::vec3(-1.0f, 0.0f, 0.0f)), 0.0f, 1e-6f);
    EXPECT_NEAR(glm::distance(pose.up, glm::vec3(0.0f, 1.0f, 0.0f)), 0.0f, 1e-6f);
}

TEST_F(AudioPlayers, APlayerWithoutASoundOrWithAnEmptyOneDoesNotPlay) {
    AudioPlayer& p = audio->add_player();
    p.play();
    EXPECT_FALSE(p.playing());
    // A default Sound has nothing to play and is treated like no sound at all: play() leaves the
    // player stopped.
    p.set_sound(std::make_shared<Sound>());
    p.play();
    EXPECT_FALSE(p.playing());
}

}  // namespace
}  // namespace fellnest
