#include "game/ui/main_menu.h"

#include <algorithm>
#include <array>

#include "engine/io/log.h"
#include "engine/ui/button.h"
#include "engine/ui/containers.h"
#include "engine/ui/label.h"
#include "game/services/loc.h"
#include "game/services/save_manager.h"
#include "game/ui/credits.h"

namespace fellnest {

namespace {

// The column's sizes, from the roomy one to the tightest.
struct MenuMetrics {
    float top, bottom, side;
    float title, subtitle;
    float spacer;
    float button_height, button_text;
    float gap;
};
constexpr std::array<MenuMetrics, MainMenu::TIGHTEST + 1> METRICS = {{
    {64.0f, 32.0f, 48.0f, 60.0f, 20.0f, 28.0f, 56.0f, 22.0f, 14.0f},
    {40.0f, 24.0f, 40.0f, 52.0f, 19.0f, 12.0f, 50.0f, 21.0f, 10.0f},
    {18.0f, 12.0f, 32.0f, 40.0f, 17.0f, 4.0f, 40.0f, 19.0f, 5.0f},
}};

}  // namespace

std::string MainMenu::version_text(std::string_view version, const Loc& loc) {
    if (version.empty()) return loc.t("Entwicklungsversion");
    return format_text(loc.t("Version %s"), version);
}

MainMenu::MainMenu(MainMenuContext context) : _ctx(std::move(context)) {
    // The menu covers the game: nothing behind it takes a press while it shows.
    set_mouse_filter(MouseFilter::Stop);
    // The back key closes the credits first, then the menu (through the host, which listens to
    // resume_requested). Panels opened over the menu are asked before it.
    set_cancel_handler([this] {
        if (!handle_back()) resume_requested.emit();
        return true;
    });
    const Loc& loc = _ctx.loc;

    _band = &add<Panel>();
    BoxStyle band;
    band.fill = BAND_COLOR;
    _band->set_style(band);
    _margins = &_band->add<MarginBox>();
    _column = &_margins->add<Column>();

    _title = &_column->add<Label>(std::string(GAME_TITLE));
    _title->set_color(TITLE_COLOR);
    _title->set_bold(true);
    _title->set_outline(0.0f, glm::vec4(0.0f));
    _subtitle = &_column->add<Label>(loc.t(SUBTITLE));
    _subtitle->set_variant("OverlayLabel");
    _subtitle->set_opacity(0.8f);
    _spacer = &_column->add<Control>();

    _add_button(loc.t("Weiterspielen"), &resume_requested);
    _add_button(loc.t("Tagebuch"), &diary_requested);
    _add_button(loc.t("Neue Katze"), &new_cat_requested);
    _add_button(loc.t("Wohnung einrichten"), &furnish_requested);
    _add_button(loc.t("Einstellungen"), &settings_requested);
    _add_button(loc.t("Mitwirkende"), nullptr).pressed.connect([this] { show_credits(); });
    if (!_ctx.mobile) {
        _quit = &_add_button(loc.t("Beenden"), nullptr);
        _quit->pressed.connect([this] { _quit_pressed(); });
    }

    _column->add<Control>().set_expand_v(true);
    _version = &_column->add<Label>(version_text(_ctx.version, loc));
    _version->set_variant("OverlayLabel");
    _version->set_opacity(0.5f);
    _version->set_font_size(15.0f);

    _credits = &add<CreditsPanel>(loc);
    _apply_level(0);
    hide();
}

MainMenu::~MainMenu() = default;

Button& MainMenu::_add_button(std::string_view caption, Signal<>* request) {
    Button& b = _column->add<Button>(std::string(caption));
    // The credits card leaves the buttons beside it free: whatever one of them opens, the card
    // does not wait behind it for the menu's return.
    b.pressed.connect([this] { _credits->hide(); });
    if (request != nullptr) b.pressed.connect([request] { request->emit(); });
    _buttons.push_back(&b);
    return b;
}

void MainMenu::_apply_level(int level) {
    level = std::clamp(level, 0, TIGHTEST);
    if (level == _level) return;
    _level = level;
    const MenuMetrics& m = METRICS[static_cast<std::size_t>(level)];
    _margins->set_insets({m.side, m.top, m.side, m.bottom});
    _column->set_gap(m.gap);
    _title->set_font_size(m.title);
    _subtitle->set_font_size(m.subtitle);
    _spacer->set_min_size({0.0f, m.spacer});
    for (Button* b : _buttons) {
        b->set_min_size({0.0f, m.button_height});
        b->set_font_size(m.button_text);
    }
}

void MainMenu::arrange() {
    const UiRect& r = rect();
    if (r.h != _fitted_height) {
        // The roomiest column that fits the screen's height (the tightest when none does).
        _fitted_height = r.h;
        for (int level = 0; level <= TIGHTEST; ++level) {
            _apply_level(level);
            if (_band->minimum_size().y <= r.h) break;
        }
    }
    place(*_band, {r.x, r.y, r.w < NARROW_SCREEN ? r.w : BAND_WIDTH, r.h});
    place(*_credits, r);
}

bool MainMenu::handle_back() {
    if (!credits_open()) return false;
    _credits->hide();
    return true;
}

void MainMenu::show_credits() {
    _credits->scroll().set_scroll(0.0f);
    _credits->show();
}

bool MainMenu::credits_open() const { return _credits->visible(); }

void MainMenu::_quit_pressed() {
    if (_ctx.saves != nullptr) _ctx.saves->save_home(true);
    quit_requested.emit();
}

}  // namespace fellnest
