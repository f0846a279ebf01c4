/*
 * Checks the bus arithmetic on a bare Mixer, with no device or player involved. Settings are
 * stored per bus, mix() folds a bus and its parents up to Master into one BusMix, and update()
 * moves running glides on by the seconds given. The fixture builds the chain Night, Music, Master
 * afresh for each test, so levels set in one test do not leak into the next.
 */
#include "engine/audio/mixer.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/audio/decibel.h"

namespace fellnest {
namespace {

TEST(AudioDecibel, GainOfCommonLevels) {
    struct Case {
        double db;
        double gain;
    };
    // Gain is 10^(dB/20), so -20 dB is 0.1. The way back gets a wider tolerance because the gains
    // in the table are rounded.
    for (const Case& c : {Case{0.0, 1.0}, Case{-6.0, 0.501187}, Case{-20.0, 0.1}, Case{6.0, 1.995262},
                          Case{-80.0, 0.0001}}) {
        EXPECT_NEAR(db_to_gain(c.db), c.gain, 1e-6) << c.db;
        EXPECT_NEAR(gain_to_db(c.gain), c.db, 1e-4) << c.db;
    }
    EXPECT_NEAR(gain_to_db(0.0), -180.0, 1e-9);  // silence has a floor, not minus infinity
}

// Members are initialised in the order declared: the mixer has to come first, and Music before
// Night, which takes its id as parent.
struct AudioBuses : ::testing::Test {
    Mixer mixer;
    BusId music = mixer.add_bus("Music");
    BusId night = mixer.add_bus("Night", music);
};

TEST_F(AudioBuses, GainMultipliesDownTheChain) {
    mixer.set_volume_db(Mixer::MASTER, -6.0);
    mixer.set_volume_db(music, -14.0);
    mixer.set_volume_db(night, 0.0);
    // 0 - 14 - 6 = -20 dB. Music gives the same, as Night adds 0 dB of its own.
    EXPECT_NEAR(mixer.mix(night).gain, db_to_gain(-20.0), 1e-6);
    EXPECT_NEAR(mixer.mix(music).gain, db_to_gain(-20.0), 1e-6);
    EXPECT_NEAR(mixer.mix(Mixer::MASTER).gain, db_to_gain(-6.0), 1e-6);
    EXPECT_EQ(mixer.parent(night), music);
    EXPECT_EQ(mixer.parent(Mixer::MASTER), NO_BUS);
}

TEST_F(AudioBuses, MuteSilencesTheBusAndEverythingBelowButNotAbove) {
    struct Case {
        BusId muted;
        float master, music, night;
    };
    mixer.set_volume_db(music, -6.0);
    const float g6 = float(db_to_gain(-6.0));
    // Each row mutes one bus and unmutes it again before the next, so the rows do not add up.
    // Music's -6 dB shows in Night whenever neither it nor a parent is muted.
    for (const Case& c : {Case{Mixer::MASTER, 0, 0, 0}, Case{music, 1, 0, 0}, Case{night, 1, g6, 0}}) {
        mixer.set_muted(c.muted, true);
        EXPECT_FLOAT_EQ(mixer.mix(Mixer::MASTER).gain, c.master) << mixer.name(c.muted);
        EXPECT_FLOAT_EQ(mixer.mix(music).gain, c.music) << mixer.name(c.muted);
        EXPECT_FLOAT_EQ(mixer.mix(night).gain, c.night) << mixer.name(c.muted);
        mixer.set_muted(c.muted, false);
    }
    // Unmuting restores the level the bus had.
    EXPECT_FLOAT_EQ(mixer.mix(night).gain, g6);
}

TEST_F(AudioBuses, AddingAKnownNameGivesTheSameBusAndUnknownParentsMeanMaster) {
    // The parent passed for a known name is ignored. Taking it would put Music below Night, its
    // own child, and close the chain into a ring.
    EXPECT_EQ(mixer.add_bus("Music", night), music);
    EXPECT_EQ(mixer.parent(music), Mixer::MASTER);
    EXPECT_EQ(mixer.find("Night"), night);
    EXPECT_EQ(mixer.find("Nope"), NO_BUS);
    // No bus has the id 99, so the new one hangs under Master.
    EXPECT_EQ(mixer.parent(mixer.add_bus("Stray", 99)), Mixer::MASTER);
    // An unknown bus changes nothing and plays like Master.
    mixer.set_volume_db(42, -30.0);
    mixer.set_volume_db(Mixer::MASTER, -3.0);
    EXPECT_FLOAT_EQ(mixer.mix(42).gain, mixer.mix(Mixer::MASTER).gain);
}

TEST_F(AudioBuses, EffectsOfTheChainReachItsVoices) {
    mixer.set_lowpass(music, 1500.0);
    mixer.set_lowpass(night, 5000.0);
    ReverbSettings room;
    room.dry = 0.9f;
    mixer.set_reverb(music, room);
    const BusMix m = mixer.mix(night);
    // The highs left by each filter multiply: 0.2873 * 0.7071 is about 0.203. Night has no reverb
    // of its own and so reports the one on Music, with its dry level.
    EXPECT_NEAR(m.gain_hf, lowpass_gain_hf(1500.0) * lowpass_gain_hf(5000.0), 1e-6);
    EXPECT_EQ(m.reverb_bus, music);
    EXPECT_FLOAT_EQ(m.dry, 0.9f);
    // Master is above both and untouched by them.
    EXPECT_EQ(mixer.mix(Mixer::MASTER), BusMix{});
    mixer.remove_lowpass(night);
    mixer.remove_reverb(music);
    // Only Night's own filter went; the one on Music still counts.
    EXPECT_NEAR(mixer.mix(night).gain_hf, lowpass_gain_hf(1500.0), 1e-6);
    EXPECT_EQ(mixer.mix(night).reverb_bus, NO_BUS);
    EXPECT_FLOAT_EQ(mixer.mix(night).dry, 1.0f);
}

TEST(AudioLowpass, HighsLeftByCutoff) {
    EXPECT_NEAR(lowpass_gain_hf(5000.0), std::sqrt(0.5), 1e-9);
    // The expected values fit 1 / sqrt(1 + (5000 / cutoff)^2): for 1500 Hz that is 1 /
    // sqrt(12.11). A cutoff of 0 has to give exactly 0.
    EXPECT_NEAR(lowpass_gain_hf(1500.0), 0.2873, 1e-4);
    EXPECT_GT(lowpass_gain_hf(20000.0), 0.97);
    EXPECT_EQ(lowpass_gain_hf(0.0), 0.0);
}

TEST(AudioGlides, VolumeGlidesLinearlyAndANewGlideTakesOver) {
    Mixer mixer;
    const BusId music = mixer.add_bus("Music");
    mixer.set_volume_db(music, -40.0);
    mixer.glide_volume_db(music, 0.0, 4.0);
    mixer.update(1.0);
    // 40 dB in 4 s is 10 dB a second.
    EXPECT_NEAR(mixer.volume_db(music), -30.0, 1e-9);
    mixer.update(1.0);
    EXPECT_NEAR(mixer.volume_db(music), -20.0, 1e-9);
    // From -20 dB to -10 dB over 1 s: a new glide starts where the old one was.
    mixer.glide_volume_db(music, -10.0, 1.0);
    mixer.update(0.5);
    EXPECT_NEAR(mixer.volume_db(music), -15.0, 1e-9);
    // Far more time than the glide has left: it must land on its target and not run past it.
    mixer.update(5.0);
    EXPECT_DOUBLE_EQ(mixer.volume_db(music), -10.0);
    // Setting a value stops a glide at once.
    mixer.glide_volume_db(music, 0.0, 2.0);
    mixer.set_volume_db(music, -7.0);
    mixer.update(1.0);
    EXPECT_DOUBLE_EQ(mixer.volume_db(music), -7.0);
}

TEST(AudioGlides, LowpassAndWetGlideAndStopWhereTheyAre) {
    Mixer mixer;
    const BusId music = mixer.add_bus("Music");
    ReverbSettings room;
    room.wet = 0.2f;
    mixer.set_reverb(music, room);
    mixer.glide_lowpass(music, 1500.0, 3.0);  // no filter yet: starts open, at 20 kHz
    mixer.glide_reverb_wet(music, 0.5, 3.0);
    // Taken after both glides are set up, so a different number later can only come from the
    // update moving the wet level.
    const std::uint32_t before = mixer.reverb_revision(music);
    mixer.update(1.5);
    // Half of 3 s: midway from 20000 to 1500 Hz is 10750 Hz, and from 0.2 to 0.5 wet is 0.35.
    EXPECT_NEAR(*mixer.lowpass_hz(music), 10750.0, 1e-6);
    EXPECT_NEAR(mixer.reverb(music)->wet, 0.35f, 1e-6);
    EXPECT_NE(mixer.reverb_revision(music), before);
    // Stopping keeps the values reached, neither jumping to the target nor going back.
    mixer.stop_glides(music);
    mixer.update(10.0);
    EXPECT_NEAR(*mixer.lowpass_hz(music), 10750.0, 1e-6);
    EXPECT_NEAR(mixer.reverb(music)->wet, 0.35f, 1e-6);
}

TEST(AudioGlides, ZeroTimeJumps) {
    Mixer mixer;
    // No update follows, so the value must be in place when the call returns.
    mixer.glide_volume_db(Mixer::MASTER, -12.0, 0.0);
    EXPECT_DOUBLE_EQ(mixer.volume_db(Mixer::MASTER), -12.0);
}

}  // namespace
}  // namespace fellnest
