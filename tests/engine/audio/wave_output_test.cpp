// What reaches the speakers, through OpenAL Soft's wave backend: it mixes in real time and
// writes the result to a WAV file, which these tests read back and measure.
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
#include "tests/engine/audio/test_tone.h"

namespace fellnest {
namespace {

namespace fs = std::filesystem;

// OpenAL reads its configuration once per process (here also few sources, so running out of
// them can be tried), so all tests of this program write to one
// file of its own (the process id keeps parallel runs apart); each device opened starts it anew.
const std::string& wave_file() {
    static const std::string file = [] {
        const fs::path dir = fs::temp_directory_path() / ("fellnest_audio_wave_" + std::to_string(getpid()));
        fs::create_directories(dir);
        const fs::path conf = dir / "alsoft.conf";
        const fs::path out = dir / "out.wav";
        std::ofstream(conf) << "[general]\ndrivers = wave\nchannels = stereo\nfrequency = 44100\n"
                               "hrtf = false\nstereo-encoding = panpot\nsources = 16\n[wave]\nfile = "
                            << out.string() << "\n";
        setenv("ALSOFT_CONF", conf.c_str(), 1);
        setenv("ALSOFT_DRIVERS", "wave", 1);
        return out.string();
    }();
    return file;
}

struct Recording {
    Sound sound;
    // Frames in which the left and right channel carry sound.
    double left = 0.0;
    double right = 0.0;
};

// Plays the player's sound until it ends, goes on for `linger` seconds (for what effects leave
// behind), then closes the device so the file is complete. `setup` places things.
template <class Setup>
Recording record(Setup setup, double linger = 0.0) {
    const std::string& file = wave_file();
    std::string error;
    auto device = open_openal_device("", error);
    EXPECT_TRUE(device) << error;
    Recording r;
    if (!device) return r;
    {
        AudioSystem audio(std::move(device));
        Node root("Root");
        AudioPlayer& player = setup(audio, root);
        audio.update(0.0);
        player.play();
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        while (player.playing() && std::chrono::steady_clock::now() < deadline) {
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
            audio.update(0.01);
        }
        EXPECT_FALSE(player.playing());
        std::this_thread::sleep_for(std::chrono::duration<double>(linger));
        audio.update(linger);
    }
    std::string read_error;
    EXPECT_TRUE(read_sound_file(file, r.sound, read_error)) << read_error;
    if (r.sound.channels == 2) {
        r.left = testing::rms(r.sound, 0);
        r.right = testing::rms(r.sound, 1);
    }
    return r;
}

SoundRef tone_440(double seconds) {
    return std::make_shared<Sound>(make_pcm16_sound(testing::sine(440.0, seconds, 22050, 0.5f), 22050));
}

TEST(AudioWaveOutput, AShortToneIsWrittenToTheFile) {
    const Recording r = record([](AudioSystem& audio, Node&) -> AudioPlayer& {
        AudioPlayer& p = audio.add_player();
        p.set_sound(tone_440(0.3));
        return p;
    });
    ASSERT_EQ(r.sound.channels, 2);
    EXPECT_EQ(r.sound.rate, 44100);
    ASSERT_GE(r.sound.frames(), std::size_t(0.3 * 44100));
    // Find where the tone sounds and measure it there: a plain player is heard on both sides.
    std::size_t first = 0;
    while (first < r.sound.frames() && std::abs(r.sound.sample(first, 0)) < 0.01f) ++first;
    ASSERT_LT(first + 0.25 * 44100, double(r.sound.frames()));
    const std::size_t from = first + 2205, to = first + std::size_t(0.25 * 44100);
    EXPECT_NEAR(testing::frequency(r.sound, 0, from, to), 440.0, 3.0);
    EXPECT_GT(testing::rms(r.sound, 0, from, to), 0.05);
    EXPECT_NEAR(testing::rms(r.sound, 0, from, to), testing::rms(r.sound, 1, from, to), 0.01);
}

TEST(AudioWaveOutput, ASoundLeftOfTheListenerIsLouderOnTheLeft) {
    struct Case {
        const char* what;
        float camera_yaw;   // radians; 0 looks along -Z, with +X to the right
        glm::vec3 camera;   // where the listener stands
        glm::vec3 sound;    // where the sound is, in the world
        bool follow_node;   // placed through a node the player follows
        bool left_louder;
    };
    const float half_turn = 3.14159265f;
    for (const Case& c : {
             Case{"left of a listener looking ahead", 0.0f, {0, 0, 0}, {-2, 0, 0}, false, true},
             Case{"right of a listener looking ahead", 0.0f, {0, 0, 0}, {2, 0, 0}, false, false},
             Case{"world +X for a listener turned round", half_turn, {5, 1, 0}, {7, 1, 0}, false, true},
             Case{"on a node to the left", 0.0f, {0, 0, 3}, {-2, 0, 3}, true, true},
         }) {
        const Recording r = record([&](AudioSystem& audio, Node& root) -> AudioPlayer& {
            Node& camera = root.add("Camera");
            camera.set_position(c.camera);
            camera.set_euler(c.camera_yaw, 0.0f);
            audio.set_listener(handle_of(camera));
            AudioPlayer& p = audio.add_player(PlayerKind::Positional);
            p.set_sound(tone_440(0.3));
            p.set_reference_distance(2.0f);
            if (c.follow_node) {
                Node& cat = root.add("Cat");
                cat.set_position(c.sound);
                p.follow(handle_of(cat));
            } else {
                p.set_position(c.sound);
            }
            return p;
        });
        ASSERT_EQ(r.sound.channels, 2) << c.what;
        ASSERT_GT(r.left + r.right, 0.01) << c.what;
        if (c.left_louder) {
            EXPECT_GT(r.left, 2.0 * r.right) << c.what << ": left " << r.left << ", right " << r.right;
        } else {
            EXPECT_GT(r.right, 2.0 * r.left) << c.what << ": left " << r.left << ", right " << r.right;
        }
    }
}

TEST(AudioWaveOutput, BusLevelsAreHeard) {
    auto level = [](double bus_db, bool muted) {
        const Recording r = record([&](AudioSystem& audio, Node&) -> AudioPlayer& {
            const BusId voices = audio.bus(BUS_VOICES);
            audio.mixer().set_volume_db(voices, bus_db);
            audio.mixer().set_muted(voices, muted);
            AudioPlayer& p = audio.add_player();
            p.set_sound(tone_440(0.3));
            p.set_bus(voices);
            return p;
        });
        // The tone fills about 0.3 s of the file; its peak level is what the bus let through.
        float peak = 0.0f;
        for (std::size_t f = 0; f < r.sound.frames(); ++f) peak = std::max(peak, std::abs(r.sound.sample(f, 0)));
        return double(peak);
    };
    const double full = level(0.0, false);
    ASSERT_GT(full, 0.1);
    EXPECT_NEAR(level(-20.0, false) / full, 0.1, 0.01);
    EXPECT_LT(level(0.0, true), 1e-4);
}

// Where the tone starts: the first frame above a whisper.
std::size_t onset(const Sound& s) {
    std::size_t f = 0;
    while (f < s.frames() && std::abs(s.sample(f, 0)) < 0.01f) ++f;
    return f;
}

TEST(AudioWaveOutput, ABusLowpassDullsHighsAndItsReverbLeavesATail) {
    // A bright tone at 8 kHz, well above the filter's shelf.
    auto bright = std::make_shared<Sound>(make_pcm16_sound(testing::sine(8000.0, 0.3, 44100, 0.5f), 44100));
    const auto take = [&](bool lowpass, bool reverb) {
        return record(
            [&](AudioSystem& audio, Node&) -> AudioPlayer& {
                const BusId music = audio.bus(BUS_MUSIC);
                if (lowpass) audio.mixer().set_lowpass(music, 1000.0);
                if (reverb) audio.mixer().set_reverb(music, ReverbSettings{0.9f, 0.2f, 1.0f, 1.0f, 0.0f});
                AudioPlayer& p = audio.add_player();
                p.set_sound(bright);
                p.set_bus(music);
                return p;
            },
            0.4);
    };
    const Recording dry = take(false, false);
    const Recording dull = take(true, false);
    const Recording room = take(false, true);
    const auto body = [](const Recording& r) {
        const std::size_t from = onset(r.sound) + 2205;
        return testing::rms(r.sound, 0, from, from + 8820);
    };
    const auto tail = [](const Recording& r) {
        const std::size_t from = onset(r.sound) + std::size_t(0.33 * 44100);  // the tone has ended
        return testing::rms(r.sound, 0, from, from + 8820);
    };
    ASSERT_GT(body(dry), 0.1);
    EXPECT_LT(body(dull), 0.5 * body(dry));
    EXPECT_LT(tail(dry), 1e-4);
    EXPECT_GT(tail(room), 100.0 * std::max(tail(dry), 1e-6));
}

TEST(AudioWaveOutput, VoicesBeyondOpenAlsSourcesStillPlayAndEndOnTime) {
    wave_file();
    std::string error;
    auto device = open_openal_device("", error);
    ASSERT_TRUE(device) << error;
    AudioSystem audio(std::move(device));
    const SoundRef tone = tone_440(0.2);
    std::vector<Handle<AudioPlayer>> players;
    for (int i = 0; i < 40; ++i) {
        AudioPlayer& p = audio.add_player();
        p.set_sound(tone);
        p.set_free_when_done(true);
        p.play();
        players.push_back(handle_of(p));
    }
    const auto started = std::chrono::steady_clock::now();
    audio.update(0.0);
    for (const auto& p : players) EXPECT_TRUE(p && p->playing());
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    audio.update(0.1);
    EXPECT_EQ(audio.player_count(), 40u);  // halfway: nobody ended early
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (audio.player_count() > 0 && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
        audio.update(0.01);
    }
    EXPECT_EQ(audio.player_count(), 0u);
    // The unheard ones end by their clock, at the same time as the heard ones.
    EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::milliseconds(500));
}

}  // namespace
}  // namespace fellnest
