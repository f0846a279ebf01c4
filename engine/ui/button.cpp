/*
 * Turns pointer and keyboard input into activations, keeps the on/off state of toggle buttons and
 * their groups, and draws icon and caption on the box of the current state. Input ends in
 * activate(), which flips a toggle through set_on() before it emits pressed. theme_changed()
 * resolves the theme and the button's own overrides into plain members, which measuring and
 * painting then read. A group lists its members as raw pointers while each member shares ownership
 * of the group, so set_group() and the destructor keep that list in step.
 */
#include "engine/ui/button.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/painter.h"
#include "engine/ui/theme.h"
#include "engine/ui/ui_image.h"

namespace fellnest {

namespace {

// Both tables are indexed by State and must keep the order of that enum.
constexpr const char* STATE_BOX[5] = {"normal", "hover", "pressed", "disabled", "toggled"};
constexpr const char* STATE_FONT[5] = {"font_color", "font_hover_color", "font_pressed_color", "font_disabled_color",
                                       "font_toggled_color"};

}  // namespace

Button* ToggleGroup::pressed() const {
    for (Button* b : _buttons) {
        if (b->is_pressed()) return b;
    }
    return nullptr;
}

Button::Button(std::string caption, std::shared_ptr<const UiImage> icon)
    : _caption(std::move(caption)), _icon(std::move(icon)) {
    set_mouse_filter(MouseFilter::Stop);
    set_focus_mode(FocusMode::Tab);
}

Button::~Button() {
    // The group can outlive the button, and its list would keep a dangling pointer.
    if (_group) std::erase(_group->_buttons, this);
}

void Button::set_caption(std::string_view caption) {
    if (caption == _caption) return;
    _caption.assign(caption);
    mark_min_dirty();
}

void Button::set_icon(std::shared_ptr<const UiImage> icon) {
    if (icon == _icon) return;
    _icon = std::move(icon);
    mark_min_dirty();
}

void Button::set_icon_size(glm::vec2 size) {
    _icon_size = glm::max(size, glm::vec2(0.0f));
    mark_min_dirty();
}

void Button::set_font_size(float size) {
    if (size > 0.0f) {
        _own_font_size = size;
    } else {
        _own_font_size.reset();
    }
    // Resolves _font_size anew and drops the old text layout, before the minimum is measured
    // again.
    theme_changed();
    mark_min_dirty();
}

void Button::set_content_align(TextAlign align) {
    _content_align = align;
    mark_paint_dirty();
}

void Button::set_disabled(bool on) {
    if (on == _disabled) return;
    _disabled = on;
    // A press in progress is dropped, so its release no longer activates the button, even if it is
    // enabled again by then.
    if (on) _holding = _down = false;
    mark_paint_dirty();
}

void Button::set_toggle_mode(bool on) {
    _toggle = on;
    if (!on) set_on(false, false);
}

void Button::set_pressed(bool on, bool notify) {
    if (!_toggle) return;
    set_on(on, notify);
}

// Settles the state of this button and its group first, then signals if asked: the members turned
// off, this button, and last the group. A state that is already set returns early and signals
// nothing.
void Button::set_on(bool on, bool notify) {
    if (on == _on) return;
    _on = on;
    mark_paint_dirty();
    Button* turned_off[8];
    int count = 0;
    if (on && _group) {
        for (Button* other : _group->_buttons) {
            if (other != this && other->_on) {
                other->_on = false;
                other->mark_paint_dirty();
                if (count < 8) turned_off[count++] = other;
            }
        }
    }
    if (!notify) return;
    // Signals after every state is settled, so a listener sees the group as it now is.
    std::shared_ptr<ToggleGroup> group = _group;
    for (int i = 0; i < count; ++i) turned_off[i]->toggled.emit(false);
    toggled.emit(on);
    // The local copy keeps the group alive even if a listener has taken this button out of it.
    if (group) group->changed.emit(group->pressed());
}

void Button::set_group(std::shared_ptr<ToggleGroup> group) {
    if (group == _group) return;
    if (_group) std::erase(_group->_buttons, this);
    _group = std::move(group);
    if (_group) {
        _toggle = true;
        _group->_buttons.push_back(this);
        // One on at most: a member that joins while on turns the others off.
        if (_on) {
            // set_on() returns early for a state that is already set, so _on is cleared first to
            // make it go through the other members.
            _on = false;
            set_on(true, false);
        }
    }
}

void Button::set_style(State state, const BoxStyle& style) {
    _own_boxes[static_cast<int>(state)] = style;
    theme_changed();
    mark_min_dirty();
}

// The first match wins: a toggle that is on shows Pressed while held, and stays Toggled under the
// pointer instead of turning to Hover.
Button::State Button::state() const {
    if (_disabled) return State::Disabled;
    if (_down) return State::Pressed;
    if (_toggle && _on) return State::Toggled;
    if (_hover) return State::Hover;
    return State::Normal;
}

void Button::activate() {
    if (_disabled) return;
    if (_toggle) {
        // A grouped button that is on stays on unless the group allows none; pressed is emitted
        // below either way.
        if (!_on || !_group || _group->_allow_none) set_on(!_on, true);
    }
    pressed.emit();
}

void Button::theme_changed() {
    const Theme& t = theme();
    const std::string& v = variant();
    const BoxStyle normal = t.box_or(v, kind(), "normal");
    for (int i = 0; i < 5; ++i) {
        // The button's own style wins, then the theme's box for the state, then the theme's normal
        // box. An own style for Normal is not the fallback of the other states.
        _boxes[i] = _own_boxes[i] ? *_own_boxes[i] : (i == 0 ? normal : t.box_or(v, kind(), STATE_BOX[i], normal));
    }
    const BoxStyle* focus = t.box(v, kind(), "focus");
    _focus_box = focus ? std::optional<BoxStyle>(*focus) : std::nullopt;
    const glm::vec4 base = t.color_or(v, kind(), "font_color", t.default_font_color);
    for (int i = 0; i < 5; ++i) _fonts[i] = i == 0 ? base : t.color_or(v, kind(), STATE_FONT[i], base);
    _icon_color = t.color_or(v, kind(), "icon_color", glm::vec4(1.0f));
    _font_size = _own_font_size.value_or(t.number_or(v, kind(), "font_size", t.default_font_size));
    _icon_max = t.number_or(v, kind(), "icon_max_width", 26.0f);
    _icon_sep = t.number_or(v, kind(), "icon_separation", 8.0f);
    _bold = t.number_or(v, kind(), "bold", 0.0f) > 0.5f;
    _text.invalidate();
}

glm::vec4 Button::font_color() const { return _fonts[static_cast<int>(state())]; }

glm::vec2 Button::icon_draw_size() const {
    if (!_icon || _icon->empty()) return glm::vec2(0.0f);
    if (_icon_size) return *_icon_size;
    glm::vec2 size = _icon->size();
    // One factor for both axes keeps the proportions: a 52 by 40 picture with a maximum of 26 is
    // drawn 26 by 20. A maximum of 0 sets no limit.
    if (_icon_max > 0.0f && size.x > _icon_max) size *= _icon_max / size.x;
    return glm::round(size);
}

void Button::layout_caption() {
    TextStyle style;
    style.size = scaled_font_size(_font_size, ui_scale());
    style.align = TextAlign::Center;
    _text.update(fonts().get(_bold), _caption, style);
}

glm::vec2 Button::content_minimum() {
    layout_caption();
    const glm::vec2 text = _caption.empty() ? glm::vec2(0.0f) : _text.size(ui_scale());
    const glm::vec2 icon = icon_draw_size();
    const float sep = (icon.x > 0.0f && text.x > 0.0f) ? _icon_sep : 0.0f;
    // The normal box's margin counts in every state, here and in paint(), so neither the size nor
    // the content shifts when the state changes.
    const Insets& m = _boxes[0].content_margin;
    return glm::vec2(icon.x + sep + text.x, std::max(icon.y, text.y)) + m.size();
}

void Button::arrange() {
    layout_caption();
    Control::arrange();
}

void Button::paint(Painter& painter) {
    const UiRect& r = rect();
    const State s = state();
    painter.box(r, _boxes[static_cast<int>(s)]);
    const UiRect inner = r.shrunk(_boxes[0].content_margin);
    const glm::vec2 text = _caption.empty() ? glm::vec2(0.0f) : _text.size(ui_scale());
    const glm::vec2 icon = icon_draw_size();
    const float sep = (icon.x > 0.0f && text.x > 0.0f) ? _icon_sep : 0.0f;
    const float width = icon.x + sep + text.x;
    float x = inner.x;
    // With 100 pixels inside and 61 of content the offset is round(19.5) = 20. Content wider than
    // the inside starts at its left edge.
    if (_content_align == TextAlign::Center) x += std::round(std::max(0.0f, inner.w - width) * 0.5f);
    if (_content_align == TextAlign::Right) x += std::max(0.0f, inner.w - width);
    const float mid = inner.y + inner.h * 0.5f;
    if (icon.x > 0.0f) {
        const glm::vec4 tint = s == State::Disabled ? faded(_icon_color, 0.45f) : _icon_color;
        painter.image({x, std::round(mid - icon.y * 0.5f), icon.x, icon.y}, *_icon, tint);
        x += icon.x + sep;
    }
    if (text.x > 0.0f) painter.text(_text, _bold, {x, std::round(mid - text.y * 0.5f)}, font_color());
    if (_focus_box && has_focus()) painter.box(r, *_focus_box);
}

bool Button::pointer(const PointerEvent& e) {
    if (_disabled) return false;
    switch (e.type) {
        case PointerEvent::Type::Press:
            if (e.button != 1) return false;
            _holding = _down = true;
            mark_paint_dirty();
            return true;
        case PointerEvent::Type::Move:
            if (!_holding) return false;
            if (e.inside != _down) {
                _down = e.inside;
                mark_paint_dirty();
            }
            return true;
        case PointerEvent::Type::Release: {
            if (e.button != 1 || !_holding) return false;
            const bool fire = _down && e.inside;
            // Cleared before activate(), so listeners already see the button released.
            _holding = _down = false;
            mark_paint_dirty();
            if (fire) activate();
            return true;
        }
        case PointerEvent::Type::Wheel: return false;
    }
    return false;
}

bool Button::key(const KeyEvent& k) {
    // Repeats are ignored, so a key held down activates the button only once.
    if (_disabled || !k.pressed || k.repeat) return false;
    if (k.key != Key::Enter && k.key != Key::Space) return false;
    activate();
    return true;
}

void Button::hover_changed(bool on) {
    _hover = on;
    mark_paint_dirty();
}

void Button::capture_lost() {
    _holding = _down = false;
    mark_paint_dirty();
}

}  // namespace fellnest
