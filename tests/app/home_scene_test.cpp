// The home scene as the program wires it: built from the layout with Main at its root, made the
// running scene, and reached by the pointer, focus and pause events of the loop.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/mesh_instance.h"
#include "tests/app/headless_home.h"

namespace fellnest {
namespace {

namespace fs = std::filesystem;

const fs::path FIXTURE_RES = fs::path(FELLNEST_APP_FIXTURES) / "res";

struct HomeRun : HeadlessHome {
    HomeRun(const std::string& name, const fs::path& res, std::vector<std::string> args = {})
        : HeadlessHome("home_scene_" + name, res, std::move(args)) {}

    // Events are handed to the loop at `at` seconds of game time, as if they had just arrived.
    void push_at(double at, std::vector<Event> events) {
        services->tree().create_timer(at, [this, events] {
            for (const Event& e : events) platform->push_event(e);
        });
    }
};

TEST(AppHomeScene, StartsOnItsLayoutWithMainAtTheRoot) {
    HomeRun run("layout", FIXTURE_RES);
    EXPECT_EQ(run.home->main(), nullptr);  // it enters at the end of the first frame
    run.run_for(0.3);
    Main* main = run.home->main();
    ASSERT_NE(main, nullptr);
    EXPECT_EQ(main->name(), "Home");
    EXPECT_TRUE(main->started());
    EXPECT_NE(main->camera().camera(), nullptr);
    EXPECT_EQ(main->views().size(), 1u);
    // The fixture's class is known, so nothing was left out.
    EXPECT_TRUE(run.errors.empty()) << run.errors.front();
}

// The flat the game ships: every node Main reaches for is there, and its window views and panes
// throw no shadow.
TEST(AppHomeScene, TheRealFlatHasEverythingMainNeeds) {
    HomeRun run("real", FELLNEST_BUILT_RES);
    run.run_for(0.3);
    Main* main = run.home->main();
    ASSERT_NE(main, nullptr);
    EXPECT_TRUE(run.errors.empty()) << run.errors.front();
    for (const auto& w : run.warnings) EXPECT_EQ(w.find("Heimszene"), std::string::npos) << w;
    int panes = 0;
    for (const char* shell : {"Room/Shell", "Living/Shell", "Kitchen/Shell", "Bath/Shell"}) {
        Node* s = main->get_node(shell);
        ASSERT_NE(s, nullptr) << shell;
        for (const char* prefix : {"WallView", "Glass"}) {
            for (Node* n : s->find_children(prefix)) {
                if (auto* mesh = dynamic_cast<MeshInstance*>(n)) {
                    ++panes;
                    EXPECT_EQ(mesh->cast_shadow(), CastShadow::Off) << mesh->path();
                }
            }
        }
    }
    EXPECT_GT(panes, 0);
    EXPECT_NE(main->get_node("Living/Desk/DeskLamp"), nullptr);
}

TEST(AppHomeScene, MissingLayoutStillRunsOnAnEmptyMain) {
    const fs::path empty_res = fs::path(::testing::TempDir()) / "fellnest_home_scene_no_res";
    fs::create_directories(empty_res);
    HomeRun run("missing", empty_res);
    run.run_for(0.3);
    Main* main = run.home->main();
    ASSERT_NE(main, nullptr);
    EXPECT_TRUE(main->started());
    ASSERT_FALSE(run.errors.empty());
    bool named = false;
    for (const auto& e : run.errors) named = named || e.find("scenes/home.json") != std::string::npos;
    EXPECT_TRUE(named);
}

TEST(AppHomeScene, PointerFocusAndPauseReachMain) {
    HomeRun run("pointer", FIXTURE_RES);
    run.push_at(0.2, {MouseButtonEvent{3, true, 600.0f, 300.0f}, MouseMotionEvent{650.0f, 300.0f, 50.0f, 0.0f, 4u}});
    run.run_for(0.3);
    Main& main = *run.home->main();
    EXPECT_NEAR(main.camera().yaw(), 50 * HomeCamera::LOOK_SPEED, 1e-3f);
    EXPECT_TRUE(main.camera().look_dragging());

    const struct {
        const char* name;
        Event event;
    } cases[] = {{"focus lost", FocusChanged{false}}, {"paused", AppPaused{}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        run.push_at(0.05, {MouseButtonEvent{3, true, 600.0f, 300.0f}, c.event, AppResumed{}});
        run.run_for(0.2);
        EXPECT_FALSE(main.camera().look_dragging());
    }
}

TEST(AppHomeScene, StartArgumentsReachMain) {
    HomeRun run("args", FIXTURE_RES, {"--room=kitchen", "--fov=40", "--hour=22"});
    run.run_for(0.3);
    Main& main = *run.home->main();
    EXPECT_EQ(main.room(), "kitchen");
    EXPECT_FLOAT_EQ(main.camera().default_fov(), 40.0f);
    EXPECT_DOUBLE_EQ(main.start_hour(), 22.0);
    EXPECT_TRUE(run.home->args().given);
    EXPECT_FALSE(main.start_menu_requested_once());
}

// A release build reads no debug arguments: the same command line changes nothing.
TEST(AppHomeScene, ReleaseBuildIgnoresTheSceneArguments) {
    const std::vector<std::string> args = {"--room=kitchen", "--fov=40", "--menu", "--headless"};
    const Options release = parse_options(args, false).options;
    EXPECT_FALSE(has_start_arguments(release));
    std::vector<std::string> warnings;
    const MainArgs read = read_main_args(release.debug_args, warnings);
    EXPECT_EQ(read.room, "");
    EXPECT_FALSE(read.fov.has_value());
    EXPECT_FALSE(read.menu);
    // With debug options the same line counts.
    EXPECT_TRUE(has_start_arguments(parse_options(args, true).options));
}

TEST(AppHomeScene, SettingsFrameCapReachesTheLoop) {
    HomeRun run("fps", FIXTURE_RES);
    run.run_for(0.2);  // the settings are applied at the end of the first frame
    EXPECT_EQ(run.loop->fps_cap(), 60);
    for (int limit : {30, 0}) {
        SCOPED_TRACE(limit);
        ASSERT_TRUE(run.services->settings().set_value("fps_limit", Value(static_cast<std::int64_t>(limit))));
        EXPECT_EQ(run.loop->fps_cap(), limit);
    }
}

}  // namespace
}  // namespace fellnest
