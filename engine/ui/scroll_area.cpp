/*
 * Scrolls its children by moving them: set_scroll() stores the offset and arrange() shifts the
 * children up by it. arrange() also measures the content and sets _max, which bounds scrolling
 * and, at 0, hides the grabber. A drag begins with press_seen(), may be taken over from a child in
 * steals_drag(), and then moves through pointer().
 */
#include "engine/ui/scroll_area.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/painter.h"
#include "engine/ui/theme.h"

namespace fellnest {

ScrollArea::ScrollArea() {
    set_mouse_filter(MouseFilter::Stop);
    set_clip_children(true);
}

void ScrollArea::theme_changed() {
    _grabber = theme().box_or(variant(), kind(), "grabber");
    _bar_width = theme().number_or(variant(), kind(), "bar_width", 6.0f);
}

void ScrollArea::set_scroll(float offset) {
    // The bound comes from the last arrange(), so before the first one every offset becomes 0; so
    // does one that is not finite.
    offset = std::isfinite(offset) ? std::clamp(offset, 0.0f, _max) : 0.0f;
    if (offset == _scroll) return;
    _scroll = offset;
    mark_layout_dirty();
}

glm::vec2 ScrollArea::content_minimum() {
    // As wide as the content needs; any height, since it scrolls.
    glm::vec2 m = Control::content_minimum();
    return {m.x, 0.0f};
}

void ScrollArea::arrange() {
    const UiRect& r = rect();
    _content_height = 0.0f;
    for_each_shown([&](Control& c) { _content_height = std::max(_content_height, c.outer_minimum().y); });
    _max = std::max(0.0f, _content_height - r.h);
    // The content may have shrunk: 500 high in a 200 high view allows 300, so an old offset of 450
    // drops to 300.
    _scroll = std::clamp(_scroll, 0.0f, _max);
    const float top = std::round(r.y - _scroll);
    for_each_shown([&](Control& c) { fit(c, {r.x, top, r.w, std::max(r.h, _content_height)}); });
}

void ScrollArea::paint_over(Painter& painter) {
    if (_max <= 0.0f || _content_height <= 0.0f) return;
    const UiRect& r = rect();
    // A 200 high view of 800 gets a grabber 200 * 200 / 800 = 50 long, but not less than three bar
    // widths.
    const float length = std::max(_bar_width * 3.0f, r.h * r.h / _content_height);
    const float y = r.y + (r.h - length) * (_scroll / _max);
    painter.box({r.right() - _bar_width - 2.0f, y, _bar_width, length}, _grabber);
}

// Measured from the press, not from the last move: pressed at y 200 with offset 100, a pointer at
// 170 scrolls to 130.
void ScrollArea::drag_to(float y) { set_scroll(_scroll_at_press - (y - _press_at.y)); }

void ScrollArea::press_seen(const PointerEvent& e) {
    if (e.button != 1) return;
    _press_at = e.position;
    _scroll_at_press = _scroll;
    _pressed_inside = true;
    _dragging = false;
}

bool ScrollArea::steals_drag(const PointerEvent& e) {
    if (!_pressed_inside || _dragging || _max <= 0.0f || (e.buttons & 1u) == 0) return false;
    // Shorter travel leaves the press with the child, so a slightly unsteady click still works.
    if (std::abs(e.position.y - _press_at.y) < DRAG_THRESHOLD) return false;
    _dragging = true;
    return true;
}

bool ScrollArea::pointer(const PointerEvent& e) {
    switch (e.type) {
        case PointerEvent::Type::Wheel: {
            if (_max <= 0.0f) return false;
            set_scroll(_scroll - e.delta.y * _wheel_step);
            return true;
        }
        case PointerEvent::Type::Press:
            if (e.button != 1) return false;
            _dragging = true;
            return true;
        case PointerEvent::Type::Move:
            if (!_dragging) return false;
            drag_to(e.position.y);
            return true;
        case PointerEvent::Type::Release:
            if (e.button != 1) return false;
            _dragging = false;
            _pressed_inside = false;
            return true;
    }
    return false;
}

}  // namespace fellnest
