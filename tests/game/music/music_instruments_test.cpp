#include <gtest/gtest.h>

#include <cmath>
#include <future>
#include <span>
#include <string>
#include <vector>

#include "base/rng.h"
#include "game/music/music_instruments.h"
#include "tests/game/music/signal_probe.h"

namespace fellnest {
namespace {

namespace mi = MusicInstruments;

class MusicInstrumentsTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { _samples = new std::vector<NamedSample>(mi::build_all()); }
    static void TearDownTestSuite() {
        delete _samples;
        _samples = nullptr;
    }

    static const std::vector<float>& sample(std::string_view name) {
        for (const NamedSample& s : *_samples)
            if (s.name == name) return s.sound.data;
        ADD_FAILURE() << "no sample " << name;
        static const std::vector<float> none;
        return none;
    }

    static std::vector<NamedSample>* _samples;
};

std::vector<NamedSample>* MusicInstrumentsTest::_samples = nullptr;

struct InstrumentCase {
    const char* name;
    int midi;
    std::size_t samples;
    double peak;
    bool starts_silent;  // the piano's hammer thump sounds from the first sample
};

constexpr InstrumentCase INSTRUMENT_CASES[] = {
    {"mus_box_69", 69, 57330, 0.5, true},     {"mus_box_76", 76, 57330, 0.5, true},
    {"mus_box_81", 81, 57330, 0.5, true},     {"mus_box_88", 88, 57330, 0.5, true},
    {"mus_piano_52", 52, 70560, 0.45, false}, {"mus_piano_57", 57, 70560, 0.45, false},
    {"mus_piano_64", 64, 70560, 0.45, false}, {"mus_piano_69", 69, 70560, 0.45, false},
    {"mus_piano_76", 76, 70560, 0.45, false}, {"mus_pad_52", 52, 110250, 0.3, true},
    {"mus_pad_57", 57, 110250, 0.3, true},    {"mus_pad_64", 64, 110250, 0.3, true},
    {"mus_bass_40", 40, 48510, 0.5, true},    {"mus_bass_45", 45, 48510, 0.5, true},
};

// The felt hammer's thump as the piano adds it to the first 0.03 s of a note: lowpassed noise
// from a generator seeded with the note's whole hertz, fading out.
std::vector<double> felt_thump(double hz) {
    Rng rng(static_cast<std::uint64_t>(std::floor(hz)));
    std::vector<double> thump(661);
    double low = 0.0;
    for (std::size_t i = 0; i < thump.size(); ++i) {
        low += 0.08 * (rng.uniform(-1.0, 1.0) - low);
        thump[i] = low * 0.25 * (1.0 - double(i) / 661.5);
    }
    return thump;
}

TEST_F(MusicInstrumentsTest, FourteenSamplesWithTheirLengthsPeaksAndQuietEnds) {
    ASSERT_EQ(_samples->size(), std::size(INSTRUMENT_CASES));
    for (std::size_t i = 0; i < _samples->size(); ++i) {
        const InstrumentCase& c = INSTRUMENT_CASES[i];
        const NamedSample& s = (*_samples)[i];
        SCOPED_TRACE(c.name);
        EXPECT_EQ(s.name, c.name);
        EXPECT_EQ(s.sound.rate, 22050);
        EXPECT_FALSE(s.sound.loop);
        const std::vector<float>& x = s.sound.data;
        ASSERT_EQ(x.size(), c.samples);
        // The piano's thump is added after the note is normalised: without it the peak holds.
        std::vector<float> note = x;
        if (!c.starts_silent) {
            const std::vector<double> thump = felt_thump(mi::midi_to_hz(c.midi));
            for (std::size_t k = 0; k < thump.size(); ++k) note[k] = float(double(note[k]) - thump[k]);
        }
        EXPECT_NEAR(probe::peak(note), c.peak, 1e-6);
        // Without the fade at the end the notes would still ring at about a hundredth of
        // their peak when they stop.
        EXPECT_LT(std::abs(x.back()), 1e-6);
        EXPECT_LT(probe::peak(std::span(x).last(5)), 1e-4);
        const double opening = probe::peak(std::span(x).first(5));
        if (c.starts_silent) EXPECT_LT(opening, 0.2 * c.peak);
        else EXPECT_GT(std::abs(x[0]), 1e-4);
    }
}

TEST_F(MusicInstrumentsTest, MusicBoxLeavesOutPartialsAboveTheLimit) {
    // Note 88's highest partial (8.9 x 1318.5 Hz) lies past 0.45 x 22050 and would fold back to
    // about 10315 Hz; note 81's (7832 Hz) is below the limit and sounds.
    const double f88 = mi::midi_to_hz(88), f81 = mi::midi_to_hz(81);
    const std::vector<float>& box88 = sample("mus_box_88");
    const std::vector<float>& box81 = sample("mus_box_81");
    EXPECT_LT(probe::magnitude_at(box88, 22050.0 - 8.9 * f88) / probe::magnitude_at(box88, f88), 1e-3);
    EXPECT_GT(probe::magnitude_at(box81, 8.9 * f81) / probe::magnitude_at(box81, f81), 1e-3);
}

TEST_F(MusicInstrumentsTest, ABuildOnABackgroundTaskIsTheSame) {
    // The sound bank builds the instruments off the main thread.
    const std::vector<NamedSample> again = std::async(std::launch::async, mi::build_all).get();
    ASSERT_EQ(again.size(), _samples->size());
    for (std::size_t i = 0; i < again.size(); ++i) EXPECT_EQ(again[i].sound.data, (*_samples)[i].sound.data) << again[i].name;
}

TEST(MusicInstruments, MidiToHz) {
    EXPECT_DOUBLE_EQ(mi::midi_to_hz(69), 440.0);
    EXPECT_DOUBLE_EQ(mi::midi_to_hz(57), 220.0);
    EXPECT_DOUBLE_EQ(mi::midi_to_hz(81), 880.0);
    EXPECT_NEAR(mi::midi_to_hz(60), 261.6256, 1e-4);
}

TEST(MusicInstruments, PickTakesTheNearestBaseNoteAndTheRateToReachTheNote) {
    struct Case {
        const char* instrument;
        double midi;
        const char* sample;
        double semitones;  // from the base note
    };
    const Case cases[] = {
        {"piano", 60, "mus_piano_57", 3},  {"box", 72, "mus_box_69", 3},    {"bass", 55, "mus_bass_45", 10},
        {"box", 100, "mus_box_88", 12},    {"pad", 30, "mus_pad_52", -22},  {"pad", 64, "mus_pad_64", 0},
        {"box", 79, "mus_box_81", -2},     {"bass", 42, "mus_bass_40", 2},
        // Halfway between two base notes the lower one wins.
        {"piano", 54.5, "mus_piano_52", 2.5}, {"piano", 66.5, "mus_piano_64", 2.5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.instrument) + " " + std::to_string(c.midi));
        const mi::Pick p = mi::pick(c.instrument, c.midi);
        EXPECT_EQ(p.sample, c.sample);
        EXPECT_DOUBLE_EQ(p.rate, std::pow(2.0, c.semitones / 12.0));
    }
}

TEST(MusicInstruments, PickOfAnUnknownInstrumentFindsNoSample) {
    const mi::Pick p = mi::pick("flute", 60);
    EXPECT_TRUE(p.sample.empty());
    EXPECT_EQ(p.rate, 1.0);
}

}  // namespace
}  // namespace fellnest
