/*
 * Builds a scrolling card of setting controls and ties each one to the settings. Data runs both
 * ways: _sync() copies the stored values into the controls, and the handlers connected in the
 * constructor write a changed control back through set_value(). The lists carry only an index, so
 * their entries must stay in the order of the Loc and Settings tables that the handlers index.
 * Language takes a longer path, since it also saves the home and requests a reload.
 */
#include "game/ui/options_panel.h"

#include <algorithm>
#include <cmath>

#include "base/translatable.h"
#include "engine/io/log.h"
#include "engine/ui/button.h"
#include "engine/ui/check_box.h"
#include "engine/ui/containers.h"
#include "engine/ui/label.h"
#include "engine/ui/option_list.h"
#include "engine/ui/slider.h"
#include "game/services/loc.h"
#include "game/services/save_manager.h"
#include "game/services/settings.h"
#include "game/ui/main_menu_card.h"
#include "game/ui/theme.h"

namespace fellnest {

namespace {

// Must equal the context literal in the tr_noop marks below, because quality_choices() looks the
// labels up under this one.
constexpr std::string_view QUALITY_CONTEXT = "Grafikqualität";
// The quality labels as this panel translates them: in their own context, since "Hoch" and
// "Niedrig" may read differently elsewhere. Marked here for the text extractor.
[[maybe_unused]] constexpr std::string_view QUALITY_TEXTS[] = {
    tr_noop("Niedrig", "Grafikqualität"),
    tr_noop("Mittel", "Grafikqualität"),
    tr_noop("Hoch", "Grafikqualität"),
};

// Gives the position of the first match, or -1 when the value is not in the list.
template <class List, class T>
int index_of(const List& list, const T& value) {
    const auto it = std::find(list.begin(), list.end(), value);
    return it == list.end() ? -1 : static_cast<int>(it - list.begin());
}

// Compares codes only, and gives -1 when the current language is not in the table.
int language_index(const Loc& loc) {
    for (std::size_t i = 0; i < Loc::LANGUAGES.size(); ++i)
        if (Loc::LANGUAGES[i].code == loc.language()) return static_cast<int>(i);
    return -1;
}

int quality_index(const Settings& s) {
    for (std::size_t i = 0; i < Settings::QUALITY.size(); ++i)
        if (Settings::QUALITY[i].key == s.quality()) return static_cast<int>(i);
    return -1;
}

// The items' order fixes the index that item_selected later reports, so callers pass them in table
// order.
OptionList& add_choice(Column& parent, const std::vector<std::string>& items) {
    OptionList& list = parent.add<OptionList>();
    for (const std::string& item : items) list.add_item(item);
    list.set_min_size({0.0f, OptionsPanel::CHOICE_HEIGHT});
    return list;
}

Slider& add_slider_row(Column& parent, std::string_view caption) {
    Row& row = parent.add<Row>(12.0f);
    Label& label = row.add<Label>(std::string(caption));
    // The shared minimum width lets the sliders of different rows start at the same x, as long as
    // the captions fit in it.
    label.set_min_size({OptionsPanel::LABEL_WIDTH, 0.0f});
    label.set_v_align(Align::Center);
    Slider& slider = row.add<Slider>(0.0f, 1.0f, OptionsPanel::VOLUME_STEP);
    slider.set_expand_h(true);
    slider.set_v_align(Align::Center);
    slider.set_min_size({0.0f, 36.0f});
    return slider;
}

// On the slider's steps (twentieths) exactly, so the settings file reads 0.85 rather than
// 0.8500000238.
double stepped(float v) { return std::round(static_cast<double>(v) * 20.0) / 20.0; }

}  // namespace

std::vector<std::string> OptionsPanel::language_choices() {
    std::vector<std::string> out;
    // In both languages, so a player lost in the other one still finds the way back.
    for (const Language& l : Loc::LANGUAGES) out.push_back(format_text("Sprache / Language: %s", l.name));
    return out;
}

std::vector<std::string> OptionsPanel::quality_choices(const Loc& loc) {
    std::vector<std::string> out;
    for (const QualityLevel& q : Settings::QUALITY)
        out.push_back(format_text(loc.t("Grafik: %s"), loc.t(q.label, QUALITY_CONTEXT)));
    return out;
}

// Zero stands for no limit and 30 gets a battery hint; other values appear as plain numbers. The
// value is translated first and then put into the outer text, so 30 becomes "Bildrate: 30 (Akku
// sparen)" before translation of either part.
std::string OptionsPanel::fps_choice(int fps, const Loc& loc) {
    std::string value;
    if (fps == 0)
        value = loc.t("unbegrenzt");
    else if (fps == 30)
        value = format_text(loc.t("%d (Akku sparen)"), fps);
    else
        value = std::to_string(fps);
    return format_text(loc.t("Bildrate: %s"), value);
}

std::vector<std::string> OptionsPanel::fps_choices(const Loc& loc) {
    std::vector<std::string> out;
    for (int fps : Settings::FPS_LIMITS) out.push_back(fps_choice(fps, loc));
    return out;
}

// Handlers capture this and reach the settings through _ctx, which is why the referenced objects
// have to live as long as the panel.
OptionsPanel::OptionsPanel(OptionsContext context) : _ctx(std::move(context)) {
    const Loc& loc = _ctx.loc;
    set_cancel_handler([this] {
        close();
        return true;
    });

    _card = &add<ScreenCard>(12.0f);
    // Only the width is preferred; a height of 0 leaves it to the content. ScreenCard still caps
    // both: on a screen 400 wide the card gets 400 - 2 * 12 = 376.
    _card->set_preferred_size({460.0f, 0.0f});
    // Opaque, unlike the cards over the scene: it sits on the menu's buttons.
    glm::vec4 fill = ui_colors::CARD;
    fill.a = 1.0f;
    _card->panel().set_style(card_style(fill, CARD_RADIUS, 22.0f));
    Column& c = _card->content();

    Label& title = c.add<Label>(loc.t("Optionen"));
    title.set_font_size(26.0f);
    title.set_bold(true);

    _language = &add_choice(c, language_choices());
    _language->item_selected.connect([this](int i) { _choose_language(i); });

    _quality = &add_choice(c, quality_choices(loc));
    _quality->item_selected.connect([this](int i) {
        // Checked before the cast, since -1 as a size_t would index far past the table. The
        // frame-rate handler and _choose_language() guard themselves the same way.
        if (i < 0 || i >= static_cast<int>(Settings::QUALITY.size())) return;
        _ctx.settings.set_value("quality", Value(Settings::QUALITY[static_cast<std::size_t>(i)].key));
    });

    _fps = &add_choice(c, fps_choices(loc));
    _fps->item_selected.connect([this](int i) {
        if (i < 0 || i >= static_cast<int>(Settings::FPS_LIMITS.size())) return;
        _ctx.settings.set_value("fps_limit", Value(Settings::FPS_LIMITS[static_cast<std::size_t>(i)]));
    });

    _volume = &add_slider_row(c, loc.t("Lautstärke"));
    // The slider works in floats, so the value is snapped to a twentieth as a double before it is
    // stored.
    _volume->value_changed.connect([this](float v) { _ctx.settings.set_value("volume", Value(stepped(v))); });
    _music = &add_slider_row(c, loc.t("Musik"));
    _music->value_changed.connect([this](float v) { _ctx.settings.set_value("music", Value(stepped(v))); });

    _vibration = &c.add<CheckBox>(loc.t("Vibration beim Schnurren (Handy)"));
    _vibration->toggled.connect([this](bool on) { _ctx.settings.set_value("vibration", Value(on)); });
    _show_fps = &c.add<CheckBox>(loc.t("Bildrate anzeigen"));
    _show_fps->toggled.connect([this](bool on) { _ctx.settings.set_value("show_fps", Value(on)); });

    // Added to the card's column after the scroll area, not to its content, so the button stays in
    // view at the bottom while the options scroll.
    _close = &_card->column().add<Button>(loc.t("Schließen"));
    _close->set_min_size({0.0f, CHOICE_HEIGHT});
    _close->pressed.connect([this] { close(); });

    _sync();
    hide();
}

OptionsPanel::~OptionsPanel() = default;

void OptionsPanel::_sync() {
    const Settings& s = _ctx.settings;
    _language->select(language_index(_ctx.loc));
    _quality->select(quality_index(s));
    // A stored limit that FPS_LIMITS does not offer passes -1 to select(), as an unknown language
    // or quality does above.
    _fps->select(index_of(Settings::FPS_LIMITS, s.fps_limit()));
    _volume->set_value(static_cast<float>(s.volume()));
    _music->set_value(static_cast<float>(s.music()));
    _vibration->set_checked(s.vibration());
    _show_fps->set_checked(s.show_fps());
}

// Syncs first, because settings may have changed while the panel was hidden, and returns the
// scroll position to the top.
void OptionsPanel::open() {
    _sync();
    _card->scroll().set_scroll(0.0f);
    show();
}

// The early return keeps closed from being emitted again when the panel is already hidden. The
// drop-down lists are closed before the panel, and the signal comes last, when is_open() is
// already false.
void OptionsPanel::close() {
    if (!visible()) return;
    _language->close_list();
    _quality->close_list();
    _fps->close_list();
    hide();
    closed.emit();
}

// Picking the current language again ends early, so it costs neither a save nor a reload.
void OptionsPanel::_choose_language(int index) {
    if (index < 0 || index >= static_cast<int>(Loc::LANGUAGES.size())) return;
    const std::string_view code = Loc::LANGUAGES[static_cast<std::size_t>(index)].code;
    if (code == _ctx.loc.language()) return;
    // When set_value() returns false, nothing is saved and no reload is requested.
    if (!_ctx.settings.set_value("language", Value(code))) return;
    if (_ctx.saves != nullptr) {
        // Saving comes before the reload, which rebuilds the scene, and the flag has to be set by
        // then for the new start to see it.
        _ctx.saves->save_home(true);
        _ctx.saves->skip_start_menu = true;
    }
    // The callback may be left empty; the setting is then still stored, but the scene is not
    // reloaded from here.
    if (_ctx.reload_home) _ctx.reload_home();
}

}  // namespace fellnest
