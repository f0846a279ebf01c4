// The main menu, the credits, the options and the diary drawn on a real offscreen context (Mesa's
// software renderer) over a stand-in for the room, on a desktop screen and on phones held both
// ways, in German and English, and read back: the paper is paper, the shade darkens, ink and the
// title colour land where their labels are, and nothing is drawn past the screen's edge.
//
// With FELLNEST_SHOTS=DIR in the environment every picture is also written there as a PNG, to be
// looked at.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

#include "engine/render/image.h"
#include "engine/ui/button.h"
#include "engine/ui/containers.h"
#include "engine/ui/label.h"
#include "engine/ui/ui_root.h"
#include "game/ui/credits.h"
#include "game/ui/diary.h"
#include "game/ui/main_menu.h"
#include "game/ui/main_menu_card.h"
#include "game/ui/options_panel.h"
#include "game/ui/theme.h"
#include "menus_fixture.h"
#include "tests/engine/ui/ui_draw_fixture.h"

namespace fellnest {
namespace {

// The room behind the menus: a cream wall over an oak floor.
constexpr glm::vec4 WALL{0.86f, 0.8f, 0.68f, 1.0f};
constexpr glm::vec4 FLOOR{0.72f, 0.55f, 0.36f, 1.0f};

enum class Screen { Menu, Credits, Options, Diary };

struct Shot {
    const char* name;
    int width;
    int height;
    float scale;
    bool phone;
};

const Shot SHOTS[] = {
    {"desktop", 1280, 720, 1.0f, false},
    {"phone_wide", 2340, 1080, 2.25f, true},
    {"phone_tall", 1080, 2340, 2.25f, true},
};

Label* find_label(Control& from, std::string_view text) {
    if (auto* l = dynamic_cast<Label*>(&from); l != nullptr && l->text() == text) return l;
    for (std::size_t i = 0; i < from.child_count(); ++i)
        if (Label* found = find_label(from.child(i), text)) return found;
    return nullptr;
}

struct Rgb {
    float r, g, b;
};

class MenusDrawTest : public testing::UiDrawTest {
protected:
    void SetUp() override {
        UiDrawTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        // The shipped story, four of its memories found.
        story = std::make_unique<Story>(world.fs, world.log, world.clock, world.saves, FELLNEST_RES_SOURCE, world.loc);
        story->start();
        const char* events[] = {"start", "first_purr", "box"};
        for (int i = 0; i < 3; ++i) {
            world.now = testing::T0 - (40 - i * 12) * 86400.0;
            story->trigger(events[i], &world.brumo());
        }
    }
    // Builds the screen on a fresh root the size of the shot, draws it into `image` and, when
    // asked, writes it out.
    void draw(const Shot& shot, bool english, Screen screen, Image& image) {
        world.loc.set_locale(english ? "en" : "de");
        root = std::make_unique<UiRoot>(fonts->fonts(), make_theme());
        root->set_viewport({static_cast<float>(shot.width), static_cast<float>(shot.height)});
        root->set_scale(shot.scale);
        root->content().add<testing::Backdrop>(WALL, FLOOR, 0.62f);
        menu = &root->content().add<MainMenu>(MainMenuContext{world.loc, &world.saves, shot.phone, "0.1.0"});
        options = &root->content().add<OptionsPanel>(OptionsContext{world.settings, world.loc, &world.saves, {}});
        diary = &root->content().add<Diary>(world.loc, *story);
        menu->show();
        if (screen == Screen::Credits) menu->show_credits();
        if (screen == Screen::Options) options->open();
        if (screen == Screen::Diary) diary->open("brumo", "Brumo");
        root->update(0.0f);
        root->update(0.0f);

        static const char* NAMES[] = {"menu", "credits", "options", "diary"};
        render(root->draw_list(), shot.width, shot.height,
               std::string(NAMES[static_cast<int>(screen)]) + "_" + shot.name + (english ? "_en" : "_de"), image);
    }

    // The colour at a logical point of the shot.
    static Rgb at(const Image& image, const Shot& shot, glm::vec2 logical) {
        const int x = std::clamp(static_cast<int>(logical.x * shot.scale), 0, image.width - 1);
        const int y = std::clamp(static_cast<int>(logical.y * shot.scale), 0, image.height - 1);
        const std::uint8_t* p = &image.rgba[(static_cast<std::size_t>(y) * image.width + x) * 4];
        return {p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f};
    }
    static bool near(Rgb c, glm::vec3 want, float tolerance = 0.03f) {
        return std::abs(c.r - want.r) <= tolerance && std::abs(c.g - want.g) <= tolerance &&
               std::abs(c.b - want.b) <= tolerance;
    }
    // How many pixels of a control's rectangle are within `tolerance` of `want`.
    static int count_near(const Image& image, const Shot& shot, const UiRect& logical, glm::vec3 want,
                          float tolerance) {
        return UiDrawTest::count_near(image, logical, shot.scale, want, tolerance);
    }
    // The backdrop's colour at a point, under a layer of `color` at `alpha`.
    static glm::vec3 under(glm::vec4 backdrop, glm::vec4 color, float alpha) {
        return glm::mix(glm::vec3(backdrop), glm::vec3(color), alpha);
    }

    testing::MenusWorld world;
    std::unique_ptr<Story> story;
    std::unique_ptr<UiRoot> root;
    MainMenu* menu = nullptr;
    OptionsPanel* options = nullptr;
    Diary* diary = nullptr;
};

TEST_F(MenusDrawTest, MenuBandTitleAndButtons) {
    for (const Shot& shot : SHOTS) {
        for (bool english : {false, true}) {
            Image image;
            draw(shot, english, Screen::Menu, image);
            const glm::vec2 size = root->size();
            // The band darkens the wall on the left; right of it the wall shows as it is.
            const float band = menu->band().rect().w;
            EXPECT_TRUE(near(at(image, shot, {4.0f, 4.0f}), under(WALL, MainMenu::BAND_COLOR, MainMenu::BAND_COLOR.a)))
                << shot.name;
            if (band < size.x) {
                EXPECT_TRUE(near(at(image, shot, {band + 4.0f, 4.0f}), glm::vec3(WALL))) << shot.name;
            }
            // The title is drawn in its colour, the buttons' captions in ink.
            Label* title = find_label(*menu, "Fellnest");
            ASSERT_NE(title, nullptr);
            EXPECT_GT(count_near(image, shot, title->rect(), glm::vec3(MainMenu::TITLE_COLOR), 0.04f), 200) << shot.name;
            const Button& last = *menu->buttons().back();
            EXPECT_GT(count_near(image, shot, last.rect(), glm::vec3(ui_colors::INK), 0.06f), 20) << shot.name;
            EXPECT_LE(last.rect().bottom(), size.y);
        }
    }
}

TEST_F(MenusDrawTest, CreditsAndDiaryOnPaper) {
    for (const Shot& shot : SHOTS) {
        for (bool english : {false, true}) {
            for (Screen screen : {Screen::Credits, Screen::Diary}) {
                Image image;
                draw(shot, english, screen, image);
                ScreenCard& card = screen == Screen::Diary ? diary->card() : menu->credits();
                const UiRect page = card.panel().rect();
                // Paper just inside the page's margin, where nothing is written.
                EXPECT_TRUE(near(at(image, shot, {page.x + 12.0f, page.y + page.h * 0.5f}), glm::vec3(Diary::PAPER)))
                    << shot.name;
                if (screen == Screen::Diary) {
                    // The shade darkens what lies right of the page: the wall, or the menu's band
                    // over it where the band reaches that far.
                    const glm::vec2 beside{(page.right() + root->size().x) * 0.5f, 4.0f};
                    const glm::vec4 behind = beside.x < menu->band().rect().right()
                                                 ? glm::vec4(under(WALL, MainMenu::BAND_COLOR, MainMenu::BAND_COLOR.a), 1.0f)
                                                 : WALL;
                    EXPECT_TRUE(near(at(image, shot, beside), under(behind, Diary::SHADE, Diary::SHADE.a))) << shot.name;
                    // Ink in the title.
                    EXPECT_GT(count_near(image, shot, diary->title_label().rect(), glm::vec3(Diary::INK), 0.08f), 50)
                        << shot.name;
                }
            }
        }
    }
}

TEST_F(MenusDrawTest, OptionsCard) {
    for (const Shot& shot : SHOTS) {
        for (bool english : {false, true}) {
            Image image;
            draw(shot, english, Screen::Options, image);
            const UiRect card = options->card().panel().rect();
            const glm::vec2 size = root->size();
            EXPECT_GE(card.x, 0.0f);
            EXPECT_LE(card.bottom(), size.y);
            EXPECT_LE(options->close_button().rect().bottom(), card.bottom());
            EXPECT_GT(count_near(image, shot, options->close_button().rect(), glm::vec3(ui_colors::INK), 0.08f), 20)
                << shot.name;
        }
    }
}

}  // namespace
}  // namespace fellnest
