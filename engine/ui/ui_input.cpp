// UiRoot's input routing: pointer, wheel, keys, typed text and raw touches.
#include <algorithm>
#include <variant>

#include "engine/ui/containers.h"
#include "engine/ui/ui_root.h"

namespace fellnest {

namespace {

// Button n owns bit n - 1, so button 1 gives 1 and button 3 gives 4. A number outside 1 to 32
// gives 0, which leaves _held unchanged and avoids an undefined shift.
std::uint32_t bit(int button) { return (button >= 1 && button <= 32) ? (1u << (button - 1)) : 0u; }

// A press that starts on a control must not carry on into the scene, whether or not the
// control did anything with it.
bool chain_stops(const Control* c) {
    // One stopping ancestor is enough, even if the control that was hit lets events pass. A null
    // start, where nothing was hit, gives false.
    for (; c != nullptr; c = c->parent()) {
        if (c->mouse_filter() == MouseFilter::Stop) return true;
    }
    return false;
}

}  // namespace

bool UiRoot::handle(const Event& event) {
    collect_garbage();
    // Events arrive in pixels and controls live in scaled units: at scale 2, a press at pixel 300
    // lands at 150. Motion deltas shrink the same way.
    const float inv = 1.0f / _scale;
    if (const auto* b = std::get_if<MouseButtonEvent>(&event)) {
        PointerEvent e;
        e.type = b->pressed ? PointerEvent::Type::Press : PointerEvent::Type::Release;
        e.position = glm::vec2(b->x, b->y) * inv;
        e.button = b->button;
        e.from_touch = b->from_touch;
        return pointer_event(e);
    }
    if (const auto* m = std::get_if<MouseMotionEvent>(&event)) {
        PointerEvent e;
        e.type = PointerEvent::Type::Move;
        e.position = glm::vec2(m->x, m->y) * inv;
        e.delta = glm::vec2(m->dx, m->dy) * inv;
        e.buttons = m->buttons;
        e.from_touch = m->from_touch;
        return pointer_event(e);
    }
    if (const auto* w = std::get_if<MouseWheelEvent>(&event)) {
        PointerEvent e;
        e.type = PointerEvent::Type::Wheel;
        // The wheel event's position is taken from the last pointer position, which is already in
        // interface units, so it must not be scaled again. The wheel's delta is not a distance in
        // pixels and stays unscaled too.
        e.position = _pointer;
        e.delta = {w->dx, w->dy};
        return pointer_event(e);
    }
    if (const auto* k = std::get_if<KeyEvent>(&event)) return key_event(*k);
    if (const auto* t = std::get_if<TextInput>(&event)) return text_event(t->text);
    if (const auto* t = std::get_if<TouchEvent>(&event)) return touch_event(*t);
    return false;
}

bool UiRoot::pointer_event(PointerEvent e) {
    if (e.type != PointerEvent::Type::Wheel) _pointer = e.position;
    layout_if_needed();  // hits are tested against what the player sees
    switch (e.type) {
        case PointerEvent::Type::Press: return press(e);
        case PointerEvent::Type::Release: return release(e);
        case PointerEvent::Type::Move: return motion(e);
        case PointerEvent::Type::Wheel: return wheel(e);
    }
    return false;
}

Control* UiRoot::hit_in(Control& control, glm::vec2 p) {
    // An invisible control hides its whole subtree. Children are tried last to first, ahead of the
    // control itself, so the later sibling wins an overlap. Without _clip, a child that sticks out
    // of its parent can still be hit.
    if (!control._visible) return nullptr;
    if (control._clip && !control._rect.contains(p)) return nullptr;
    for (std::size_t i = control._children.size(); i-- > 0;) {
        if (Control* hit = hit_in(*control._children[i], p)) return hit;
    }
    if (control._filter != MouseFilter::Ignore && control.has_point(p)) return &control;
    return nullptr;
}

// Searches the popups from the newest down, then the overlay, then the content. With a null
// result, `decided` tells the two cases apart: true means a popup used up the event, false means
// nothing was there and the scene may have it.
Control* UiRoot::route_hit(glm::vec2 p, bool pressing, bool& decided) {
    decided = false;
    for (std::size_t i = _popups.size(); i-- > 0;) {
        // Held as a copy, so that it stays usable whatever close_popup() does to the stack.
        const Popup popup = _popups[i];
        if (Control* hit = hit_in(*popup.control, p)) return hit;
        // Only a real press closes a popup, and only one per press, since the search ends here.
        // Hover, wheel and plain queries pass `pressing` as false and change nothing.
        if (pressing && popup.options.close_on_outside_press) {
            close_popup(*popup.control);
            decided = true;
            return nullptr;
        }
        if (popup.options.modal) {
            decided = true;
            return nullptr;
        }
    }
    if (Control* hit = hit_in(*_overlay, p)) return hit;
    return hit_in(*_content, p);
}

Control* UiRoot::control_at(glm::vec2 p) {
    layout_if_needed();
    bool decided = false;
    // A point blocked by a modal popup gives nullptr, just like an empty one, because `decided` is
    // dropped here.
    return route_hit(p, false, decided);
}

bool UiRoot::deliver(Control* hit, const PointerEvent& e, Control** taker) {
    // The wheel climbs past the controls that stop other events (a button in a list), so that the
    // scroll area around them gets it; it still never reaches the scene from over one of them.
    const bool wheel = e.type == PointerEvent::Type::Wheel;
    Control* stopped = nullptr;
    // Offers the event to the hit control and then to its ancestors until one accepts it or stops
    // it. `taker` receives that control, which press() then captures; it is null when the event
    // passed through them all.
    for (Control* c = hit; c != nullptr; c = c->_parent) {
        if (c->_filter == MouseFilter::Ignore) continue;
        PointerEvent local = e;
        // Worked out anew for each control on the way up, since the point may lie inside a child
        // and outside its parent.
        local.inside = c->has_point(e.position);
        if (c->pointer(local)) {
            *taker = c;
            return true;
        }
        if (c->_filter == MouseFilter::Stop) {
            if (!wheel) {
                *taker = c;
                return true;
            }
            // Remembers the innermost control that would have stopped the wheel. If no ancestor
            // scrolls, the event still counts as used on its behalf.
            if (stopped == nullptr) stopped = c;
        }
    }
    *taker = stopped;
    return stopped != nullptr;
}

void UiRoot::set_hovered(Control* control) {
    if (control == _hovered) return;
    Control* old = _hovered;
    // Stored before the callbacks run, so they already see the new state, and the old control is
    // told before the new one. An unchanged control gets no call.
    _hovered = control;
    if (old != nullptr) old->hover_changed(false);
    if (control != nullptr) control->hover_changed(true);
}

void UiRoot::set_capture(Control* control) {
    // A control that is not in this root's tree is refused, and the capture is then cleared
    // instead of being left on the previous holder.
    _capture = (control != nullptr && control->root() == this) ? control : nullptr;
}

bool UiRoot::press(const PointerEvent& e) {
    // Recorded before any early return, so that the matching release can tell when the last button
    // has gone up, whoever took the press.
    _held |= bit(e.button);
    _tip_owner = nullptr;
    if (_tip_shown) {
        _tip_shown = false;
        _tooltip->set_visible(false);
    }
    if (_capture != nullptr) {
        // Another button while one is held goes where the first went.
        PointerEvent local = e;
        local.inside = _capture->has_point(e.position);
        _capture->pointer(local);
        return true;
    }
    // The scene already holds a button, so further buttons go to it as well, even over a control.
    if (_scene_drag) return false;
    bool decided = false;
    Control* hit = route_hit(e.position, true, decided);
    if (decided && hit == nullptr) {
        set_hovered(nullptr);
        // The press was spent closing a popup or on a modal one's shade; its release follows it.
        set_capture(_popups.empty() ? _content.get() : _popups.back().control);
        _ui_gesture = true;
        return true;
    }
    // The whole chain hears of the press before anyone can consume it, so an ancestor learns of
    // presses that its child takes.
    for (Control* c = hit; c != nullptr; c = c->_parent) c->press_seen(e);
    Control* taker = nullptr;
    if (hit != nullptr && deliver(hit, e, &taker)) {
        _ui_gesture = true;
        set_capture(taker);
        // Focus is looked for from the control that was hit, not from the taker, and moves up to
        // the nearest one that accepts focus by click. If there is none, the focus is cleared.
        Control* focusable = hit;
        while (focusable != nullptr && focusable->focus_mode() != FocusMode::Click && focusable->focus_mode() != FocusMode::All) {
            focusable = focusable->_parent;
        }
        set_focus(focusable);
        // A finger may land without any motion before it, so the press itself sets the hover;
        // release() takes it away again.
        if (e.from_touch) set_hovered(hit);
        return true;
    }
    // Nothing in the interface wanted the press. The scene owns the gesture from here until the
    // last button is up, and motion, wheel and release return false meanwhile.
    set_focus(nullptr);
    set_hovered(nullptr);
    _scene_drag = true;
    return false;
}

bool UiRoot::motion(const PointerEvent& e) {
    if (_capture != nullptr) {
        // A scroll area may take a drag over from the control inside it that holds the pointer.
        for (Control* c = _capture->_parent; c != nullptr; c = c->_parent) {
            // The nearest ancestor that claims the drag wins. The capture moves before
            // capture_lost() is called, and this same move then goes to the new holder.
            if (c->steals_drag(e)) {
                Control* old = _capture;
                _capture = c;
                old->capture_lost();
                set_hovered(nullptr);
                break;
            }
        }
        PointerEvent local = e;
        local.inside = _capture->has_point(e.position);
        _capture->pointer(local);
        return true;
    }
    if (_scene_drag) return false;
    bool decided = false;
    Control* hit = route_hit(e.position, false, decided);
    set_hovered(hit);
    // The control that took the press went (hid itself, say): the rest of its gesture is still
    // the interface's and goes nowhere.
    if (_ui_gesture && _held != 0) return true;
    if (decided) return true;
    if (hit == nullptr) return false;
    Control* taker = nullptr;
    return deliver(hit, e, &taker);
}

bool UiRoot::release(const PointerEvent& e) {
    _held &= ~bit(e.button);
    // Copied first, because the flag is cleared with the last button while this release still
    // belongs to the interface.
    const bool ui_gesture = _ui_gesture;
    if (_held == 0) _ui_gesture = false;
    if (_capture != nullptr) {
        Control* holder = _capture;
        // With two buttons down, the first release leaves the capture in place and only the second
        // ends it. The capture is dropped before the holder hears of the release, hence the local
        // pointer.
        if (_held == 0) _capture = nullptr;
        PointerEvent local = e;
        local.inside = holder->has_point(e.position);
        holder->pointer(local);
        // A finger leaves nothing hovered behind it.
        if (e.from_touch) set_hovered(nullptr);
        return true;
    }
    if (_scene_drag) {
        if (_held == 0) _scene_drag = false;
        return false;
    }
    // The taker vanished during its gesture, so the release is swallowed and no unrelated control
    // below the pointer receives it.
    if (ui_gesture) return true;
    return deliver_under(e);
}

bool UiRoot::wheel(const PointerEvent& e) {
    if (_scene_drag) return false;
    return deliver_under(e);
}

bool UiRoot::deliver_under(const PointerEvent& e) {
    bool decided = false;
    Control* hit = route_hit(e.position, false, decided);
    if (decided) return true;
    Control* taker = nullptr;
    return hit != nullptr && deliver(hit, e, &taker);
}

bool UiRoot::key_event(const KeyEvent& k) {
    // A key going up is never delivered. It is only reported as used while a text field has the
    // focus, to keep the scene from reacting to typing.
    if (!k.pressed) return _focus != nullptr && _focus->wants_text_input();
    // Handled ahead of the focused control, which therefore never sees these keys. A held key
    // cancels once; its repeats are passed on as unused.
    if (k.key == Key::Escape || k.key == Key::Back) return k.repeat ? false : cancel();
    if (_focus != nullptr && _focus->key(k)) return true;
    // Tab moves the focus only after the focused control has declined it, so a control can keep
    // Tab for itself. Shift reverses the direction.
    if (k.key == Key::Tab) return focus_next((k.modifiers & MOD_SHIFT) != 0);
    return false;
}

bool UiRoot::text_event(std::string_view text) {
    if (_focus == nullptr || !_focus->wants_text_input()) return false;
    return _focus->text_input(text);
}

bool UiRoot::touch_event(const TouchEvent& t) {
    // Touches come as fractions of the viewport: 0.5 across 1920 pixels at scale 2 gives 480
    // units.
    const glm::vec2 p = glm::vec2(t.x * _viewport.x, t.y * _viewport.y) / _scale;
    if (_touch_pointer) {
        PointerEvent e;
        e.position = p;
        e.from_touch = true;
        e.button = 1;
        if (t.phase == TouchEvent::Phase::Down) {
            // One finger at a time acts as the pointer, and -1 means none does. Further fingers
            // are reported as unused until it lifts.
            if (_finger >= 0) return false;
            _finger = t.finger;
            e.type = PointerEvent::Type::Press;
            return pointer_event(e);
        }
        if (t.finger != _finger) return false;
        if (t.phase == TouchEvent::Phase::Move) {
            e.type = PointerEvent::Type::Move;
            e.delta = glm::vec2(t.dx * _viewport.x, t.dy * _viewport.y) / _scale;
            e.buttons = 1;
            return pointer_event(e);
        }
        // Any phase other than down or move ends the touch. The finger is freed before the release
        // goes out, so the next one to land can take over.
        _finger = -1;
        e.type = PointerEvent::Type::Release;
        return pointer_event(e);
    }
    // The system makes the pointer of the first finger; here a finger is only reported as used
    // when it went down on a control, so the scene's pinch leaves it alone.
    auto on_ui = std::find(_fingers_on_ui.begin(), _fingers_on_ui.end(), t.finger);
    if (t.phase == TouchEvent::Phase::Down) {
        layout_if_needed();
        bool decided = false;
        // Asked without `pressing`, so this query closes no popup; that is left to the pointer
        // press that the system makes from the finger.
        Control* hit = route_hit(p, false, decided);
        const bool taken = decided || chain_stops(hit);
        if (taken && on_ui == _fingers_on_ui.end()) _fingers_on_ui.push_back(t.finger);
        return taken;
    }
    // The answer given at touch-down holds for the whole touch: a finger that began on the scene
    // stays the scene's even when it slides over a control.
    if (on_ui == _fingers_on_ui.end()) return false;
    if (t.phase == TouchEvent::Phase::Up) _fingers_on_ui.erase(on_ui);
    return true;
}

}  // namespace fellnest
