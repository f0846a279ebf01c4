// The cat voices as the build writes them, read back from the resource tree as the game reads
// them and measured as one would check a real cat: the pitch course of each call, its length,
// how it starts and ends, the roll of a trill, the purr's pulses and breaths, the hiss's noise.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <numbers>
#include <set>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include <sys/wait.h>

#include <gtest/gtest.h>

#include "base/rng.h"
#include "content/voices/voice_catalog.h"
#include "content/voices/voice_math.h"
#include "content/voices/voice_measure.h"
#include "engine/audio/sound_file.h"

namespace fellnest::voices {
namespace {

namespace fs = std::filesystem;
namespace m = measure;

constexpr int RATE = 22050;

// The voices the game asks its sound bank for, each as numbered recordings "<name>_<n>.wav"
// from 1 up, and the one purring loop "purr.wav".
constexpr std::string_view GAME_VOICES[] = {"meow", "mew", "meow_demand", "meow_question", "meow_soft", "meow_sleepy",
                                            "mrrp", "chirp", "mrrh", "growl", "hiss"};

fs::path voices_dir() { return FELLNEST_VOICES_DIR; }

std::vector<float> samples_of(const Sound& sound) {
    std::vector<float> x(sound.frames());
    for (std::size_t i = 0; i < x.size(); ++i) x[i] = sound.sample(i);
    return x;
}

// A recording of the build's folder, or nothing (with a failure) if it does not read.
std::vector<float> load(const std::string& name) {
    Sound sound;
    std::string error;
    if (!read_sound_file((voices_dir() / (name + ".wav")).string(), sound, error)) {
        ADD_FAILURE() << name << ": " << error;
        return {};
    }
    return samples_of(sound);
}

// The numbered recordings of a voice present in the folder: 1, 2, ... up to the first gap.
int variants_of(std::string_view voice) {
    int n = 0;
    while (fs::exists(voices_dir() / (std::string(voice) + "_" + std::to_string(n + 1) + ".wav"))) ++n;
    return n;
}

std::vector<std::string> names_of(std::string_view voice) {
    std::vector<std::string> out;
    for (int k = 1; k <= variants_of(voice); ++k) out.push_back(std::string(voice) + "_" + std::to_string(k));
    return out;
}

double median(std::vector<double> v) {
    if (v.empty()) return 0.0;
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

double median_of(const std::vector<double>& v, double from, double to) {
    const auto a = static_cast<std::ptrdiff_t>(from * double(v.size()));
    const auto b = std::max(a + 1, static_cast<std::ptrdiff_t>(to * double(v.size())));
    return median({v.begin() + a, v.begin() + std::min<std::ptrdiff_t>(b, std::ptrdiff_t(v.size()))});
}

// The pitch course smoothed over five frames (50 ms), so vibrato and drift do not count as turns.
std::vector<double> smoothed(const std::vector<double>& v) {
    std::vector<double> out;
    for (std::size_t i = 0; i + 5 <= v.size(); ++i) out.push_back(median({v.begin() + std::ptrdiff_t(i), v.begin() + std::ptrdiff_t(i + 5)}));
    return out;
}

bool is_call(std::string_view voice) { return voice != "purr" && voice != "hiss"; }

// What every call of a voice keeps to, whichever variant: its length as heard, where its pitch
// lies (nearly every voiced frame), and whether it is rolled.
struct CallFacts {
    std::string_view voice;
    double shortest, longest;  // seconds heard
    double pitch_lo, pitch_hi;  // Hz
    bool rolled;
};

constexpr CallFacts CALLS[] = {
    {"meow", 0.5, 1.0, 400.0, 900.0, false},
    {"mew", 0.3, 0.6, 750.0, 1400.0, false},  // a kitten's: higher and shorter
    {"meow_demand", 0.9, 1.5, 400.0, 900.0, false},
    {"meow_question", 0.6, 1.0, 400.0, 900.0, false},
    {"meow_soft", 0.35, 0.7, 400.0, 700.0, false},
    {"meow_sleepy", 0.45, 0.9, 400.0, 700.0, false},
    {"mrrp", 0.18, 0.45, 400.0, 850.0, true},
    {"chirp", 0.1, 0.3, 500.0, 1100.0, true},
    {"mrrh", 0.2, 0.5, 280.0, 500.0, true},
    {"growl", 1.2, 3.0, 100.0, 250.0, false},
};

std::vector<m::PitchFrame> track_of(std::string_view voice, const std::vector<float>& x) {
    return voice == "growl" ? m::pitch_track(x, RATE, 60.0, 400.0) : m::pitch_track(x, RATE, 250.0, 1600.0);
}

TEST(CatVoices, EveryVoiceTheGameAsksForIsThereInNumberedRecordings) {
    std::set<std::string> expected = {"purr"};
    for (const std::string_view voice : GAME_VOICES) {
        const int n = variants_of(voice);
        EXPECT_GE(n, 2) << voice;
        EXPECT_LE(n, 3) << voice;
        for (const std::string& name : names_of(voice)) expected.insert(name);
    }
    // Nothing else: a stale or stray file would be played as one more variant of its voice.
    std::set<std::string> found;
    for (const fs::directory_entry& e : fs::directory_iterator(voices_dir())) {
        if (e.path().extension() == ".wav") found.insert(e.path().stem().string());
    }
    EXPECT_EQ(found, expected) << "in " << voices_dir();

    for (const std::string& name : expected) {
        Sound sound;
        std::string error;
        ASSERT_TRUE(read_sound_file((voices_dir() / (name + ".wav")).string(), sound, error)) << name << ": " << error;
        EXPECT_EQ(sound.rate, RATE) << name;
        EXPECT_EQ(sound.channels, 1) << name;
        EXPECT_EQ(sound.format, SampleFormat::Int16) << name;
        const std::vector<float> x = samples_of(sound);
        // Loud enough to be heard beside the other sounds, and never clipped.
        EXPECT_GT(m::peak_dbfs(x), -12.0) << name;
        EXPECT_LT(m::peak_dbfs(x), -1.0) << name;
    }
}

TEST(CatVoices, CallsKeepTheirLengthPitchAndRoll) {
    for (const CallFacts& c : CALLS) {
        for (const std::string& name : names_of(c.voice)) {
            SCOPED_TRACE(name);
            const std::vector<float> x = load(name);
            ASSERT_FALSE(x.empty());
            const double heard = m::audible_seconds(x, RATE);
            EXPECT_GE(heard, c.shortest);
            EXPECT_LE(heard, c.longest);

            const std::vector<m::PitchFrame> track = track_of(c.voice, x);
            const std::vector<double> pitch = m::voiced(track);
            // Voiced through most of what is heard: a call, not a whisper.
            EXPECT_GE(double(pitch.size()) * 0.01, 0.7 * heard);
            if (c.voice == "growl") {
                // A rough voice: its unequal periods read as half the pitch in places.
                EXPECT_GE(median(pitch), c.pitch_lo);
                EXPECT_LE(median(pitch), c.pitch_hi);
            } else {
                const auto inside = std::count_if(pitch.begin(), pitch.end(), [&](double hz) { return hz >= c.pitch_lo && hz <= c.pitch_hi; });
                EXPECT_GE(double(inside), 0.95 * double(pitch.size())) << "median " << median(pitch);
            }

            const m::Rhythm roll = m::envelope_rhythm(x, RATE, 12.0, 60.0);
            if (c.rolled) {
                // The tongue's taps: 20 to 35 a second, deep.
                EXPECT_GE(roll.hz, 18.0);
                EXPECT_LE(roll.hz, 36.0);
                EXPECT_GE(roll.depth, 0.2);
            } else if (c.voice != "growl") {
                EXPECT_LT(roll.depth, 0.1) << roll.hz << " Hz";
            }
        }
    }
}

// Each meow's pitch rises to one peak well inside the call and falls again: no second hump,
// no corner, as the call of a real cat.
TEST(CatVoices, MeowsRiseThenFall) {
    for (const std::string_view voice : {"meow", "mew", "meow_demand", "meow_soft", "meow_sleepy"}) {
        for (const std::string& name : names_of(voice)) {
            SCOPED_TRACE(name);
            const std::vector<float> x = load(name);
            const std::vector<double> pitch = smoothed(m::voiced(track_of(voice, x)));
            ASSERT_GE(pitch.size(), 20u);
            const auto top = std::max_element(pitch.begin(), pitch.end());
            const double top_at = double(top - pitch.begin()) / double(pitch.size() - 1);
            EXPECT_GT(top_at, 0.2);
            EXPECT_LT(top_at, 0.8);
            EXPECT_GT(*top, 1.1 * pitch.front());
            EXPECT_GT(*top, 1.1 * pitch.back());
            // Before the peak the pitch never sinks far below where it had already been, and
            // after it never climbs far above where it had come down to.
            double high = pitch.front();
            for (auto it = pitch.begin(); it != top; ++it) {
                high = std::max(high, *it);
                EXPECT_GT(*it, 0.97 * high) << "at frame " << (it - pitch.begin());
            }
            double low = *top;
            for (auto it = top; it != pitch.end(); ++it) {
                low = std::min(low, *it);
                EXPECT_LT(*it, 1.03 * low) << "at frame " << (it - pitch.begin());
            }
        }
    }
}

// The mouth opens and closes through the call, "m-i-a-u": the first formant's region climbs
// from the hum to the open vowel and comes down again.
TEST(CatVoices, MeowsOpenAndCloseTheMouth) {
    for (const std::string_view voice : {"meow", "meow_demand", "meow_question"}) {
        for (const std::string& name : names_of(voice)) {
            SCOPED_TRACE(name);
            const std::vector<float> x = load(name);
            const std::vector<double> f1 = m::formant_track(x, RATE, track_of(voice, x));
            ASSERT_GE(f1.size(), 20u);
            const double start = median_of(f1, 0.0, 0.12);
            const double open = median_of(f1, 0.35, 0.65);
            const double end = median_of(f1, 0.88, 1.0);
            EXPECT_GT(open, 1.5 * start) << start << " " << open << " " << end;
            EXPECT_GT(open, 1.3 * end) << start << " " << open << " " << end;
            EXPECT_GT(open, 900.0);
        }
    }
}

// Begins with breath before the voice is clear and ends softly, neither started nor cut off
// like a switch.
TEST(CatVoices, MeowsStartBreathyAndEndSoftly) {
    for (const std::string_view voice : {"meow", "meow_demand", "meow_question", "meow_soft", "meow_sleepy"}) {
        for (const std::string& name : names_of(voice)) {
            SCOPED_TRACE(name);
            const std::vector<float> x = load(name);
            const std::vector<m::PitchFrame> track = track_of(voice, x);
            double loudest = 0.0;
            for (const m::PitchFrame& f : track) loudest = std::max(loudest, f.rms);
            std::vector<double> clarity;
            for (const m::PitchFrame& f : track) {
                if (f.rms >= 0.1 * loudest) clarity.push_back(f.clarity);
            }
            ASSERT_GE(clarity.size(), 20u);
            const double onset = median_of(clarity, 0.0, 0.08);
            const double middle = median_of(clarity, 0.3, 0.7);
            EXPECT_LT(onset, middle - 0.04) << onset << " against " << middle;
            EXPECT_GT(m::onset_seconds(x, RATE), 0.08);
            // The last tenth is far below the call's loudest.
            const auto tail = x.size() / 10;
            double peak_tail = 0.0;
            for (std::size_t i = x.size() - tail; i < x.size(); ++i) peak_tail = std::max(peak_tail, double(std::abs(x[i])));
            EXPECT_LT(20.0 * std::log10(peak_tail) - m::peak_dbfs(x), -8.0);
        }
    }
}

// A question turns up at its end: after the first peak it dips, then ends higher than it was.
TEST(CatVoices, AQuestionRisesAtTheEnd) {
    for (const std::string& name : names_of("meow_question")) {
        SCOPED_TRACE(name);
        const std::vector<double> pitch = smoothed(m::voiced(track_of("meow_question", load(name))));
        ASSERT_GE(pitch.size(), 20u);
        const std::size_t half = pitch.size() / 2;
        const double first_peak = *std::max_element(pitch.begin(), pitch.begin() + std::ptrdiff_t(half));
        const auto dip = std::min_element(pitch.begin() + std::ptrdiff_t(pitch.size() / 4), pitch.end() - std::ptrdiff_t(pitch.size() / 8));
        const double end = median_of(pitch, 0.9, 1.0);
        EXPECT_LT(*dip, 0.92 * first_peak);
        EXPECT_GT(end, 1.2 * *dip);
        EXPECT_GT(end, first_peak);
        EXPECT_GT(end, 1.3 * pitch.front());
    }
}

// A chirp and a trill rise from start to end; the trill's roll is its own.
TEST(CatVoices, ChirpsAndTrillsRise) {
    for (const std::string_view voice : {"chirp", "mrrp"}) {
        for (const std::string& name : names_of(voice)) {
            SCOPED_TRACE(name);
            const std::vector<double> pitch = smoothed(m::voiced(track_of(voice, load(name))));
            ASSERT_GE(pitch.size(), 6u);
            EXPECT_GT(pitch.back(), (voice == "chirp" ? 1.3 : 1.25) * pitch.front());
            EXPECT_GE(*std::min_element(pitch.begin(), pitch.end()), 0.97 * pitch.front());
        }
    }
}

// The growl: low, long and rough (its periods unequal, so its clarity stays below that of the
// clear meow), with most of its power below 1 kHz.
TEST(CatVoices, GrowlIsLowRoughAndLong) {
    double meow_clarity = 0.0;
    for (const m::PitchFrame& f : track_of("meow", load("meow_1"))) meow_clarity = std::max(meow_clarity, f.hz > 0.0 ? f.clarity : 0.0);
    for (const std::string& name : names_of("growl")) {
        SCOPED_TRACE(name);
        const std::vector<float> x = load(name);
        std::vector<double> clarity;
        for (const m::PitchFrame& f : track_of("growl", x)) {
            if (f.hz > 0.0) clarity.push_back(f.clarity);
        }
        EXPECT_LT(median(clarity), 0.9);
        EXPECT_LT(median(clarity), meow_clarity - 0.1);
        EXPECT_GT(m::share_below(x, RATE, 1000.0), 0.8);
    }
}

// The hiss is breath through the teeth: no pitch anywhere, nearly nothing below 2 kHz, spread
// wide over 2 to 8 kHz, and it starts at once.
TEST(CatVoices, HissIsBroadbandNoiseWithNoPitch) {
    for (const std::string& name : names_of("hiss")) {
        SCOPED_TRACE(name);
        const std::vector<float> x = load(name);
        const std::vector<m::PitchFrame> track = m::pitch_track(x, RATE, 80.0, 1600.0);
        EXPECT_LE(double(m::voiced(track).size()), 0.05 * double(track.size()));
        const double below2 = m::share_below(x, RATE, 2000.0);
        const double below4 = m::share_below(x, RATE, 4000.0);
        const double below8 = m::share_below(x, RATE, 8000.0);
        EXPECT_LT(below2, 0.1);
        EXPECT_GT(below4 - below2, 0.2);
        EXPECT_GT(below8 - below4, 0.2);
        EXPECT_GT(m::spectral_centroid(x, RATE), 3500.0);
        EXPECT_LT(m::onset_seconds(x, RATE), 0.01);
    }
}

// The purr: out-breaths and weaker in-breaths in turn, each pulsing 25 to 30 times a second,
// with a short pause at every turn of the breath (the one over the loop's seam as well).
TEST(CatVoices, PurrPulsesOnBothBreaths) {
    const std::vector<float> x = load("purr");
    ASSERT_FALSE(x.empty());
    const double length = double(x.size()) / RATE;
    EXPECT_GE(length, 4.0);
    EXPECT_LE(length, 8.0);
    EXPECT_GT(m::share_below(x, RATE, 1000.0), 0.85);

    const std::vector<m::Phase> phases = m::breath_phases(x, RATE);
    ASSERT_GE(phases.size(), 4u);
    ASSERT_EQ(phases.size() % 2, 0u);
    // Starting from the strongest, every other breath is the weaker one.
    const auto strongest = std::size_t(std::max_element(phases.begin(), phases.end(), [](const m::Phase& a, const m::Phase& b) { return a.level < b.level; }) - phases.begin());
    for (std::size_t k = 0; k < phases.size(); ++k) {
        SCOPED_TRACE("breath " + std::to_string(k));
        const m::Phase& p = phases[k];
        const m::Phase& next = phases[(k + 1) % phases.size()];
        const double pause = std::fmod(next.start - p.end + 2.0 * length, length);
        EXPECT_GE(p.end - p.start, 0.6);
        EXPECT_LE(p.end - p.start, 2.0);
        EXPECT_GE(pause, 0.1);
        EXPECT_LE(pause, 0.6);
        if ((k + phases.size() - strongest) % 2 == 0) {
            EXPECT_GT(p.level, 0.9);
        } else {
            EXPECT_GT(p.level, 0.5);
            EXPECT_LT(p.level, 0.9);
        }

        std::vector<float> breath;
        for (double t = p.start; t < p.end; t += 1.0 / RATE) breath.push_back(x[std::size_t(t * RATE) % x.size()]);
        const m::Rhythm pulses = m::envelope_rhythm(breath, RATE, 10.0, 60.0);
        EXPECT_GE(pulses.hz, 25.0);
        EXPECT_LE(pulses.hz, 30.0);
        EXPECT_GT(pulses.depth, 0.25);
    }
}

// Played round and round, the purr's end runs into its start in a pause, without a step.
TEST(CatVoices, PurrLoopsWithoutASeam) {
    const std::vector<float> x = load("purr");
    ASSERT_GT(x.size(), std::size_t(RATE));
    const m::Seam seam = m::loop_seam(x, RATE);
    EXPECT_LE(seam.jump, 3.0 * seam.local_p95 + 1e-4);
    EXPECT_LE(seam.jump, seam.local_max);

    const std::vector<m::Phase> phases = m::breath_phases(x, RATE);
    ASSERT_FALSE(phases.empty());
    const double length = double(x.size()) / RATE;
    for (const m::Phase& p : phases) {
        EXPECT_LE(p.end, length) << "a breath runs over the seam";
    }
}

// Numbered recordings of one voice are different takes: each of another length or pitch.
TEST(CatVoices, VariantsDiffer) {
    for (const std::string_view voice : GAME_VOICES) {
        const std::vector<std::string> names = names_of(voice);
        for (std::size_t a = 0; a < names.size(); ++a) {
            for (std::size_t b = a + 1; b < names.size(); ++b) {
                SCOPED_TRACE(names[a] + " and " + names[b]);
                const std::vector<float> xa = load(names[a]);
                const std::vector<float> xb = load(names[b]);
                const double la = m::audible_seconds(xa, RATE), lb = m::audible_seconds(xb, RATE);
                bool differ = std::abs(la - lb) > 0.04 * std::max(la, lb);
                if (is_call(voice)) {
                    const double pa = median(m::voiced(track_of(voice, xa)));
                    const double pb = median(m::voiced(track_of(voice, xb)));
                    differ = differ || std::abs(pa - pb) > 0.02 * std::max(pa, pb);
                }
                EXPECT_TRUE(differ) << la << " s and " << lb << " s";
            }
        }
    }
}

std::string file_bytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

fs::path fresh_dir(const std::string& name) {
    const fs::path dir = fs::path(::testing::TempDir()) / ("fellnest_voices_" + name);
    fs::remove_all(dir);
    return dir;
}

int run_generator(const fs::path& out, const std::string& names) {
    const std::string cmd = "'" FELLNEST_VOICES_GEN "' '" + out.string() + "' " + names + " 2>/dev/null";
    const int status = std::system(cmd.c_str());
    return status != -1 && WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// Another run of the generator writes every file again byte for byte.
TEST(CatVoicesGenerator, WritesTheSameBytesEveryRun) {
    const fs::path dir = fresh_dir("again");
    ASSERT_EQ(run_generator(dir, ""), 0);
    std::size_t files = 0;
    for (const VoiceFile& f : voice_files()) {
        const std::string name = f.name() + ".wav";
        const std::string again = file_bytes(dir / name);
        EXPECT_FALSE(again.empty()) << name;
        EXPECT_TRUE(again == file_bytes(voices_dir() / name)) << name;
        ++files;
    }
    EXPECT_EQ(files, std::size_t(std::distance(fs::directory_iterator(dir), fs::directory_iterator())));
}

// The build's list of recordings and the generator's catalog cannot drift apart: a name made
// but not listed, or listed but not made, fails the run.
TEST(CatVoicesGenerator, RefusesAListThatDisagreesWithItsCatalog) {
    std::string all;
    for (const VoiceFile& f : voice_files()) all += f.name() + " ";
    struct Case {
        std::string label, names;
        int exit_code;
    };
    const Case cases[] = {
        {"all", all, 0},
        {"one_missing", all.substr(0, all.rfind(' ', all.size() - 2) + 1), 1},
        {"one_unknown", all + "meow_9", 1},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(run_generator(fresh_dir(c.label), c.names), c.exit_code) << c.label;
    }
}

// The generator's own sin, cos and exp (the same bits on every machine) agree with the
// library's to the last bits over the range the recipes use.
TEST(VoiceMath, AgreesWithTheLibrary) {
    double worst_sin = 0.0, worst_cos = 0.0, worst_exp = 0.0;
    for (double x = -3000.0; x < 3000.0; x += 0.0137) {
        worst_sin = std::max(worst_sin, std::abs(vmath::sin(x) - std::sin(x)));
        worst_cos = std::max(worst_cos, std::abs(vmath::cos(x) - std::cos(x)));
    }
    for (double x = -740.0; x < 705.0; x += 0.0173) worst_exp = std::max(worst_exp, std::abs(vmath::exp(x) / std::exp(x) - 1.0));
    EXPECT_LT(worst_sin, 1e-12);
    EXPECT_LT(worst_cos, 1e-12);
    EXPECT_LT(worst_exp, 1e-14);
    EXPECT_EQ(vmath::sin(0.0), 0.0);
    EXPECT_EQ(vmath::cos(0.0), 1.0);
    EXPECT_EQ(vmath::exp(0.0), 1.0);
    EXPECT_EQ(vmath::exp(-800.0), 0.0);
    EXPECT_TRUE(std::isinf(vmath::exp(800.0)));
    EXPECT_NEAR(vmath::db_to_gain(-20.0), 0.1, 1e-15);
}

// The measures themselves, on signals whose answers are known, so the checks above mean
// what they say.
TEST(VoiceMeasure, ReadsKnownSignals) {
    constexpr double PI = std::numbers::pi;
    Rng rng(3);
    // A tone at 523 Hz whose second harmonic is twice as strong as its first: a tracker that
    // takes the strongest period reads an octave too high.
    std::vector<float> tone(RATE / 2);
    for (std::size_t i = 0; i < tone.size(); ++i) {
        const double t = double(i) / RATE;
        tone[i] = float(0.2 * std::sin(2.0 * PI * 523.0 * t) + 0.4 * std::sin(2.0 * PI * 1046.0 * t + 0.3));
    }
    const std::vector<double> pitch = m::voiced(m::pitch_track(tone, RATE, 250.0, 1600.0));
    ASSERT_GE(pitch.size(), 40u);
    for (const double hz : pitch) EXPECT_NEAR(hz, 523.0, 3.0);

    std::vector<float> noise(RATE);
    for (float& v : noise) v = float(rng.uniform(-0.5, 0.5));
    EXPECT_TRUE(m::voiced(m::pitch_track(noise, RATE, 250.0, 1600.0)).empty());
    EXPECT_NEAR(m::share_below(noise, RATE, 5512.5), 0.5, 0.03);

    // Noise whose loudness swings by half at 27 Hz.
    std::vector<float> pulsed(2 * RATE);
    for (std::size_t i = 0; i < pulsed.size(); ++i) {
        pulsed[i] = float(rng.uniform(-0.5, 0.5) * (1.0 + 0.5 * std::sin(2.0 * PI * 27.0 * double(i) / RATE)));
    }
    const m::Rhythm rhythm = m::envelope_rhythm(pulsed, RATE, 10.0, 60.0);
    EXPECT_NEAR(rhythm.hz, 27.0, 0.3);
    EXPECT_NEAR(rhythm.depth, 0.5, 0.1);
    EXPECT_LT(m::envelope_rhythm(noise, RATE, 10.0, 60.0).depth, 0.1);

    // Two breaths in a loop: 1 s loud, 0.3 s quiet, 0.8 s at half, 0.4 s quiet, cut so that the
    // loud one runs over the file's end.
    std::vector<float> loop;
    for (const auto& [seconds, level] : {std::pair{1.0, 1.0}, {0.3, 0.0}, {0.8, 0.5}, {0.4, 0.0}}) {
        for (int i = 0; i < int(seconds * RATE); ++i) loop.push_back(float(level * rng.uniform(-0.5, 0.5)));
    }
    std::rotate(loop.begin(), loop.begin() + RATE / 2, loop.end());
    const std::vector<m::Phase> phases = m::breath_phases(loop, RATE);
    ASSERT_EQ(phases.size(), 2u);
    const double length = double(loop.size()) / RATE;
    EXPECT_NEAR(phases[0].end - phases[0].start, 0.8, 0.06);
    EXPECT_NEAR(phases[0].level, 0.5, 0.05);
    EXPECT_NEAR(phases[1].end - phases[1].start, 1.0, 0.06);
    EXPECT_NEAR(phases[1].level, 1.0, 1e-9);
    EXPECT_GT(phases[1].end, length);  // over the seam
    EXPECT_NEAR(phases[1].start - phases[0].end, 0.4, 0.06);
    EXPECT_LT(phases[1].start, length);
}

}  // namespace
}  // namespace fellnest::voices
