/*
 * Checks how float samples become 16-bit ones and how sound files are written and read, by way of
 * real files on disk. WAV files mostly come from write_wav and go back through read_sound_file;
 * the Ogg Vorbis and four-channel files are made with libsndfile directly, so there the reader is
 * tested without the project's own writer. The fixture gives a file test its own folder, emptied
 * before the test and removed after it. Failures are checked for their message and for the state
 * of the Sound left behind.
 */
#include "engine/audio/sound_file.h"

#include <gtest/gtest.h>
#include <sndfile.h>

#include <filesystem>
#include <fstream>

#include "tests/engine/audio/test_tone.h"

namespace fellnest {
namespace {

namespace fs = std::filesystem;

struct AudioFiles : ::testing::Test {
    fs::path dir;
    void SetUp() override {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        // The running test's name is part of the folder name, so tests of this fixture that run at
        // the same time in separate processes do not touch each other's files.
        dir = fs::temp_directory_path() / (std::string("fellnest_sound_files_") + info->name());
        // A run that was killed before TearDown leaves its folder behind, and its files must not
        // be found by this one.
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    void TearDown() override { fs::remove_all(dir); }
    std::string path(const char* name) const { return (dir / name).string(); }
};

TEST(AudioPcm16, ClampsScalesAndCutsTowardsZero) {
    struct Case {
        float x;
        std::int16_t stored;
    };
    // The scale is 32767 on both sides, so -1 gives -32767 and not -32768. 0.5 * 32767 = 16383.5
    // is cut to 16383, and 0.99999 * 32767 = 32766.67 to 32766, where rounding would give 32767.
    for (const Case& c : {Case{0.0f, 0}, Case{1.0f, 32767}, Case{-1.0f, -32767}, Case{1.5f, 32767},
                          Case{-3.0f, -32767}, Case{0.5f, 16383}, Case{-0.5f, -16383},
                          Case{0.99999f, 32766}, Case{std::nanf(""), 0}}) {
        EXPECT_EQ(float_to_pcm16(c.x), c.stored) << c.x;
    }
}

TEST_F(AudioFiles, Pcm16WavComesBackBitExact) {
    // Stereo at an unusual rate, with both extremes and a lone odd value.
    std::vector<float> tone = testing::sine(1000.0, 0.1, 11025, 0.9f);  // 1102 samples, 551 frames
    // The sine peaks at 0.9 and so does not reach full scale. Four more values make two more
    // stereo frames: 1102 + 4 = 1106, still even as interleaved stereo needs.
    tone.insert(tone.end(), {1.0f, -1.0f, 0.0f, 0.123f});
    ASSERT_EQ(tone.size() % 2, 0u);
    const Sound written = make_pcm16_sound(tone, 11025, 2);
    std::string error;
    ASSERT_TRUE(write_wav(path("tone.wav"), written, error)) << error;
    Sound read;
    ASSERT_TRUE(read_sound_file(path("tone.wav"), read, error)) << error;
    EXPECT_EQ(read.format, SampleFormat::Int16);
    EXPECT_EQ(read.rate, 11025);
    EXPECT_EQ(read.channels, 2);
    // Compared with the converted samples, not with tone, because the step to 16 bits has already
    // dropped the fractions.
    EXPECT_EQ(read.pcm16, written.pcm16);
    EXPECT_FALSE(read.loop);
}

TEST_F(AudioFiles, FloatWavComesBackClose) {
    const Sound written = make_float_sound(testing::sine(440.0, 0.1, 48000, 0.7f), 48000);
    std::string error;
    ASSERT_TRUE(write_wav(path("tone.wav"), written, error)) << error;
    Sound read;
    ASSERT_TRUE(read_sound_file(path("tone.wav"), read, error)) << error;
    ASSERT_EQ(read.format, SampleFormat::Float32);
    EXPECT_EQ(read.rate, 48000);
    EXPECT_EQ(read.channels, 1);
    ASSERT_EQ(read.frames(), written.frames());
    for (std::size_t i = 0; i < read.frames(); ++i) ASSERT_NEAR(read.pcm_float[i], written.pcm_float[i], 1e-6f) << i;
}

TEST_F(AudioFiles, OggVorbisIsRead) {
    const std::vector<float> tone = testing::sine(440.0, 0.5, 44100, 0.5f);
    SF_INFO info{};
    info.samplerate = 44100;
    info.channels = 1;
    info.format = SF_FORMAT_OGG | SF_FORMAT_VORBIS;
    SNDFILE* out = sf_open(path("tone.ogg").c_str(), SFM_WRITE, &info);
    ASSERT_NE(out, nullptr) << sf_strerror(nullptr);
    ASSERT_EQ(sf_writef_float(out, tone.data(), sf_count_t(tone.size())), sf_count_t(tone.size()));
    // Closing finishes the file, so it has to come before the read.
    sf_close(out);

    Sound read;
    std::string error;
    ASSERT_TRUE(read_sound_file(path("tone.ogg"), read, error)) << error;
    EXPECT_EQ(read.format, SampleFormat::Float32);
    EXPECT_EQ(read.rate, 44100);
    EXPECT_EQ(read.channels, 1);
    EXPECT_NEAR(double(read.frames()), double(tone.size()), 2048.0);
    // Lossy, but the tone survives: its level and its pitch.
    EXPECT_NEAR(testing::rms(read, 0, 4410, 17640), 0.5 / std::sqrt(2.0), 0.02);
    // Frames 4410 to 17640 are 0.1 s to 0.4 s of the half second, clear of both ends, and hold
    // about 132 periods to count.
    EXPECT_NEAR(testing::frequency(read, 0, 4410, 17640), 440.0, 2.0);
}

TEST_F(AudioFiles, MoreThanTwoChannelsAreMixedToMono) {
    SF_INFO info{};
    info.samplerate = 8000;
    info.channels = 4;
    info.format = SF_FORMAT_WAV | SF_FORMAT_PCM_16;
    SNDFILE* out = sf_open(path("quad.wav").c_str(), SFM_WRITE, &info);
    ASSERT_NE(out, nullptr);
    const short frames[] = {100, 200, 300, 400, -40, -40, -40, -40};
    ASSERT_EQ(sf_writef_short(out, frames, 2), 2);
    sf_close(out);
    Sound read;
    std::string error;
    ASSERT_TRUE(read_sound_file(path("quad.wav"), read, error)) << error;
    EXPECT_EQ(read.channels, 1);
    // Each frame becomes the mean of its four channels: (100 + 200 + 300 + 400) / 4 = 250, and
    // four times -40 stays -40.
    EXPECT_EQ(read.pcm16, (std::vector<std::int16_t>{250, -40}));
}

TEST_F(AudioFiles, FailuresSayWhichFileAndLeaveTheSoundEmpty) {
    std::ofstream(path("notes.wav")) << "not a sound at all";
    std::string error;
    ASSERT_TRUE(write_wav(path("empty.wav"), Sound{}, error)) << error;
    // Starts out filled, so the first failed read shows that old contents are cleared.
    Sound read = make_pcm16_sound(std::vector<float>{0.1f}, 22050);
    for (const std::string& p : {path("missing.wav"), path("notes.wav"), path("empty.wav")}) {
        error.clear();
        EXPECT_FALSE(read_sound_file(p, read, error)) << p;
        EXPECT_NE(error.find(p), std::string::npos) << error;
        EXPECT_TRUE(read.empty());
    }
    EXPECT_FALSE(write_wav(path("no_such_dir/out.wav"), make_pcm16_sound(std::vector<float>{0.1f}, 22050), error));
    EXPECT_NE(error.find("no_such_dir"), std::string::npos) << error;
}

}  // namespace
}  // namespace fellnest
