// The display in the home scene: Main shows it the first cat, its greeting and the coins, keeps
// its room button and picker in step with the room, takes its room and prompt-mode requests, and
// opens the start menu through it.
#include <gtest/gtest.h>

#include "engine/render/camera_3d.h"
#include "game/home/main.h"
#include "game/home/main_args.h"
#include "game/ui/diary.h"
#include "hud_fixture.h"

namespace fellnest::testing {
namespace {

// Some start argument was given: the start menu stays shut.
MainArgs given() {
    MainArgs args;
    args.given = true;
    return args;
}

class HudHomeTest : public HudTest {
protected:
    // The home scene with its display; `args` as the command line gave them.
    Main& start(MainArgs args = {}) {
        world->tree.change_scene([this, args] {
            HomeServices services{world->clock, world->saves, world->loc, world->settings, world->story,
                                  world->bus, world->log, false};
            auto m = std::make_unique<Main>("Home", services, args, 7u);
            auto& cam = m->add<Camera3D>("Camera");
            cam.current = true;
            hud = &m->add<Hud>(Main::HUD, world->services(fonts->fonts()));
            main = m.get();
            return m;
        });
        frame(0.0);  // the scene enters and starts up
        frame();     // the start menu, after the frame
        return *main;
    }
    std::vector<std::string> choice_labels() const {
        std::vector<std::string> out;
        for (const RoomChoice& c : hud->room_choices()) out.push_back(c.label);
        return out;
    }
    void TearDown() override {
        hud = nullptr;  // the scene owns it
        HudTest::TearDown();
    }

    Main* main = nullptr;
};

TEST_F(HudHomeTest, StartUpShowsTheFirstCatTheGreetingAndTheBedroom) {
    Main& m = start();
    ASSERT_EQ(m.hud(), hud);
    EXPECT_EQ(hud->shown_cat(), world->brumo());
    EXPECT_FALSE(hud->parts().tabs->visible());
    // The first start unlocked memories of the story; the greeting comes after them.
    const MessageLog& log = hud->message_log();
    ASSERT_GE(log.size(), 2u);
    EXPECT_EQ(log.line(0), "Neue Erinnerung im Tagebuch: „Ein neues Zuhause“");
    EXPECT_EQ(log.line(log.size() - 1), "Hallo! Das ist Brumo.");
    EXPECT_EQ(hud->parts().room->caption(), "Schlafzimmer");
    EXPECT_EQ(choice_labels(), (std::vector<std::string>{"Wohnzimmer", "Küche", "Bad"}));
    EXPECT_TRUE(hud->parts().hide->visible());
}

TEST_F(HudHomeTest, TheTickShowsTheCoinsAndRefreshesTheCard) {
    start(given());
    EXPECT_FALSE(hud->parts().coin_pill->visible());
    world->home().coins = 42;
    world->brumo()->needs.hunger = 10.0;
    world->brumo()->is_sleeping = false;
    frames(1.05);
    EXPECT_EQ(hud->parts().coins->text(), "42 Taler");
    EXPECT_EQ(hud->parts().mood->text(), "hungrig");
}

TEST_F(HudHomeTest, APickedRoomMovesTheSceneAndTheButtonFollows) {
    Main& m = start(given());
    ASSERT_TRUE(click(*hud->parts().room));
    frame();
    RoomPicker& picker = *hud->parts().room_picker;
    ASSERT_EQ(picker.button_count(), 3u);
    EXPECT_TRUE(click(picker.button(1)));
    EXPECT_EQ(m.room(), "kitchen");
    EXPECT_FALSE(hud->room_picker_open());
    EXPECT_EQ(hud->parts().room->caption(), "Küche");
    EXPECT_EQ(choice_labels(), (std::vector<std::string>{"Schlafzimmer", "Wohnzimmer", "Bad"}));
    EXPECT_FALSE(hud->parts().hide->visible());
    EXPECT_FALSE(hud->parts().computer->visible());

    m.set_room("living");
    EXPECT_TRUE(hud->parts().computer->visible());
    EXPECT_TRUE(hud->parts().snack->visible());
    EXPECT_EQ(hud->parts().room->caption(), "Wohnzimmer");
}

TEST_F(HudHomeTest, PromptModeTakesTheSceneToTheBedroom) {
    Main& m = start(given());
    m.set_room("kitchen");
    hud->set_prompt_mode(true);
    EXPECT_EQ(m.room(), "bedroom");
    EXPECT_EQ(hud->parts().room->caption(), "Schlafzimmer");
}

TEST_F(HudHomeTest, TheStartMenuOpensThroughTheDisplayAndMovesTheCamera) {
    Main& m = start();
    EXPECT_TRUE(hud->is_menu_open());
    EXPECT_TRUE(m.camera().focus_override().has_value());
    hud->close_menu();
    EXPECT_FALSE(m.camera().focus_override().has_value());
}

TEST_F(HudHomeTest, StartArgumentsKeepTheStartMenuShut) {
    start(given());
    EXPECT_FALSE(hud->is_menu_open());
}

TEST_F(HudHomeTest, DiaryAndRoomPickerStartArguments) {
    std::vector<std::string> warnings;
    MainArgs args = read_main_args({{"diary", ""}, {"room-picker", ""}}, warnings);
    EXPECT_TRUE(warnings.empty());
    ASSERT_TRUE(args.diary);
    ASSERT_TRUE(args.room_picker);
    start(args);
    EXPECT_TRUE(hud->parts().diary_screen->is_open());
    EXPECT_FALSE(hud->room_picker_open());
    frames(1.5);
    EXPECT_TRUE(hud->room_picker_open());
    EXPECT_EQ(hud->parts().room_picker->button_count(), 3u);
}

TEST_F(HudHomeTest, EnglishRoomsAndGreeting) {
    world->english();
    start(given());
    EXPECT_EQ(hud->message_log().line(hud->message_log().size() - 1), "Hello! This is Brumo.");
    EXPECT_EQ(hud->parts().room->caption(), "Bedroom");
    EXPECT_EQ(choice_labels(), (std::vector<std::string>{"Living room", "Kitchen", "Bathroom"}));
}

}  // namespace
}  // namespace fellnest::testing
