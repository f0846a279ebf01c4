// The sound as the program wires it: the bank ready before the first scene, the instruments
// taken in during frames, the listener on the home camera, the master volume from the settings.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <thread>

#include "engine/audio/null_audio_device.h"
#include "tests/app/headless_home.h"

namespace fellnest {
namespace {

namespace fs = std::filesystem;

// The accessors reach through the services, so they work only once the base constructor has
// started them, and the references they return last no longer than the run.
struct SoundRun : HeadlessHome {
    explicit SoundRun(const std::string& name)
        : HeadlessHome("game_sound_" + name, fs::path(FELLNEST_APP_FIXTURES) / "res") {}
    Sounds& bank() { return services->sound().bank(); }
    Mixer& mixer() { return services->sound().audio().mixer(); }
};

TEST(AppSound, TheBankIsThereBeforeTheFirstFrameAndTheInstrumentsArriveDuringFrames) {
    SoundRun run("bank");
    EXPECT_TRUE(run.services->sound().audio().silent());
    // No frame has run yet, since the base constructor only starts the scene, so the doorbell must
    // come from the start of the services.
    EXPECT_NE(run.bank().get_stream("doorbell"), nullptr);
    EXPECT_EQ(run.bank().get_stream("mus_piano_64"), nullptr);
    // Headless frames of fixed length run far faster than the clock; the build takes real time.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    // Frames take instruments in, and the sleep gives the build real time between them. The
    // deadline makes a build that never ends fail the check below instead of hanging the test.
    while (run.bank().instruments_pending() && std::chrono::steady_clock::now() < deadline) {
        run.run_for(0.1);
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    EXPECT_FALSE(run.bank().instruments_pending());
    EXPECT_NE(run.bank().get_stream("mus_piano_64"), nullptr);
    EXPECT_TRUE(fs::exists(run.bank().cache_dir() / "names.txt"));
    EXPECT_EQ(run.bank().cache_dir().filename(), std::string(game_version()) + "-8");
}

TEST(AppSound, ShuttingDownWaitsForTheInstrumentsAndCachesThem) {
    SoundRun run("shut_down");
    // Without work still pending, the checks after shut_down would pass even if it did not wait.
    ASSERT_TRUE(run.bank().instruments_pending());
    run.services->shut_down();
    EXPECT_FALSE(run.bank().instruments_pending());
    EXPECT_TRUE(fs::exists(run.bank().cache_dir() / "names.txt"));
}

TEST(AppSound, TheListenerFollowsTheHomeCameraAlsoAfterTheSceneIsRebuilt) {
    SoundRun run("listener");
    EXPECT_FALSE(run.services->sound().listener());
    for (int rebuild = 0; rebuild < 2; ++rebuild) {
        SCOPED_TRACE(rebuild);
        // The first pass uses the scene started by the constructor; the second starts it again, so
        // a listener still holding the earlier camera would show.
        if (rebuild > 0) run.home->start();
        run.run_for(0.3);
        Main* main = run.home->main();
        ASSERT_NE(main, nullptr);
        Camera3D* camera = main->camera().camera();
        ASSERT_NE(camera, nullptr);
        EXPECT_EQ(run.services->sound().listener().get(), camera);
        // This cast is unchecked: it holds only while the headless run plays on the null device.
        const auto& device = static_cast<const NullAudioDevice&>(run.services->sound().audio().device());
        // The fourth column of the transform is the camera's position in the world.
        const glm::vec3 at(camera->global_transform()[3]);
        EXPECT_NEAR(glm::distance(device.listener().position, at), 0.0f, 1e-4f);
        EXPECT_GT(glm::length(at), 0.5f) << "the room's camera, not the origin";
    }
}

TEST(AppSound, TheMasterBusFollowsTheVolumeSetting) {
    SoundRun run("volume");
    run.run_for(0.2);  // the settings apply after the first frame
    EXPECT_NEAR(run.mixer().volume_db(Mixer::MASTER), Settings::volume_to_db(0.8), 1e-9);
    for (const double volume : {0.5, 0.0, 1.0}) {
        // No frame runs between the change and the check, so the setting must reach the bus within
        // set_value.
        ASSERT_TRUE(run.services->settings().set_value("volume", Value(volume)));
        EXPECT_NEAR(run.mixer().volume_db(Mixer::MASTER), Settings::volume_to_db(volume), 1e-9) << volume;
    }
    // The volume setting belongs to the master bus alone; the music bus stays at 0 dB after all
    // the changes.
    EXPECT_NEAR(run.mixer().volume_db(run.services->sound().audio().bus(BUS_MUSIC)), 0.0, 1e-9);
}

}  // namespace
}  // namespace fellnest
