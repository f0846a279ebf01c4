#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <numbers>
#include <span>
#include <string>
#include <vector>

#include "game/music/music_instruments.h"
#include "game/music/sound_effects.h"
#include "tests/game/music/bank_hash.h"
#include "tests/game/music/signal_probe.h"

namespace fellnest {
namespace {

class SoundEffectsTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { _bank = new std::vector<NamedSample>(SoundEffects::make_all()); }
    static void TearDownTestSuite() {
        delete _bank;
        _bank = nullptr;
    }

    static const SampleBuffer& sound(std::string_view name) {
        for (const NamedSample& s : *_bank)
            if (s.name == name) return s.sound;
        ADD_FAILURE() << "no sound " << name;
        static const SampleBuffer none;
        return none;
    }

    static std::vector<NamedSample>* _bank;
};

std::vector<NamedSample>* SoundEffectsTest::_bank = nullptr;

struct EffectCase {
    const char* name;
    std::int64_t min_samples;
    std::int64_t max_samples;  // the bird calls' pauses vary by 0.8 .. 1.2 of their gap
    bool loop;
    double peak;
};

// In the bank's order. A bird call is its notes plus one pause after each note.
constexpr EffectCase EFFECT_CASES[] = {
    {"trill", 7717, 7717, false, 0.6},
    {"hiss", 12127, 12127, false, 0.5},
    {"can_open", 13230, 13230, false, 0.7},
    {"rustle", 15435, 15435, false, 0.55},
    {"crunch", 26460, 26460, true, 0.5},
    {"slurp", 26460, 26460, true, 0.45},
    {"kibble_pour", 19845, 19845, false, 0.5},
    {"food_plop", 15435, 15435, false, 0.5},
    {"water_pour", 22050, 22050, false, 0.45},
    {"treat_land", 1323, 1323, false, 0.4},
    {"thump", 3969, 3969, false, 0.5},
    {"scratch", 34636, 34636, true, 0.45},
    {"blanket", 22050, 22050, false, 0.45},
    {"sneeze", 11025, 11025, false, 0.5},
    {"chatter", 30870, 30870, false, 0.45},
    {"doorbell", 35280, 35280, false, 0.5},
    {"bird_tweet", 5070 + 3 * 882, 5070 + 3 * 1323, false, 0.4},
    {"bird_whistle", 9702 + 2 * 1058, 9702 + 2 * 1587, false, 0.4},
    {"bird_trill", 15435, 15435, false, 0.35},
    {"bird_chip", 2644 + 4 * 1587, 2644 + 4 * 2381, false, 0.4},
    {"bird_song", 11466 + 4 * 705, 11466 + 4 * 1058, false, 0.4},
    {"rain", 220500, 220500, true, 0.45},
    {"crickets", 88200, 88200, true, 0.3},
    {"clock_tick", 1102, 1102, false, 0.35},
    {"clock_tock", 1102, 1102, false, 0.35},
    {"drip", 1984, 1984, false, 0.35},
};

TEST_F(SoundEffectsTest, EveryEffectHasItsLengthLoopAndPeakInBankOrder) {
    ASSERT_EQ(_bank->size(), std::size(EFFECT_CASES));
    for (std::size_t i = 0; i < _bank->size(); ++i) {
        const EffectCase& c = EFFECT_CASES[i];
        const NamedSample& s = (*_bank)[i];
        SCOPED_TRACE(c.name);
        EXPECT_EQ(s.name, c.name);
        EXPECT_EQ(s.sound.rate, 22050);
        EXPECT_EQ(s.sound.loop, c.loop);
        const auto n = static_cast<std::int64_t>(s.sound.data.size());
        EXPECT_GE(n, c.min_samples);
        EXPECT_LE(n, c.max_samples);
        EXPECT_NEAR(probe::peak(s.sound.data), c.peak, 1e-6);
    }
}

TEST_F(SoundEffectsTest, BirdCallsEndInTheirLastPause) {
    for (const char* name : {"bird_tweet", "bird_whistle", "bird_chip", "bird_song"}) {
        SCOPED_TRACE(name);
        const std::vector<float>& x = sound(name).data;
        // The shortest pause of any call is 705 samples (0.8 x 0.04 s).
        ASSERT_GT(x.size(), 705u);
        EXPECT_EQ(probe::peak(std::span(x).last(705)), 0.0);
    }
}

TEST_F(SoundEffectsTest, RainLoopJoinsWithoutAClick) {
    const std::vector<float>& x = sound("rain").data;
    ASSERT_EQ(x.size(), 220500u);
    const double seam = std::abs(double(x.front()) - double(x.back()));
    std::vector<double> steps;
    for (std::size_t i = 1; i < x.size(); ++i) steps.push_back(std::abs(double(x[i]) - double(x[i - 1])));
    std::sort(steps.begin(), steps.end());
    EXPECT_LE(seam, steps.back());
    // The seam is an ordinary step. (Rain is noise, so a plainly cut loop would hardly show
    // here; the blend that joins it is pinned with a slow wave in the FoldLoop test.)
    EXPECT_LE(seam, steps[steps.size() * 99 / 100]);
}

TEST_F(SoundEffectsTest, FoodPlopsThreeTimesThenFallsSilentAt0_6s) {
    const std::vector<float>& x = sound("food_plop").data;
    const std::vector<double> onsets = probe::onsets(x, 110);
    ASSERT_EQ(onsets.size(), 3u);
    EXPECT_NEAR(onsets[0], 0.0, 0.01);
    EXPECT_NEAR(onsets[1], 0.24, 0.01);
    EXPECT_NEAR(onsets[2], 0.48, 0.01);
    // 0.6 s is sample 13230: the last plop still rings just before it and nothing from it on.
    EXPECT_NE(x[13229], 0.0f);
    EXPECT_EQ(probe::peak(std::span(x).subspan(13230)), 0.0);
}

TEST_F(SoundEffectsTest, ClockClicksRingAtTheirPitches) {
    EXPECT_NEAR(probe::strongest_hz(sound("clock_tick").data, 500.0, 5000.0), 2100.0, 60.0);
    EXPECT_NEAR(probe::strongest_hz(sound("clock_tock").data, 500.0, 5000.0), 1650.0, 60.0);
}

TEST_F(SoundEffectsTest, AnotherSeedChangesEveryEffectThatDrawsAndNoOther) {
    // These five are made of tones alone and draw nothing.
    const std::vector<std::string> drawn_from_nothing = {"trill", "doorbell", "bird_trill", "crickets", "drip"};
    const std::vector<NamedSample> other = SoundEffects::make_all(8);
    ASSERT_EQ(other.size(), _bank->size());
    for (std::size_t i = 0; i < other.size(); ++i) {
        SCOPED_TRACE(other[i].name);
        const bool fixed = std::count(drawn_from_nothing.begin(), drawn_from_nothing.end(), other[i].name) > 0;
        EXPECT_EQ(other[i].sound.data == (*_bank)[i].sound.data, fixed);
    }
}

// The bank is made again by a program of its own: another process, another address layout and
// heap, the same bits.
TEST_F(SoundEffectsTest, AnotherProcessMakesTheSameBankBitForBit) {
    std::FILE* child = ::popen(FELLNEST_SYNTH_HASH_TOOL " 7", "r");
    ASSERT_NE(child, nullptr);
    std::string out;
    char buffer[256];
    while (std::fgets(buffer, sizeof(buffer), child)) out += buffer;
    ASSERT_EQ(::pclose(child), 0);

    char expected[128];
    std::snprintf(expected, sizeof(expected), "effects %016llx\ninstruments %016llx\n",
                  static_cast<unsigned long long>(test::hash_sounds(*_bank)),
                  static_cast<unsigned long long>(test::hash_sounds(MusicInstruments::build_all())));
    EXPECT_EQ(out, expected);
}
}  // namespace
}  // namespace fellnest
