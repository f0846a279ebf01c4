/*
 * Draws a toggle button as a square with a tick and its caption to the right, while Button keeps
 * the state, handles input and lays out the caption. theme_changed() lets the base resolve its
 * values first and then adds the looks of the square. content_minimum() and paint() use the same
 * box size and separation, so the measured width matches what is drawn.
 */
#include "engine/ui/check_box.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/painter.h"
#include "engine/ui/theme.h"

namespace fellnest {

namespace {
constexpr const char* TICK = "\xE2\x9C\x93";  // ✓
}

CheckBox::CheckBox(std::string caption) : Button(std::move(caption)) {
    set_toggle_mode(true);
    set_content_align(TextAlign::Left);
}

void CheckBox::theme_changed() {
    Button::theme_changed();
    const Theme& t = theme();
    _box = t.box_or(variant(), kind(), "normal");
    _hover_box = t.box_or(variant(), kind(), "hover", _box);
    _checked = t.box_or(variant(), kind(), "checked", _box);
    BoxStyle faint = _box;
    // Without a "disabled" box in the theme, the normal one stands in with its fill at half
    // opacity.
    faint.fill = faded(faint.fill, 0.5f);
    _disabled_box = t.box_or(variant(), kind(), "disabled", faint);
    _tick_color = t.color_or(variant(), kind(), "check_color", glm::vec4(1.0f));
    _box_size = t.number_or(variant(), kind(), "box_size", 24.0f);
    _sep = t.number_or(variant(), kind(), "h_separation", 10.0f);
    _plain_font = t.color_or(variant(), kind(), "font_color", t.default_font_color);
    _tick.invalidate();
}

glm::vec2 CheckBox::content_minimum() {
    layout_caption();
    const glm::vec2 text = caption().empty() ? glm::vec2(0.0f) : caption_text().size(ui_scale());
    // The separation counts only beside a caption: a box of 24, a gap of 10 and 60 of text need 94
    // pixels.
    return {_box_size + (text.x > 0.0f ? _sep + text.x : 0.0f), std::max(_box_size, text.y)};
}

void CheckBox::paint(Painter& painter) {
    const UiRect& r = rect();
    const float top = std::round(r.y + (r.h - _box_size) * 0.5f);
    const UiRect square{r.x, top, _box_size, _box_size};
    const State s = state();
    // Disabled wins over checked, and checked over hover. A disabled box that is on still gets its
    // tick below, faded.
    const BoxStyle& look = s == State::Disabled ? _disabled_box : checked() ? _checked : (hovered() ? _hover_box : _box);
    painter.box(square, look);
    if (checked()) {
        TextStyle style;
        // A box of 24 gives a tick of 18 logical pixels, before the UI scale.
        style.size = scaled_font_size(_box_size * 0.75f, ui_scale());
        _tick.update(fonts().get(true), TICK, style);
        const glm::vec2 size = _tick.size(ui_scale());
        painter.text(_tick, true, {std::round(square.x + (square.w - size.x) * 0.5f), std::round(square.y + (square.h - size.y) * 0.5f)},
                     s == State::Disabled ? faded(_tick_color, 0.45f) : _tick_color);
    }
    if (!caption().empty()) {
        const glm::vec2 text = caption_text().size(ui_scale());
        // A checked box is not "pressed": its caption keeps the plain colour.
        const glm::vec4 color = s == State::Disabled ? font_color() : _plain_font;
        painter.text(caption_text(), bold(), {r.x + _box_size + _sep, std::round(r.y + (r.h - text.y) * 0.5f)}, color);
    }
}

}  // namespace fellnest
