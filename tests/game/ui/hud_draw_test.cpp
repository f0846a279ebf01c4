// The display drawn on a real offscreen context (Mesa's software renderer) over a stand-in for the
// room, on a desktop screen and on phones held both ways, in German and English, and read back:
// the status card with a cat's needs, the unfolded log, a prompt with buttons and the night. Every
// control stays on the screen, the top's parts and the bottom's never overlap, the card's and
// the coins' ink lands where their labels are, and the night darkens the room.
//
// With FELLNEST_SHOTS=DIR in the environment every picture is also written there as a PNG, to be
// looked at.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/render/image.h"
#include "engine/ui/containers.h"
#include "game/ui/hud_top.h"
#include "hud_fixture.h"
#include "tests/engine/ui/ui_draw_fixture.h"

namespace fellnest {
namespace {

// The room behind the display: a sage wall over an oak floor.
constexpr glm::vec4 WALL{0.62f, 0.69f, 0.60f, 1.0f};
constexpr glm::vec4 FLOOR{0.72f, 0.55f, 0.36f, 1.0f};

enum class State { Needs, Log, Prompt, Night };
const char* const STATE_NAMES[] = {"needs", "log", "prompt", "night"};

struct Shot {
    const char* name;
    int width;
    int height;
    bool phone;
};

const Shot SHOTS[] = {
    {"desktop", 1280, 720, false},
    {"phone_wide", 2340, 1080, true},
    {"phone_tall", 1080, 2340, true},
};

class HudDrawTest : public testing::UiDrawTest {
protected:
    void TearDown() override {
        if (world && hud != nullptr) world->tree.root().remove_child(*hud);
        hud = nullptr;
        world.reset();
        UiDrawTest::TearDown();
    }

    // A fresh world and display for the shot in the state, drawn into `image`.
    void draw(const Shot& shot, bool english, State state, Image& image) {
        if (world && hud != nullptr) world->tree.root().remove_child(*hud);
        world = std::make_unique<testing::HudWorld>();
        if (english) world->english();
        std::shared_ptr<CatData> brumo = world->brumo();
        brumo->is_sleeping = false;
        brumo->needs.hunger = 18.0;
        brumo->needs.thirst = 42.0;
        brumo->needs.fun = 64.0;
        world->add_cat("mila", "Mila");
        const glm::vec2 pixels{static_cast<float>(shot.width), static_cast<float>(shot.height)};
        hud = &world->tree.root().add<Hud>("HUD", world->services(fonts->fonts(), pixels, shot.phone));
        Control& content = hud->ui().content();
        content.move_child(content.add<testing::Backdrop>(WALL, FLOOR, 0.6f), 0);

        hud->setup(brumo);
        hud->set_cats(world->home().cats);
        hud->set_coins(128);
        const std::string bedroom = world->loc.t("Schlafzimmer");
        hud->set_rooms(bedroom, {{"living", world->loc.t("Wohnzimmer")}});
        const std::string greeting = format_text(world->loc.t("Hallo! Das ist %s."), "Brumo");
        hud->log_message(greeting);
        if (state == State::Log) {
            hud->log_message(format_text(world->loc.t("%s hat gerade keinen Hunger."), "Mila"));
            hud->log_message(world->loc.t("Der Wassernapf ist leer."));
            hud->log_message(format_text(world->loc.t("Neue Erinnerung im Tagebuch: „%s“"),
                                         english ? "The first purr" : "Das erste Schnurren"));
            hud->log_message(format_text(world->loc.t("%s ist zu müde zum Spielen."), "Brumo"));
            hud->log_message(format_text(world->loc.t("%s schläft gerade."), "Mila"));
            click_centre(*hud->parts().log_toggle, shot);
        }
        if (state == State::Prompt) {
            hud->set_prompt_mode(true);
            const std::vector<PromptButton> buttons{{english ? "Wet food" : "Nassfutter", "feed:wet"},
                                                    {english ? "Dry food" : "Trockenfutter", "feed:dry"},
                                                    {english ? "Treats" : "Leckerli", "feed:treat"},
                                                    {english ? "Done" : "Fertig", "feed:done"}};
            hud->show_prompt(english ? "What would you like to give Brumo?" : "Was möchtest du Brumo geben?", buttons);
        }
        if (state == State::Night) {
            hud->set_prompt_mode(true);
            hud->show_night(true, english ? "Good night, Brumo." : "Gute Nacht, Brumo.",
                            english ? "He snuggles up close to you." : "Er kuschelt sich ganz nah an dich.", true);
        }
        for (int i = 0; i < 120; ++i) world->tree.process(1.0 / 60.0);  // fades and the log's 1 s

        render(hud->draw_list(), shot.width, shot.height,
               std::string("hud_") + STATE_NAMES[static_cast<int>(state)] + "_" + shot.name + (english ? "_en" : "_de"), image);
    }

    void click_centre(const Control& c, const Shot&) {
        hud->ui().layout_if_needed();
        const float s = hud->ui().scale();
        const UiRect& r = c.rect();
        MouseButtonEvent e;
        e.button = 1;
        e.x = (r.x + r.w * 0.5f) * s;
        e.y = (r.y + r.h * 0.5f) * s;
        e.pressed = true;
        hud->handle(e);
        e.pressed = false;
        hud->handle(e);
    }

    // Every shown control whose rectangle leaves the screen (logical pixels).
    static void outside(const Control& from, const UiRect& screen, std::vector<std::string>& out) {
        if (!from.visible()) return;
        const UiRect& r = from.rect();
        if (!r.empty() && (r.x < screen.x - 0.5f || r.y < screen.y - 0.5f || r.right() > screen.right() + 0.5f ||
                           r.bottom() > screen.bottom() + 0.5f)) {
            out.push_back(std::string(from.kind()) + " " + std::to_string(r.x) + "," + std::to_string(r.y) + " " +
                          std::to_string(r.w) + "x" + std::to_string(r.h));
        }
        if (from.clips_children()) return;
        for (std::size_t i = 0; i < from.child_count(); ++i) outside(from.child(i), screen, out);
    }
    // Pixels of a control's rectangle close to `ink` (text drawn in it).
    int ink_in(const Image& image, const Control& c, glm::vec3 ink, float tolerance = 0.12f) const {
        return count_near(image, c.rect(), hud->ui().scale(), ink, tolerance);
    }
    static bool overlap(const Control* a, const Control* b) {
        return a != nullptr && b != nullptr && a->visible_in_tree() && b->visible_in_tree() && a->rect().intersects(b->rect());
    }

    std::unique_ptr<testing::HudWorld> world;
    Hud* hud = nullptr;
};

TEST_F(HudDrawTest, EveryStateStaysOnTheScreenWithoutOverlaps) {
    for (const Shot& shot : SHOTS) {
        for (bool english : {false, true}) {
            for (State state : {State::Needs, State::Log, State::Prompt, State::Night}) {
                Image image;
                draw(shot, english, state, image);
                const std::string where = std::string(shot.name) + (english ? " en " : " de ") + STATE_NAMES[static_cast<int>(state)];
                const glm::vec2 size = hud->ui().size();
                std::vector<std::string> off;
                outside(hud->ui().content(), {0.0f, 0.0f, size.x, size.y}, off);
                EXPECT_TRUE(off.empty()) << where << ": " << off.front();

                const Hud::Parts& p = hud->parts();
                EXPECT_FALSE(overlap(p.card, p.bar)) << where;
                EXPECT_FALSE(overlap(p.card, p.log)) << where;
                EXPECT_FALSE(overlap(p.bar, p.log)) << where;
                for (const Control* bottom : {static_cast<const Control*>(p.actions), static_cast<const Control*>(p.hint),
                                              static_cast<const Control*>(p.prompt)}) {
                    for (const Control* top : {static_cast<const Control*>(p.card), static_cast<const Control*>(p.log),
                                               static_cast<const Control*>(p.bar)}) {
                        EXPECT_FALSE(overlap(top, bottom)) << where << ": " << top->kind() << " over " << bottom->kind();
                    }
                }
                if (state == State::Night) continue;
                // The ink of the name and of the coins is on the screen.
                EXPECT_GT(ink_in(image, *p.name, glm::vec3(ui_colors::INK)), 20) << where;
                EXPECT_GT(ink_in(image, *p.coins, glm::vec3(ui_colors::INK)), 10) << where;
            }
        }
    }
}

TEST_F(HudDrawTest, TheNightDarkensTheRoomAndItsTitleIsLight) {
    Image image;
    draw(SHOTS[0], false, State::Night, image);
    const std::uint8_t* corner = &image.rgba[(10 * static_cast<std::size_t>(image.width) + 10) * 4];
    EXPECT_LT(corner[0] + corner[1] + corner[2], 3 * 20);
    EXPECT_GT(ink_in(image, *hud->parts().night_title, glm::vec3(ui_colors::OVERLAY_TEXT), 0.08f), 50);
    EXPECT_TRUE(hud->parts().morning->visible_in_tree());
}

TEST_F(HudDrawTest, TheUnfoldedLogShowsEveryLineInItsPanel) {
    Image image;
    draw(SHOTS[0], false, State::Log, image);
    const Label& text = *hud->parts().log_text;
    EXPECT_GE(text.line_count(), 5);
    EXPECT_GT(ink_in(image, text, glm::vec3(ui_colors::INK)), 200);
    EXPECT_LE(text.rect().bottom(), hud->parts().log->rect().bottom());
}

}  // namespace
}  // namespace fellnest
