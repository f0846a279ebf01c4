// The built program's sound: a headless start makes and caches the bank and quits cleanly, a
// later start reads the cache, and with OpenAL Soft's wave output a scripted run writes what the
// game played to a file.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <vector>

#include "app/game_sound.h"
#include "engine/audio/sound_file.h"
#include "engine/platform/sdl_platform.h"

namespace fellnest {
namespace {

namespace fs = std::filesystem;

// Every run here ends by --quit-after, a debug start option.
#if defined(FELLNEST_DEBUG_OPTIONS) && FELLNEST_DEBUG_OPTIONS

struct SoundRun {
    int exit_code = -1;
    std::string err;
};

fs::path fresh_dir(const std::string& name) {
    const fs::path dir = fs::path(::testing::TempDir()) / ("fellnest_sound_process_" + name);
    fs::remove_all(dir);
    fs::create_directories(dir);
    return dir;
}

std::string read_file(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

// The game in `dir` (its user folder too), with `env` set before it.
SoundRun run_game(const fs::path& dir, const std::string& args, const std::string& env = "") {
    const fs::path err = dir / "stderr.txt";
    const std::string cmd = "cd '" + dir.string() + "' && FELLNEST_USER_DIR='" + dir.string() +
                            "' SDL_VIDEODRIVER=offscreen " + env + " '" FELLNEST_EXE "' " + args + " >/dev/null 2>'" +
                            err.string() + "'";
    SoundRun r;
    const int status = std::system(cmd.c_str());
    if (status != -1 && WIFEXITED(status)) r.exit_code = WEXITSTATUS(status);
    r.err = read_file(err);
    return r;
}

std::string problems(const std::string& log) {
    std::istringstream in(log);
    std::string line, found;
    while (std::getline(in, line)) {
        if (line.rfind("ERROR: ", 0) == 0 || line.rfind("WARNING: ", 0) == 0) found += line + "\n";
    }
    return found;
}

fs::path cache_of(const fs::path& dir) { return dir / "sound_cache" / (std::string(game_version()) + "-8"); }

TEST(FellnestSound, HeadlessStartMakesAndCachesTheBankAndALaterStartReadsIt) {
    const fs::path dir = fresh_dir("headless");
    const SoundRun first = run_game(dir, "--headless --fixed-dt=0.1 --quit-after=0.5");
    ASSERT_EQ(first.exit_code, 0) << first.err;
    EXPECT_EQ(problems(first.err), "");
    // However soon the run ends, it waits for the instruments and caches all forty.
    std::string expected;
    for (std::string_view n : synthesised_sound_names()) expected += (expected.empty() ? "" : "\n") + std::string(n);
    EXPECT_EQ(read_file(cache_of(dir) / "names.txt"), expected);

    const auto written = fs::last_write_time(cache_of(dir) / "names.txt");
    const auto rain = fs::last_write_time(cache_of(dir) / "rain.sample");
    const SoundRun second = run_game(dir, "--headless --fixed-dt=0.1 --quit-after=0.5");
    ASSERT_EQ(second.exit_code, 0) << second.err;
    EXPECT_EQ(problems(second.err), "");
    EXPECT_EQ(fs::last_write_time(cache_of(dir) / "names.txt"), written) << "read, not written again";
    EXPECT_EQ(fs::last_write_time(cache_of(dir) / "rain.sample"), rain);
}

bool gl_available(std::string& why) {
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    return SdlPlatform::create(WindowConfig{}, why) != nullptr;
}

void use_low_quality(const fs::path& dir) { std::ofstream(dir / "settings.cfg") << "[graphics]\nquality=\"low\"\n"; }

// The frequency of a tone from its rising zero crossings.
double frequency(const Sound& s, std::size_t from, std::size_t to) {
    std::size_t first = 0, last = 0, crossings = 0;
    for (std::size_t f = from + 1; f < std::min(to, s.frames()); ++f) {
        if (s.sample(f - 1, 0) < 0.0f && s.sample(f, 0) >= 0.0f) {
            if (crossings == 0) first = f;
            last = f;
            ++crossings;
        }
    }
    return crossings > 1 ? double(crossings - 1) * s.rate / double(last - first) : 0.0;
}

double rms(const Sound& s, int channel, std::size_t from, std::size_t to) {
    double sum = 0.0;
    for (std::size_t f = from; f < to; ++f) sum += double(s.sample(f, channel)) * s.sample(f, channel);
    return to > from ? std::sqrt(sum / double(to - from)) : 0.0;
}

// Runs the game in `dir` with OpenAL's wave output in place of a sound card and reads what it
// wrote into `out`: a clean run, without a problem in its log.
void run_recorded(const fs::path& dir, const std::string& args, Sound& out) {
    std::ofstream(dir / "alsoft.conf") << "[general]\ndrivers = wave\nchannels = stereo\nfrequency = 44100\n"
                                          "hrtf = false\n[wave]\nfile = "
                                       << (dir / "out.wav").string() << "\n";
    const SoundRun r = run_game(dir, args, "ALSOFT_CONF='" + (dir / "alsoft.conf").string() + "'");
    ASSERT_EQ(r.exit_code, 0) << r.err;
    EXPECT_EQ(problems(r.err), "");
    std::string error;
    ASSERT_TRUE(read_sound_file((dir / "out.wav").string(), out, error)) << error;
}

TEST(FellnestSound, AScriptedRunWritesTheDoorbellItPlayedThroughTheWaveOutput) {
    std::string why;
    if (!gl_available(why)) GTEST_SKIP() << "no GL context here: " << why;
    const fs::path dir = fresh_dir("wave");
    use_low_quality(dir);
    Sound out;
    ASSERT_NO_FATAL_FAILURE(run_recorded(dir, "--quit-after=1.5 --play-sound=doorbell", out));
    ASSERT_EQ(out.channels, 2);
    std::size_t onset = 0;
    while (onset < out.frames() && std::abs(out.sample(onset, 0)) < 0.01f) ++onset;
    const std::size_t from = onset + 2205, to = onset + std::size_t(0.5 * out.rate);
    ASSERT_LT(to, out.frames()) << "no doorbell in the file";
    // Its first chime, 659 Hz, give or take the pitch of an interface sound; heard alike on
    // both sides, as a sound without a place is.
    EXPECT_NEAR(frequency(out, from, to), 659.0, 659.0 * 0.055);
    EXPECT_GT(rms(out, 0, from, to), 0.02);
    EXPECT_NEAR(rms(out, 0, from, to) / rms(out, 1, from, to), 1.0, 0.05);
}

// The strongest rate between `low` and `high` Hz at which the loudness (in 2 ms steps) pulses,
// by the envelope's autocorrelation.
double pulse_rate(const Sound& s, std::size_t from, std::size_t to, double low, double high) {
    const std::size_t step = std::size_t(s.rate) / 500;
    std::vector<double> envelope;
    for (std::size_t f = from; f + step <= to; f += step) envelope.push_back(rms(s, 0, f, f + step));
    double mean = 0.0;
    for (double e : envelope) mean += e / double(envelope.size());
    for (double& e : envelope) e -= mean;
    double best = 0.0, best_lag = 0.0;
    for (std::size_t lag = std::size_t(500.0 / high); lag <= std::size_t(500.0 / low); ++lag) {
        double c = 0.0;
        for (std::size_t i = 0; i + lag < envelope.size(); ++i) c += envelope[i] * envelope[i + lag];
        if (c > best) {
            best = c;
            best_lag = double(lag);
        }
    }
    return best_lag > 0.0 ? 500.0 / best_lag : 0.0;
}

TEST(FellnestSound, StrokingTheCatsHeadByTheTouchOptionWritesItsPurr) {
    std::string why;
    if (!gl_available(why)) GTEST_SKIP() << "no GL context here: " << why;
    const fs::path dir = fresh_dir("purr");
    // Without the music, which could pulse too.
    std::ofstream(dir / "settings.cfg") << "[graphics]\nquality=\"low\"\n[sound]\nmusic=0\n";
    // Frames of a fixed length, so a slow machine (a sanitizer build on two cores) strokes as
    // often before the end as a fast one; the wave output still records in real time.
    Sound out;
    ASSERT_NO_FATAL_FAILURE(run_recorded(dir, "--fixed-dt=0.05 --quit-after=4.5 --awake --touch=head", out));
    // The end of the run, well after the stroking began at 1 s and the purr swelled: its last
    // second and a half, or its last third where a fast machine ran the frames in less time.
    const std::size_t to = out.frames();
    const std::size_t length = std::min(std::size_t(1.5 * out.rate), to / 3);
    ASSERT_GT(length, std::size_t(0.5 * out.rate)) << "the run wrote too little";
    EXPECT_GT(rms(out, 0, to - length, to), 0.002);
    // A purr throbs some 25 times a second.
    EXPECT_NEAR(pulse_rate(out, to - length, to, 15.0, 40.0), 25.0, 2.5);
}

TEST(FellnestSound, WithoutSoundOutputTheGameWarnsOnceAndPlaysOn) {
    std::string why;
    if (!gl_available(why)) GTEST_SKIP() << "no GL context here: " << why;
    const fs::path dir = fresh_dir("no_output");
    use_low_quality(dir);
    const SoundRun r = run_game(dir, "--fixed-dt=0.25 --quit-after=0.5 --play-sound=doorbell",
                           "ALSOFT_DRIVERS=no_such_backend");
    ASSERT_EQ(r.exit_code, 0) << r.err;
    const std::string p = problems(r.err);
    EXPECT_EQ(std::count(p.begin(), p.end(), '\n'), 1) << p;
    EXPECT_NE(p.find("WARNING: Keine Tonausgabe"), std::string::npos) << p;
}

#endif

}  // namespace
}  // namespace fellnest
