/*
 * Lays out one string and paints it. Setters keep the label's own choices beside the theme's
 * values, and theme_changed() resolves both into the fields that layout and painting read. Changes
 * that can alter the layout go through changed(), which makes it stale and asks for a new minimum;
 * relayout() then runs from content_minimum() or arrange(). paint() does no layout itself and
 * places the block that the last relayout() made.
 */
#include "engine/ui/label.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/painter.h"
#include "engine/ui/theme.h"

namespace fellnest {

Label::Label(std::string text) : _text(std::move(text)) {}

void Label::changed() {
    _stale = true;
    mark_min_dirty();
}

void Label::set_text(std::string_view text) {
    if (text == _text) return;
    _text.assign(text);
    changed();
}

// A size of zero or less drops the label's own size, and theme_changed() then resolves _size again
// before the new layout is asked for.
void Label::set_font_size(float size) {
    if (size > 0.0f) {
        _own_size = size;
    } else {
        _own_size.reset();
    }
    theme_changed();
    changed();
}

void Label::set_color(glm::vec4 color) {
    _own_color = color;
    _color = color;
    mark_paint_dirty();
}

void Label::clear_color() {
    _own_color.reset();
    theme_changed();
    mark_paint_dirty();
}

void Label::set_outline(float width, glm::vec4 color) {
    _own_outline = std::max(0.0f, width);
    _own_outline_color = color;
    theme_changed();
    changed();
}

void Label::set_bold(bool on) {
    _own_bold = on;
    theme_changed();
    changed();
}

void Label::set_wrap(bool on) {
    if (on == _wrap) return;
    _wrap = on;
    changed();
}

void Label::set_ellipsis(bool on) {
    if (on == _ellipsis) return;
    _ellipsis = on;
    changed();
}

void Label::set_max_lines(int lines) {
    lines = std::max(0, lines);
    if (lines == _max_lines) return;
    _max_lines = lines;
    changed();
}

void Label::set_text_align(TextAlign align) {
    if (align == _align) return;
    _align = align;
    changed();
}

void Label::set_v_text_align(Align align) {
    _v_align_text = align;
    mark_paint_dirty();
}

void Label::theme_changed() {
    const Theme& t = theme();
    _size = _own_size.value_or(t.number_or(variant(), kind(), "font_size", t.default_font_size));
    _color = _own_color.value_or(t.color_or(variant(), kind(), "font_color", t.default_font_color));
    _outline = _own_outline.value_or(t.number_or(variant(), kind(), "outline_size", 0.0f));
    // The outline's width and colour are set as a pair, so an own width, even 0, also brings its
    // own colour.
    _outline_color = _own_outline ? _own_outline_color
                                  : t.color_or(variant(), kind(), "font_outline_color", glm::vec4(0.0f, 0.0f, 0.0f, 1.0f));
    _bold = _own_bold.value_or(t.number_or(variant(), kind(), "bold", 0.0f) > 0.5f);
    _stale = true;
    _layout.invalidate();
}

// A negative width means unlimited: no wrapping and no cutting. The same width with nothing stale
// returns at once, so measuring and arranging can both call this without laying out twice.
void Label::relayout(float width) {
    if (!_stale && width == _laid_width) return;
    _stale = false;
    _laid_width = width;
    const float scale = ui_scale();
    Typesetter* ts = fonts().get(_bold);
    TextStyle style;
    style.size = scaled_font_size(_size, scale);
    style.outline = outline_reach() * scale;
    style.align = _align;
    // The outline draws beyond the advance widths; the text keeps clear of the edges by it.
    const float room = std::max(0.0f, (width - 2.0f * outline_reach()) * scale);
    if (_wrap && width >= 0.0f) style.wrap_width = std::max(1.0f, room);
    std::string_view shown = _text;
    if (ts != nullptr && _ellipsis && width >= 0.0f) {
        if (!_wrap) {
            ts->ellipsize(_text, style.size, room, _cut);
            shown = _cut;
        } else if (_max_lines > 0) {
            // A first layout of the whole text finds where the lines break. With max_lines 2 and
            // three lines, everything before the start of the second stays, and all from there on
            // is shortened to one line.
            _layout.update(ts, _text, style);
            const TextBlock& block = _layout.block();
            if (static_cast<int>(block.lines.size()) > _max_lines) {
                // The lines before the last one shown stay as they are; the rest is cut to one line.
                const std::uint32_t cut_at = block.lines[static_cast<std::size_t>(_max_lines - 1)].begin;
                std::string tail;
                ts->ellipsize(std::string_view(_text).substr(cut_at), style.size, room, tail);
                _cut.assign(_text, 0, cut_at);
                _cut += tail;
                shown = _cut;
            }
        }
    }
    _layout.update(ts, shown, style);
}

glm::vec2 Label::content_minimum() {
    // Before any width is known, a wrapping label is measured unwrapped.
    relayout(_wrap || _ellipsis ? _laid_width : -1.0f);
    const glm::vec2 text = _layout.size(ui_scale());
    const float line = _layout.block().metrics.line_height / ui_scale();
    const float pad = 2.0f * outline_reach();
    if (_ellipsis && !_wrap) return {0.0f, line + pad};
    if (_wrap) return {0.0f, text.y + pad};
    return {text.x + pad, text.y + pad};
}

// A wrapping label settles in two passes: content_minimum() measures at the last width, this lays
// out at the real one, and a changed height requests a new minimum. At an unchanged width the
// height stays equal, so the requests stop.
void Label::arrange() {
    if (!_wrap && !_ellipsis) {
        relayout(-1.0f);
        return;
    }
    const float before = _layout.size(ui_scale()).y;
    relayout(rect().w);
    // Another width gave other lines: the container must make room for them.
    if (_wrap && _layout.size(ui_scale()).y != before) mark_min_dirty();
}

void Label::paint(Painter& painter) {
    const UiRect& r = rect();
    const glm::vec2 size = _layout.size(ui_scale());
    float x = r.x + outline_reach();
    // A wrapped block is already aligned within the wrap width; a block without one is placed.
    if (!_wrap) {
        // Free width after the outline's room: 200 wide with reach 2 and text 120 leaves 76, so
        // centring shifts by 38. Text wider than the label gives a negative spare and stays at the
        // left edge.
        const float spare = r.w - 2.0f * outline_reach() - size.x;
        if (_align == TextAlign::Center) x += std::max(0.0f, spare * 0.5f);
        if (_align == TextAlign::Right) x += std::max(0.0f, spare);
    }
    float y = r.y + outline_reach();
    const float spare_y = r.h - 2.0f * outline_reach() - size.y;
    if (_v_align_text == Align::Center) y += std::max(0.0f, std::round(spare_y * 0.5f));
    if (_v_align_text == Align::End) y += std::max(0.0f, spare_y);
    painter.text(_layout, _bold, {x, y}, _color, _outline_color);
}

}  // namespace fellnest
