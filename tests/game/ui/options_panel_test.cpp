/*
 * Drives the options panel as a player would, through clicks on its controls, and checks what
 * arrives in the settings, the translations and the saved home. The fixture adds a closed panel
 * and counts three effects: settings applied as a whole, music changes and requests to reload.
 * Tests open the panel and run a frame before they click, and compare counters with a value taken
 * beforehand where earlier steps may have raised them. Most settings are only stored and written
 * later by a timer; switching the language also saves the home and reloads, so those tests use a
 * world that writes.
 */
#include "game/ui/options_panel.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/check_box.h"
#include "engine/ui/option_list.h"
#include "engine/ui/slider.h"
#include "game/ui/main_menu_card.h"
#include "menus_fixture.h"

namespace fellnest {
namespace {

using testing::MenusTest;
using testing::MenusWorld;

using Texts = std::vector<std::string>;

// The order is a contract: selected() and choose() speak in these indices, so quality 0 is "low"
// and frame rate 2 is unlimited, which the settings store as 0.
TEST(OptionsChoices, InTheOrderSettingsOffersThem) {
    MenusWorld w;
    EXPECT_EQ(OptionsPanel::fps_choices(w.loc),
              (Texts{"Bildrate: 30 (Akku sparen)", "Bildrate: 60", "Bildrate: unbegrenzt"}));
    EXPECT_EQ(OptionsPanel::quality_choices(w.loc), (Texts{"Grafik: Niedrig", "Grafik: Mittel", "Grafik: Hoch"}));
    EXPECT_EQ(OptionsPanel::language_choices(),
              (Texts{"Sprache / Language: Deutsch", "Sprache / Language: English"}));
    w.english();
    EXPECT_EQ(OptionsPanel::fps_choices(w.loc),
              (Texts{"Frame rate: 30 (saves battery)", "Frame rate: 60", "Frame rate: unlimited"}));
    EXPECT_EQ(OptionsPanel::quality_choices(w.loc), (Texts{"Graphics: Low", "Graphics: Medium", "Graphics: High"}));
    // Each language is named in itself, in both.
    EXPECT_EQ(OptionsPanel::language_choices(),
              (Texts{"Sprache / Language: Deutsch", "Sprache / Language: English"}));
}

class OptionsTest : public MenusTest {
protected:
    explicit OptionsTest(bool saving = false) : world(saving) {}
    void SetUp() override {
        MenusTest::SetUp();
        // A skip in the base SetUp leaves only that function, so it has to be checked again here
        // before root is used.
        if (IsSkipped()) return;
        world.settings.changed.connect([this] { ++changed; });
        world.settings.music_changed.connect([this] { ++music_changed; });
        // The last member of the context is the reload callback; here it merely counts, so the
        // panel and the world outlive a language change and can be inspected.
        panel = &root->content().add<OptionsPanel>(
            OptionsContext{world.settings, world.loc, &world.saves, [this] { ++reloads; }});
        frame();
    }
    // The player picks entry `index` of a drop-down: opens it and clicks the entry.
    void choose(OptionList& list, int index) {
        // A failed ASSERT leaves choose() but not the test that called it, so the test's next
        // check of the setting still runs.
        ASSERT_TRUE(click_on(list));
        frame();
        ASSERT_TRUE(list.list_open());
        // The entries sit one level down, as the children of the panel's first child, in the order
        // of the choices.
        Control& entries = list.list_panel()->child(0);
        ASSERT_LT(static_cast<std::size_t>(index), entries.child_count());
        ASSERT_TRUE(click_on(entries.child(static_cast<std::size_t>(index))));
        frame();
    }
    // A press on the slider's track at `share` of its width.
    void slide_to(Slider& s, float share) {
        const UiRect& r = s.rect();
        click(r.x + r.w * share, r.y + r.h * 0.5f);
        frame();
    }

    MenusWorld world;
    OptionsPanel* panel = nullptr;
    int changed = 0;
    int music_changed = 0;
    int reloads = 0;
};

TEST_F(OptionsTest, OpenShowsTheSettingsAsTheyAre) {
    world.settings.set_value("quality", Value("low"));
    world.settings.set_value("fps_limit", Value(0));
    world.settings.set_value("volume", Value(0.25));
    world.settings.set_value("show_fps", Value(true));
    // Taken after the four set_value calls, so that whatever they raised is not blamed on open().
    const int before = changed;
    panel->open();
    frame();
    EXPECT_TRUE(panel->is_open());
    EXPECT_EQ(panel->language_list().selected(), 0);
    EXPECT_EQ(panel->quality_list().selected(), 0);
    EXPECT_EQ(panel->fps_list().selected(), 2);
    EXPECT_FLOAT_EQ(panel->volume_slider().value(), 0.25f);
    // Music was not set above, so this is the default showing through.
    EXPECT_FLOAT_EQ(panel->music_slider().value(), 0.6f);
    EXPECT_TRUE(panel->vibration_box().checked());
    EXPECT_TRUE(panel->show_fps_box().checked());
    // Opening by itself changes nothing.
    EXPECT_EQ(changed, before);
    EXPECT_EQ(world.settings.quality(), "low");
}

TEST_F(OptionsTest, EveryControlStoresItsSetting) {
    panel->open();
    frame();
    choose(panel->quality_list(), 0);
    EXPECT_EQ(world.settings.quality(), "low");
    choose(panel->fps_list(), 0);
    EXPECT_EQ(world.settings.fps_limit(), 30);
    choose(panel->fps_list(), 2);
    EXPECT_EQ(world.settings.fps_limit(), 0);

    const int before = changed;
    // Just inside the right edge, and still expected to give exactly 1.0: on steps of a twentieth,
    // 0.999 * 20 = 19.98 goes to 20.
    slide_to(panel->volume_slider(), 0.999f);
    EXPECT_DOUBLE_EQ(world.settings.volume(), 1.0);
    slide_to(panel->volume_slider(), 0.0f);
    EXPECT_DOUBLE_EQ(world.settings.volume(), 0.0);
    // The volume applies alone, the music only tells the music: neither re-applies everything.
    slide_to(panel->music_slider(), 0.0f);
    EXPECT_DOUBLE_EQ(world.settings.music(), 0.0);
    EXPECT_EQ(changed, before);
    EXPECT_GE(music_changed, 1);

    EXPECT_TRUE(click_on(panel->vibration_box()));
    EXPECT_FALSE(world.settings.vibration());
    EXPECT_TRUE(click_on(panel->show_fps_box()));
    EXPECT_TRUE(world.settings.show_fps());
    // Each applied the settings, so listeners (the frame-rate counter) follow at once.
    EXPECT_EQ(changed, before + 2);

    // All of it is one write, half a second after the first change.
    EXPECT_TRUE(world.settings.save_pending());
    // A single tick of the full delay must clear the pending save, however many settings were
    // changed since it was scheduled.
    world.timers.tick(Settings::SAVE_DELAY);
    EXPECT_FALSE(world.settings.save_pending());
    const std::string text = world.settings.to_text();
    EXPECT_NE(text.find("quality=\"low\""), std::string::npos) << text;
    EXPECT_NE(text.find("show_fps=true"), std::string::npos) << text;
    // Only a change of language asks for a reload.
    EXPECT_EQ(reloads, 0);
}

TEST_F(OptionsTest, VolumeStaysOnTheSlidersSteps) {
    panel->open();
    frame();
    slide_to(panel->volume_slider(), 0.43f);
    const double v = world.settings.volume();
    // The steps are twentieths, so v * 20 must be a whole number. A press at 0.43 lies between
    // 0.40 (8) and 0.45 (9), and the tolerance below accepts either.
    EXPECT_DOUBLE_EQ(v * 20.0, std::round(v * 20.0)) << v;
    EXPECT_NEAR(v, 0.43, 0.05);
}

TEST_F(OptionsTest, CloseButtonAndCancelHideIt) {
    int closed = 0;
    panel->closed.connect([&] { ++closed; });
    panel->open();
    frame();
    EXPECT_TRUE(click_on(panel->close_button()));
    EXPECT_FALSE(panel->is_open());
    panel->open();
    frame();
    EXPECT_TRUE(root->cancel());
    EXPECT_FALSE(panel->is_open());
    EXPECT_EQ(closed, 2);
    EXPECT_FALSE(root->cancel());
}

TEST_F(OptionsTest, FitsAShortPhoneScreen) {
    panel->open();
    root->set_viewport({2340.0f, 1080.0f});
    root->set_scale(2.25f);
    frame();
    frame();
    const glm::vec2 size = root->size();
    std::vector<const Control*> out;
    // outside() does not look into controls that clip their children, so rows hidden by scrolling
    // do not count, and the close button gets its own check below.
    outside(*panel, {0.0f, 0.0f, size.x, size.y}, out);
    EXPECT_TRUE(out.empty()) << describe(out) << " leave the screen";
    // "Schließen" stays on screen outside the scrolling part.
    EXPECT_LE(panel->close_button().rect().bottom(), size.y);
}

class OptionsLanguageTest : public OptionsTest {
protected:
    OptionsLanguageTest() : OptionsTest(true) {}
    std::string saved_home() {
        std::string text;
        world.fs.read_file(world.saves.user_dir() / SaveManager::HOME_FILE, text);
        return text;
    }
};

TEST_F(OptionsLanguageTest, TheLanguageInUseChangesNothing) {
    panel->open();
    frame();
    const std::string before = saved_home();
    // Without this a needless save could write the same time again and go unnoticed in the
    // comparison.
    world.now += 100.0;
    choose(panel->language_list(), 0);
    // German is in use although no language is stored, and picking it must leave the setting empty
    // rather than store "de".
    EXPECT_EQ(world.settings.language(), "");
    EXPECT_FALSE(world.settings.save_pending());
    EXPECT_EQ(saved_home(), before);
    EXPECT_FALSE(world.saves.skip_start_menu);
    EXPECT_EQ(reloads, 0);
}

TEST_F(OptionsLanguageTest, TheOtherLanguageSavesAndReloadsWithoutTheStartMenu) {
    panel->open();
    frame();
    const std::string before = saved_home();
    // An empty text would let the later comparison pass on any first write, so the home must
    // already be on disk.
    ASSERT_FALSE(before.empty());
    world.now += 100.0;  // so the forced save shows in last_seen
    choose(panel->language_list(), 1);
    EXPECT_EQ(world.settings.language(), "en");
    EXPECT_EQ(world.loc.language(), "en");
    EXPECT_NE(saved_home(), before);
    // The file must carry the moved clock, 1767096000 + 100 = 1767096100, which ties the save to
    // this choice.
    EXPECT_NE(saved_home().find(std::to_string(static_cast<long long>(world.now))), std::string::npos);
    EXPECT_TRUE(world.saves.skip_start_menu);
    EXPECT_EQ(reloads, 1);
}

}  // namespace
}  // namespace fellnest
