/*
 * Keeps the tree of controls and its two layout passes: minimum sizes are gathered from the
 * children upwards and cached, then rectangles are handed down through arrange, fit and place. A
 * changed property marks the minimum size, the layout or only the painting as stale, and the root
 * is told if there is one. Attaching gives a whole subtree its root, and detaching takes it away
 * again. Until then a control can still be built and measured, with an empty theme if none is set
 * above it.
 */
#include "engine/ui/control.h"

#include <algorithm>
#include <cassert>
#include <cmath>

#include "engine/ui/theme.h"
#include "engine/ui/ui_root.h"

namespace fellnest {

namespace {

// Negative, NaN and infinite lengths all become 0, so one bad measurement cannot spread into the
// sizes of the parents.
float sane(float v) { return std::isfinite(v) ? std::max(0.0f, v) : 0.0f; }

// Where a length `size` sits on a slot [start, start + room) by its alignment.
void align_axis(Align a, float start, float room, float want, float& pos, float& size) {
    if (a == Align::Fill) {
        pos = start;
        size = room;
        return;
    }
    // A control that wants more than its slot has is cut to the slot, not left to stick out.
    size = std::min(want, room);
    switch (a) {
        case Align::Begin: pos = start; break;
        // Rounding keeps the offset whole: start 10, room 101 and size 40 leave 61 spare, half is
        // 30.5, so pos becomes 41.
        case Align::Center: pos = start + std::round((room - size) * 0.5f); break;
        case Align::End: pos = start + room - size; break;
        case Align::Fill: break;
    }
}

}  // namespace

Control::Control() = default;

Control::~Control() {
    // Children go first, so that what they let go of is still ours while they do.
    _children.clear();
    // Null after detach, which has already told the root; this serves a control destroyed while
    // still attached.
    if (_root != nullptr) _root->forget(*this);
}

Control& Control::add_child(std::unique_ptr<Control> child) {
    assert(child && child->_parent == nullptr);
    Control& ref = *child;
    ref._parent = this;
    _children.push_back(std::move(child));
    // Comes after the parent is set, because attach calls theme_changed, and a theme lookup there
    // climbs through the parents.
    if (_root != nullptr) ref.attach(_root);
    mark_min_dirty();
    return ref;
}

void Control::remove_child(Control& child) {
    auto it = std::find_if(_children.begin(), _children.end(), [&](const auto& c) { return c.get() == &child; });
    if (it == _children.end()) return;
    std::unique_ptr<Control> gone = std::move(*it);
    _children.erase(it);
    gone->_parent = nullptr;
    UiRoot* root = _root;
    gone->detach();
    mark_min_dirty();
    // The root takes ownership, so a child removed from inside its own handler outlives the call.
    // Without a root it is destroyed on return.
    if (root != nullptr) root->bury(std::move(gone));
}

// Taking the last child each time means no erase has to shift the others.
void Control::clear_children() {
    while (!_children.empty()) remove_child(*_children.back());
}

void Control::move_child(Control& child, std::size_t index) {
    auto it = std::find_if(_children.begin(), _children.end(), [&](const auto& c) { return c.get() == &child; });
    if (it == _children.end()) return;
    std::unique_ptr<Control> moved = std::move(*it);
    _children.erase(it);
    // The index counts the siblings without the moved child: in A B C, moving A to 2 gives B C A.
    // Larger values mean the end.
    index = std::min(index, _children.size());
    _children.insert(_children.begin() + static_cast<std::ptrdiff_t>(index), std::move(moved));
    mark_paint_dirty();
}

void Control::attach(UiRoot* root) {
    _root = root;
    // Anything measured before may have used another theme, other fonts or another scale.
    _min_dirty = true;
    for (auto& c : _children) c->attach(root);
    theme_changed();
}

void Control::detach() {
    if (_root == nullptr) return;
    for (auto& c : _children) c->detach();
    // Needs the root pointer, so it is cleared only afterwards, and the children have gone first.
    _root->forget(*this);
    _root = nullptr;
}

void Control::notify_theme_changed() {
    _min_dirty = true;
    theme_changed();
    for (auto& c : _children) c->notify_theme_changed();
}

glm::vec2 Control::minimum_size() {
    if (_min_dirty) {
        const glm::vec2 content = content_minimum();
        // Each axis is taken separately: content 80 by 20 with 100 by 10 asked gives 100 by 20.
        _min_cache = glm::max(glm::vec2(sane(content.x), sane(content.y)), _custom_min);
        _min_dirty = false;
    }
    return _min_cache;
}

glm::vec2 Control::outer_minimum() { return minimum_size() + _margin.size(); }

glm::vec2 Control::content_minimum() {
    glm::vec2 m(0.0f);
    for_each_shown([&](Control& c) {
        // A positioned child never enlarges its parent.
        if (!c._free) m = glm::max(m, c.outer_minimum());
    });
    return m;
}

void Control::arrange() {
    for_each_shown([&](Control& c) {
        if (c._free) {
            // Margins and alignment play no part here, and the child may reach beyond the parent's
            // rectangle.
            const glm::vec2 size = c.minimum_size();
            place(c, {_rect.x + c._offset.x, _rect.y + c._offset.y, size.x, size.y});
        } else {
            fit(c, _rect);
        }
    });
}

void Control::fit(Control& child, const UiRect& slot) {
    const UiRect inner = slot.shrunk(child._margin);
    const glm::vec2 want = child.minimum_size();
    UiRect r;
    align_axis(child._h_align, inner.x, inner.w, want.x, r.x, r.w);
    align_axis(child._v_align, inner.y, inner.h, want.y, r.y, r.h);
    place(child, r);
}

void Control::place(Control& child, const UiRect& rect) {
    // Must be set before arrange, which reads it to place the children.
    child._rect = rect;
    child.arrange();
}

void Control::set_min_size(glm::vec2 size) {
    // Cleaned before the comparison, since a NaN equals nothing and would force a new layout on
    // every call.
    size = {sane(size.x), sane(size.y)};
    if (size == _custom_min) return;
    _custom_min = size;
    mark_min_dirty();
}

void Control::set_h_align(Align a) {
    if (a == _h_align) return;
    _h_align = a;
    mark_layout_dirty();
}
void Control::set_v_align(Align a) {
    if (a == _v_align) return;
    _v_align = a;
    mark_layout_dirty();
}
void Control::set_expand_h(bool on) {
    if (on == _expand_h) return;
    _expand_h = on;
    mark_min_dirty();
}
void Control::set_expand_v(bool on) {
    if (on == _expand_v) return;
    _expand_v = on;
    mark_min_dirty();
}
void Control::set_stretch(float ratio) {
    ratio = sane(ratio);
    if (ratio == _stretch) return;
    _stretch = ratio;
    mark_layout_dirty();
}
void Control::set_margin(const Insets& m) {
    if (m == _margin) return;
    _margin = m;
    mark_min_dirty();
}
void Control::set_position(glm::vec2 offset) {
    // The first call must pass even with offset 0, which is already the stored value.
    if (_free && offset == _offset) return;
    const bool was_free = _free;
    _free = true;
    _offset = offset;
    if (was_free) {
        mark_layout_dirty();
    } else {
        // The child has just stopped counting towards its parent's minimum, so sizes are stale as
        // well as places.
        mark_min_dirty();
    }
}
void Control::clear_position() {
    if (!_free) return;
    _free = false;
    mark_min_dirty();
}

void Control::set_visible(bool on) {
    if (on == _visible) return;
    _visible = on;
    // The container reflows: this control's room is given out again.
    if (_parent != nullptr) _parent->mark_min_dirty();
    // Also serves a control with no parent to mark.
    if (_root != nullptr) {
        _root->layout_dirty();
        if (!on) _root->forget(*this);
    }
}

bool Control::visible_in_tree() const {
    for (const Control* c = this; c != nullptr; c = c->_parent) {
        if (!c->_visible) return false;
    }
    return _root != nullptr;
}

void Control::set_opacity(float opacity) {
    // A value that is not finite means fully opaque, not 0 as for lengths.
    opacity = std::isfinite(opacity) ? std::clamp(opacity, 0.0f, 1.0f) : 1.0f;
    if (opacity == _opacity) return;
    _opacity = opacity;
    mark_paint_dirty();
}

void Control::set_variant(std::string variant) {
    if (variant == _variant) return;
    _variant = std::move(variant);
    // Set before theme_changed, so that a size asked for in there is measured anew; the later mark
    // carries the change to the parents.
    _min_dirty = true;
    theme_changed();
    mark_min_dirty();
}

void Control::set_theme(std::shared_ptr<const Theme> theme) {
    _theme = std::move(theme);
    notify_theme_changed();
    mark_min_dirty();
}

void Control::set_clip_children(bool on) {
    if (on == _clip) return;
    _clip = on;
    mark_paint_dirty();
}

void Control::grab_focus() {
    if (_root != nullptr && _focus_mode != FocusMode::None) _root->set_focus(this);
}
void Control::release_focus() {
    // Only the owner can let go, so a call from elsewhere does not take the focus from another
    // control.
    if (_root != nullptr && _root->focus_owner() == this) _root->set_focus(nullptr);
}
bool Control::has_focus() const { return _root != nullptr && _root->focus_owner() == this; }

const Theme& Control::theme() const {
    for (const Control* c = this; c != nullptr; c = c->_parent) {
        if (c->_theme) return *c->_theme;
    }
    if (_root != nullptr) return _root->theme();
    static const Theme empty;  // a constant: what an unattached control measures with
    return empty;
}

// Searches as theme() does, but gives null where that falls back to the empty theme.
std::shared_ptr<const Theme> Control::shared_theme() const {
    for (const Control* c = this; c != nullptr; c = c->_parent) {
        if (c->_theme) return c->_theme;
    }
    return _root != nullptr ? _root->shared_theme() : nullptr;
}

UiFonts Control::fonts() const { return _root != nullptr ? _root->fonts() : UiFonts{}; }
float Control::ui_scale() const { return _root != nullptr ? _root->scale() : 1.0f; }

void Control::mark_min_dirty() {
    // The walk goes on past this control even if it is stale already: set_variant and
    // notify_theme_changed set its flag without touching the parents.
    for (Control* c = this; c != nullptr; c = c->_parent) {
        if (c->_min_dirty && c != this) break;  // the rest above is stale already
        c->_min_dirty = true;
    }
    if (_root != nullptr) _root->min_dirty();
}
void Control::mark_layout_dirty() {
    if (_root != nullptr) _root->layout_dirty();
}
void Control::mark_paint_dirty() {
    if (_root != nullptr) _root->paint_dirty();
}

}  // namespace fellnest
