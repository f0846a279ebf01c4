/*
 * Puts up the in-game display as one control tree, built in the constructor, and keeps pointers to
 * its parts for later updates. The host pushes state in through setters such as setup(),
 * set_rooms() and set_coins(); presses go out as signals for the host to act on, while the menu,
 * diary, options and new-cat dialog are opened here. Changes that can alter the width of the bars
 * just set _fit_dirty, and _fit() then runs once before the next event is dispatched or the next
 * frame is updated. What is visible often depends on several flags at once, so small helpers work
 * it out again after each change.
 */
#include "game/ui/hud.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/scene_tree.h"
#include "engine/scene/tween.h"
#include "engine/ui/button.h"
#include "engine/ui/containers.h"
#include "engine/ui/image_view.h"
#include "engine/ui/label.h"
#include "engine/ui/slider.h"
#include "engine/ui/theme.h"
#include "engine/ui/ui_scale.h"
#include "game/data/cat_data.h"
#include "game/data/home_data.h"
#include "game/data/personality.h"
#include "game/services/command_bus.h"
#include "game/services/loc.h"
#include "game/services/save_manager.h"
#include "game/services/settings.h"
#include "game/services/story.h"
#include "game/sim/cat_sim.h"
#include "game/ui/diary.h"
#include "game/ui/hud_top.h"
#include "game/ui/main_menu.h"
#include "game/ui/new_cat_dialog.h"
#include "game/ui/options_panel.h"

namespace fellnest {

using namespace ui_colors;

namespace {

// The mood chip: a light wash of the accent colour with a rim of it.
BoxStyle chip_style() {
    BoxStyle s;
    s.fill = faded(ACCENT, 0.16f);
    s.border_width = 1.0f;
    s.border_color = faded(ACCENT, 0.35f);
    s.corner_radius = 10.0f;
    s.content_margin = {8.0f, 2.0f, 8.0f, 3.0f};
    return s;
}

// The coin pill: a card, round at the ends, a little more room on the right of the number.
BoxStyle coin_pill_style() {
    BoxStyle s = card_style(CARD, 22.0f, 6.0f);
    // Only left and right are replaced; top and bottom keep the 6 given to card_style().
    s.content_margin.left = 10.0f;
    s.content_margin.right = 14.0f;
    return s;
}

BoxStyle night_style() {
    BoxStyle s;
    s.fill = Hud::NIGHT_COLOR;
    return s;
}

// The smoothing of the frame-rate counter: the shown rate follows changes within about a second.
constexpr double FPS_SMOOTHING = 4.0;

}  // namespace

// The later initialisers read the member _services because the parameter has been moved from by
// then. _services must therefore stay declared before _icons and _ui, and _theme before _ui.
Hud::Hud(std::string_view name, HudServices services)
    : Node(name),
      _services(std::move(services)),
      _theme(make_theme()),
      _icons(_services.res_dir, &_services.log, suggested_ui_scale(_services.screen, _services.mobile)),
      _ui(_services.fonts, _theme) {
    _ui.set_viewport(_services.screen);
    // Taken from the icons, so the controls start at the very scale the icons were set up for.
    _ui.set_scale(_icons.ui_scale());
    // Translated once here, because _update_fps() runs in the frame loop.
    _fps_pattern = t("%d FPS");
    _build();

    // The three connections follow _build() because their handlers write to controls that it
    // creates.
    _commands = _services.bus.command_applied.connect(
        *this, [this](const Command& c, const CommandResult& r) { _failed_command(c, r); });
    _unlocks = _services.story.entry_unlocked.connect(*this, [this](const StoryEntry& e) { _new_memory(e); });
    _settings_changed = _services.settings.changed.connect(*this, [this] {
        _parts.fps->set_visible(_services.settings.show_fps());
    });
}

Hud::~Hud() = default;

std::string Hud::t(std::string_view text, std::string_view context) const { return _services.loc.t(text, context); }

// ---- Building -----------------------------------------------------------------------------------

Button& Hud::_button(Control& parent, std::string_view caption, std::string_view icon, float height) {
    Button& b = parent.add<Button>(std::string(caption), _icons.icon(icon, ICON_SIZE));
    // The zero leaves the width to the caption and icon, and that width is what _fit() measures.
    b.set_min_size({0.0f, height});
    b.set_icon_size({ICON_SIZE, ICON_SIZE});
    b.set_v_align(Align::Center);
    return b;
}

void Hud::_build() {
    Control& content = _ui.content();
    // Only what stands on the screen stops the pointer; the frame and its arrangers let it
    // through to the room.
    MarginBox& frame = content.add<MarginBox>(Insets::all(FRAME_MARGIN));
    _parts.frame = &frame;
    Column& column = frame.add<Column>(10.0f);

    // The three are made detached so that their addresses can be kept before ownership moves into
    // the HudTop. The move hands over the objects without relocating them, so the raw pointers
    // stay valid and the builders can fill them afterwards.
    auto card = std::make_unique<Panel>();
    _parts.card = card.get();
    auto bar = std::make_unique<Flow>(BAR_GAP, BAR_GAP);
    bar->set_line_align(Align::End);
    _parts.bar = bar.get();
    auto log = std::make_unique<Panel>();
    _parts.log = log.get();
    HudTop& top = column.add<HudTop>(std::move(card), std::move(bar), std::move(log), BAR_GAP);
    _parts.top = &top;
    _build_card(*_parts.card);
    _build_bar(*_parts.bar);
    _build_log(*_parts.log);

    // An empty control that takes the spare height, pushing the hint, the actions and the prompt
    // down to the lower edge.
    column.add<Control>().set_expand_v(true);

    Label& hint = column.add<Label>(t(_services.mobile ? HINT_TOUCH : HINT));
    hint.set_variant("OverlayLabel");
    hint.set_font_size(15.0f);
    hint.set_opacity(0.85f);
    hint.set_wrap(true);
    hint.set_text_align(TextAlign::Center);
    _parts.hint = &hint;

    _build_actions(column);
    _build_prompt(column);
    _build_menu();
    _build_night();
    _build_panels();

    auto& picker = _ui.add_popup<RoomPicker>(_icons.icon("room", ICON_SIZE));
    _parts.room_picker = &picker;
    picker.chosen.connect([this](std::string_view key) { room_requested.emit(key); });

    // The back key: one order for everything the display holds (see back()), so the panels'
    // own handlers stand down while they live here.
    _parts.menu_screen->set_cancel_handler({});
    _parts.options->set_cancel_handler({});
    // Diary sets its own handler in its constructor, so this has to come after _build_panels().
    _parts.diary_screen->set_cancel_handler({});
    content.set_cancel_handler([this] {
        back();
        return true;
    });
}

void Hud::_build_card(Control& card_control) {
    // The parameter is a plain Control, but the cast requires a Panel; _build() passes the one it
    // made.
    auto& card = static_cast<Panel&>(card_control);
    card.set_align(Align::Begin, Align::Begin);
    card.hide();  // until a cat is shown
    Column& column = card.add<Column>(10.0f);

    Row& head = column.add<Row>(12.0f);
    Panel& portrait = head.add<Panel>();
    portrait.set_min_size({PORTRAIT_SIZE, PORTRAIT_SIZE});
    portrait.set_v_align(Align::Center);
    _parts.portrait = &portrait;
    Label& initial = portrait.add<Label>();
    initial.set_font_size(24.0f);
    initial.set_bold(true);
    initial.set_align(Align::Center, Align::Center);
    _parts.initial = &initial;

    Column& who = head.add<Column>(2.0f);
    who.set_v_align(Align::Center);
    Label& name = who.add<Label>();
    name.set_font_size(24.0f);
    name.set_bold(true);
    _parts.name = &name;
    Label& title = who.add<Label>();
    title.set_variant("MutedLabel");
    title.set_color(ACCENT);
    _parts.title = &title;
    Panel& chip = who.add<Panel>();
    chip.set_style(chip_style());
    chip.set_h_align(Align::Begin);
    _parts.mood_chip = &chip;
    Label& mood = chip.add<Label>();
    mood.set_font_size(14.0f);
    _parts.mood = &mood;

    // Three columns: icon, label and bar. Each pass of the loop must add exactly these three in
    // this order, or the following rows shift.
    Grid& needs = column.add<Grid>(3, 8.0f, 5.0f);
    _parts.needs = &needs;
    for (std::size_t i = 0; i < NEED_KEYS.size(); ++i) {
        const std::string_view key = NEED_KEYS[i].key;
        ImageView& icon = needs.add<ImageView>(_icons.icon(key, NEED_ICON_SIZE));
        icon.set_min_size({NEED_ICON_SIZE, NEED_ICON_SIZE});
        icon.set_v_align(Align::Center);
        Label& label = needs.add<Label>(t(text_for(NEED_LABELS, key), NEED_CONTEXT));
        label.set_variant("MutedLabel");
        label.set_min_size({NEED_LABEL_WIDTH, 0.0f});
        label.set_v_align(Align::Center);
        // The range matches the 0 to 100 scale on which refresh() sets the needs. Bar i belongs to
        // NEED_KEYS[i], and refresh() relies on that pairing.
        ProgressBar& bar = needs.add<ProgressBar>(0.0f, 100.0f);
        bar.set_min_size(NEED_BAR_SIZE);
        bar.set_v_align(Align::Center);
        _parts.bars[i] = &bar;
    }

    Flow& tabs = column.add<Flow>(6.0f, 6.0f);
    // Stays hidden until set_cats() is given at least two cats to switch between.
    tabs.hide();
    _parts.tabs = &tabs;
}

void Hud::_build_bar(Control& bar) {
    bar.set_align(Align::Fill, Align::Begin);

    Label& fps = bar.add<Label>();
    fps.set_variant("OverlayLabel");
    fps.set_v_align(Align::Center);
    fps.set_visible(_services.settings.show_fps());
    _parts.fps = &fps;

    Panel& pill = bar.add<Panel>();
    pill.set_style(coin_pill_style());
    pill.set_v_align(Align::Center);
    pill.hide();  // until the coins are known
    _parts.coin_pill = &pill;
    Row& coin_row = pill.add<Row>(6.0f);
    ImageView& coin = coin_row.add<ImageView>(_icons.icon("coin", COIN_ICON_SIZE));
    coin.set_min_size({COIN_ICON_SIZE, COIN_ICON_SIZE});
    coin.set_v_align(Align::Center);
    Label& coins = coin_row.add<Label>();
    coins.set_font_size(19.0f);
    coins.set_v_align(Align::Center);
    _parts.coins = &coins;

    // Starts without a caption, since set_rooms() supplies the name of the current room.
    // _set_compact() leaves this button alone, so the name stays when other captions are dropped.
    _parts.room = &_button(bar, "", "room", TOP_BUTTON_HEIGHT);
    _parts.room->pressed.connect([this] { toggle_room_picker(); });
    _parts.diary = &_button(bar, t("Tagebuch"), "diary", TOP_BUTTON_HEIGHT);
    _parts.diary->pressed.connect([this] { open_diary(); });
    _parts.new_cat = &_button(bar, t("Neue Katze"), "paw", TOP_BUTTON_HEIGHT);
    _parts.new_cat->pressed.connect([this] { open_new_cat(); });
    _parts.furnish = &_button(bar, t("Einrichten"), "furnish", TOP_BUTTON_HEIGHT);
    _parts.furnish->pressed.connect([this] { furnish_requested.emit(); });
    _parts.menu = &_button(bar, t("Menü"), "menu", TOP_BUTTON_HEIGHT);
    _parts.menu->pressed.connect([this] { open_menu(); });
    // The captions stay as tooltips for when the bar must do without them.
    _parts.diary->set_tooltip(t("Tagebuch"));
    // _set_compact() restores the captions of the new-cat, furnish and menu buttons from these
    // tooltips, so tooltip and caption must be the same text.
    _parts.new_cat->set_tooltip(t("Neue Katze"));
    _parts.furnish->set_tooltip(t("Einrichten"));
    _parts.menu->set_tooltip(t("Menü"));
}

void Hud::_build_log(Control& log_control) {
    auto& log = static_cast<Panel&>(log_control);
    log.set_style(card_style(CARD, 16.0f, 10.0f));
    log.set_align(Align::End, Align::Begin);
    log.hide();  // while it holds no line
    Row& row = log.add<Row>(8.0f);
    Label& text = row.add<Label>();
    text.set_font_size(16.0f);
    text.set_wrap(true);
    text.set_min_size({LOG_TEXT_WIDTH, 0.0f});
    text.set_v_align(Align::Center);
    _parts.log_text = &text;
    // Icons and tips must be in place before the _show_log() call at the end, which picks between
    // them.
    _chevron_up = _icons.icon("chevron_up", NEED_ICON_SIZE);
    _chevron_down = _icons.icon("chevron_down", NEED_ICON_SIZE);
    _fold_tip = t("Nachrichten einklappen");
    _unfold_tip = t("Alle Nachrichten zeigen");
    Button& toggle = row.add<Button>(std::string(), _chevron_down);
    toggle.set_variant("FlatButton");
    toggle.set_min_size({32.0f, 32.0f});
    toggle.set_icon_size({NEED_ICON_SIZE, NEED_ICON_SIZE});
    toggle.set_v_align(Align::Begin);
    toggle.pressed.connect([this] {
        // The toggle changes the state of _log alone; _show_log() then carries it over to the
        // controls.
        _log.toggle();
        _show_log();
    });
    _parts.log_toggle = &toggle;
    // Brings text, toggle and panel in line with the empty log. It needs _parts.log_text and
    // _parts.log_toggle, both set above.
    _show_log();
}

void Hud::_build_actions(Control& column) {
    Flow& actions = column.add<Flow>(ACTION_GAP, 8.0f);
    actions.set_line_align(Align::Center);
    _parts.actions = &actions;
    _parts.feeding = &_button(actions, t("Futterschrank"), "hunger", ACTION_BUTTON_HEIGHT);
    _parts.feeding->pressed.connect([this] { feeding_requested.emit(); });
    for (std::size_t i = 0; i < ACTIONS.size(); ++i) {
        const PlayAction& a = ACTIONS[i];
        Button& b = _button(actions, t(a.caption), a.toy, ACTION_BUTTON_HEIGHT);
        b.pressed.connect([this, toy = a.toy] { play_requested.emit(toy); });
        _parts.play[i] = &b;
    }
    _parts.computer = &_button(actions, t("Computer"), "computer", ACTION_BUTTON_HEIGHT);
    _parts.computer->pressed.connect([this] { computer_requested.emit(); });
    _parts.snack = &_button(actions, t("Knabbern"), "snack", ACTION_BUTTON_HEIGHT);
    _parts.snack->pressed.connect([this] { snack_requested.emit(); });
    _parts.hide = &_button(actions, t("Verstecken"), "hide", ACTION_BUTTON_HEIGHT);
    _parts.hide->pressed.connect([this] { hide_requested.emit(); });
    _parts.bedtime = &_button(actions, t("Schlafen gehen"), "sleep", ACTION_BUTTON_HEIGHT);
    _parts.bedtime->pressed.connect([this] { bedtime_requested.emit(); });
    // All children of this row must be Buttons, because the casts here and in _fit() are
    // unchecked. The tooltip keeps the full caption, from which _fit() restores it after a narrow
    // layout.
    for (std::size_t i = 0; i < actions.child_count(); ++i) {
        auto& b = static_cast<Button&>(actions.child(i));
        b.set_tooltip(b.caption());
    }
    // The room-bound buttons start as in the bedroom.
    set_room_actions("bedroom");
}

void Hud::_build_prompt(Control& column) {
    Panel& prompt = column.add<Panel>();
    prompt.set_style(card_style(CARD, 18.0f, 10.0f));
    prompt.set_h_align(Align::Center);
    prompt.hide();
    _parts.prompt = &prompt;
    Column& inside = prompt.add<Column>(8.0f);
    Label& text = inside.add<Label>();
    text.set_font_size(20.0f);
    text.set_wrap(true);
    text.set_text_align(TextAlign::Center);
    // Text and buttons start hidden because _show_prompt_box() reads their own visibility to
    // decide whether the card has anything to show.
    text.hide();
    _parts.prompt_text = &text;
    Flow& buttons = inside.add<Flow>(10.0f, 8.0f);
    buttons.set_line_align(Align::Center);
    buttons.hide();
    _parts.prompt_buttons = &buttons;
}

void Hud::_build_menu() {
    MainMenuContext context{_services.loc, &_services.saves, _services.mobile, _services.version};
    MainMenu& menu = _ui.content().add<MainMenu>(std::move(context));
    menu.hide();
    _parts.menu_screen = &menu;
    menu.resume_requested.connect([this] { close_menu(); });
    menu.diary_requested.connect([this] { open_diary(); });
    menu.settings_requested.connect([this] { _parts.options->open(); });
    // The menu closes first, which brings the frame back before the dialog opens. Diary and
    // settings, in contrast, open while the menu stays up, so closing them leads back to it.
    menu.new_cat_requested.connect([this] {
        close_menu();
        open_new_cat();
    });
    menu.furnish_requested.connect([this] {
        close_menu();
        furnish_requested.emit();
    });
    menu.quit_requested.connect([this] { quit_requested.emit(); });
}

void Hud::_build_panels() {
    OptionsContext options{_services.settings, _services.loc, &_services.saves, _services.reload_home};
    OptionsPanel& panel = _ui.content().add<OptionsPanel>(std::move(options));
    panel.hide();
    _parts.options = &panel;
    Diary& diary = _ui.content().add<Diary>(_services.loc, _services.story);
    diary.hide();
    _parts.diary_screen = &diary;
}

void Hud::_build_night() {
    Panel& night = _ui.content().add<Panel>();
    night.set_style(night_style());
    night.set_mouse_filter(MouseFilter::Stop);  // the night takes the room's presses
    night.set_opacity(0.0f);
    // Being transparent is not enough: the panel stops the pointer, so it has to be hidden as well
    // to leave the room's presses alone.
    night.hide();
    _parts.night = &night;
    Centre& centre = night.add<Centre>();
    Column& column = centre.add<Column>(18.0f);
    Label& title = column.add<Label>();
    title.set_variant("OverlayLabel");
    title.set_font_size(40.0f);
    title.set_text_align(TextAlign::Center);
    title.set_h_align(Align::Center);
    _parts.night_title = &title;
    Label& subtitle = column.add<Label>();
    subtitle.set_variant("OverlayLabel");
    subtitle.set_text_align(TextAlign::Center);
    subtitle.set_h_align(Align::Center);
    subtitle.set_opacity(0.7f);
    _parts.night_subtitle = &subtitle;
    Button& morning = column.add<Button>(t("Guten Morgen"));
    morning.set_min_size({220.0f, 52.0f});
    morning.set_h_align(Align::Center);
    morning.hide();
    // Sent through prompt_action, so the host hears the morning button on the same signal as the
    // buttons of a prompt.
    morning.pressed.connect([this] { prompt_action.emit(MORNING_ACTION); });
    _parts.morning = &morning;
}

// ---- The host's side ----------------------------------------------------------------------------

void Hud::set_screen(glm::vec2 pixels) {
    // Repeated reports of the same size cost no new fit.
    if (pixels == _ui.viewport()) return;
    _ui.set_viewport(pixels);
    _ui.set_scale(suggested_ui_scale(pixels, _services.mobile));
    _fit_dirty = true;
}

bool Hud::handle(const Event& event) {
    if (const auto* resized = std::get_if<WindowResized>(&event)) {
        set_screen({static_cast<float>(resized->width), static_cast<float>(resized->height)});
        // A resize is reported as not handled, whereas the answer for other events comes from _ui.
        return false;
    }
    // Settled before dispatch, so a press is not matched against captions and widths that are
    // about to change.
    if (_fit_dirty) _fit();
    return _ui.handle(event);
}

void Hud::process(double dt) {
    // step() ages the log by dt and its answer says whether the controls need refreshing, so quiet
    // frames skip that work.
    if (_log.step(dt)) _show_log();
    if (_parts.fps->visible()) _update_fps(dt);
    // Runs ahead of update(), so the frame is laid out with the captions that fit.
    if (_fit_dirty) _fit();
    _ui.update(static_cast<float>(dt));
}

// A bar that does not fit beside the card drops the captions of its mode buttons one by one,
// from the right (they keep them as tooltips); if that is not enough it stands above the card,
// wrapping where it must. The action bar drops its captions where it would need more than one
// line on a screen held sideways; held upright, it wraps instead.
void Hud::_fit() {
    _fit_dirty = false;
    const glm::vec2 screen = _ui.size();
    const float width = screen.x - 2.0f * FRAME_MARGIN;
    int dropped = 0;
    // Starting over with full captions lets them return when the screen has grown. The loop then
    // drops one more per round and stops at the first step that fits, or at COMPACT_STEPS.
    _set_compact(0);
    while (dropped < COMPACT_STEPS && !_parts.top->fits_side_by_side(width)) _set_compact(++dropped);

    float actions = 0.0f;
    int shown = 0;
    for (std::size_t i = 0; i < _parts.actions->child_count(); ++i) {
        auto& b = static_cast<Button&>(_parts.actions->child(i));
        // Hidden buttons take no room and are left as they are. set_room_actions() marks the fit
        // dirty, so a button that appears gets its caption in the next run.
        if (!b.visible()) continue;
        b.set_caption(b.tooltip());
        b.set_min_size({0.0f, ACTION_BUTTON_HEIGHT});
        actions += b.outer_minimum().x;
        ++shown;
    }
    // Gaps lie between buttons: five shown make four gaps. max() keeps the count from going
    // negative when none is shown.
    actions += ACTION_GAP * static_cast<float>(std::max(0, shown - 1));
    const bool upright = screen.y > screen.x;
    // The visible buttons already have their full captions back at this point, so leaving here is
    // the layout with text.
    if (actions <= width || upright) return;
    for (std::size_t i = 0; i < _parts.actions->child_count(); ++i) {
        auto& b = static_cast<Button&>(_parts.actions->child(i));
        b.set_caption({});
        // Without text the width would shrink to little more than the icon, so a minimum width
        // keeps the button easy to hit.
        b.set_min_size({ACTION_BUTTON_HEIGHT + 12.0f, ACTION_BUTTON_HEIGHT});
    }
}

void Hud::_set_compact(int dropped) {
    // Stored first, because _set_diary_caption() reads it at the end.
    _compact = dropped;
    // From the right: the menu's caption goes first, the diary's last.
    Button* const order[] = {_parts.menu, _parts.furnish, _parts.new_cat};
    for (int i = 0; i < 3; ++i) {
        Button* b = order[i];
        // With dropped at 2, menu and furnish lose their text and the new-cat button gets its own
        // back.
        b->set_caption(i < dropped ? std::string_view() : std::string_view(b->tooltip()));
    }
    // The diary's caption may carry the unseen mark, so it cannot simply be copied from the
    // tooltip.
    _set_diary_caption();
}

// ---- Status card, tabs and buttons --------------------------------------------------------------

void Hud::setup(std::shared_ptr<CatData> cat) {
    // A null cat is allowed: _paint_portrait() and refresh() then return at once and the card is
    // hidden.
    _cat = std::move(cat);
    _paint_portrait();
    refresh();
    _parts.card->set_visible(_cat != nullptr && !_clear_view);
    _fit_dirty = true;
}

void Hud::_paint_portrait() {
    if (!_cat) return;
    const PortraitLook look = portrait_look(*_cat);
    BoxStyle badge;
    badge.fill = look.coat;
    // Half the side length as corner radius turns the square badge into a circle.
    badge.corner_radius = PORTRAIT_SIZE * 0.5f;
    badge.border_width = 3.0f;
    badge.border_color = look.border;
    _parts.portrait->set_style(badge);
    _parts.initial->set_text(look.letter);
    _parts.initial->set_color(look.letter_color);
}

void Hud::set_cats(std::span<const std::shared_ptr<CatData>> cats) {
    Flow& tabs = *_parts.tabs;
    // The old buttons, their cats and their group go together, so nothing of an earlier list
    // remains when fewer than two cats are left.
    tabs.clear_children();
    _tab_cats.clear();
    _tab_group.reset();
    tabs.set_visible(cats.size() >= 2);
    if (cats.size() < 2) return;
    _tab_group = std::make_shared<ToggleGroup>();
    for (const std::shared_ptr<CatData>& cat : cats) {
        if (!cat) continue;
        Button& tab = tabs.add<Button>(cat->name);
        tab.set_toggle_mode(true);
        tab.set_group(_tab_group);
        tab.set_font_size(15.0f);
        tab.set_min_size({0.0f, TAB_HEIGHT});
        // Marks the tab of the cat on the card. The comparison is by pointer, so two cats of the
        // same name stay distinct.
        tab.set_pressed(cat == _cat);
        // The handler holds a weak pointer and so keeps no cat alive itself; if the cat is gone by
        // the time of the press, nothing happens.
        tab.pressed.connect([this, weak = std::weak_ptr<CatData>(cat)] {
            if (std::shared_ptr<CatData> c = weak.lock()) setup(std::move(c));
        });
        // Added together with its button, so entry i here belongs to tab(i) even when a null cat
        // was skipped.
        _tab_cats.push_back(cat);
    }
}

// The index must belong to a tab that set_cats() made; with fewer than two cats there are none.
Button& Hud::tab(std::size_t index) const { return static_cast<Button&>(_parts.tabs->child(index)); }

void Hud::refresh() {
    if (!_cat) return;
    const CatData& cat = *_cat;
    _parts.name->set_text(cat.name);
    _parts.title->set_text(Personality::title(cat, _services.loc.translator()));
    // A mood without a label gives an empty text, and the chip is then hidden rather than drawn
    // empty.
    const std::string_view mood = text_for(MOOD_LABELS, CatSim::get_mood(cat));
    _parts.mood->set_text(mood.empty() ? std::string() : t(mood));
    _parts.mood_chip->set_visible(!mood.empty());
    for (std::size_t i = 0; i < NEED_KEYS.size(); ++i) {
        // field is a pointer to member, which lets one loop read the different needs of the cat.
        const double value = cat.needs.*NEED_KEYS[i].field;
        _parts.bars[i]->set_value(static_cast<float>(value));
        _parts.bars[i]->set_fill_color(need_bar_color(value));
    }
}

void Hud::set_room_actions(std::string_view room) {
    // Any room other than these two hides all three buttons. The row's total width changes with
    // them, hence the new fit.
    _parts.computer->set_visible(room == "living");
    _parts.snack->set_visible(room == "living");
    _parts.hide->set_visible(room == "bedroom");
    _fit_dirty = true;
}

void Hud::set_snacking(bool on) { _parts.snack->set_disabled(on); }

void Hud::set_clear_view(bool on) {
    _clear_view = on;
    // The same condition as in setup(): the card needs a cat and must not be held back by the
    // clear view. Changing one without the other would let the card reappear at the wrong time.
    _parts.card->set_visible(!on && _cat != nullptr);
    _show_log();
}

void Hud::set_coins(std::int64_t coins) {
    // The pill stays hidden until an amount arrives that differs from the initial _coins.
    if (coins == _coins) return;
    _coins = coins;
    _parts.coins->set_text(format_text(t("%d Taler"), coins));
    _parts.coin_pill->show();
    // More digits make the pill wider, which may cost the bar a caption.
    _fit_dirty = true;
}

void Hud::_update_fps(double dt) {
    if (dt <= 0.0) return;
    // The frame time is smoothed, not the rate, and the first frame is taken as it is. After a
    // steady 0.016 s, one frame of 0.032 s has the weight 0.128 and gives about 0.018 s, so the
    // counter shows 55 and not 31. The cap of 1 means a frame of a quarter second or longer
    // replaces the average without overshooting it.
    _frame_time = _frame_time <= 0.0 ? dt : _frame_time + (dt - _frame_time) * std::min(1.0, dt * FPS_SMOOTHING);
    const int fps = static_cast<int>(std::lround(1.0 / _frame_time));
    // The text is formatted and set only when the rounded number changes.
    if (fps == _fps_shown) return;
    _fps_shown = fps;
    _parts.fps->set_text(format_text(_fps_pattern, fps));
}

// ---- Log ----------------------------------------------------------------------------------------

void Hud::log_message(std::string_view text) {
    _log.add(text);
    _show_log();
}

void Hud::_show_log() {
    // Writes into a member string whose storage can be used again on the next call.
    _log.text(_log_scratch);
    const bool text = _log.text_shown() && !_log.empty();
    _parts.log_text->set_text(text ? std::string_view(_log_scratch) : std::string_view());
    _parts.log_text->set_visible(text);
    // From what was read and translated at the start: the log fades in the frame loop, which
    // allocates nothing.
    const bool unfolded = _log.unfolded();
    Button& toggle = *_parts.log_toggle;
    // Icon and tip are set only when they differ, since this also runs from process() while
    // messages age.
    if (toggle.icon() != (unfolded ? _chevron_up : _chevron_down)) toggle.set_icon(unfolded ? _chevron_up : _chevron_down);
    const std::string& tip = unfolded ? _fold_tip : _unfold_tip;
    if (toggle.tooltip() != tip) toggle.set_tooltip(tip);
    // The log itself decides whether its panel shows, with the clear view as input; the panel can
    // therefore differ from the visibility of its text.
    _parts.log->set_visible(_log.panel_shown(_clear_view));
}

void Hud::_failed_command(const Command& command, const CommandResult& result) {
    const std::string line = failure_line(command, result, _services.saves.home(), _cat.get(),
                                          _services.loc.translator());
    // An empty line means that this result is not worth a message.
    if (!line.empty()) log_message(line);
}

void Hud::_new_memory(const StoryEntry& entry) {
    log_message(format_text(t(NEW_MEMORY), entry.title));
    // The sound is optional: an empty play_ui is skipped.
    if (_services.play_ui) _services.play_ui("rustle", -8.0f);
    // Stays set until open_diary() clears it, so the mark survives refits and caption changes.
    _diary_unseen = true;
    _set_diary_caption();
}

void Hud::_set_diary_caption() {
    const bool bare = _compact >= COMPACT_STEPS;
    std::string caption = bare ? std::string() : t("Tagebuch");
    // On a bare button the mark goes without its first byte. UNSEEN_MARK must therefore not be
    // empty and has to begin with a one-byte character.
    if (_diary_unseen) caption.append(bare ? UNSEEN_MARK.substr(1) : UNSEEN_MARK);
    _parts.diary->set_caption(caption);
}

// ---- Prompt mode --------------------------------------------------------------------------------

void Hud::set_prompt_mode(bool active) {
    // Compared before the assignment. The visibilities are applied even when nothing changed, but
    // the signal goes out for real changes only, and last, so listeners find the display already
    // switched.
    const bool changed = active != _prompt_mode;
    _prompt_mode = active;
    _parts.hint->set_visible(!active);
    _parts.actions->set_visible(!active);
    _show_prompt_box();
    _show_mode_buttons();
    if (changed) prompt_mode_changed.emit(active);
}

void Hud::_show_mode_buttons() {
    // The diary button is not in this list and stays usable during a prompt.
    for (Button* b : {_parts.room, _parts.new_cat, _parts.furnish, _parts.menu}) b->set_visible(!_prompt_mode);
    // The picker hangs below the room button, which has just been hidden.
    if (_prompt_mode && _parts.room_picker != nullptr) _ui.close_popup(*_parts.room_picker);
    _fit_dirty = true;
}

void Hud::show_prompt(std::string_view text, std::span<const PromptButton> buttons) {
    _parts.prompt_text->set_text(text);
    _parts.prompt_text->set_visible(!text.empty());
    // Limited by the screen less the frame margin and 12 on both sides, so the text wraps on
    // narrow screens; the max() below stops a tiny screen from giving a negative width.
    const float width = std::min(PROMPT_TEXT_WIDTH, _ui.size().x - 2.0f * (FRAME_MARGIN + 12.0f));
    _parts.prompt_text->set_min_size({std::max(0.0f, width), 0.0f});
    Flow& row = *_parts.prompt_buttons;
    row.clear_children();
    for (const PromptButton& p : buttons) {
        Button& b = row.add<Button>(p.caption);
        b.set_min_size({0.0f, PROMPT_BUTTON_HEIGHT});
        // The action is copied into the handler, because the span need not outlive this call.
        b.pressed.connect([this, action = p.action] {
            // Ours to keep while the listeners run: one of them may show the next prompt.
            const std::string a = action;
            prompt_action.emit(a);
        });
    }
    row.set_visible(!buttons.empty());
    _show_prompt_box();
}

// A prompt with nothing to say (the cat builder's) shows no empty card.
void Hud::_show_prompt_box() {
    // Called from set_prompt_mode() and show_prompt() alike, so the host may call those in either
    // order: a prompt set before the mode starts stays out of sight until then.
    _parts.prompt->set_visible(_prompt_mode &&
                               (_parts.prompt_text->visible() || _parts.prompt_buttons->visible()));
}

// ---- Night --------------------------------------------------------------------------------------

bool Hud::night_shown() const { return _parts.night->visible(); }

void Hud::set_night_opacity(float opacity) {
    // Clamped here, so _night_opacity stays within 0 to 1 whoever sets it.
    _night_opacity = std::clamp(opacity, 0.0f, 1.0f);
    _parts.night->set_opacity(_night_opacity);
}

void Hud::show_night(bool visible, std::string_view title, std::string_view subtitle, bool morning_button) {
    // This local hides the translating t() inside the function. Without a tree there is no tween,
    // and both branches below switch the overlay at once.
    SceneTree* t = tree();
    // A new fade takes over from a running one: a fade-out that still ran would otherwise hide
    // the overlay at its end, just after it was asked to stay.
    Tween* fade = t != nullptr ? &t->tween(*this, "night") : nullptr;
    if (visible) {
        _parts.night_title->set_text(title);
        _parts.night_subtitle->set_text(subtitle);
        _parts.night_subtitle->set_visible(!subtitle.empty());
        _parts.morning->set_visible(morning_button);
        // Shown before the fade starts, since a hidden panel would make the fade invisible.
        _parts.night->show();
        if (fade == nullptr) {
            set_night_opacity(1.0f);
            return;
        }
        fade->property(handle_of(*this), &Hud::night_opacity, &Hud::set_night_opacity, 1.0f, NIGHT_FADE_SECONDS);
        return;
    }
    if (fade == nullptr) {
        set_night_opacity(0.0f);
        _parts.night->hide();
        return;
    }
    // The panel is hidden by the callback after the fade, so night_shown() stays true and presses
    // remain blocked until the overlay is gone.
    fade->property(handle_of(*this), &Hud::night_opacity, &Hud::set_night_opacity, 0.0f, NIGHT_FADE_SECONDS)
        .callback([this] { _parts.night->hide(); });
}

// ---- Menus and panels ---------------------------------------------------------------------------

OpenPanels Hud::open_panels() const {
    OpenPanels open;
    open.diary = _parts.diary_screen->is_open();
    open.options = _parts.options->is_open();
    // The dialog is created on first use, so the pointer is null until then.
    open.new_cat = _parts.new_cat_dialog != nullptr && _parts.new_cat_dialog->visible();
    open.menu = is_menu_open();
    open.prompt_mode = _prompt_mode;
    return open;
}

void Hud::open_menu() {
    // No menu during a prompt: its button is hidden then, and this check covers other callers too.
    if (is_menu_open() || _prompt_mode) return;
    // The picker is a popup of _ui and not a child of the frame, so hiding the frame would not
    // take it away.
    _ui.close_popup(*_parts.room_picker);
    _parts.menu_screen->show();
    _parts.frame->hide();
    menu_changed.emit(true);
}

void Hud::close_menu() {
    // Keeps menu_changed paired: false is sent only after the menu was really showing.
    if (!is_menu_open()) return;
    _parts.menu_screen->hide();
    _parts.frame->show();
    menu_changed.emit(false);
}

bool Hud::is_menu_open() const { return _parts.menu_screen->visible(); }

void Hud::open_diary() {
    // Opening counts as having seen the new entries, so the mark goes from the button at once.
    _diary_unseen = false;
    _set_diary_caption();
    _parts.diary_screen->open(DIARY_STORY, DIARY_CAT);
}

void Hud::open_new_cat() {
    // Built at the first call and kept, so its signals are connected just once.
    if (_parts.new_cat_dialog == nullptr) {
        NewCatDialog& dialog = _ui.content().add<NewCatDialog>(_services.loc);
        dialog.shelter_chosen.connect([this] { shelter_requested.emit(); });
        dialog.builder_chosen.connect([this] { builder_requested.emit(); });
        _parts.new_cat_dialog = &dialog;
    }
    _parts.new_cat_dialog->show();
}

void Hud::set_rooms(std::string_view current_label, std::vector<RoomChoice> choices) {
    _room_label.assign(current_label);
    _parts.room->set_caption(current_label);
    _rooms = std::move(choices);
    // An open picker would still list the old rooms; open_room_picker() rebuilds it from _rooms
    // next time.
    _ui.close_popup(*_parts.room_picker);
    _fit_dirty = true;
}

bool Hud::room_picker_open() const { return _ui.is_open(*_parts.room_picker); }

void Hud::toggle_room_picker() {
    if (room_picker_open()) {
        _ui.close_popup(*_parts.room_picker);
        return;
    }
    open_room_picker();
}

void Hud::open_room_picker() {
    RoomPicker& picker = *_parts.room_picker;
    // The popup is placed against the room button, so it does not open while that button is
    // hidden, by a prompt or along with the frame under the menu.
    if (_ui.is_open(picker) || !_parts.room->visible_in_tree()) return;
    picker.rebuild(_rooms);
    _ui.open_popup_below(picker, *_parts.room, RoomPicker::GAP_BELOW_BUTTON);
}

void Hud::back() {
    // One step is chosen from a snapshot of what is open, so a single press of the back key undoes
    // a single thing.
    switch (back_step(open_panels())) {
        case BackStep::CloseDiary: _parts.diary_screen->close(); break;
        // The pointer is not checked here, so back_step() must choose this only when open_panels()
        // reported the dialog as open.
        case BackStep::CloseNewCat: _parts.new_cat_dialog->hide(); break;
        case BackStep::CloseOptions: _parts.options->close(); break;
        case BackStep::MenuBack:
            // The menu gets the first say, and closes only if it had nothing of its own to go back
            // from.
            if (!_parts.menu_screen->handle_back()) close_menu();
            break;
        case BackStep::LeaveActivity: back_in_mode.emit(); break;
        case BackStep::OpenMenu: open_menu(); break;
    }
}

}  // namespace fellnest
