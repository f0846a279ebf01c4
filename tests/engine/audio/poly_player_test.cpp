/*
 * Checks how a PolyPlayer shares a limited set of voices among notes, and which level and pitch
 * each note sends. Notes go in through play(); plays() tells by sound which are still held, while
 * the NullAudioDevice shows the voices and parameters that really arrived. Updates let notes run
 * out, move bus glides and remove freed players.
 */
#include "engine/audio/poly_player.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/audio/audio_system.h"
#include "engine/audio/decibel.h"
#include "engine/audio/null_audio_device.h"
#include "tests/engine/audio/test_tone.h"

namespace fellnest {
namespace {

struct AudioPoly : ::testing::Test {
    NullAudioDevice* device = nullptr;
    std::unique_ptr<AudioSystem> audio;
    std::vector<SoundRef> notes;  // one sound per note, so each voice can be told apart
    void SetUp() override {
        auto d = std::make_unique<NullAudioDevice>();
        device = d.get();
        audio = std::make_unique<AudioSystem>(std::move(d));
        // Twelve notes fill a player and two are left over to steal with. At 2 s each, they
        // outlast the time any test here runs.
        for (int i = 0; i < 14; ++i) {
            notes.push_back(std::make_shared<Sound>(make_pcm16_sound(testing::sine(220.0 + 20 * i, 2.0, 22050), 22050)));
        }
    }
};

TEST_F(AudioPoly, TheThirteenthNoteStealsTheOldestVoice) {
    PolyPlayer& piano = audio->add_poly_player();
    ASSERT_EQ(piano.max_voices(), 12);
    for (int i = 0; i < 12; ++i) {
        piano.play(notes[std::size_t(i)]);
        // Twelve such steps are 0.12 s, so no note ends by itself and a missing one must have been
        // stolen.
        audio->update(0.01);
    }
    EXPECT_EQ(piano.voice_count(), 12);
    piano.play(notes[12]);
    EXPECT_EQ(piano.voice_count(), 12);
    EXPECT_EQ(device->voice_count(), 12u);  // the stolen voice really stopped
    EXPECT_FALSE(piano.plays(notes[0].get()));
    for (int i = 1; i <= 12; ++i) EXPECT_TRUE(piano.plays(notes[std::size_t(i)].get())) << i;
    // The next one goes the same way: now the second note is the oldest.
    piano.play(notes[13]);
    EXPECT_FALSE(piano.plays(notes[1].get()));
    EXPECT_TRUE(piano.plays(notes[2].get()));
}

TEST_F(AudioPoly, AFinishedNoteLeavesRoomSoNothingIsStolen) {
    PolyPlayer& box = audio->add_poly_player();
    auto blip = std::make_shared<Sound>(make_pcm16_sound(testing::sine(880.0, 0.05, 22050), 22050));
    box.play(blip);
    // Starts at 1 because the blip has taken the first of the twelve voices.
    for (int i = 1; i < 12; ++i) box.play(notes[std::size_t(i)]);
    audio->update(0.1);  // the blip is over
    EXPECT_EQ(box.voice_count(), 11);
    box.play(notes[12]);
    // All eleven older notes and the new one sound, so the new note took the blip's place.
    for (int i = 1; i <= 12; ++i) EXPECT_TRUE(box.plays(notes[std::size_t(i)].get())) << i;
}

TEST_F(AudioPoly, NotesCarryTheirOwnLevelAndPitchOnTopOfThePlayersAndTheBus) {
    PolyPlayer& pad = audio->add_poly_player();
    pad.set_bus(audio->bus(BUS_MUSIC));
    pad.set_volume_db(-13.0f);
    audio->mixer().set_volume_db(audio->bus(BUS_MUSIC), -7.0);
    pad.play(notes[0], -1.5f, 1.189f);
    const VoiceId voice = device->last_started();
    // -13 for the player, -7 for the bus and -1.5 for the note make -21.5 dB.
    EXPECT_NEAR(device->params(voice)->gain, db_to_gain(-21.5), 1e-6);
    EXPECT_FLOAT_EQ(device->params(voice)->pitch, 1.189f);
    audio->mixer().glide_volume_db(audio->bus(BUS_MUSIC), -47.0, 1.0);
    audio->update(0.5);
    // Halfway from -7 to -47 dB the bus is at -27, so the sum is -13 - 27 - 1.5 = -41.5 dB.
    EXPECT_NEAR(device->params(voice)->gain, db_to_gain(-41.5), 1e-6);
}

TEST_F(AudioPoly, FewerVoicesCanBeAskedForButNeverMore) {
    EXPECT_EQ(audio->add_poly_player(3).max_voices(), 3);
    // A request above twelve is cut to twelve, not refused.
    EXPECT_EQ(audio->add_poly_player(40).max_voices(), 12);
    PolyPlayer& three = audio->add_poly_player(3);
    // Five notes on three voices: the fourth steals from notes[0], the fifth from notes[1], and 2,
    // 3 and 4 remain.
    for (int i = 0; i < 5; ++i) three.play(notes[std::size_t(i)]);
    EXPECT_EQ(three.voice_count(), 3);
    EXPECT_TRUE(three.plays(notes[2].get()));
    EXPECT_FALSE(three.plays(notes[1].get()));
    three.queue_free();
    // This update carries out queue_free(): the three voices stop and the player goes, leaving the
    // two made at the top of the test.
    audio->update(0.01);
    EXPECT_EQ(device->voice_count(), 0u);
    EXPECT_EQ(audio->player_count(), 2u);
}

}  // namespace
}  // namespace fellnest
