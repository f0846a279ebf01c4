/*
 * Builds the shared look and finds the icon pictures. make_theme starts from the engine's default
 * theme and overwrites entries by control kind and name, deriving related boxes by copying one and
 * changing a few fields. Icons turns a key and a shown size into a file path, loads that file on
 * first use and keeps the picture for later calls.
 */
#include "game/ui/theme.h"

#include <algorithm>
#include <cmath>

#include "engine/io/log.h"
#include "engine/ui/theme.h"
#include "engine/ui/ui_image.h"

namespace fellnest {

using namespace ui_colors;

BoxStyle card_style(glm::vec4 color, float corner_radius, float margin) {
    BoxStyle s;
    s.fill = color;
    s.corner_radius = corner_radius;
    s.border_width = 2.0f;
    s.border_color = LINE;
    s.shadow_color = {0.0f, 0.0f, 0.0f, 0.16f};
    s.shadow_size = 8.0f;
    s.shadow_offset = {0.0f, 3.0f};
    s.content_margin = Insets::all(margin);
    return s;
}

namespace {

// Each state is copied from another, so a change to `normal` reaches them all. Copy order matters:
// `toggled` comes from `pressed` and inherits its fill and missing shadow, while `pressed` keeps
// the plain border.
void button_looks(Theme& t, std::string_view kind) {
    BoxStyle normal;
    normal.fill = BUTTON_NORMAL;
    normal.corner_radius = 22.0f;
    normal.border_width = 2.0f;
    normal.border_color = LINE;
    normal.shadow_color = {0.0f, 0.0f, 0.0f, 0.14f};
    normal.shadow_size = 4.0f;
    normal.shadow_offset = {0.0f, 2.0f};
    normal.content_margin = {16.0f, 8.0f, 18.0f, 8.0f};
    BoxStyle hover = normal;
    hover.fill = BUTTON_HOVER;
    hover.border_color = ACCENT;
    // Pressed sits flat on the page: no shadow.
    BoxStyle pressed = normal;
    pressed.fill = BUTTON_PRESSED;
    pressed.shadow_color = glm::vec4(0.0f);
    BoxStyle disabled = normal;
    disabled.fill = BUTTON_DISABLED;
    // A toggle that is on (the shown cat's tab) reads as held down, with the accent around it.
    BoxStyle toggled = pressed;
    toggled.border_color = ACCENT;

    t.set_box(kind, "normal", normal);
    t.set_box(kind, "hover", hover);
    t.set_box(kind, "pressed", pressed);
    t.set_box(kind, "disabled", disabled);
    t.set_box(kind, "toggled", toggled);
    t.set_color(kind, "font_color", INK);
    t.set_color(kind, "font_hover_color", INK);
    t.set_color(kind, "font_pressed_color", INK);
    t.set_color(kind, "font_toggled_color", INK);
    t.set_color(kind, "font_disabled_color", faded(INK, 0.45f));
    t.set_number(kind, "icon_max_width", 26.0f);
    t.set_number(kind, "icon_separation", 8.0f);
}

}  // namespace

// Later calls on the same kind and name replace what the default theme holds, so the defaults have
// to be made first.
std::shared_ptr<Theme> make_theme() {
    // The engine's plain look covers what the game does not restyle (sliders, drop-down rows,
    // tooltips, scroll bars); everything the game's screens are known by is set here.
    std::shared_ptr<Theme> theme = Theme::make_default();
    Theme& t = *theme;
    t.default_font_size = DEFAULT_FONT_SIZE;
    t.default_font_color = INK;

    t.set_box("Panel", "panel", card_style());
    // Buttons and drop-down lists share one set of looks, so they cannot drift apart.
    button_looks(t, "Button");
    button_looks(t, "OptionList");
    t.set_color("CheckBox", "font_color", INK);
    t.set_color("CheckBox", "font_hover_color", INK);
    t.set_color("CheckBox", "font_pressed_color", INK);
    t.set_color("CheckBox", "font_toggled_color", INK);
    t.set_color("CheckBox", "font_disabled_color", faded(INK, 0.45f));

    t.set_color("Label", "font_color", INK);
    t.set_number("Label", "outline_size", 0.0f);
    t.set_color("OverlayLabel", "font_color", OVERLAY_TEXT);
    t.set_number("OverlayLabel", "outline_size", OVERLAY_OUTLINE_SIZE);
    t.set_color("OverlayLabel", "font_outline_color", OVERLAY_OUTLINE);
    t.set_color("MutedLabel", "font_color", faded(INK, 0.65f));
    t.set_number("MutedLabel", "font_size", MUTED_FONT_SIZE);

    // Need bars: a faint ink track with round ends; the fill's colour is the bar's own.
    BoxStyle track;
    track.fill = faded(INK, 0.1f);
    track.corner_radius = 6.0f;
    // Copied from the track so that both have the same corner radius and the filled part follows
    // the track's round ends.
    BoxStyle fill = track;
    fill.fill = {0.52f, 0.74f, 0.47f, 1.0f};
    t.set_box("ProgressBar", "background", track);
    t.set_box("ProgressBar", "fill", fill);

    // A card without its shadow: border and content margin come from card_style, so a change there
    // reaches text fields too. The focused field differs only in its border colour.
    BoxStyle field = card_style({1.0f, 1.0f, 1.0f, 0.95f}, 12.0f, 8.0f);
    field.shadow_color = glm::vec4(0.0f);
    field.shadow_size = 0.0f;
    field.shadow_offset = glm::vec2(0.0f);
    BoxStyle field_focus = field;
    field_focus.border_color = ACCENT;
    t.set_box("TextField", "normal", field);
    t.set_box("TextField", "focus", field_focus);
    t.set_color("TextField", "font_color", INK);
    t.set_color("TextField", "placeholder_color", faded(INK, 0.45f));
    return theme;
}

// ---- Icons ---------------------------------------------------------------------------------

Icons::Icons(std::filesystem::path res_dir, const Log* log, float ui_scale)
    : _res(std::move(res_dir)), _log(log), _scale(ui_scale > 0.0f ? ui_scale : 1.0f) {}

// Rounds up to whole pixels, then takes the first drawn size that is large enough. 26.4 becomes 27
// and gets 44; 60 is past the last entry and gets 96.
int Icons::size_for(float pixels) {
    // The small deduction absorbs float error from the scaling: 26.000002 would otherwise round up
    // to 27 and skip the exact 26 picture.
    const int need = static_cast<int>(std::ceil(pixels - 0.01f));
    for (int s : SIZES) {
        if (s >= need) return s;
    }
    return LARGE_SIZE;
}

// Shown at 26 with a UI scale of 2, a key resolves to the folder "52"; at 60 with scale 1 it needs
// the large picture, which lies directly in the icon folder.
std::filesystem::path Icons::path_for(std::string_view key, float shown) const {
    const int size = size_for(shown * _scale);
    std::filesystem::path dir = _res / FOLDER;
    if (size != LARGE_SIZE) dir /= std::to_string(size);
    return dir / (std::string(key) + ".png");
}

// Cached by file, not by key and size, so sizes that resolve to the same picture share one load,
// and a new UI scale simply leads to other entries.
std::shared_ptr<const UiImage> Icons::icon(std::string_view key, float shown) {
    const std::string file = path_for(key, shown).string();
    if (auto it = _loaded.find(file); it != _loaded.end()) return it->second;
    std::string error;
    std::shared_ptr<const UiImage> image = UiImage::load(file, error);
    if (!image) {
        // Checked by key alone: once one size of an icon has been reported, its other sizes fail
        // silently. A failed load is not cached, so the next call tries the file again.
        const bool reported = std::find(_missing.begin(), _missing.end(), key) != _missing.end();
        if (!reported) {
            _missing.emplace_back(key);
            if (_log != nullptr) _log->warning(format_text("Symbol \"%s\" fehlt: %s", key, error));
        }
        return nullptr;
    }
    // The map holds a reference of its own, so a picture stays loaded as long as this object
    // lives, even when no control uses it.
    _loaded.emplace(file, image);
    return image;
}

}  // namespace fellnest
