/*
 * Keeps three layers of controls, the content, the popup overlay and the tooltip, and turns
 * changes in them into a layout and a cached draw list. Changes only set dirty flags; update()
 * settles the layout once per call, and draw_list() does so again if needed before it repaints.
 * The list of open popups decides who gets focus moves and cancel first. Hover, capture, focus and
 * popup anchors are plain pointers into the trees, so forget() has to clear them before a control
 * is destroyed. Removed controls wait in the graveyard until the next update(), cancel() or
 * draw_list().
 */
#include "engine/ui/ui_root.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/containers.h"
#include "engine/ui/label.h"
#include "engine/ui/painter.h"
#include "engine/ui/theme.h"

namespace fellnest {

namespace {

constexpr float TOOLTIP_DELAY = 0.6f;     // seconds of rest before a tooltip shows
const glm::vec2 TOOLTIP_OFFSET{12.0f, 20.0f};  // from the pointer, logical pixels

// A node counts as inside itself, and a null node is inside nothing, so forget() can pass its
// pointers unchecked.
bool is_inside(const Control* node, const Control& ancestor) {
    for (const Control* c = node; c != nullptr; c = c->parent()) {
        if (c == &ancestor) return true;
    }
    return false;
}

}  // namespace

// A null theme becomes the default one, so theme() can dereference _theme without a test;
// set_theme() keeps this true by ignoring null.
UiRoot::UiRoot(UiFonts fonts, std::shared_ptr<const Theme> theme)
    : _fonts(fonts), _theme(theme ? std::move(theme) : Theme::make_default()) {
    _content = std::make_unique<Control>();
    _overlay = std::make_unique<Control>();
    _tooltip = std::make_unique<Panel>();
    _tooltip->set_variant("TooltipPanel");
    _tooltip->set_mouse_filter(MouseFilter::Ignore);
    _tooltip_label = &_tooltip->add<Label>();
    _tooltip_label->set_variant("TooltipLabel");
    _tooltip->set_visible(false);
    _content->attach(this);
    _overlay->attach(this);
    _tooltip->attach(this);
    // Starting capacities, not limits.
    _scratch.reserve(64);
    _fingers_on_ui.reserve(16);
    _popups.reserve(8);
}

UiRoot::~UiRoot() {
    // What was removed goes first, while everything it may still point at is alive. Then the
    // tree goes without reporting to the root: no signal fires from a root being destroyed, and
    // no control reaches for a popup that may already be gone.
    _graveyard.clear();
    // From here on forget() and remove_popup() return at once.
    _dying = true;
    _content.reset();
    _overlay.reset();
    _tooltip.reset();
    _graveyard.clear();
}

void UiRoot::set_viewport(glm::vec2 pixels) {
    pixels = glm::max(pixels, glm::vec2(0.0f));
    if (pixels == _viewport) return;
    _viewport = pixels;
    layout_dirty();
}

void UiRoot::set_scale(float scale) {
    // NaN, infinity and anything up to 0.05 become 1, so size() never divides by zero.
    scale = (std::isfinite(scale) && scale > 0.05f) ? scale : 1.0f;
    if (scale == _scale) return;
    _scale = scale;
    // Text is laid out at the scaled size: everything measures anew.
    _content->notify_theme_changed();
    _overlay->notify_theme_changed();
    _tooltip->notify_theme_changed();
    layout_dirty();
}

void UiRoot::set_theme(std::shared_ptr<const Theme> theme) {
    if (!theme) return;
    _theme = std::move(theme);
    _content->notify_theme_changed();
    _overlay->notify_theme_changed();
    _tooltip->notify_theme_changed();
    layout_dirty();
}

void UiRoot::invalidate_text() {
    _content->notify_theme_changed();
    _overlay->notify_theme_changed();
    _tooltip->notify_theme_changed();
    layout_dirty();
}

// ---- Tree bookkeeping -----------------------------------------------------------------------

void UiRoot::bury(std::unique_ptr<Control> control) { _graveyard.push_back(std::move(control)); }

// Called before its callers touch any control, so a control buried by a running callback lives
// until the next such call. A callback that itself calls update(), cancel() or draw_list() would
// lose that protection.
void UiRoot::collect_garbage() { _graveyard.clear(); }

// Drops what the root remembers about the control and everything below it. The search climbs
// parent links, so these must still be intact when this runs.
void UiRoot::forget(Control& control) {
    if (_dying) return;
    if (is_inside(_hovered, control)) {
        _hovered = nullptr;
        _tip_owner = nullptr;
        // Hidden here because update_tooltip() acts only on a change of owner: with _hovered and
        // _tip_owner both null it would see none, and the tooltip would stay up.
        if (_tip_shown) {
            _tip_shown = false;
            _tooltip->set_visible(false);
        }
    }
    if (is_inside(_capture, control)) _capture = nullptr;
    if (is_inside(_focus, control)) {
        const bool typing = _focus->wants_text_input();
        _focus = nullptr;
        if (typing) text_input_wanted.emit(false);
    }
    // A popup that leaves the tree or is hidden is closed, and so is one whose anchor went.
    // Searched afresh after each, since closing one may run code that opens or closes others.
    for (;;) {
        auto it = std::find_if(_popups.begin(), _popups.end(), [&](const Popup& p) {
            return is_inside(p.control, control) || is_inside(p.anchor, control);
        });
        if (it == _popups.end()) break;
        Control* gone = it->control;
        // Erased before hiding, so a nested forget() for the same popup finds no entry and
        // popup_closed is raised once.
        _popups.erase(it);
        if (gone != &control) gone->set_visible(false);
        popup_closed.emit(gone);
    }
}

void UiRoot::add_popup_control(std::unique_ptr<Control> popup) {
    popup->set_visible(false);
    _overlay->add_child(std::move(popup));
}

void UiRoot::remove_popup(Control& popup) {
    if (_dying) return;
    if (popup.parent() == _overlay.get()) _overlay->remove_child(popup);
}

void UiRoot::open_popup(Control& popup, const PopupOptions& options) {
    if (popup.parent() != _overlay.get()) return;
    auto it = std::find_if(_popups.begin(), _popups.end(), [&](const Popup& p) { return p.control == &popup; });
    // Reopening makes a fresh entry: the new options replace the old, the anchor is dropped, and
    // popup_closed is not raised.
    if (it != _popups.end()) _popups.erase(it);
    _popups.push_back({&popup, options, nullptr, 0.0f});
    // Children paint in order, so the overlay's order has to follow that of _popups.
    _overlay->move_child(popup, _overlay->child_count());
    popup.set_visible(true);
    layout_dirty();
}

void UiRoot::open_popup_below(Control& popup, const Control& anchor, float gap, const PopupOptions& options) {
    open_popup(popup, options);
    // open_popup() refuses a control that is not on the overlay, so the anchor is set only if this
    // popup really ended up on top. The layout it asked for runs later and sees the anchor.
    if (!_popups.empty() && _popups.back().control == &popup) {
        _popups.back().anchor = &anchor;
        _popups.back().gap = gap;
    }
}

void UiRoot::close_popup(Control& popup) {
    auto it = std::find_if(_popups.begin(), _popups.end(), [&](const Popup& p) { return p.control == &popup; });
    // Closing a popup that is not open does nothing, so the signal is not repeated.
    if (it == _popups.end()) return;
    _popups.erase(it);
    // Hidden without reporting to forget(): it is no longer in the list.
    popup.set_visible(false);
    popup_closed.emit(&popup);
}

bool UiRoot::is_open(const Control& popup) const {
    return std::any_of(_popups.begin(), _popups.end(), [&](const Popup& p) { return p.control == &popup; });
}

Control* UiRoot::top_popup() const { return _popups.empty() ? nullptr : _popups.back().control; }

// ---- Focus ------------------------------------------------------------------------------------

void UiRoot::set_focus(Control* control) {
    // A refused control leaves the present focus alone; null clears it.
    if (control != nullptr && (control->root() != this || control->focus_mode() == FocusMode::None)) return;
    if (control == _focus) return;
    Control* old = _focus;
    const bool was_typing = old != nullptr && old->wants_text_input();
    // Set before the callbacks, so both controls already see the new owner.
    _focus = control;
    if (old != nullptr) old->focus_changed(false);
    if (control != nullptr) control->focus_changed(true);
    const bool typing = control != nullptr && control->wants_text_input();
    // Moving between two typing controls raises nothing, so text input is not stopped and
    // restarted.
    if (typing != was_typing) text_input_wanted.emit(typing);
    paint_dirty();
}

// Parents come before their children, in child order, which makes the Tab order. A hidden control
// hides its whole subtree, while a shown one that Tab skips still has its children searched.
void UiRoot::collect_focusable(Control& control, std::vector<Control*>& out) {
    if (!control.visible()) return;
    if (control.focus_mode() == FocusMode::Tab || control.focus_mode() == FocusMode::All) out.push_back(&control);
    for (std::size_t i = 0; i < control.child_count(); ++i) collect_focusable(control.child(i), out);
}

bool UiRoot::focus_next(bool backwards) {
    _scratch.clear();
    // Within the top popup while one is open, else within the content.
    collect_focusable(_popups.empty() ? *_content : *_popups.back().control, _scratch);
    if (_scratch.empty()) return false;
    auto it = std::find(_scratch.begin(), _scratch.end(), _focus);
    std::size_t next = 0;
    if (it != _scratch.end()) {
        const std::size_t at = static_cast<std::size_t>(it - _scratch.begin());
        // Wraps at both ends: with three controls, forwards from 2 gives 0, and backwards from 0
        // gives (0 + 3 - 1) % 3 = 2. Adding the size first keeps the unsigned value from going
        // below zero.
        next = backwards ? (at + _scratch.size() - 1) % _scratch.size() : (at + 1) % _scratch.size();
    } else if (backwards) {
        next = _scratch.size() - 1;
    }
    set_focus(_scratch[next]);
    return true;
}

// ---- Cancel -----------------------------------------------------------------------------------

bool UiRoot::cancel_in(Control& control) {
    if (!control.visible()) return false;
    // Topmost first: later children paint over earlier ones, and children over their parent.
    for (std::size_t i = control.child_count(); i-- > 0;) {
        if (cancel_in(control.child(i))) return true;
    }
    // A handler that returns false passes the action on to the parent.
    return control._cancel && control._cancel();
}

bool UiRoot::cancel() {
    collect_garbage();
    if (!_popups.empty()) {
        Control* top = _popups.back().control;
        if (cancel_in(*top)) return true;
        // Looked up again, since a handler may have closed or opened popups and still returned
        // false.
        if (!_popups.empty() && _popups.back().control == top && _popups.back().options.close_on_cancel) {
            close_popup(*top);
            return true;
        }
        // A modal popup keeps the action from the content even when nothing used it.
        if (!_popups.empty() && _popups.back().options.modal) return false;
    }
    return cancel_in(*_content);
}

// ---- Frames -----------------------------------------------------------------------------------

void UiRoot::update(float dt) {
    collect_garbage();
    if (_focus != nullptr) _focus->tick(dt);
    // Before the layout, so a tooltip shown now is placed in the same update.
    update_tooltip(dt);
    layout_if_needed();
}

void UiRoot::update_tooltip(float dt) {
    Control* owner = (_hovered != nullptr && !_hovered->tooltip().empty() && _held == 0 && !_scene_drag) ? _hovered : nullptr;
    if (owner != _tip_owner) {
        _tip_owner = owner;
        _tip_time = 0.0f;
        if (_tip_shown) {
            _tip_shown = false;
            _tooltip->set_visible(false);
        }
    }
    if (owner == nullptr || _tip_shown) return;
    // Rest time counts from the last change of owner. With steps of 0.25 s it reaches 0.25, 0.5
    // and then 0.75, so the third step shows the tooltip.
    _tip_time += dt;
    if (_tip_time < TOOLTIP_DELAY) return;
    _tip_shown = true;
    _tooltip_label->set_text(owner->tooltip());
    _tooltip->set_visible(true);
}

const std::string* UiRoot::shown_tooltip() const { return _tip_shown ? &_tooltip_label->text() : nullptr; }

void UiRoot::layout_if_needed() {
    if (_layout_dirty) layout();
}

void UiRoot::place_popups() {
    const glm::vec2 screen = size();
    _overlay->_rect = {0.0f, 0.0f, screen.x, screen.y};
    for (std::size_t i = 0; i < _overlay->child_count(); ++i) {
        Control& popup = _overlay->child(i);
        if (!popup.visible()) continue;
        auto it = std::find_if(_popups.begin(), _popups.end(), [&](const Popup& p) { return p.control == &popup; });
        // Without an anchor, a popup goes at its own position in its minimum size, or is fitted
        // into the screen by its own settings.
        if (it == _popups.end() || it->anchor == nullptr) {
            if (popup.has_position()) {
                const glm::vec2 m = popup.minimum_size();
                Control::place(popup, {popup.position_offset().x, popup.position_offset().y, m.x, m.y});
            } else {
                Control::fit(popup, _overlay->_rect);
            }
            continue;
        }
        const UiRect& a = it->anchor->rect();
        const glm::vec2 m = popup.minimum_size();
        // Kept on the screen: moved left, or above its anchor, where it would stick out.
        float x = std::min(a.x, screen.x - m.x);
        float y = a.bottom() + it->gap;
        // Flips above only if it fits there. On a screen 720 high, with an anchor from 650 to 690,
        // a gap of 4 and a popup 100 high, 694 + 100 sticks out, so y becomes 650 - 4 - 100 = 546.
        // If neither side fits, it stays below.
        if (y + m.y > screen.y && a.y - it->gap - m.y >= 0.0f) y = a.y - it->gap - m.y;
        Control::place(popup, {std::max(0.0f, x), std::max(0.0f, y), m.x, m.y});
    }
}

void UiRoot::layout() {
    ++_layouts;
    const glm::vec2 screen = size();
    // A pass can find that wrapped text or a flow needs another height at the width it got;
    // the next pass settles that. Two or three passes are the most real screens need.
    for (int pass = 0; pass < 4; ++pass) {
        // Cleared before the pass, so a request raised during it is noticed at the end.
        _layout_dirty = false;
        _content->minimum_size();
        Control::place(*_content, {0.0f, 0.0f, screen.x, screen.y});
        // After the content, because anchored popups read rectangles this pass has just set.
        place_popups();
        if (_tooltip->visible()) {
            const glm::vec2 m = _tooltip->minimum_size();
            // On a screen 1280 wide, a tooltip 200 wide with the pointer at 1200 lands at
            // min(1212, 1080) = 1080. The inner max keeps one larger than the screen at 0.
            const glm::vec2 at = glm::min(_pointer + TOOLTIP_OFFSET, glm::max(screen - m, glm::vec2(0.0f)));
            Control::place(*_tooltip, {at.x, at.y, m.x, m.y});
        }
        if (!_layout_dirty) break;
    }
    // Also dropped when the fourth pass still asked for more, so a layout that never settles
    // cannot run again every frame.
    _layout_dirty = false;
    _paint_dirty = true;
}

void UiRoot::paint_tree(Control& control, Painter& painter) {
    if (!control._visible || control._opacity <= 0.0f) return;
    const Painter::State saved = painter.push(control._opacity, control._clip ? &control._rect : nullptr);
    // An empty clip skips the whole subtree, but the pop below must still run to restore the
    // painter's state.
    if (painter.clip().w > 0.0f && painter.clip().h > 0.0f) {
        control.paint(painter);
        for (auto& child : control._children) paint_tree(*child, painter);
        control.paint_over(painter);
    }
    painter.pop(saved);
}

const DrawList& UiRoot::draw_list() {
    collect_garbage();
    // Before the paint test, because a layout marks the painting dirty.
    layout_if_needed();
    if (_paint_dirty) {
        ++_paints;
        _draw.clear();
        Painter painter(_draw, _scale, {0.0f, 0.0f, _viewport.x, _viewport.y});
        paint_tree(*_content, painter);
        paint_tree(*_overlay, painter);
        paint_tree(*_tooltip, painter);
        _paint_dirty = false;
    }
    return _draw;
}

}  // namespace fellnest
