/*
 * Holds a draggable slider and a display-only progress bar, which share the guard against
 * non-finite numbers. In the slider, pointer and key input goes through change_to(), which snaps,
 * stores, repaints and signals; set_value() does the same without the signal. value_at() and
 * paint() map between value and grabber position in opposite directions and must change together.
 * The bar takes no input and maps its value to a filled width.
 */
#include "engine/ui/slider.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/painter.h"
#include "engine/ui/theme.h"

namespace fellnest {

namespace {
float finite_or(float v, float fallback) { return std::isfinite(v) ? v : fallback; }
}  // namespace

Slider::Slider(float min, float max, float step) : _min(0.0f), _max(1.0f), _step(0.0f), _value(0.0f) {
    set_mouse_filter(MouseFilter::Stop);
    set_focus_mode(FocusMode::Tab);
    set_range(min, max, step);
}

void Slider::set_range(float min, float max, float step) {
    // The order matters: max falls back to the new min and is held at or above it, and snapping
    // needs all three. A range of 10 to 5 collapses to 10 to 10.
    _min = finite_or(min, 0.0f);
    _max = std::max(_min, finite_or(max, _min));
    _step = std::max(0.0f, finite_or(step, 0.0f));
    _value = snapped(_value);
    mark_paint_dirty();
}

float Slider::snapped(float v) const {
    v = std::clamp(finite_or(v, _min), _min, _max);
    // Steps count from _min, and the end stays reachable: in 0..10 with step 4, 9 snaps to 8,
    // while 10 rounds up to 12 and is held at 10.
    if (_step > 0.0f) v = std::min(_max, _min + std::round((v - _min) / _step) * _step);
    return v;
}

void Slider::set_value(float value) {
    value = snapped(value);
    if (value == _value) return;
    _value = value;
    mark_paint_dirty();
}

void Slider::set_disabled(bool on) {
    _disabled = on;
    // A drag under way ends here, so enabling the slider again does not resume it.
    _dragging = false;
    mark_paint_dirty();
}

// A drag within one step emits nothing, since the snapped value is unchanged. The value is stored
// first, so a listener reads the new one.
void Slider::change_to(float v) {
    v = snapped(v);
    if (v == _value) return;
    _value = v;
    mark_paint_dirty();
    value_changed.emit(v);
}

void Slider::theme_changed() {
    const Theme& t = theme();
    _track = t.box_or(variant(), kind(), "background");
    _fill = t.box_or(variant(), kind(), "fill");
    _grabber = t.box_or(variant(), kind(), "grabber");
    _track_height = t.number_or(variant(), kind(), "track_height", 8.0f);
    _grabber_size = t.number_or(variant(), kind(), "grabber_size", 22.0f);
}

glm::vec2 Slider::content_minimum() { return {_grabber_size * 4.0f, std::max(_grabber_size, _track_height)}; }

// The grabber's centre runs from half a grabber inside the left end to half inside the right.
float Slider::value_at(float x) const {
    const UiRect& r = rect();
    const float run = r.w - _grabber_size;
    // At width 222 with a grabber of 22 the run is 200; a pointer 111 from the left gives (111 -
    // 11) / 200 = 0.5. Without any run the result is _min.
    const float t = run > 0.0f ? std::clamp((x - r.x - _grabber_size * 0.5f) / run, 0.0f, 1.0f) : 0.0f;
    return _min + t * (_max - _min);
}

void Slider::paint(Painter& painter) {
    const UiRect& r = rect();
    const float t = _max > _min ? (_value - _min) / (_max - _min) : 0.0f;
    const float cx = r.x + _grabber_size * 0.5f + t * std::max(0.0f, r.w - _grabber_size);
    const float cy = r.y + r.h * 0.5f;
    const UiRect track{r.x, std::round(cy - _track_height * 0.5f), r.w, _track_height};
    painter.box(track, _track);
    painter.box({track.x, track.y, cx - track.x, track.h}, _fill);
    // A copy, so that fading does not stay in the themed style.
    BoxStyle grabber = _grabber;
    if (_disabled) grabber.fill = faded(grabber.fill, 0.6f);
    painter.box({std::round(cx - _grabber_size * 0.5f), std::round(cy - _grabber_size * 0.5f), _grabber_size, _grabber_size},
                grabber);
}

bool Slider::pointer(const PointerEvent& e) {
    if (_disabled) return false;
    switch (e.type) {
        case PointerEvent::Type::Press:
            if (e.button != 1) return false;
            _dragging = true;
            change_to(value_at(e.position.x));
            return true;
        case PointerEvent::Type::Move:
            if (!_dragging) return false;
            change_to(value_at(e.position.x));
            return true;
        case PointerEvent::Type::Release:
            if (e.button != 1 || !_dragging) return false;
            _dragging = false;
            return true;
        case PointerEvent::Type::Wheel: return false;
    }
    return false;
}

bool Slider::key(const KeyEvent& k) {
    if (_disabled || !k.pressed) return false;
    // Without a step, one key press moves a twentieth of the range: 0.05 in 0..1.
    const float step = _step > 0.0f ? _step : (_max - _min) / 20.0f;
    switch (k.key) {
        case Key::Left: change_to(_value - step); return true;
        case Key::Right: change_to(_value + step); return true;
        case Key::Home: change_to(_min); return true;
        case Key::End: change_to(_max); return true;
        default: return false;
    }
}

// ---- ProgressBar --------------------------------------------------------------------------

ProgressBar::ProgressBar(float min, float max) : _min(finite_or(min, 0.0f)), _max(std::max(_min, finite_or(max, 100.0f))), _value(_min) {}

void ProgressBar::set_range(float min, float max) {
    _min = finite_or(min, 0.0f);
    _max = std::max(_min, finite_or(max, _min));
    mark_paint_dirty();
}

void ProgressBar::set_value(float value) {
    value = std::clamp(finite_or(value, _min), _min, _max);
    if (value == _value) return;
    _value = value;
    mark_paint_dirty();
}

float ProgressBar::ratio() const { return _max > _min ? (_value - _min) / (_max - _min) : 0.0f; }

void ProgressBar::set_fill_color(glm::vec4 color) {
    if (_own_fill && *_own_fill == color) return;
    _own_fill = color;
    _fill.fill = color;
    mark_paint_dirty();
}

void ProgressBar::theme_changed() {
    const Theme& t = theme();
    _back = t.box_or(variant(), kind(), "background");
    _fill = t.box_or(variant(), kind(), "fill");
    // The theme's style has just replaced _fill, so the bar's own colour is put back over it.
    if (_own_fill) _fill.fill = *_own_fill;
}

void ProgressBar::paint(Painter& painter) {
    const UiRect& r = rect();
    painter.box(r, _back);
    // Whole logical pixels: a ratio of 0.002 on a width of 200 rounds to 0 and draws no fill.
    const float w = std::round(r.w * ratio());
    if (w > 0.0f) painter.box({r.x, r.y, w, r.h}, _fill);
}

}  // namespace fellnest
