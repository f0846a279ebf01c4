// Input routing: what controls take and what reaches the 3D scene, pointer capture, hover,
// tooltips, toggle groups, scrolling by wheel, drag and touch, popups, focus and the one cancel
// action of Escape and the system's back request.
#include <gtest/gtest.h>

#include "engine/ui/button.h"
#include "engine/ui/check_box.h"
#include "engine/ui/containers.h"
#include "engine/ui/label.h"
#include "engine/ui/option_list.h"
#include "engine/ui/scroll_area.h"
#include "engine/ui/slider.h"
#include "engine/ui/theme.h"
#include "ui_fixture.h"

namespace fellnest {
namespace {

using InputTest = testing::UiTest;

// A button of a known size at a known place on the screen.
Button& button_at(Control& parent, float x, float y, float w = 120, float h = 40, const char* caption = "Knopf") {
    // The sizes are minimums, and the layout applies them in a frame; the tests run one before
    // they point at the button.
    Button& b = parent.add<Button>(caption);
    b.set_position({x, y});
    b.set_min_size({w, h});
    return b;
}

TEST_F(InputTest, ControlsTakeThePointerAndEverythingElseReachesTheScene) {
    Button& button = button_at(root->content(), 100, 100);
    Panel& card = root->content().add<Panel>();
    card.set_position({400, 100});
    card.set_min_size({200, 200});
    Label& loose = root->content().add<Label>("Hinweis");
    loose.set_position({100, 400});
    int pressed = 0;
    button.pressed.connect([&] { ++pressed; });
    frame();

    // True means the interface used the event, false that it is left for the scene. The button
    // covers x 100 to 220 and y 100 to 140, so this hits its middle.
    EXPECT_TRUE(click(160, 120)) << "a button";
    EXPECT_EQ(pressed, 1);
    EXPECT_TRUE(click(500, 200)) << "a card keeps presses from the scene";
    EXPECT_FALSE(click(700, 500)) << "the empty screen is the scene's";
    EXPECT_FALSE(click(110, 405)) << "a label lets the pointer through";
    EXPECT_FALSE(wheel(1.0f)) << "the wheel over the scene zooms the scene";
    // wheel() takes no position and acts where the pointer was last, so the pointer must be
    // brought over the button first.
    move(160, 120);
    EXPECT_TRUE(wheel(1.0f)) << "the wheel over a button is not the scene's";
}

TEST_F(InputTest, AGestureFollowsItsPress) {
    Button& button = button_at(root->content(), 100, 100);
    int pressed = 0;
    button.pressed.connect([&] { ++pressed; });
    frame();

    // Started in the scene: the rest of it stays there, even over the button.
    move(700, 500);
    // Whoever gets the press gets everything up to the release. This one goes to the scene, so the
    // button below must not even show hover.
    EXPECT_FALSE(press(700, 500));
    EXPECT_FALSE(move(160, 120, 1));
    EXPECT_EQ(button.state(), Button::State::Normal);
    EXPECT_FALSE(release(160, 120));
    EXPECT_EQ(pressed, 0);

    // Started on the button: held by it wherever it goes; released outside, it does nothing.
    EXPECT_TRUE(press(160, 120));
    EXPECT_EQ(button.state(), Button::State::Pressed);
    EXPECT_TRUE(move(700, 500, 1));
    // Holding the pointer and looking pressed are separate: off the button it keeps the pointer
    // but goes back to its normal look, which tells the player that letting go now does nothing.
    EXPECT_EQ(root->pointer_holder(), &button);
    EXPECT_EQ(button.state(), Button::State::Normal);
    EXPECT_TRUE(release(700, 500));
    EXPECT_EQ(pressed, 0);
    // The release ends the hold; otherwise the next gesture would still go to this button.
    EXPECT_EQ(root->pointer_holder(), nullptr);

    // Dragged off and back before the release: it fires.
    press(160, 120);
    move(700, 500, 1);
    move(150, 110, 1);
    EXPECT_EQ(button.state(), Button::State::Pressed);
    release(150, 110);
    EXPECT_EQ(pressed, 1);
}

TEST_F(InputTest, DisabledButtonsAndOtherMouseButtonsDoNothingButStillBlockTheScene) {
    Button& button = button_at(root->content(), 100, 100);
    int pressed = 0;
    button.pressed.connect([&] { ++pressed; });
    frame();
    move(160, 120);
    // Another mouse button is used up without firing, so a right click on a control does not act
    // on the scene behind it.
    EXPECT_TRUE(press(160, 120, 3));
    EXPECT_TRUE(release(160, 120, 3));
    button.set_disabled(true);
    EXPECT_TRUE(click(160, 120));
    EXPECT_EQ(button.state(), Button::State::Disabled);
    EXPECT_EQ(pressed, 0);
}

TEST_F(InputTest, HoverFollowsTheMouseButNotAFinger) {
    Button& button = button_at(root->content(), 100, 100);
    frame();
    move(160, 120);
    EXPECT_EQ(button.state(), Button::State::Hover);
    move(500, 500);
    EXPECT_EQ(button.state(), Button::State::Normal);
    // The last argument makes this a touch. A finger leaves no pointer behind when it lifts, so no
    // control may stay hovered afterwards.
    press(160, 120, 1, true);
    release(160, 120, 1, true);
    EXPECT_EQ(root->hovered(), nullptr);
    EXPECT_EQ(button.state(), Button::State::Normal);
}

TEST_F(InputTest, TooltipShowsAfterTheRestAndGoesWithThePointer) {
    Button& button = button_at(root->content(), 100, 100);
    button.set_tooltip("Erinnerungen an Brumo");
    frame();
    move(160, 120);
    // The delay lies between 0.3 and 0.7 seconds: nothing shows after this frame, and the next one
    // brings the rest to 0.7.
    frame(0.3f);
    EXPECT_EQ(root->shown_tooltip(), nullptr);
    frame(0.4f);
    ASSERT_NE(root->shown_tooltip(), nullptr);
    EXPECT_EQ(*root->shown_tooltip(), "Erinnerungen an Brumo");
    move(500, 500);
    frame(1.0f);
    EXPECT_EQ(root->shown_tooltip(), nullptr);
    move(160, 120);
    // Long enough to show the tooltip again, so the press has something to put away; no frame is
    // asked for before the check.
    frame(1.0f);
    press(160, 120);
    EXPECT_EQ(root->shown_tooltip(), nullptr) << "a press puts it away";
    release(160, 120);
}

TEST_F(InputTest, ToggleGroupKeepsOneOn) {
    auto group = std::make_shared<ToggleGroup>();
    Button& a = button_at(root->content(), 0, 0, 100, 40, "Brumo");
    Button& b = button_at(root->content(), 0, 50, 100, 40, "Mila");
    a.set_group(group);
    b.set_group(group);
    // Set before the handler is connected, so changes counts only what the clicks do.
    a.set_pressed(true);
    Button* last = nullptr;
    int changes = 0;
    group->changed.connect([&](Button* on) {
        last = on;
        ++changes;
    });
    frame();
    click(50, 70);
    EXPECT_TRUE(b.is_pressed());
    EXPECT_FALSE(a.is_pressed());
    EXPECT_EQ(last, &b);
    // A click on the one that is on changes nothing and sends no signal, which is why changes is
    // still 1.
    click(50, 70);
    EXPECT_TRUE(b.is_pressed()) << "the one that is on stays on";
    EXPECT_EQ(changes, 1);
    group->set_allow_none(true);
    // With none allowed, the same click switches the button off, and the signal carries a null
    // pointer that handlers must expect.
    click(50, 70);
    EXPECT_EQ(group->pressed(), nullptr);
    EXPECT_EQ(last, nullptr);
}

TEST_F(InputTest, CheckBoxAndSlider) {
    CheckBox& check = root->content().add<CheckBox>("Bildrate anzeigen");
    check.set_position({10, 10});
    Slider& slider = root->content().add<Slider>(0.0f, 1.0f, 0.05f);
    slider.set_position({10, 100});
    slider.set_min_size({222, 22});
    std::vector<bool> toggles;
    check.toggled.connect([&](bool on) { toggles.push_back(on); });
    std::vector<float> values;
    slider.value_changed.connect([&](float v) { values.push_back(v); });
    frame();
    click(20, 20);
    click(20, 20);
    EXPECT_EQ(toggles, (std::vector<bool>{true, false}));

    // The grabber's centre runs from 11 to 211 pixels into the slider: 0 to 1.
    move(10 + 11 + 100, 111);
    // The slider starts at x 10 and the grabber's centre at 11 within it. Another 100 of its 200
    // pixels of travel give 0.5, so a press on the track sets the value at once.
    press(10 + 11 + 100, 111);
    EXPECT_FLOAT_EQ(slider.value(), 0.5f);
    move(10 + 11 + 151, 111, 1);  // 0.755, on the step of 0.75
    EXPECT_FLOAT_EQ(slider.value(), 0.75f);
    move(400, 300, 1);  // beyond the end, still held
    EXPECT_FLOAT_EQ(slider.value(), 1.0f);
    release(400, 300);
    // One signal for each new value: 0.5, 0.75 and 1.0. The release changes nothing and adds none.
    EXPECT_EQ(values.size(), 3u);
    slider.grab_focus();
    // One step of 0.05 down from 1.0. This is a change by the user, so it sends the fourth signal.
    key(Key::Left);
    EXPECT_FLOAT_EQ(slider.value(), 0.95f);
    slider.set_value(0.3f);
    EXPECT_EQ(values.size(), 4u) << "setting by code does not signal";
}

// Ten buttons, each 50 pixels high, in an area 200 pixels square at (100, 100). Each button adds
// its index to pressed, so a test can tell which one a click reached at the current scroll
// position.
class ScrollTest : public InputTest {
protected:
    void SetUp() override {
        InputTest::SetUp();
        // A skip or a fatal failure in the base ends only that function. Without this check the
        // code below would go on and use a root that may not have been set up.
        if (IsSkipped() || HasFatalFailure()) return;
        area = &root->content().add<ScrollArea>();
        area->set_position({100, 100});
        area->set_min_size({200, 200});
        Column& col = area->add<Column>();
        for (int i = 0; i < 10; ++i) {
            Button& b = col.add<Button>("Eintrag");
            b.set_min_size({0, 50});
            // The index is captured by value, since i is gone when the button fires; the fixture
            // itself outlives the test body.
            b.pressed.connect([this, i] { pressed.push_back(i); });
            items.push_back(&b);
        }
        frame();
    }
    // The area and the items are owned by the control tree; these pointers hold only while the
    // controls stay in it.
    ScrollArea* area = nullptr;
    std::vector<Button*> items;
    std::vector<int> pressed;
};

TEST_F(ScrollTest, WheelScrollsWithinTheContent) {
    // Ten times 50 pixels of content less the 200 that show.
    EXPECT_EQ(area->max_scroll(), 300);
    move(200, 200);
    EXPECT_TRUE(wheel(-1.0f));
    frame();
    // One notch moves the content by 48 pixels. Twenty more would ask for 1008 in all, but the
    // scroll stops at the 300 there are.
    EXPECT_EQ(area->scroll(), 48);
    EXPECT_EQ(items[0]->rect().y, 100 - 48);
    for (int i = 0; i < 20; ++i) wheel(-1.0f);
    frame();
    EXPECT_EQ(area->scroll(), 300);
    wheel(2.0f);
    // Two notches back from 300, 48 pixels each.
    EXPECT_EQ(area->scroll(), 204);
}

TEST_F(ScrollTest, WhatIsScrolledOutOfTheAreaCannotBePressed) {
    area->set_scroll(100);
    frame();
    // Item 0 now lies at y 0..50, above the area: a click there is the scene's.
    EXPECT_EQ(items[0]->rect().y, 0);
    EXPECT_FALSE(click(150, 25));
    // Scrolled by 100, item i begins at y 50 * i, so y 125 lies on item 2, the first one inside
    // the area.
    EXPECT_TRUE(click(150, 125));
    EXPECT_EQ(pressed, (std::vector<int>{2}));
}

TEST_F(ScrollTest, ADragStartedOnAButtonScrollsAndTheButtonLetsGo) {
    // y 260 is 160 pixels into the list, and 160 / 50 puts it on item 3.
    move(150, 260);
    press(150, 260);
    move(150, 256, 1);  // a tremble under the threshold stays the button's
    EXPECT_EQ(root->pointer_holder(), items[3]);
    // 60 pixels from the press is past the threshold, so the area takes the pointer over from the
    // button. The button must drop its pressed look and must not fire on the release.
    move(150, 200, 1);
    EXPECT_EQ(root->pointer_holder(), area);
    EXPECT_EQ(items[3]->state(), Button::State::Normal);
    move(150, 160, 1);
    frame();
    // The whole way from the press counts, from 260 to 160, including what was moved before the
    // area took over.
    EXPECT_EQ(area->scroll(), 100);
    release(150, 160);
    EXPECT_TRUE(pressed.empty());

    // A small tremble and a release: the button fires.
    move(150, 260);
    press(150, 260);
    // About 3.6 pixels from the press, so the button keeps the pointer. Because of the scroll it
    // is another item than before, so just the number of presses is checked.
    move(152, 263, 1);
    release(152, 263);
    EXPECT_EQ(pressed.size(), 1u);
}

TEST_F(ScrollTest, AFingerDragsTheListToo) {
    // Two moves of 30 and 70 pixels add up to a scroll of 100, as with the mouse.
    press(150, 280, 1, true);
    move(150, 250, 1, true);
    move(150, 180, 1, true);
    release(150, 180, 1, true);
    frame();
    EXPECT_EQ(area->scroll(), 100);
    EXPECT_TRUE(pressed.empty());
    EXPECT_EQ(root->hovered(), nullptr);
}

TEST_F(InputTest, RawTouchesAreReportedUsedOnlyWhenTheyBeganOnAControl) {
    Button& button = button_at(root->content(), 0, 0, 400, 300);
    int pressed = 0;
    button.pressed.connect([&] { ++pressed; });
    frame();
    TouchEvent down;
    down.phase = TouchEvent::Phase::Down;
    down.finger = 7;
    // Raw touches give shares of the screen, not pixels: on 800 by 600 this is (200, 150), inside
    // the button of 400 by 300.
    down.x = 0.25f;
    down.y = 0.25f;
    EXPECT_TRUE(root->handle(down));
    TouchEvent moved = down;
    moved.phase = TouchEvent::Phase::Move;
    // x is now 720, off the button. The finger was taken when it went down, and its number decides
    // from then on, not its place.
    moved.x = 0.9f;
    EXPECT_TRUE(root->handle(moved)) << "that finger stays the interface's";
    TouchEvent up = moved;
    up.phase = TouchEvent::Phase::Up;
    EXPECT_TRUE(root->handle(up));
    TouchEvent beside = down;
    beside.finger = 8;
    beside.x = 0.9f;
    beside.y = 0.9f;
    // A second finger is judged by its own start, here (720, 540) beside the button, and not by
    // what the first one did.
    EXPECT_FALSE(root->handle(beside)) << "a finger on the scene is the scene's (its pinch)";
    beside.phase = TouchEvent::Phase::Up;
    EXPECT_FALSE(root->handle(beside));
    EXPECT_EQ(pressed, 0) << "the system's mouse events press buttons, not the raw touches";

    // A host that makes no mouse events of touches lets them drive the pointer.
    root->set_touch_pointer(true);
    EXPECT_TRUE(root->handle(down));
    // The finger lifts at (240, 150), still over the button, so this counts as a press.
    up.x = 0.3f;
    EXPECT_TRUE(root->handle(up));
    EXPECT_EQ(pressed, 1);
}

TEST_F(InputTest, PopupsSitOnTopAndAPressBesideClosesThem) {
    Button& under = button_at(root->content(), 100, 100, 200, 200);
    int under_pressed = 0;
    under.pressed.connect([&] { ++under_pressed; });
    Panel& popup = root->add_popup<Panel>();
    // The popup covers 150 to 250 both ways, within the button's 100 to 300. So (200, 200) lies on
    // both and (120, 120) on the button alone.
    popup.set_position({150, 150});
    popup.set_min_size({100, 100});
    Button& inside = popup.add<Button>("Ja");
    int inside_pressed = 0;
    inside.pressed.connect([&] { ++inside_pressed; });
    std::vector<Control*> closed;
    root->popup_closed.connect([&](Control* c) { closed.push_back(c); });
    frame();
    // A popup stays hidden until it is opened, though it already belongs to the root.
    EXPECT_FALSE(popup.visible());

    root->open_popup(popup);
    frame();
    EXPECT_TRUE(root->is_open(popup));
    click(200, 200);
    EXPECT_EQ(inside_pressed, 1);
    EXPECT_EQ(under_pressed, 0);

    // A press beside it closes it and is used up, release included.
    EXPECT_TRUE(click(120, 120));
    EXPECT_FALSE(root->is_open(popup));
    EXPECT_EQ(closed, (std::vector<Control*>{&popup}));
    EXPECT_EQ(under_pressed, 0);
    // The same click once more. With the popup gone it reaches the button, which shows that only
    // the closing click was swallowed.
    EXPECT_TRUE(click(120, 120));
    EXPECT_EQ(under_pressed, 1);

    // A modal one that stays: presses beside it go nowhere.
    root->open_popup(popup, {.modal = true, .close_on_outside_press = false});
    frame();
    // The click is used up but does nothing: the popup stays open and the button beneath does not
    // fire.
    EXPECT_TRUE(click(120, 120));
    EXPECT_TRUE(root->is_open(popup));
    EXPECT_TRUE(click(700, 500)) << "not even to the scene";
    EXPECT_EQ(under_pressed, 1);
}

TEST_F(InputTest, APressOnAShadeButNotOnThePageItHoldsClosesIt) {
    Panel& shade = root->content().add<Panel>();
    // Centre covers the shade but takes no presses itself; a press beside the page falls through
    // it to the shade.
    Centre& centre = shade.add<Centre>();
    Panel& page = centre.add<Panel>();
    page.set_min_size({300, 200});
    page.add<Label>("Brumos Tagebuch");
    std::vector<int> shade_presses;
    // The handler hides the very panel that is sending the signal. The gesture must still end as
    // the interface's, or its release would reach the scene.
    shade.pressed.connect([&](int button) {
        shade_presses.push_back(button);
        shade.hide();
    });
    frame();
    EXPECT_TRUE(click(400, 300)) << "on the page, its text included";
    EXPECT_TRUE(shade.visible());
    move(20, 20);
    EXPECT_TRUE(press(20, 20, 3));
    EXPECT_FALSE(shade.visible());
    EXPECT_TRUE(move(30, 30, 4)) << "the rest of that press is not the scene's, though the shade is gone";
    EXPECT_TRUE(release(30, 30, 3));
    EXPECT_EQ(shade_presses, (std::vector<int>{3})) << "any button on the shade";
    EXPECT_FALSE(press(30, 30)) << "the next press is the scene's again";
    // Ends the scene's gesture, so that no press is left open.
    release(30, 30);
}

TEST_F(InputTest, PopupBelowItsAnchorStaysOnTheScreen) {
    Button& anchor = button_at(root->content(), 700, 100, 80, 40);
    Panel& popup = root->add_popup<Panel>();
    popup.set_min_size({200, 100});
    root->open_popup_below(popup, anchor, 6.0f);
    frame();
    // At x 700 the popup would end at 900 on a screen 800 wide, so it moves to 800 - 200 = 600.
    // Its top is the anchor's bottom, 140, plus the gap of 6.
    EXPECT_EQ(popup.rect(), (UiRect{600, 146, 200, 100})) << "moved left to stay on the screen";
    anchor.set_position({10, 480});
    frame();
    // Below the anchor it would reach 520 + 6 + 100 = 626, past the screen's 600. An open popup is
    // placed again when its anchor has moved.
    EXPECT_EQ(popup.rect(), (UiRect{10, 480 - 6 - 100, 200, 100})) << "above where below has no room";
    anchor.hide();
    EXPECT_FALSE(root->is_open(popup)) << "it goes with its anchor";
}

TEST_F(InputTest, OptionListOpensChoosesAndCloses) {
    OptionList& list = root->content().add<OptionList>();
    list.set_position({100, 100});
    list.add_item("Niedrig");
    list.add_item("Mittel");
    list.add_item("Hoch");
    std::vector<int> chosen;
    list.item_selected.connect([&](int i) { chosen.push_back(i); });
    frame();
    // The first item added is selected by itself, and that sends no signal: chosen holds only the
    // later choice.
    EXPECT_EQ(list.selected(), 0);
    EXPECT_EQ(list.caption(), "Niedrig");
    click(centre_of(list).x, centre_of(list).y);
    // The list's panel needs a frame of layout before its rectangles can be read.
    frame();
    ASSERT_TRUE(list.list_open());
    Panel* panel = list.list_panel();
    EXPECT_GE(panel->rect().y, list.rect().bottom());
    EXPECT_GE(panel->rect().w, list.rect().w);
    const Control& column = panel->child(0);
    // The panel's first child is the column of items, so child 2 is "Hoch". The place is copied
    // before the click, which closes the list.
    const glm::vec2 hoch = centre_of(column.child(2));
    click(hoch.x, hoch.y);
    EXPECT_FALSE(list.list_open());
    EXPECT_EQ(list.selected(), 2);
    EXPECT_EQ(list.caption(), "Hoch");
    EXPECT_EQ(chosen, (std::vector<int>{2}));
    // Escape closes an open list without choosing.
    click(centre_of(list).x, centre_of(list).y);
    frame();
    EXPECT_TRUE(key(Key::Escape));
    EXPECT_FALSE(list.list_open());
    EXPECT_EQ(chosen.size(), 1u);
}

TEST_F(InputTest, EscapeAndBackAreOneCancelOfferedTopmostFirst) {
    std::vector<std::string> asked;
    Panel& menu = root->content().add<Panel>();
    Panel& options = root->content().add<Panel>();  // painted over the menu
    Panel& hidden = root->content().add<Panel>();
    bool options_open = true;
    menu.set_cancel_handler([&] {
        asked.push_back("menu");
        return true;
    });
    options.set_cancel_handler([&] {
        asked.push_back("options");
        // False declines the cancel and passes it on to the next control below; true uses it up.
        // Options takes the first one and declines the second, so the menu is asked then.
        if (!options_open) return false;
        options_open = false;
        return true;
    });
    hidden.set_cancel_handler([&] {
        asked.push_back("hidden");
        return true;
    });
    // It would be painted over the other two, yet it is never asked, since hidden controls take no
    // part.
    hidden.hide();
    Panel& popup = root->add_popup<Panel>();
    root->open_popup(popup);
    frame();

    EXPECT_TRUE(key(Key::Escape));
    EXPECT_FALSE(root->is_open(popup)) << "the popup goes first";
    // One cancel does one thing: closing the popup uses it up before any handler runs.
    EXPECT_TRUE(asked.empty());
    EXPECT_TRUE(key(Key::Back));
    EXPECT_EQ(asked, (std::vector<std::string>{"options"}));
    EXPECT_TRUE(key(Key::Escape));
    EXPECT_EQ(asked, (std::vector<std::string>{"options", "options", "menu"}));
    EXPECT_FALSE(key(Key::Escape, 0, true)) << "a held key's repeats are not new cancels";
    EXPECT_EQ(asked.size(), 3u);

    // Takes the panels and their handlers away; menu, options and hidden must not be used after
    // this.
    root->content().clear_children();
    frame();
    EXPECT_FALSE(key(Key::Escape)) << "unused: the game may open its menu";
}

TEST_F(InputTest, TabMovesTheFocusAndEnterPressesTheFocusedButton) {
    Button& a = button_at(root->content(), 0, 0);
    Button& b = button_at(root->content(), 0, 50);
    Button& c = button_at(root->content(), 0, 100);
    c.hide();
    int b_pressed = 0;
    b.pressed.connect([&] { ++b_pressed; });
    frame();
    // With no focus yet, Tab begins at the first button in the order they were added.
    EXPECT_TRUE(key(Key::Tab));
    EXPECT_EQ(root->focus_owner(), &a);
    key(Key::Tab);
    EXPECT_EQ(root->focus_owner(), &b);
    key(Key::Tab);
    EXPECT_EQ(root->focus_owner(), &a) << "a hidden button is skipped";
    // Shift goes backwards and wraps as well: from a past the hidden c to b.
    key(Key::Tab, MOD_SHIFT);
    EXPECT_EQ(root->focus_owner(), &b);
    EXPECT_TRUE(key(Key::Enter));
    EXPECT_EQ(b_pressed, 1);
    click(500, 500);
    EXPECT_EQ(root->focus_owner(), nullptr) << "a press in the scene takes the focus away";
    // The click fires the button without giving it the focus, so the Space below finds no button
    // to press and goes unused.
    click(60, 70);
    EXPECT_EQ(b_pressed, 2);
    EXPECT_EQ(root->focus_owner(), nullptr) << "a clicked button does not keep the keyboard";
    EXPECT_FALSE(key(Key::Space));
    EXPECT_EQ(b_pressed, 2);
}

TEST_F(InputTest, AButtonMayRemoveItsOwnRowWhenPressed) {
    Row& row = root->content().add<Row>();
    row.set_position({0, 0});
    Button& first = row.add<Button>("Weg damit");
    first.set_min_size({100, 40});
    row.add<Button>("Zweiter").set_min_size({100, 40});
    bool gone = false;
    first.pressed.connect([&] {
        // Runs while the button is still sending its signal. The row, the button and this handler
        // must stay alive until the call returns, because gone is written through the handler's
        // capture after the removal.
        root->content().remove_child(row);
        gone = true;
    });
    frame();
    click(50, 20);
    EXPECT_TRUE(gone);
    frame();
    EXPECT_EQ(root->content().child_count(), 0u);
    // The row's old place belongs to the scene again, and no stale hit may reach the removed
    // button.
    EXPECT_FALSE(click(50, 20));
}

TEST_F(InputTest, UiScaleDividesPointerPositionsAndScalesTheDrawing) {
    root->set_scale(2.0f);
    Button& button = button_at(root->content(), 100, 100, 100, 40);
    int pressed = 0;
    button.pressed.connect([&] { ++pressed; });
    frame();
    // The screen's 800 by 600 divided by the scale. Layout works in these logical units, and the
    // pointer positions given below are in screen pixels.
    EXPECT_EQ(root->size(), glm::vec2(400, 300));
    EXPECT_FALSE(click(150, 120)) << "logical (75, 60): beside the button";
    EXPECT_TRUE(click(300, 240)) << "logical (150, 120)";
    EXPECT_EQ(pressed, 1);
    const DrawList& list = root->draw_list();
    ASSERT_FALSE(list.commands().empty());
    const DrawCmd& box = list.commands().front();
    // The draw list is in screen pixels: the button's position and size come out doubled, and the
    // corner radius of its style with them.
    EXPECT_EQ(box.rect, (UiRect{200, 200, 200, 80}));
    EXPECT_EQ(box.style.corner_radius, 2.0f * root->theme().box("", "Button", "normal")->corner_radius);
}

}  // namespace
}  // namespace fellnest
