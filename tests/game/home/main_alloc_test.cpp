// The home scene's frame, its one-second tick and the pointer's look-around run all the time:
// none of them may touch the heap.
#include <gtest/gtest.h>

#include <memory>

#include "engine/io/file_system.h"
#include "engine/render/camera_3d.h"
#include "engine/scene/scene_tree.h"
#include "game/data/home_data.h"
#include "game/home/main.h"
#include "game/services/command_bus.h"
#include "game/services/game_clock.h"
#include "game/services/loc.h"
#include "game/services/save_manager.h"
#include "game/services/settings.h"
#include "game/services/story.h"
#include "support/temp_dir.h"
#include "tests/support/alloc_counter.h"

namespace fellnest {
namespace {

// Runs a Main through 600 frames of 1/60 s, ten seconds in all, and compares the allocation count
// before and after. Building the services, the first frame and the change to the living room come
// before the count is taken, so what they allocate stays out of it. The last checks keep a scene
// that does nothing from passing.
TEST(MainAllocations, FramesTicksAndLookAroundAllocateNothing) {
    testing::TempDir dir;
    const Log log{[](LogLevel, std::string_view) {}};
    double now = 1.75e9;
    GameClock clock(log, [&] { return now; });
    RealFileSystem fs;
    SaveManager saves(clock, fs, log, dir.path());
    saves.start(true);
    Loc loc;
    SceneTree tree;
    Settings settings(loc, fs, log, dir.path(), tree.timers(), false);
    Story story(fs, log, clock, saves, dir.path(), loc);
    CommandBus bus(saves, clock);

    auto main = std::make_unique<Main>("Home", HomeServices{clock, saves, loc, settings, story, bus, log, false});
    main->add<Camera3D>("Camera").set_position({0.0f, 1.5f, 3.2f});
    main->add<Node>("Cats");
    Main& home = tree.root().add_child(std::move(main));
    tree.process(0.0);
    ASSERT_EQ(home.views().size(), 1u);
    home.set_room("living");
    tree.process(0.0);

    const std::size_t before = testing::allocation_count();
    for (int frame = 0; frame < 600; ++frame) {
        // The game clock reads this variable by reference while the tree gets its step separately,
        // so both must advance by the same amount.
        now += 1.0 / 60;
        if (frame == 100) home.input(MouseButtonEvent{3, true, 600.0f, 300.0f});
        // The strict bounds put 29 moves, frames 101 to 129, between the press and the release.
        if (frame > 100 && frame < 130) home.input(MouseMotionEvent{600.0f, 300.0f, 4.0f, -2.0f, 4u});
        if (frame == 130) home.input(MouseButtonEvent{3, false, 600.0f, 300.0f});
        // Seven wheel events: +1 at frames 0, 180, 360 and 540, -1 at 90, 270 and 450.
        if (frame % 90 == 0) home.input(MouseWheelEvent{0.0f, frame % 180 == 0 ? 1.0f : -1.0f});
        tree.process(1.0 / 60);
    }
    // Compared before the checks below, so nothing they allocate can enter the difference.
    EXPECT_EQ(testing::allocation_count() - before, 0u);
    // The frames did their work: the ticks caught the cat up, the camera reached the room.
    EXPECT_NEAR(saves.home()->cats.at(0)->last_update, now, 1.0);
    EXPECT_NEAR(home.camera().camera()->global_position().z, ROOMS[1].camera.z, 1e-3f);
}

}  // namespace
}  // namespace fellnest
