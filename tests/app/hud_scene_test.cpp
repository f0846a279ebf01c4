// The display as the program wires it into the home scene: built as the root's "HUD" with every
// entry of the scene, handed the loop's events before Main (a press on one of its controls never
// reaches the room, one beside it does), and answering Escape with its back key.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "tests/app/headless_home.h"
#include "engine/ui/button.h"
#include "game/ui/hud.h"

namespace fellnest {
namespace {

namespace fs = std::filesystem;

struct HudRun : HeadlessHome {
    explicit HudRun(const std::string& name) : HeadlessHome("hud_scene_" + name, FELLNEST_BUILT_RES) {}
    // Events handed to the loop on the next frame, as if they had just arrived.
    void push(std::vector<Event> events) {
        for (const Event& e : events) platform->push_event(e);
        run_for(0.15);
    }
    static glm::vec2 centre(const Control& c) {
        const UiRect& r = c.rect();
        return {r.x + r.w * 0.5f, r.y + r.h * 0.5f};
    }
};

TEST(AppHud, TheSceneHasItsDisplayWhichShowsTheFirstCat) {
    HudRun run("built");
    run.run_for(0.3);
    Main* main = run.home->main();
    ASSERT_NE(main, nullptr);
    Hud* hud = run.home->hud();
    ASSERT_NE(hud, nullptr);
    EXPECT_EQ(main->hud(), hud);
    EXPECT_EQ(hud->name(), Main::HUD);
    ASSERT_NE(hud->shown_cat(), nullptr);
    EXPECT_EQ(hud->shown_cat()->name, "Brumo");
    // Built anew with the scene (a change of language reloads it).
    run.services->tree().reload_scene();
    run.run_for(0.2);
    ASSERT_NE(run.home->hud(), nullptr);
    EXPECT_EQ(run.home->main()->hud(), run.home->hud());
}

// A text field taking and losing the focus brings the phone's keyboard up and down.
TEST(AppHud, TheDisplaysWishForTypedTextReachesThePlatform) {
    HudRun run("text_input");
    run.run_for(0.2);
    Hud* hud = run.home->hud();
    ASSERT_NE(hud, nullptr);
    hud->ui().text_input_wanted.emit(true);
    EXPECT_TRUE(run.platform->text_input());
    hud->ui().text_input_wanted.emit(false);
    EXPECT_FALSE(run.platform->text_input());
}

TEST(AppHud, APressOnAButtonStaysWithTheDisplayOneBesideItReachesTheRoom) {
    HudRun run("pointer");
    run.run_for(0.3);
    Hud& hud = *run.home->hud();
    Main& main = *run.home->main();
    int feeding = 0;
    hud.feeding_requested.connect([&] { ++feeding; });

    const glm::vec2 on = HudRun::centre(*hud.parts().feeding);
    run.push({MouseMotionEvent{on.x, on.y, 0.0f, 0.0f, 0u}, MouseButtonEvent{3, true, on.x, on.y},
              MouseMotionEvent{on.x + 40.0f, on.y, 40.0f, 0.0f, 4u}});
    EXPECT_FALSE(main.camera().look_dragging());
    run.push({MouseButtonEvent{3, false, on.x + 40.0f, on.y}, MouseButtonEvent{1, true, on.x, on.y},
              MouseButtonEvent{1, false, on.x, on.y}});
    EXPECT_EQ(feeding, 1);
    EXPECT_FALSE(main.camera().look_dragging());

    run.push({MouseButtonEvent{3, true, 640.0f, 380.0f}, MouseMotionEvent{690.0f, 380.0f, 50.0f, 0.0f, 4u}});
    EXPECT_TRUE(main.camera().look_dragging());
}

TEST(AppHud, EscapeIsTheDisplaysBackKey) {
    HudRun run("escape");
    run.run_for(0.3);
    Hud& hud = *run.home->hud();
    ASSERT_FALSE(hud.is_menu_open());  // a scripted run opens no start menu
    run.push({KeyEvent{Key::Escape, true}, KeyEvent{Key::Escape, false}});
    EXPECT_TRUE(hud.is_menu_open());
    EXPECT_TRUE(run.home->main()->camera().focus_override().has_value());
    run.push({KeyEvent{Key::Back, true}, KeyEvent{Key::Back, false}});
    EXPECT_FALSE(hud.is_menu_open());
}

}  // namespace
}  // namespace fellnest
