/*
 * Stores boxes, colours and numbers in three maps under "owner/name" keys and answers lookups by
 * trying the variant, then the kind. The box, color and number lookups report a missing entry, and
 * the _or forms built on them put the caller's fallback in its place. make_default() fills a new
 * theme through the same setters, mostly by finishing one style and copying it for the related
 * states. A change to a base style therefore reaches only the copies made after it.
 */
#include "engine/ui/theme.h"

namespace fellnest {

namespace {

// Variants and kinds share one key space: "Slider" and "fill" give "Slider/fill", whichever of the
// two the owner is.
std::string key_of(std::string_view owner, std::string_view name) {
    std::string key;
    key.reserve(owner.size() + name.size() + 1);
    key.append(owner).append(1, '/').append(name);
    return key;
}

}  // namespace

// The result points into the map, so it shows later changes to that entry and lasts as long as the
// entry does. For variant "MutedLabel" and kind "Label" in the default theme, "font_size" is found
// under the variant, while "outline_size" is under neither and gives nullptr.
template <class T>
const T* Theme::find(const Table<T>& table, std::string_view variant, std::string_view kind, std::string_view name) {
    if (!variant.empty()) {
        auto it = table.find(key_of(variant, name));
        if (it != table.end()) return &it->second;
    }
    auto it = table.find(key_of(kind, name));
    return it != table.end() ? &it->second : nullptr;
}

// Like the two setters below, adds the entry or replaces the one already under that key.
void Theme::set_box(std::string_view owner, std::string_view name, const BoxStyle& style) {
    _boxes[key_of(owner, name)] = style;
}
void Theme::set_color(std::string_view owner, std::string_view name, glm::vec4 color) {
    _colors[key_of(owner, name)] = color;
}
void Theme::set_number(std::string_view owner, std::string_view name, float value) {
    _numbers[key_of(owner, name)] = value;
}

const BoxStyle* Theme::box(std::string_view variant, std::string_view kind, std::string_view name) const {
    return find(_boxes, variant, kind, name);
}
std::optional<glm::vec4> Theme::color(std::string_view variant, std::string_view kind, std::string_view name) const {
    const glm::vec4* c = find(_colors, variant, kind, name);
    return c ? std::optional<glm::vec4>(*c) : std::nullopt;
}
std::optional<float> Theme::number(std::string_view variant, std::string_view kind, std::string_view name) const {
    const float* n = find(_numbers, variant, kind, name);
    return n ? std::optional<float>(*n) : std::nullopt;
}

// Returns a copy, so a control can keep the style without holding a pointer into the theme.
BoxStyle Theme::box_or(std::string_view variant, std::string_view kind, std::string_view name,
                       const BoxStyle& fallback) const {
    const BoxStyle* b = box(variant, kind, name);
    return b ? *b : fallback;
}
glm::vec4 Theme::color_or(std::string_view variant, std::string_view kind, std::string_view name,
                          glm::vec4 fallback) const {
    return color(variant, kind, name).value_or(fallback);
}
float Theme::number_or(std::string_view variant, std::string_view kind, std::string_view name, float fallback) const {
    return number(variant, kind, name).value_or(fallback);
}

// Each call builds a separate theme, so changing one result does not affect another.
std::shared_ptr<Theme> Theme::make_default() {
    const glm::vec4 ink{0.28f, 0.22f, 0.17f, 1.0f};
    const glm::vec4 accent{0.86f, 0.52f, 0.36f, 1.0f};
    const glm::vec4 line{0.88f, 0.8f, 0.68f, 1.0f};
    const glm::vec4 cream{0.99f, 0.96f, 0.91f, 0.94f};

    auto theme = std::make_shared<Theme>();
    Theme& t = *theme;
    // TextField has no "font_size" entry below, so it takes this 18 through its fallback.
    t.default_font_size = 18.0f;
    t.default_font_color = ink;

    BoxStyle card;
    card.fill = cream;
    card.corner_radius = 18.0f;
    card.border_width = 2.0f;
    card.border_color = line;
    card.shadow_color = {0.0f, 0.0f, 0.0f, 0.16f};
    card.shadow_size = 8.0f;
    card.shadow_offset = {0.0f, 3.0f};
    card.content_margin = Insets::all(14.0f);
    t.set_box("Panel", "panel", card);

    BoxStyle button;
    button.fill = {1.0f, 0.97f, 0.92f, 0.97f};
    button.corner_radius = 22.0f;
    button.border_width = 2.0f;
    button.border_color = line;
    button.shadow_color = {0.0f, 0.0f, 0.0f, 0.14f};
    button.shadow_size = 4.0f;
    button.shadow_offset = {0.0f, 2.0f};
    // The order is left, top, right, bottom, so the margins add 34 to the width and 16 to the
    // height.
    button.content_margin = {16.0f, 8.0f, 18.0f, 8.0f};
    // Copied once the base is complete, so the states differ in colours but share margins, and the
    // content does not shift between them.
    BoxStyle hover = button;
    hover.fill = {1.0f, 0.99f, 0.96f, 1.0f};
    hover.border_color = accent;
    BoxStyle pressed = button;
    pressed.fill = {0.94f, 0.86f, 0.75f, 1.0f};
    // Zero alpha hides the shadow while its size stays set; toggled, copied from this style, has
    // none either.
    pressed.shadow_color = glm::vec4(0.0f);
    BoxStyle disabled = button;
    disabled.fill = {0.93f, 0.91f, 0.87f, 0.75f};
    BoxStyle toggled = pressed;
    toggled.border_color = accent;
    for (const char* kind : {"Button", "OptionList"}) {
        t.set_box(kind, "normal", button);
        t.set_box(kind, "hover", hover);
        t.set_box(kind, "pressed", pressed);
        t.set_box(kind, "disabled", disabled);
        t.set_box(kind, "toggled", toggled);
        t.set_color(kind, "font_color", ink);
        t.set_color(kind, "font_disabled_color", faded(ink, 0.45f));
        t.set_number(kind, "icon_max_width", 26.0f);
        t.set_number(kind, "icon_separation", 8.0f);
    }
    // A flat button: only its content until the pointer comes near.
    BoxStyle flat;
    // Hover copies this margin too, so the content stays put when the background appears.
    flat.content_margin = Insets::all(4.0f);
    BoxStyle flat_hover = flat;
    flat_hover.fill = faded(ink, 0.08f);
    flat_hover.corner_radius = 10.0f;
    // No colours or icon numbers are set for this owner; when it is the variant of a "Button",
    // those come from the "Button" entries.
    t.set_box("FlatButton", "normal", flat);
    t.set_box("FlatButton", "hover", flat_hover);
    t.set_box("FlatButton", "pressed", flat_hover);
    t.set_box("FlatButton", "disabled", flat);
    t.set_box("FlatButton", "toggled", flat_hover);

    // The entries of an open drop-down: rows of a list rather than buttons of their own.
    BoxStyle item;
    item.corner_radius = 12.0f;
    item.content_margin = {12.0f, 7.0f, 12.0f, 7.0f};
    BoxStyle item_hover = item;
    item_hover.fill = faded(ink, 0.07f);
    BoxStyle item_on = item;
    item_on.fill = faded(accent, 0.16f);
    item_on.border_width = 1.0f;
    item_on.border_color = faded(accent, 0.35f);
    t.set_box("OptionItem", "normal", item);
    t.set_box("OptionItem", "hover", item_hover);
    t.set_box("OptionItem", "pressed", item_on);
    t.set_box("OptionItem", "disabled", item);
    t.set_box("OptionItem", "toggled", item_on);

    t.set_color("Label", "font_color", ink);
    t.set_color("OverlayLabel", "font_color", {1.0f, 0.97f, 0.92f, 1.0f});
    t.set_number("OverlayLabel", "outline_size", 5.0f);
    t.set_color("OverlayLabel", "font_outline_color", {0.16f, 0.11f, 0.08f, 0.75f});
    t.set_color("MutedLabel", "font_color", faded(ink, 0.65f));
    // Smaller than the default of 18.
    t.set_number("MutedLabel", "font_size", 15.0f);

    BoxStyle field;
    field.fill = {1.0f, 1.0f, 1.0f, 0.95f};
    field.corner_radius = 12.0f;
    field.border_width = 2.0f;
    field.border_color = line;
    field.content_margin = Insets::all(8.0f);
    // Only the border colour differs. TextField insets its text by the normal box's margin in both
    // states, so the two margins should stay equal.
    BoxStyle field_focus = field;
    field_focus.border_color = accent;
    t.set_box("TextField", "normal", field);
    t.set_box("TextField", "focus", field_focus);
    t.set_color("TextField", "font_color", ink);
    t.set_color("TextField", "placeholder_color", faded(ink, 0.45f));
    // Without this entry the caret would take the font colour.
    t.set_color("TextField", "caret_color", accent);

    BoxStyle track;
    track.fill = faded(ink, 0.1f);
    track.corner_radius = 6.0f;
    // Keeps the track's corner radius, so the filled part has the same corners as the bar behind
    // it.
    BoxStyle bar = track;
    bar.fill = {0.52f, 0.74f, 0.47f, 1.0f};
    t.set_box("ProgressBar", "background", track);
    t.set_box("ProgressBar", "fill", bar);

    BoxStyle slider_track = track;
    slider_track.fill = line;
    // Half the track_height of 8 set below, which makes the ends round; change the two together.
    slider_track.corner_radius = 4.0f;
    BoxStyle slider_fill = slider_track;
    slider_fill.fill = accent;
    BoxStyle grabber;
    grabber.fill = {1.0f, 0.99f, 0.96f, 1.0f};
    // Half the grabber_size of 22, which makes the square grabber a circle.
    grabber.corner_radius = 11.0f;
    grabber.border_width = 2.0f;
    grabber.border_color = accent;
    grabber.shadow_color = {0.0f, 0.0f, 0.0f, 0.18f};
    grabber.shadow_size = 3.0f;
    grabber.shadow_offset = {0.0f, 1.0f};
    t.set_box("Slider", "background", slider_track);
    t.set_box("Slider", "fill", slider_fill);
    t.set_box("Slider", "grabber", grabber);
    t.set_number("Slider", "track_height", 8.0f);
    t.set_number("Slider", "grabber_size", 22.0f);

    BoxStyle check;
    check.fill = {1.0f, 1.0f, 1.0f, 0.95f};
    check.corner_radius = 7.0f;
    check.border_width = 2.0f;
    check.border_color = line;
    // Checked and hover both start from the plain box, so neither carries the other's colours.
    BoxStyle checked = check;
    checked.fill = accent;
    checked.border_color = accent;
    BoxStyle check_hover = check;
    check_hover.border_color = accent;
    t.set_box("CheckBox", "normal", check);
    t.set_box("CheckBox", "hover", check_hover);
    t.set_box("CheckBox", "checked", checked);
    t.set_color("CheckBox", "font_color", ink);
    t.set_color("CheckBox", "font_disabled_color", faded(ink, 0.45f));
    t.set_color("CheckBox", "check_color", {1.0f, 0.99f, 0.96f, 1.0f});
    t.set_number("CheckBox", "box_size", 24.0f);
    t.set_number("CheckBox", "h_separation", 10.0f);

    BoxStyle scroll_grabber;
    scroll_grabber.fill = faded(ink, 0.25f);
    // Half the bar_width of 6, for round ends.
    scroll_grabber.corner_radius = 3.0f;
    t.set_box("ScrollArea", "grabber", scroll_grabber);
    t.set_number("ScrollArea", "bar_width", 6.0f);

    BoxStyle popup = card;
    popup.corner_radius = 14.0f;
    popup.content_margin = Insets::all(8.0f);
    // The card's fill has alpha 0.94; a popup is made opaque so that what lies under it does not
    // show through.
    popup.fill.a = 1.0f;
    t.set_box("PopupPanel", "panel", popup);

    BoxStyle tip;
    tip.fill = {0.22f, 0.16f, 0.12f, 0.94f};
    tip.corner_radius = 8.0f;
    tip.content_margin = {10.0f, 5.0f, 10.0f, 6.0f};
    tip.shadow_color = {0.0f, 0.0f, 0.0f, 0.2f};
    tip.shadow_size = 4.0f;
    tip.shadow_offset = {0.0f, 2.0f};
    t.set_box("TooltipPanel", "panel", tip);
    // Light text to stand out on the dark box above.
    t.set_color("TooltipLabel", "font_color", {1.0f, 0.97f, 0.92f, 1.0f});
    t.set_number("TooltipLabel", "font_size", 14.0f);
    return theme;
}

}  // namespace fellnest
