#include "game/ui/diary.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/containers.h"
#include "engine/ui/scroll_area.h"
#include "game/ui/diary_page.h"
#include "game/ui/main_menu_card.h"
#include "menus_fixture.h"

namespace fellnest {
namespace {

using testing::MenusTest;
using testing::MenusWorld;
using testing::T0;

// Winter time (+1 h) until T0 + 10 days, summer time (+2 h) after.
long two_zones(double t) { return t < T0 + 10 * 86400.0 ? 3600 : 7200; }

TEST(DiaryPage, ThreeOfTwelveFoundInBothLanguages) {
    MenusWorld w;
    // Entry 4 at 23:30 UTC, which is already the next day in the winter zone; entry 9 late on a
    // summer evening; entry 1 at noon.
    w.unlock(4, T0 + 11.5 * 3600.0);
    w.unlock(9, T0 + 20 * 86400.0 + 10.5 * 3600.0);
    w.unlock(1, T0 + 86400.0);

    DiaryPage page;
    fill_diary_page(page, w.story->entries("brumo"), "Brumo", w.loc, two_zones);
    EXPECT_EQ(page.title, "Brumos Tagebuch");
    EXPECT_EQ(page.progress, "3 von 12 Erinnerungen gefunden");
    EXPECT_EQ(page.found, 3);
    ASSERT_EQ(page.items.size(), 12u);
    for (int i = 0; i < 12; ++i) {
        const DiaryItem& item = page.items[static_cast<std::size_t>(i)];
        const std::string n = std::to_string(i);
        if (i == 1 || i == 4 || i == 9) {
            EXPECT_TRUE(item.found) << i;
            EXPECT_EQ(item.title, "Titel " + n);
            EXPECT_EQ(item.body, "Text " + n);
        } else {
            EXPECT_FALSE(item.found) << i;
            EXPECT_EQ(item.title, "???");
            EXPECT_EQ(item.date, "");
            // Every third entry of the story has no hint: its item has no second line.
            EXPECT_EQ(item.body, i % 3 == 2 ? std::string() : "Hinweis " + n) << i;
        }
    }
    EXPECT_EQ(page.items[1].date, "31.12.2025");
    EXPECT_EQ(page.items[4].date, "31.12.2025");
    EXPECT_EQ(page.items[9].date, "20.01.2026");

    w.english();
    fill_diary_page(page, w.story->entries("brumo"), "Brumo", w.loc, two_zones);
    EXPECT_EQ(page.title, "Brumo's diary");
    EXPECT_EQ(page.progress, "3 of 12 memories found");
    EXPECT_EQ(page.items[1].date, "31 Dec 2025");
    EXPECT_EQ(page.items[9].date, "20 Jan 2026");
    // The diary's own date operation speaks the current language too.
    EXPECT_EQ(Diary::_date(T0 + 11.5 * 3600.0, w.loc, two_zones), "31 Dec 2025");
    w.loc.set_locale("de");
    EXPECT_EQ(Diary::_date(T0 + 11.5 * 3600.0, w.loc, two_zones), "31.12.2025");
}

TEST(DiaryPage, TitlesOfNamesEndingInAHiss) {
    MenusWorld w;
    EXPECT_EQ(diary_title("Felix", w.loc), "Felix’ Tagebuch");
    EXPECT_EQ(diary_title("Mats", w.loc), "Mats’ Tagebuch");
    EXPECT_EQ(diary_title("Strauß", w.loc), "Strauß’ Tagebuch");
    EXPECT_EQ(diary_title("Mia", w.loc), "Mias Tagebuch");
    w.english();
    EXPECT_EQ(diary_title("Felix", w.loc), "Felix's diary");
}

TEST(DiaryPage, AnEmptyStoryShowsNoneOfNone) {
    MenusWorld w;
    DiaryPage page;
    page.items.resize(3);
    fill_diary_page(page, {}, "Brumo", w.loc);
    EXPECT_TRUE(page.items.empty());
    EXPECT_EQ(page.progress, "0 von 0 Erinnerungen gefunden");
}

class DiaryTest : public MenusTest {
protected:
    void SetUp() override {
        MenusTest::SetUp();
        if (IsSkipped()) return;
        diary = &root->content().add<Diary>(world.loc, *world.story, two_zones);
        frame();
    }
    // The labels of each entry's item, in order.
    std::vector<std::vector<std::string>> items() {
        std::vector<std::vector<std::string>> out;
        Column& list = diary->entry_list();
        for (std::size_t i = 0; i < list.child_count(); ++i) out.push_back(shown_texts(list.child(i)));
        return out;
    }

    MenusWorld world;
    Diary* diary = nullptr;
};

TEST_F(DiaryTest, OpenShowsFoundAndMissingEntries) {
    EXPECT_FALSE(diary->is_open());
    world.unlock(0, T0);
    world.unlock(2, T0 + 3600.0);
    diary->open("brumo", "Brumo");
    frame();
    EXPECT_TRUE(diary->is_open());
    EXPECT_EQ(diary->title_label().text(), "Brumos Tagebuch");
    EXPECT_EQ(diary->progress_label().text(), "2 von 12 Erinnerungen gefunden");
    const auto shown = items();
    ASSERT_EQ(shown.size(), 12u);
    EXPECT_EQ(shown[0], (std::vector<std::string>{"Titel 0", "30.12.2025", "Text 0"}));
    EXPECT_EQ(shown[1], (std::vector<std::string>{"???", "Hinweis 1"}));
    EXPECT_EQ(shown[2], (std::vector<std::string>{"Titel 2", "30.12.2025", "Text 2"}));
    EXPECT_EQ(shown[5], (std::vector<std::string>{"???"}));  // no hint, no second line

    // Reopening rebuilds the list: an entry found meanwhile shows with its date.
    world.unlock(5, T0 + 40 * 86400.0);
    diary->close();
    diary->open("brumo", "Brumo");
    frame();
    EXPECT_EQ(items()[5], (std::vector<std::string>{"Titel 5", "08.02.2026", "Text 5"}));
    EXPECT_EQ(diary->entry_list().child_count(), 12u);
    EXPECT_EQ(diary->progress_label().text(), "3 von 12 Erinnerungen gefunden");
}

TEST_F(DiaryTest, PressOnTheShadeClosesAndOnThePageDoesNot) {
    int closed = 0;
    diary->closed.connect([&] { ++closed; });
    diary->open("brumo", "Brumo");
    frame();
    const UiRect page = diary->card().panel().rect();
    ASSERT_FALSE(page.empty());
    // On the page, also on the scrolling list and the progress line: still open, and the press
    // was the interface's, not the scene's.
    EXPECT_TRUE(click(page.x + 40.0f, page.y + page.h - 40.0f));
    EXPECT_TRUE(click_on(diary->progress_label()));
    EXPECT_TRUE(diary->is_open());
    // Beside it, the shade takes the press and closes the diary; the next press reaches the scene.
    EXPECT_TRUE(press(page.x - 20.0f, page.y + 10.0f));
    release(page.x - 20.0f, page.y + 10.0f);
    frame();
    EXPECT_FALSE(diary->is_open());
    EXPECT_EQ(closed, 1);
    EXPECT_FALSE(press(page.x - 20.0f, page.y + 10.0f));
}

TEST_F(DiaryTest, CloseButtonAndCancelClose) {
    diary->open("brumo", "Brumo");
    frame();
    EXPECT_TRUE(click_on(diary->close_button()));
    EXPECT_FALSE(diary->is_open());

    diary->open("brumo", "Brumo");
    frame();
    EXPECT_TRUE(root->cancel());
    EXPECT_FALSE(diary->is_open());
    // Hidden, it leaves the cancel action to others.
    EXPECT_FALSE(root->cancel());
}

TEST_F(DiaryTest, PageFitsEveryScreenAndScrollsWhatDoesNot) {
    for (int i = 0; i < 12; ++i) world.unlock(i, T0 + i * 60.0);
    diary->open("brumo", "Brumo");
    struct Screen {
        glm::vec2 pixels;
        float scale;
    };
    for (const Screen& s : {Screen{{1280.0f, 720.0f}, 1.0f}, Screen{{2340.0f, 1080.0f}, 2.25f},
                            Screen{{1080.0f, 2340.0f}, 2.25f}}) {
        root->set_viewport(s.pixels);
        root->set_scale(s.scale);
        frame();
        const glm::vec2 size = root->size();
        std::vector<const Control*> out;
        outside(*diary, {0.0f, 0.0f, size.x, size.y}, out);
        EXPECT_TRUE(out.empty()) << describe(out) << " leave the " << size.x << "x" << size.y << " screen";
        const UiRect& page = diary->card().panel().rect();
        EXPECT_GE(page.x, ScreenCard::BORDER - 0.5f);
        EXPECT_GE(page.y, ScreenCard::BORDER - 0.5f);
        // Twelve found entries never fit: the list scrolls.
        EXPECT_GT(diary->card().scroll().max_scroll(), 0.0f);
    }
    // With the room, the page is at least 640 x 560.
    root->set_viewport({1280.0f, 900.0f});
    root->set_scale(1.0f);
    frame();
    EXPECT_GE(diary->card().panel().rect().w, 640.0f);
    EXPECT_GE(diary->card().panel().rect().h, 560.0f);
}

}  // namespace
}  // namespace fellnest
