// What the bank's one-shots sound like through OpenAL Soft's wave backend, which mixes in real
// time and writes the result to a WAV file that is read back and measured here.
#include <gtest/gtest.h>

#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <thread>

#include "engine/audio/audio_system.h"
#include "engine/audio/openal_device.h"
#include "engine/audio/sound_file.h"
#include "game/services/sounds.h"
#include "support/temp_dir.h"

namespace fellnest {
namespace {

namespace fs = std::filesystem;

// OpenAL reads its configuration once per process, so every test here writes to one file of
// this process's own; each device opened starts it anew.
const std::string& wave_file() {
    static const std::string file = [] {
        const fs::path dir = fs::temp_directory_path() / ("fellnest_sounds_wave_" + std::to_string(getpid()));
        fs::create_directories(dir);
        const fs::path conf = dir / "alsoft.conf";
        const fs::path out = dir / "out.wav";
        std::ofstream(conf) << "[general]\ndrivers = wave\nchannels = stereo\nfrequency = 44100\n"
                               "hrtf = false\nstereo-encoding = panpot\n[wave]\nfile = "
                            << out.string() << "\n";
        setenv("ALSOFT_CONF", conf.c_str(), 1);
        setenv("ALSOFT_DRIVERS", "wave", 1);
        return out.string();
    }();
    return file;
}

double rms(const Sound& s, int channel) {
    double sum = 0.0;
    for (std::size_t f = 0; f < s.frames(); ++f) sum += double(s.sample(f, channel)) * s.sample(f, channel);
    return s.frames() > 0 ? std::sqrt(sum / double(s.frames())) : 0.0;
}

struct Heard {
    double left = 0.0;
    double right = 0.0;
};

// The bank's doorbell, played by `play` to a listener at the origin looking along -Z (so -X is
// to its left), until its player is freed; then the device is closed so the file is complete.
template <class Play>
Heard hear(Play play) {
    const std::string& file = wave_file();
    testing::TempDir user;
    RealFileSystem files;
    const Log log;
    TaskRunner tasks;
    SoundsOptions options;
    options.use_cache = false;
    options.seed = 3;
    Sounds bank(files, log, tasks, SoundsPaths{user.path(), user.path()}, options);
    bank.start();

    std::string error;
    auto device = open_openal_device("", error);
    EXPECT_TRUE(device) << error;
    if (!device) return {};
    {
        AudioSystem audio(std::move(device));
        Node root("Root");
        Node& camera = root.add("Camera");
        audio.set_listener(handle_of(camera));
        bank.set_audio(&audio);
        audio.update(0.0);
        const Handle<AudioPlayer> player = play(bank);
        EXPECT_TRUE(player);
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        while (player && std::chrono::steady_clock::now() < deadline) {
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
            audio.update(0.01);
        }
        EXPECT_FALSE(player) << "the one-shot frees itself";
        bank.set_audio(nullptr);
    }
    Sound out;
    EXPECT_TRUE(read_sound_file(file, out, error)) << error;
    EXPECT_EQ(out.channels, 2);
    if (out.channels != 2) return {};
    return {rms(out, 0), rms(out, 1)};
}

TEST(SoundBankWave, TheDoorbellLeftOfTheListenerIsLouderOnTheLeft) {
    const Heard left = hear([](Sounds& b) { return b.play_at("doorbell", {-2.0f, 0.0f, 0.0f}, -4.0f); });
    ASSERT_GT(left.left, 0.01);
    EXPECT_GT(left.left, 2.0 * left.right) << "left " << left.left << ", right " << left.right;

    const Heard right = hear([](Sounds& b) { return b.play_at("doorbell", {2.0f, 0.0f, 0.0f}, -4.0f); });
    ASSERT_GT(right.right, 0.01);
    EXPECT_GT(right.right, 2.0 * right.left) << "left " << right.left << ", right " << right.right;

    // An interface sound has no place: both sides alike.
    const Heard ui = hear([](Sounds& b) { return b.play_ui("doorbell", -4.0f); });
    ASSERT_GT(ui.left, 0.01);
    EXPECT_NEAR(ui.left / ui.right, 1.0, 0.05);
}

}  // namespace
}  // namespace fellnest
