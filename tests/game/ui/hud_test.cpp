// The display's controls on the game's fonts: the status card, the tabs and buttons and their
// signals, the log, prompt mode, the night overlay, the panels and the back key, and which
// presses it keeps from the scene.
#include <gtest/gtest.h>

#include "engine/ui/containers.h"
#include "engine/ui/image_view.h"
#include "engine/ui/slider.h"
#include "game/ui/diary.h"
#include "game/ui/hud_top.h"
#include "game/ui/main_menu.h"
#include "game/ui/new_cat_dialog.h"
#include "game/ui/options_panel.h"
#include "hud_fixture.h"

namespace fellnest::testing {
namespace {

// Payload for the play commands sent over the bus, with the toy name that the first play button
// also raises.
Value feather() {
    Value payload = Value::object();
    payload["toy"] = Value("feather");
    return payload;
}

// ---- Status card and tabs -----------------------------------------------------------------------

TEST_F(HudTest, NoCatShowsNoCardAndRefreshDoesNothing) {
    // Before setup() there is no cat to read, so refresh() has to leave the card hidden and the
    // name empty. The coin pill likewise stays hidden until a number of coins is set.
    Hud& h = make();
    h.refresh();
    EXPECT_FALSE(h.parts().card->visible());
    EXPECT_EQ(h.parts().name->text(), "");
    EXPECT_FALSE(h.parts().coin_pill->visible());
}

TEST_F(HudTest, TheCardShowsTheCatsNameMoodAndNeeds) {
    Hud& h = make();
    std::shared_ptr<CatData> brumo = world->brumo();
    brumo->is_sleeping = false;
    // Starts from default needs so that the three values below decide the result. They lie on the
    // limits of the bar colours: 24.9 is low, 25.0 middle and 50.0 good. Bars 0, 1 and 2 are
    // hunger, thirst and energy.
    brumo->needs = Needs{};
    brumo->needs.hunger = 24.9;
    brumo->needs.thirst = 25.0;
    brumo->needs.energy = 50.0;
    h.setup(brumo);
    frame();
    EXPECT_TRUE(shows(h.parts().card));
    EXPECT_EQ(h.parts().name->text(), "Brumo");
    EXPECT_EQ(h.parts().initial->text(), "B");
    EXPECT_EQ(h.parts().mood->text(), "hungrig");
    // The bar keeps a float, so the expected value is a float literal too; compared with the
    // double 24.9 it would differ by rounding.
    EXPECT_EQ(h.parts().bars[0]->value(), 24.9f);
    EXPECT_EQ(bar_fill(*h.parts().bars[0]), NEED_LOW);
    EXPECT_EQ(bar_fill(*h.parts().bars[1]), NEED_MIDDLE);
    EXPECT_EQ(bar_fill(*h.parts().bars[2]), NEED_GOOD);
    EXPECT_FALSE(h.parts().title->text().empty());

    // The tick's refresh follows the record.
    brumo->needs.hunger = 90.0;
    // The display holds the same record as the world, so changing it and calling refresh() is
    // enough, with no second setup(). Sleep then sets the mood line.
    brumo->is_sleeping = true;
    h.refresh();
    frame();
    EXPECT_EQ(bar_fill(*h.parts().bars[0]), NEED_GOOD);
    EXPECT_EQ(h.parts().mood->text(), "schläft");
}

// The tabs follow the number of cats handed to set_cats: with one there is nothing to choose, so
// the row stays hidden.
TEST_F(HudTest, OneCatHasNoTabsTwoCatsTwoWithTheFirstPressed) {
    Hud& h = make();
    h.setup(world->brumo());
    h.set_cats(world->home().cats);
    EXPECT_FALSE(h.parts().tabs->visible());

    std::shared_ptr<CatData> mila = world->add_cat("mila", "Mila");
    h.set_cats(world->home().cats);
    frame();
    ASSERT_TRUE(shows(h.parts().tabs));
    ASSERT_EQ(h.parts().tabs->child_count(), 2u);
    EXPECT_EQ(h.tab(0).caption(), "Brumo");
    EXPECT_TRUE(h.tab(0).is_pressed());
    EXPECT_FALSE(h.tab(1).is_pressed());

    // A tab press changes the shown cat inside the display itself: name, badge letter and pressed
    // tab all move to Mila before another frame runs.
    EXPECT_TRUE(click(h.tab(1)));
    EXPECT_EQ(h.shown_cat(), mila);
    EXPECT_EQ(h.parts().name->text(), "Mila");
    EXPECT_EQ(h.parts().initial->text(), "M");
    EXPECT_FALSE(h.tab(0).is_pressed());
    EXPECT_TRUE(h.tab(1).is_pressed());
    // Pressing the shown cat's tab again keeps it pressed.
    EXPECT_TRUE(click(h.tab(1)));
    EXPECT_TRUE(h.tab(1).is_pressed());
}

// With the name empty the badge has no letter, but the portrait must stay, as the coat colours do
// not depend on the name.
TEST_F(HudTest, ANamelessCatShowsAnEmptyBadge) {
    Hud& h = make();
    std::shared_ptr<CatData> brumo = world->brumo();
    brumo->name.clear();
    h.setup(brumo);
    frame();
    EXPECT_EQ(h.parts().initial->text(), "");
    EXPECT_TRUE(shows(h.parts().portrait));
}

// Three buttons depend on the room: hide shows in the bedroom, computer and snack in the living
// room, and the kitchen has none of them.
TEST_F(HudTest, RoomBoundButtonsFollowTheRoom) {
    Hud& h = make();
    const Hud::Parts& p = h.parts();
    // As in the bedroom at first.
    EXPECT_FALSE(p.computer->visible());
    EXPECT_FALSE(p.snack->visible());
    EXPECT_TRUE(p.hide->visible());
    h.set_room_actions("kitchen");
    EXPECT_FALSE(p.computer->visible());
    EXPECT_FALSE(p.snack->visible());
    EXPECT_FALSE(p.hide->visible());
    h.set_room_actions("living");
    EXPECT_TRUE(p.computer->visible());
    EXPECT_TRUE(p.snack->visible());
    EXPECT_FALSE(p.hide->visible());

    // click() tells whether the display kept the press, not whether a button reacted. The counter
    // is therefore needed: the disabled button returns true and leaves it at 0, the enabled one
    // returns true and raises it to 1.
    h.set_snacking(true);
    frame();
    EXPECT_TRUE(p.snack->disabled());
    int snacks = 0;
    h.snack_requested.connect([&] { ++snacks; });
    EXPECT_TRUE(click(*p.snack));  // disabled, it still keeps the press from the room
    EXPECT_EQ(snacks, 0);
    h.set_snacking(false);
    EXPECT_TRUE(click(*p.snack));
    EXPECT_EQ(snacks, 1);
}

// Needs two passes, because computer and snack are visible in the living room and hide in the
// bedroom. The list is compared in order, so a button wired to the wrong signal, or raising its
// signal twice, shows up.
TEST_F(HudTest, EveryButtonRaisesItsRequest) {
    Hud& h = make();
    h.set_room_actions("living");
    frame();
    std::vector<std::string> heard;
    h.feeding_requested.connect([&] { heard.push_back("feeding"); });
    h.play_requested.connect([&](std::string_view toy) { heard.push_back("play " + std::string(toy)); });
    h.computer_requested.connect([&] { heard.push_back("computer"); });
    h.snack_requested.connect([&] { heard.push_back("snack"); });
    h.bedtime_requested.connect([&] { heard.push_back("bedtime"); });
    h.furnish_requested.connect([&] { heard.push_back("furnish"); });
    const Hud::Parts& p = h.parts();
    for (Button* b : {p.feeding, p.play[0], p.play[1], p.computer, p.snack, p.bedtime, p.furnish}) {
        EXPECT_TRUE(click(*b)) << b->caption();
    }
    EXPECT_EQ(heard, (std::vector<std::string>{"feeding", "play feather", "play laser", "computer", "snack", "bedtime",
                                               "furnish"}));
    h.set_room_actions("bedroom");
    frame();
    int hides = 0;
    h.hide_requested.connect([&] { ++hides; });
    EXPECT_TRUE(click(*p.hide));
    EXPECT_EQ(hides, 1);
}

// Setting the coins also makes the pill visible; no cat and no frame are needed for it.
TEST_F(HudTest, CoinsShowAsTaler) {
    Hud& h = make();
    h.set_coins(128);
    EXPECT_TRUE(h.parts().coin_pill->visible());
    EXPECT_EQ(h.parts().coins->text(), "128 Taler");
}

TEST_F(HudTest, TheFrameRateCounterFollowsTheSetting) {
    Hud& h = make();
    EXPECT_FALSE(h.parts().fps->visible());
    // The display listens to the setting, so the counter appears and disappears at once, before
    // the next frame.
    ASSERT_TRUE(world->settings.set_value("show_fps", Value(true)));
    EXPECT_TRUE(h.parts().fps->visible());
    // Two seconds of frames 1/30 s long give the counter time to measure; it must then read the
    // rate of these frames, 30, and not that of the usual test frame.
    frames(2.0, 1.0 / 30.0);
    EXPECT_EQ(h.parts().fps->text(), "30 FPS");
    ASSERT_TRUE(world->settings.set_value("show_fps", Value(false)));
    EXPECT_FALSE(h.parts().fps->visible());
}

// ---- Presses: the display's or the room's --------------------------------------------------------

TEST_F(HudTest, APressOnAControlNeverReachesTheSceneOneBesideItDoes) {
    // The return value of click() is the point here: true means that the display kept the press,
    // false that it goes on to the scene.
    Hud& h = make();
    h.setup(world->brumo());
    h.log_message("Hallo! Das ist Brumo.");
    frame();
    const Hud::Parts& p = h.parts();
    // Buttons, the card and the log panel keep their presses, even where nothing reacts.
    EXPECT_TRUE(click(*p.feeding));
    EXPECT_TRUE(click(*p.card));
    EXPECT_TRUE(click(*p.needs));
    EXPECT_TRUE(click(*p.log));
    // The room between them, and the text drawn straight over it, belong to the scene.
    EXPECT_FALSE(click_at({640.0f, 400.0f}));
    EXPECT_FALSE(click(*p.hint));
    // The motion of a drag that began in the room stays the room's, also over a button.
    MouseButtonEvent down;
    down.button = 1;
    down.pressed = true;
    down.x = 640.0f;
    down.y = 400.0f;
    // This refused press decides for the whole drag. The motion and the release that follow lie on
    // the feeding button, which would keep a press of its own, yet both must be refused as well or
    // the scene would lose the end of its drag.
    EXPECT_FALSE(h.handle(down));
    MouseMotionEvent over;
    const glm::vec2 c = centre(*p.feeding);
    over.x = c.x;
    over.y = c.y;
    // Marks the button as still held, which makes this a drag and not a mere hover.
    over.buttons = 1;
    EXPECT_FALSE(h.handle(over));
    MouseButtonEvent up = down;
    up.pressed = false;
    up.x = c.x;
    up.y = c.y;
    EXPECT_FALSE(h.handle(up));
}

TEST_F(HudTest, TheNightOverlayTakesEveryPressWhileItShows) {
    // The point tested lies in the open room, where a press otherwise goes to the scene. The 2 s
    // waits are longer than the fade of 1.5 s, so the overlay is first fully shown and later fully
    // gone.
    Hud& h = make();
    h.show_night(true, "Gute Nacht, Brumo.", "");
    frames(2.0);
    EXPECT_TRUE(click_at({640.0f, 400.0f}));
    h.show_night(false);
    frames(2.0);
    EXPECT_FALSE(click_at({640.0f, 400.0f}));
}

// ---- Log ----------------------------------------------------------------------------------------

TEST_F(HudTest, TheLogFoldsToItsNewestLineWhichFadesAfter8Seconds) {
    Hud& h = make();
    const Hud::Parts& p = h.parts();
    EXPECT_FALSE(p.log->visible());
    for (int i = 1; i <= 6; ++i) h.log_message("Nachricht " + std::to_string(i));
    frame();
    EXPECT_TRUE(shows(p.log));
    EXPECT_EQ(p.log_text->text(), "Nachricht 6");
    EXPECT_EQ(p.log_toggle->tooltip(), "Alle Nachrichten zeigen");
    // 7.9 s and then 0.2 s lie on either side of the 8 s limit: the line is still there after the
    // first wait and gone after the second.
    frames(7.9);
    EXPECT_TRUE(shows(p.log_text));
    frames(0.2);
    EXPECT_FALSE(shows(p.log_text));
    EXPECT_TRUE(shows(p.log_toggle));  // the panel with its toggle stays

    EXPECT_TRUE(click(*p.log_toggle));
    frame();
    EXPECT_TRUE(shows(p.log_text));
    EXPECT_EQ(p.log_text->text(), "Nachricht 2\nNachricht 3\nNachricht 4\nNachricht 5\nNachricht 6");
    EXPECT_EQ(p.log_toggle->tooltip(), "Nachrichten einklappen");
    // Far beyond the 8 s of the folded log. Unfolded, the five kept lines stay; "Nachricht 1" was
    // already pushed out by the sixth.
    frames(20.0);
    EXPECT_TRUE(shows(p.log_text));
}

TEST_F(HudTest, AFailedCommandForASleepingSecondCatNamesThatCat) {
    Hud& h = make();
    std::shared_ptr<CatData> mila = world->add_cat("mila", "Mila");
    mila->is_sleeping = true;
    // Sets the end of her sleep well ahead of the world's present time, so it has not run out when
    // the command arrives.
    mila->sleep_until = world->now + 3600.0;
    // Before any cat is shown, nothing is logged.
    world->bus.send("play", "mila", feather());
    EXPECT_TRUE(h.message_log().empty());

    // The same command fails before and after setup(). Just the second one is logged, since
    // failure lines need a shown cat, though the name in the line is Mila's and not that of the
    // shown Brumo.
    h.setup(world->brumo());
    world->bus.send("play", "mila", feather());
    ASSERT_EQ(h.message_log().size(), 1u);
    EXPECT_EQ(h.message_log().line(0), "Mila schläft gerade.");
}

TEST_F(HudTest, EmptyWaterIsLoggedWithoutAName) {
    Hud& h = make();
    h.setup(world->brumo());
    // Brumo is awake and the bowl empty, so the drink command fails because of the water and not
    // because of his sleep.
    world->brumo()->is_sleeping = false;
    world->home().bowls.water.amount = 0.0;
    world->bus.send("drink", "brumo");
    ASSERT_EQ(h.message_log().size(), 1u);
    EXPECT_EQ(h.message_log().line(0), "Der Wassernapf ist leer.");
}

// The line is added while the view is clear and kept in the log. Ending the clear view brings the
// panel back without the message being added again.
TEST_F(HudTest, AClearViewHidesCardAndLogAndNewLinesWaitForItsEnd) {
    Hud& h = make();
    h.setup(world->brumo());
    h.set_clear_view(true);
    h.log_message("Während der Shop offen ist");
    frame();
    EXPECT_FALSE(h.parts().card->visible());
    EXPECT_FALSE(h.parts().log->visible());
    h.set_clear_view(false);
    frame();
    EXPECT_TRUE(shows(h.parts().card));
    EXPECT_TRUE(shows(h.parts().log));
}

// One unlocked memory has three effects: a line in the log, one rustle and a dot on the diary
// button. Opening the diary takes away just the dot.
TEST_F(HudTest, ANewMemoryIsLoggedWithARustleAndMarksTheDiaryUntilItOpens) {
    Hud& h = make();
    h.setup(world->brumo());
    world->story.trigger("first_purr", world->brumo().get());
    ASSERT_FALSE(h.message_log().empty());
    // Looks at the newest line, so that lines logged earlier would not disturb the check.
    EXPECT_EQ(h.message_log().line(h.message_log().size() - 1), "Neue Erinnerung im Tagebuch: „Das erste Schnurren“");
    EXPECT_EQ(world->sounds, (std::vector<std::string>{"rustle -8"}));
    EXPECT_EQ(h.parts().diary->caption(), "Tagebuch •");
    EXPECT_TRUE(click(*h.parts().diary));
    EXPECT_EQ(h.parts().diary->caption(), "Tagebuch");
    EXPECT_TRUE(h.parts().diary_screen->is_open());
}

// ---- Prompt mode --------------------------------------------------------------------------------

TEST_F(HudTest, PromptModeSwapsTheActionBarForThePromptAndHidesTheModeButtons) {
    Hud& h = make();
    std::vector<bool> changes;
    h.prompt_mode_changed.connect([&](bool on) { changes.push_back(on); });
    h.set_prompt_mode(true);
    // The signal reports changes, not calls: after two calls with true and one with false,
    // listeners have heard exactly true and false.
    h.set_prompt_mode(true);  // no change, no signal
    frame();
    const Hud::Parts& p = h.parts();
    EXPECT_FALSE(p.hint->visible());
    EXPECT_FALSE(p.actions->visible());
    EXPECT_FALSE(p.prompt->visible());  // nothing to prompt yet: no empty card
    h.show_prompt("Was möchtest du füttern?");
    frame();
    EXPECT_TRUE(shows(p.prompt));
    // These four would lead out of the running activity, so they go; the diary and the coins stay
    // within reach.
    for (Button* b : {p.room, p.new_cat, p.furnish, p.menu}) EXPECT_FALSE(b->visible()) << b->tooltip();
    EXPECT_TRUE(shows(p.diary));
    h.set_coins(5);
    frame();
    EXPECT_TRUE(shows(p.coin_pill));

    // Leaving the mode restores the action bar and the menu button and also hides the prompt,
    // although nobody cleared its text.
    h.set_prompt_mode(false);
    EXPECT_EQ(changes, (std::vector<bool>{true, false}));
    EXPECT_TRUE(p.actions->visible());
    EXPECT_TRUE(p.menu->visible());
    EXPECT_FALSE(p.prompt->visible());
}

// The listener replaces the buttons while the pressed one is still raising its signal. The display
// must therefore cope with show_prompt() in the middle of a click; a button destroyed too early
// would break here.
TEST_F(HudTest, PromptButtonsRaiseTheirActionsAndAreReplacedByTheNextPrompt) {
    Hud& h = make();
    h.set_prompt_mode(true);
    std::vector<std::string> actions;
    h.prompt_action.connect([&](std::string_view a) {
        actions.emplace_back(a);
        // The activity moves on to its next step from inside the signal.
        if (a == "feed:open") h.show_prompt("Jetzt eingießen", std::vector<PromptButton>{{"Eingießen", "feed:pour"}});
    });
    const std::vector<PromptButton> first{{"Öffnen", "feed:open"}, {"Fertig", "feed:done"}};
    h.show_prompt("Was möchtest du füttern?", first);
    frame();
    ASSERT_EQ(captions(*h.parts().prompt_buttons), (std::vector<std::string>{"Öffnen", "Fertig"}));
    EXPECT_EQ(h.parts().prompt_text->text(), "Was möchtest du füttern?");
    EXPECT_GE(h.parts().prompt_buttons->child(0).rect().h, Hud::PROMPT_BUTTON_HEIGHT);

    EXPECT_TRUE(click(h.parts().prompt_buttons->child(0)));
    // Once this frame has run the old row must be gone completely: just "Eingießen" is left, and
    // the next click reaches the new button with its own action.
    frame();
    EXPECT_EQ(actions, (std::vector<std::string>{"feed:open"}));
    ASSERT_EQ(captions(*h.parts().prompt_buttons), (std::vector<std::string>{"Eingießen"}));
    EXPECT_TRUE(click(h.parts().prompt_buttons->child(0)));
    EXPECT_EQ(actions, (std::vector<std::string>{"feed:open", "feed:pour"}));
}

// ---- Night --------------------------------------------------------------------------------------

TEST_F(HudTest, TheNightFadesInAndOutOverOneAndAHalfSeconds) {
    // The fade takes 1.5 s, so 0.75 s give about half the opacity, and 1.55 s in all give the full
    // value. On the way out the overlay still counts as shown after 1.4 s and is gone after 1.6 s.
    Hud& h = make();
    h.show_night(true, "Gute Nacht, Brumo.", "Er kuschelt sich ganz nah an dich.", true);
    EXPECT_TRUE(h.night_shown());
    frames(0.75);
    EXPECT_NEAR(h.night_opacity(), 0.5f, 0.05f);
    frames(0.8);
    EXPECT_FLOAT_EQ(h.night_opacity(), 1.0f);
    EXPECT_EQ(h.parts().night_title->text(), "Gute Nacht, Brumo.");
    h.show_night(false);
    frames(1.4);
    EXPECT_TRUE(h.night_shown());
    frames(0.2);
    EXPECT_FALSE(h.night_shown());
}

// The first fade-out is interrupted halfway, at 0.75 of 1.5 s. If its end still hid the overlay,
// the new night would vanish during the 3 s that follow.
TEST_F(HudTest, ShowingTheNightWhileItFadesOutKeepsItShown) {
    Hud& h = make();
    h.show_night(true, "Gute Nacht", "");
    frames(2.0);
    h.show_night(false);
    frames(0.75);
    h.show_night(true, "Wo ist Brumo?", "");
    frames(3.0);  // well past the end of the fade-out that was asked for first
    EXPECT_TRUE(h.night_shown());
    EXPECT_FLOAT_EQ(h.night_opacity(), 1.0f);
    EXPECT_EQ(h.parts().night_title->text(), "Wo ist Brumo?");
}

// The last argument of show_night() decides whether the morning button appears. The second call
// comes while the overlay is already up, so it must add the button to a night that began without
// it.
TEST_F(HudTest, GutenMorgenOnlyForTheNightOfBedtime) {
    Hud& h = make();
    std::vector<std::string> actions;
    h.prompt_action.connect([&](std::string_view a) { actions.emplace_back(a); });
    h.show_night(true, "Wo ist Brumo?", "");  // hide and seek
    frames(2.0);
    EXPECT_FALSE(shows(h.parts().morning));
    h.show_night(true, "Gute Nacht, Brumo.", "Er kuschelt sich ganz nah an dich.", true);
    frames(2.0);
    ASSERT_TRUE(shows(h.parts().morning));
    EXPECT_EQ(h.parts().morning->caption(), "Guten Morgen");
    // The morning button has no signal of its own: its press goes out as a prompt action, the same
    // way as the buttons of a prompt.
    EXPECT_TRUE(click(*h.parts().morning));
    EXPECT_EQ(actions, (std::vector<std::string>{"bedtime:morning"}));
}

// ---- Menu, panels and the back key --------------------------------------------------------------

TEST_F(HudTest, TheMenuCoversTheFrameAndSaysSo) {
    Hud& h = make();
    std::vector<bool> changes;
    h.menu_changed.connect([&](bool open) { changes.push_back(open); });
    h.open_menu();
    h.open_menu();  // already open
    EXPECT_TRUE(h.is_menu_open());
    EXPECT_FALSE(h.parts().frame->visible());
    h.close_menu();
    h.close_menu();  // already closed
    EXPECT_FALSE(h.is_menu_open());
    EXPECT_TRUE(h.parts().frame->visible());
    EXPECT_EQ(changes, (std::vector<bool>{true, false}));

    // In prompt mode open_menu() is ignored, so callers need not check for a running activity
    // first.
    h.set_prompt_mode(true);
    h.open_menu();
    EXPECT_FALSE(h.is_menu_open());  // not during an activity
}

// Raises the menu's signals directly, which tests how the display answers them without depending
// on the menu's buttons. New cat, furnish and resume close the menu; settings and diary open above
// it and leave it open.
TEST_F(HudTest, TheMenusRequestsAreTakenUp) {
    Hud& h = make();
    MainMenu& menu = *h.parts().menu_screen;
    int furnish = 0;
    h.furnish_requested.connect([&] { ++furnish; });

    h.open_menu();
    menu.new_cat_requested.emit();
    EXPECT_FALSE(h.is_menu_open());
    ASSERT_NE(h.parts().new_cat_dialog, nullptr);
    EXPECT_TRUE(h.parts().new_cat_dialog->visible());
    h.parts().new_cat_dialog->hide();

    h.open_menu();
    menu.furnish_requested.emit();
    EXPECT_FALSE(h.is_menu_open());
    EXPECT_EQ(furnish, 1);

    h.open_menu();
    menu.settings_requested.emit();
    EXPECT_TRUE(h.parts().options->is_open());
    EXPECT_TRUE(h.is_menu_open());
    h.parts().options->close();
    menu.diary_requested.emit();
    EXPECT_TRUE(h.parts().diary_screen->is_open());
    h.parts().diary_screen->close();
    menu.resume_requested.emit();
    EXPECT_FALSE(h.is_menu_open());
}

// Escape and Back are handled alike. The options were opened last and lie over the menu, so the
// first key press closes them and the second closes the menu.
TEST_F(HudTest, BackClosesOptionsOverTheMenuFirstThenTheMenu) {
    Hud& h = make();
    h.open_menu();
    h.parts().menu_screen->settings_requested.emit();
    frame();
    EXPECT_TRUE(key(Key::Escape));
    EXPECT_FALSE(h.parts().options->is_open());
    EXPECT_TRUE(h.is_menu_open());
    EXPECT_TRUE(key(Key::Back));
    EXPECT_FALSE(h.is_menu_open());
}

// The credits are a page of the menu and not a panel in the order of the back key. The step for
// the menu therefore first leaves the credits and closes the menu just on the next press.
TEST_F(HudTest, BackClosesTheCreditsBeforeTheMenu) {
    Hud& h = make();
    h.open_menu();
    h.parts().menu_screen->show_credits();
    frame();
    EXPECT_TRUE(key(Key::Escape));
    EXPECT_FALSE(h.parts().menu_screen->credits_open());
    EXPECT_TRUE(h.is_menu_open());
    EXPECT_TRUE(key(Key::Escape));
    EXPECT_FALSE(h.is_menu_open());
}

TEST_F(HudTest, BackFollowsOneOrderWhateverIsOpen) {
    Hud& h = make();
    // Everything at once, opened in the order least likely to match the back key's.
    h.open_new_cat();
    h.open_menu();
    h.parts().menu_screen->settings_requested.emit();
    h.open_diary();
    frame();
    std::vector<std::string> seen;
    // Writes the open panels as letters in the order in which the back key closes them: diary, new
    // cat, options, menu. A closed one leaves a dash, so "--OM" means options over the menu.
    const auto state = [&] {
        const OpenPanels o = h.open_panels();
        return std::string(o.diary ? "D" : "-") + (o.new_cat ? "N" : "-") + (o.options ? "O" : "-") +
               (o.menu ? "M" : "-");
    };
    seen.push_back(state());
    // Four presses for four open things, one closed by each. The state after every press is kept,
    // so a press that closed two at once or took the wrong one shows in the list.
    for (int i = 0; i < 4; ++i) {
        EXPECT_TRUE(key(Key::Escape));
        frame();
        seen.push_back(state());
    }
    EXPECT_EQ(seen, (std::vector<std::string>{"DNOM", "-NOM", "--OM", "---M", "----"}));
    // With nothing open, the back key opens the menu.
    EXPECT_TRUE(key(Key::Escape));
    EXPECT_TRUE(h.is_menu_open());
}

// The back key is used up here and raises back_in_mode once. The activity can then end itself; the
// menu must not open on top of it.
TEST_F(HudTest, BackDuringAnActivityLeavesItAndOpensNoMenu) {
    Hud& h = make();
    int left = 0;
    h.back_in_mode.connect([&] { ++left; });
    h.set_prompt_mode(true);
    EXPECT_TRUE(key(Key::Escape));
    EXPECT_EQ(left, 1);
    EXPECT_FALSE(h.is_menu_open());
}

TEST_F(HudTest, TheNewCatDialogHidesBeforeItRaisesTheChoice) {
    Hud& h = make();
    bool hidden_when_heard = false;
    int shelter = 0, builder = 0;
    // Notes whether the dialog is hidden at the moment the signal arrives. A check after the click
    // would also pass if the dialog hid itself too late, when a listener had already opened
    // something else.
    h.shelter_requested.connect([&] {
        ++shelter;
        hidden_when_heard = !h.parts().new_cat_dialog->visible();
    });
    h.builder_requested.connect([&] { ++builder; });
    EXPECT_TRUE(click(*h.parts().new_cat));
    frame();
    NewCatDialog& dialog = *h.parts().new_cat_dialog;
    ASSERT_TRUE(shows(&dialog));
    EXPECT_GE(dialog.rect().w, NewCatDialog::MIN_WIDTH);
    EXPECT_TRUE(click(dialog.shelter_button()));
    EXPECT_EQ(shelter, 1);
    EXPECT_TRUE(hidden_when_heard);

    h.open_new_cat();
    frame();
    EXPECT_TRUE(click(dialog.builder_button()));
    EXPECT_EQ(builder, 1);
    // Cancel closes the dialog and raises neither request, so the sum stays at the 2 of the
    // earlier choices.
    h.open_new_cat();
    frame();
    EXPECT_TRUE(click(dialog.cancel_button()));
    EXPECT_FALSE(dialog.visible());
    EXPECT_EQ(shelter + builder, 2);
}

// ---- Room picker --------------------------------------------------------------------------------

TEST_F(HudTest, TheRoomPickerListsTheChoicesInOrderAndClosesBeforeTheRoomChanges) {
    Hud& h = make();
    h.set_rooms("Schlafzimmer", {{"living", "Wohnzimmer"}, {"kitchen", "Küche"}, {"bathroom", "Bad"}});
    frame();
    EXPECT_EQ(h.parts().room->caption(), "Schlafzimmer");
    EXPECT_TRUE(click(*h.parts().room));
    frame();
    ASSERT_TRUE(h.room_picker_open());
    RoomPicker& picker = *h.parts().room_picker;
    ASSERT_EQ(picker.button_count(), 3u);
    std::vector<std::string> labels;
    for (std::size_t i = 0; i < picker.button_count(); ++i) labels.push_back(picker.button(i).caption());
    EXPECT_EQ(labels, (std::vector<std::string>{"Wohnzimmer", "Küche", "Bad"}));
    // Under the room button, 6 pixels below its bottom left corner.
    EXPECT_NEAR(picker.rect().y, h.parts().room->rect().bottom() + 6.0f, 0.5f);

    std::vector<std::string> asked;
    bool closed_first = false;
    // Answers as the home scene does: it sets the new room from inside the signal. The choices,
    // and with them the buttons, change while the press on one of them is still being handled.
    h.room_requested.connect([&](std::string_view key) {
        asked.emplace_back(key);
        closed_first = !h.room_picker_open();
        h.set_rooms("Küche", {{"bedroom", "Schlafzimmer"}, {"living", "Wohnzimmer"}, {"bathroom", "Bad"}});
    });
    EXPECT_TRUE(click(picker.button(1)));
    EXPECT_EQ(asked, (std::vector<std::string>{"kitchen"}));
    EXPECT_TRUE(closed_first);
    EXPECT_EQ(h.parts().room->caption(), "Küche");
}

TEST_F(HudTest, TheRoomButtonClosesAnOpenPickerAndARoomChangeClosesItToo) {
    Hud& h = make();
    h.set_rooms("Schlafzimmer", {{"living", "Wohnzimmer"}});
    frame();
    EXPECT_TRUE(click(*h.parts().room));
    EXPECT_TRUE(h.room_picker_open());
    // A second press on the room button closes the picker and does not open it anew.
    EXPECT_TRUE(click(*h.parts().room));
    EXPECT_FALSE(h.room_picker_open());
    EXPECT_TRUE(click(*h.parts().room));
    // Here the room changes without the picker having been used. Its list would be out of date, as
    // it offers the room that was just entered, so set_rooms() closes it.
    h.set_rooms("Wohnzimmer", {{"bedroom", "Schlafzimmer"}});
    EXPECT_FALSE(h.room_picker_open());
}

// ---- Languages ----------------------------------------------------------------------------------

TEST_F(HudTest, EnglishCaptionsAndLines) {
    // The language is switched before the display is made, so this covers captions set while it is
    // built as well as texts made later: coins, mood and the failure line.
    world->english();
    Hud& h = make();
    std::shared_ptr<CatData> brumo = world->brumo();
    brumo->is_sleeping = true;
    h.setup(brumo);
    h.set_coins(3);
    world->bus.send("play", "brumo", feather());
    EXPECT_EQ(h.parts().feeding->caption(), "Food cupboard");
    EXPECT_EQ(h.parts().coins->text(), "3 coins");
    EXPECT_EQ(h.parts().mood->text(), "asleep");
    EXPECT_EQ(h.message_log().line(0), "Brumo is asleep right now.");
}

}  // namespace
}  // namespace fellnest::testing
