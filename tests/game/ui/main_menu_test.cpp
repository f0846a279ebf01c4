/*
 * Builds a real menu on an interface root, clicks its buttons by caption and checks which requests
 * come out, how the back key treats the credits card and whether the layout stays on screen. A
 * menu exists only after make(), which wires six signals to heard, shows the menu and runs a
 * frame; heard then grows until a test clears it. The services come from MenusWorld, so captions
 * and credits are those of the source tree's translation table. The last test uses a world that
 * writes, to compare the home file with the moment of quitting.
 */
#include "game/ui/main_menu.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/containers.h"
#include "game/ui/credits.h"
#include "menus_fixture.h"

namespace fellnest {
namespace {

using testing::MenusTest;
using testing::MenusWorld;

TEST(Credits, GroupsAreHeadingsWithTheirLines) {
    // The first line of a block is its heading, and blank lines part the blocks. The two blank
    // lines after "Zeile 2" must not give a third, empty group, nor the final newline an empty
    // line.
    const auto groups = credits_groups("Idee\nZeile 1\nZeile 2\n\n\nEngine\nZeile 3\n");
    ASSERT_EQ(groups.size(), 2u);
    EXPECT_EQ(groups[0].heading, "Idee");
    EXPECT_EQ(groups[0].lines, (std::vector<std::string>{"Zeile 1", "Zeile 2"}));
    EXPECT_EQ(groups[1].heading, "Engine");
    EXPECT_EQ(groups[1].lines, (std::vector<std::string>{"Zeile 3"}));
    EXPECT_TRUE(credits_groups("").empty());
    EXPECT_EQ(credits_groups("Nur eine Zeile").size(), 1u);
}

TEST(Credits, FiveGroupsOfOneToThreeLinesInBothLanguages) {
    MenusWorld w;
    for (bool english : {false, true}) {
        // The world starts in German and english() is not undone, so German has to come first.
        if (english) w.english();
        const auto groups = credits_groups(w.loc.t(CREDITS));
        ASSERT_EQ(groups.size(), 5u) << english;
        for (const CreditsGroup& g : groups) {
            EXPECT_GE(g.lines.size(), 1u) << g.heading;
            EXPECT_LE(g.lines.size(), 3u) << g.heading;
        }
    }
    EXPECT_NE(w.loc.t(CREDITS), CREDITS);  // translated
}

class MainMenuTest : public MenusTest {
protected:
    explicit MainMenuTest(bool saving = false) : world(saving) {}

    MainMenu& make(bool mobile, std::string version = "0.1.0") {
        menu = &root->content().add<MainMenu>(MainMenuContext{world.loc, &world.saves, mobile, std::move(version)});
        const std::pair<Signal<>*, std::string> signals[] = {
            {&menu->resume_requested, "resume"},     {&menu->diary_requested, "diary"},
            {&menu->new_cat_requested, "new_cat"},   {&menu->furnish_requested, "furnish"},
            {&menu->settings_requested, "settings"}, {&menu->quit_requested, "quit"},
        };
        // The init-capture copies the name into the handler: signals is a local array, gone when
        // make() returns, while the handlers stay connected.
        for (const auto& [signal, name] : signals) signal->connect([this, name = name] { heard.push_back(name); });
        menu->show();
        frame();
        return *menu;
    }
    std::vector<std::string> captions() const {
        std::vector<std::string> out;
        for (const Button* b : menu->buttons()) out.push_back(b->caption());
        return out;
    }

    MenusWorld world;
    MainMenu* menu = nullptr;
    std::vector<std::string> heard;
};

TEST_F(MainMenuTest, EachButtonRaisesItsRequest) {
    make(false);
    EXPECT_EQ(captions(), (std::vector<std::string>{"Weiterspielen", "Tagebuch", "Neue Katze", "Wohnung einrichten",
                                                    "Einstellungen", "Mitwirkende", "Beenden"}));
    // Mitwirkende is left out because it opens a card instead of raising a request, and Beenden
    // because it is tested with a world that saves.
    const std::pair<const char*, const char*> cases[] = {
        {"Weiterspielen", "resume"}, {"Tagebuch", "diary"}, {"Neue Katze", "new_cat"},
        {"Wohnung einrichten", "furnish"}, {"Einstellungen", "settings"},
    };
    for (const auto& [caption, request] : cases) {
        // Emptied before each click, so the comparison shows that this button raised one request
        // and no other.
        heard.clear();
        Button* b = find_button(*menu, caption);
        ASSERT_NE(b, nullptr) << caption;
        EXPECT_TRUE(click_on(*b));
        EXPECT_EQ(heard, (std::vector<std::string>{request})) << caption;
    }
    // The title is never translated; the subtitle is.
    const auto texts = shown_texts(*menu);
    // shown_texts walks the tree depth first, so these indices hold while the title is the menu's
    // first label and the subtitle its second.
    EXPECT_EQ(texts.front(), "Fellnest");
    EXPECT_EQ(texts[1], "Ein gemütliches Katzenspiel");
}

TEST_F(MainMenuTest, InEnglish) {
    world.english();
    make(false, "");
    EXPECT_EQ(captions(), (std::vector<std::string>{"Continue", "Diary", "New cat", "Furnish the flat", "Settings",
                                                    "Credits", "Quit"}));
    EXPECT_EQ(menu->version_label().text(), "Development version");
    EXPECT_EQ(shown_texts(*menu).front(), "Fellnest");
}

TEST_F(MainMenuTest, PhonesHaveNoQuitButton) {
    make(true);
    EXPECT_EQ(menu->quit_button(), nullptr);
    // find_button also returns hidden buttons, so nullptr means that the button was not built at
    // all.
    EXPECT_EQ(find_button(*menu, "Beenden"), nullptr);
    EXPECT_EQ(menu->buttons().size(), 6u);
}

TEST_F(MainMenuTest, VersionLine) {
    EXPECT_EQ(MainMenu::version_text("0.1.0", world.loc), "Version 0.1.0");
    EXPECT_EQ(MainMenu::version_text("", world.loc), "Entwicklungsversion");
    make(false, "");
    EXPECT_EQ(menu->version_label().text(), "Entwicklungsversion");
}

TEST_F(MainMenuTest, CreditsCloseFirstThenTheMenu) {
    make(false);
    // With no card open there is nothing to close, and false tells the caller that the key was not
    // used.
    EXPECT_FALSE(menu->handle_back());
    ASSERT_TRUE(click_on(*find_button(*menu, "Mitwirkende")));
    frame();
    EXPECT_TRUE(menu->credits_open());
    const auto texts = shown_texts(menu->credits());
    EXPECT_EQ(texts.front(), "Mitwirkende");
    EXPECT_EQ(texts[1], "Idee");

    // The back key: the credits close, nothing is requested; the next one asks to resume.
    EXPECT_TRUE(root->cancel());
    EXPECT_FALSE(menu->credits_open());
    EXPECT_TRUE(heard.empty());
    EXPECT_TRUE(root->cancel());
    EXPECT_EQ(heard, (std::vector<std::string>{"resume"}));

    // handle_back and the card's own button close them too.
    menu->show_credits();
    EXPECT_TRUE(menu->handle_back());
    EXPECT_FALSE(menu->credits_open());
    menu->show_credits();
    frame();
    EXPECT_TRUE(click_on(menu->credits().close_button()));
    EXPECT_FALSE(menu->credits_open());

    // A menu button beside the open card: its request goes out and the card does not stay
    // behind for the menu's next opening.
    menu->show_credits();
    frame();
    // Still holds the resume from the second cancel above, which would spoil the exact comparison
    // below.
    heard.clear();
    EXPECT_TRUE(click_on(*find_button(*menu, "Neue Katze")));
    EXPECT_EQ(heard, (std::vector<std::string>{"new_cat"}));
    EXPECT_FALSE(menu->credits_open());
}

TEST_F(MainMenuTest, NothingIsCutOffOnAnyScreen) {
    make(false);
    menu->show_credits();
    struct Screen {
        glm::vec2 pixels;
        float scale;
        bool roomy;  // tall enough for the column at its full size
    };
    // In logical units the phones are 1040 by 480 and 480 by 1040, since 2340 / 2.25 = 1040 and
    // 1080 / 2.25 = 480.
    const Screen screens[] = {{{1920.0f, 1080.0f}, 1.0f, true}, {{1280.0f, 720.0f}, 1.0f, false},
                              {{2340.0f, 1080.0f}, 2.25f, false}, {{1080.0f, 2340.0f}, 2.25f, true}};
    for (const Screen& s : screens) {
        root->set_viewport(s.pixels);
        root->set_scale(s.scale);
        frame();
        const glm::vec2 size = root->size();
        std::vector<const Control*> out;
        outside(*menu, {0.0f, 0.0f, size.x, size.y}, out);
        EXPECT_TRUE(out.empty()) << describe(out) << " leave the " << size.x << "x" << size.y << " screen";
        // The band: its own width beside the room, the whole width of a narrow screen.
        EXPECT_FLOAT_EQ(menu->band().rect().w, size.x < MainMenu::NARROW_SCREEN ? size.x : MainMenu::BAND_WIDTH);
        if (s.roomy) {
            // One menu goes through all the screens, so the tall phone at the end must be at level
            // 0 whatever the shorter screens before it needed.
            EXPECT_EQ(menu->fit_level(), 0) << size.x << "x" << size.y;
        }
        // The buttons keep their order and never overlap.
        for (std::size_t i = 1; i < menu->buttons().size(); ++i)
            EXPECT_GE(menu->buttons()[i]->rect().y, menu->buttons()[i - 1]->rect().bottom());
    }
}

class MainMenuSavingTest : public MainMenuTest {
protected:
    MainMenuSavingTest() : MainMenuTest(true) {}
};

TEST_F(MainMenuSavingTest, QuitSavesTheHomeThenAsksToQuit) {
    make(false);
    std::string written;
    // Moves the clock on from the home written at start, so the searched time, 1767096000 + 250 =
    // 1767096250, is in the file only if quitting saved again.
    world.now += 250.0;
    menu->quit_requested.connect([&] {
        // Read inside the handler, because a read after the click could not tell a save made
        // before the request from one made after it.
        world.fs.read_file(world.saves.user_dir() / SaveManager::HOME_FILE, written);
    });
    EXPECT_TRUE(click_on(*menu->quit_button()));
    EXPECT_EQ(heard, (std::vector<std::string>{"quit"}));
    // By the time the host hears the request, the home on disk is the one of this moment.
    EXPECT_NE(written.find(std::to_string(static_cast<long long>(world.now))), std::string::npos) << written;
}

}  // namespace
}  // namespace fellnest
