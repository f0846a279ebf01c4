// Control: one node of the retained interface tree.
//
// A control has a rectangle (logical pixels, absolute on the screen, set by its parent's
// layout), a minimum size (the larger of what its content needs and what was asked for), and
// says how it wants to sit in the slot its container gives it: filling it or aligned at its
// minimum size on each axis, with margins around it, and whether it takes a share of the spare
// room (expand, by its stretch ratio). Hidden controls take no room: hiding one reflows its
// container.
//
// Layout runs only when something changed. A change to what a control needs (text, size asks,
// visibility, children) marks its minimum size stale up to the root; the next frame then
// measures what is stale and arranges the tree once. A change that only moves pixels (scrolling,
// a hover colour) asks for a new draw list and no layout. An idle frame does neither.
//
// Pointer events reach the deepest visible control under the pointer and climb towards the
// root until one uses them. What the climb does at each control depends on its mouse filter:
//   Stop:   the event ends here, used or not, and never reaches the 3D scene (panels, buttons);
//   Pass:   the control sees the event; what it does not use climbs on;
//   Ignore: the control is invisible to the pointer, though its children are not (containers
//           that only arrange, labels, pictures).
// The wheel climbs past Stop controls to the first that uses it (the scroll area around a list
// of buttons), and still never reaches the scene from over one of them. A control that uses a
// press (or stops it) holds the pointer until the button is released, so a drag that leaves it
// still ends on it.
//
// Children are owned by their parent. Removing one detaches it at once and destroys it at the
// next safe moment (the start of the next event or frame), so a button may remove itself, or
// its whole row, from inside its own pressed signal.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/platform/events.h"
#include "engine/ui/ui_fonts.h"
#include "engine/ui/ui_geometry.h"

namespace fellnest {

class Painter;
class Theme;
class UiRoot;

enum class MouseFilter : std::uint8_t { Stop, Pass, Ignore };
// None: never focused. Click: focused by a press on it. Tab: reached with Tab only, so that a
// button clicked with the mouse does not go on taking Space and Enter unseen. All: both.
enum class FocusMode : std::uint8_t { None, Click, Tab, All };
// How a control sits on one axis of its slot: stretched over it, or at its minimum size.
enum class Align : std::uint8_t { Fill, Begin, Center, End };

struct PointerEvent {
    enum class Type : std::uint8_t { Press, Release, Move, Wheel };
    Type type = Type::Move;
    glm::vec2 position{0.0f};  // logical pixels
    glm::vec2 delta{0.0f};     // motion in logical pixels; for the wheel, its steps (y away from the user)
    int button = 1;            // 1 left, 2 middle, 3 right
    std::uint32_t buttons = 0; // held, bit (button - 1)
    bool from_touch = false;
    // While the control holds the pointer: whether it is over the control right now.
    bool inside = true;
};

class Control {
public:
    Control();
    virtual ~Control();
    Control(const Control&) = delete;
    Control& operator=(const Control&) = delete;

    // What the theme knows this control as.
    virtual const char* kind() const { return "Control"; }

    // ---- The tree ----------------------------------------------------------------------------
    template <class T, class... A>
    T& add(A&&... args) {
        auto child = std::make_unique<T>(std::forward<A>(args)...);
        T& ref = *child;
        add_child(std::move(child));
        return ref;
    }
    Control& add_child(std::unique_ptr<Control> child);
    // Detaches the child now and destroys it at the next safe moment. Nothing for a stranger.
    void remove_child(Control& child);
    void clear_children();
    // Moves the child to `index` among its siblings (painting order; the last is on top).
    void move_child(Control& child, std::size_t index);

    Control* parent() const { return _parent; }
    std::size_t child_count() const { return _children.size(); }
    Control& child(std::size_t index) const { return *_children[index]; }
    UiRoot* root() const { return _root; }

    // ---- Size and place ----------------------------------------------------------------------
    const UiRect& rect() const { return _rect; }
    // The larger of the content's need and the asked minimum; cached until something changes.
    glm::vec2 minimum_size();
    // With the margins around it: what a container reserves for this control.
    glm::vec2 outer_minimum();
    void set_min_size(glm::vec2 size);
    glm::vec2 min_size_asked() const { return _custom_min; }

    void set_h_align(Align a);
    void set_v_align(Align a);
    void set_align(Align h, Align v) {
        set_h_align(h);
        set_v_align(v);
    }
    Align h_align() const { return _h_align; }
    Align v_align() const { return _v_align; }
    void set_expand_h(bool on);
    void set_expand_v(bool on);
    bool expand_h() const { return _expand_h; }
    bool expand_v() const { return _expand_v; }
    // The share of spare room this control takes among the expanding ones of its container.
    void set_stretch(float ratio);
    float stretch() const { return _stretch; }
    void set_margin(const Insets& m);
    const Insets& margin() const { return _margin; }
    // Outside containers: places the control at its minimum size, `offset` from its parent's
    // top-left corner, instead of aligning it in the parent's rectangle.
    void set_position(glm::vec2 offset);
    void clear_position();
    bool has_position() const { return _free; }
    glm::vec2 position_offset() const { return _offset; }

    // ---- Look --------------------------------------------------------------------------------
    void set_visible(bool on);
    bool visible() const { return _visible; }
    bool visible_in_tree() const;
    void show() { set_visible(true); }
    void hide() { set_visible(false); }
    // 0..1, multiplied down the tree.
    void set_opacity(float opacity);
    float opacity() const { return _opacity; }
    // A named variant of the kind for the theme ("OverlayLabel"); empty for the kind itself.
    void set_variant(std::string variant);
    const std::string& variant() const { return _variant; }
    // The theme of this control and everything below it, instead of the one above.
    void set_theme(std::shared_ptr<const Theme> theme);
    // Nothing inside shows beyond the control's rectangle, and the pointer does not reach it there.
    void set_clip_children(bool on);
    bool clips_children() const { return _clip; }

    // ---- Input -------------------------------------------------------------------------------
    void set_mouse_filter(MouseFilter f) { _filter = f; }
    MouseFilter mouse_filter() const { return _filter; }
    void set_focus_mode(FocusMode m) { _focus_mode = m; }
    FocusMode focus_mode() const { return _focus_mode; }
    void grab_focus();
    void release_focus();
    bool has_focus() const;
    // A text shown beside the pointer when it rests on the control.
    void set_tooltip(std::string text) { _tooltip = std::move(text); }
    const std::string& tooltip() const { return _tooltip; }
    // Called by the cancel action (Escape, the system's back request) while the control is
    // shown; returns whether it used it. Popups are asked first, the topmost first.
    void set_cancel_handler(std::function<bool()> handler) { _cancel = std::move(handler); }
    bool has_cancel_handler() const { return static_cast<bool>(_cancel); }

    // Whether the control is under a logical point (its rectangle, by default).
    virtual bool has_point(glm::vec2 p) const { return _rect.contains(p); }

protected:
    // ---- For the kinds of control ------------------------------------------------------------
    // The size the content needs. By default the largest outer minimum of the visible children
    // (they are stacked on each other).
    virtual glm::vec2 content_minimum();
    // Places the children inside rect(). By default each fills the rectangle, or sits in it by
    // its alignment, or at its position.
    virtual void arrange();
    // Draws the control's own look, before its children; paint_over draws after them.
    virtual void paint(Painter&) {}
    virtual void paint_over(Painter&) {}
    // Returns whether the control used the event.
    virtual bool pointer(const PointerEvent&) { return false; }
    virtual bool key(const KeyEvent&) { return false; }
    virtual bool text_input(std::string_view) { return false; }
    virtual void hover_changed(bool) {}
    virtual void focus_changed(bool) {}
    // The pointer this control held was taken from it (a scroll area began to drag).
    virtual void capture_lost() {}
    // The theme, the variant, the fonts or the UI scale changed: look the theme up again.
    virtual void theme_changed() {}
    // Every frame while the control has the focus.
    virtual void tick(float) {}
    virtual bool wants_text_input() const { return false; }
    // Asked while a descendant holds the pointer: take it over for this motion?
    virtual bool steals_drag(const PointerEvent&) { return false; }
    // A press landed on this control or below it, before anything handles it.
    virtual void press_seen(const PointerEvent&) {}

    const Theme& theme() const;
    // The same theme as shared, to hand to a popup this control opens (popups live on the root's
    // layer, outside the subtree whose theme they should wear).
    std::shared_ptr<const Theme> shared_theme() const;
    UiFonts fonts() const;
    float ui_scale() const;

    void mark_min_dirty();
    void mark_layout_dirty();
    void mark_paint_dirty();

    // Puts a child into a slot: the child's margins come off, then it fills the rest or sits in
    // it at its minimum size by its alignment; then it arranges its own children.
    static void fit(Control& child, const UiRect& slot);
    static void place(Control& child, const UiRect& rect);
    // The visible children, for containers.
    template <class F>
    void for_each_shown(F&& f) {
        for (auto& c : _children) {
            if (c->_visible) f(*c);
        }
    }

private:
    friend class UiRoot;
    friend class UiInput;

    void attach(UiRoot* root);
    void detach();
    void notify_theme_changed();
    const Theme* own_theme() const { return _theme.get(); }

    Control* _parent = nullptr;
    UiRoot* _root = nullptr;
    std::vector<std::unique_ptr<Control>> _children;
    std::shared_ptr<const Theme> _theme;
    std::function<bool()> _cancel;
    std::string _variant;
    std::string _tooltip;

    UiRect _rect;
    glm::vec2 _custom_min{0.0f};
    glm::vec2 _min_cache{0.0f};
    glm::vec2 _offset{0.0f};
    Insets _margin;
    float _stretch = 1.0f;
    float _opacity = 1.0f;
    Align _h_align = Align::Fill;
    Align _v_align = Align::Fill;
    MouseFilter _filter = MouseFilter::Ignore;
    FocusMode _focus_mode = FocusMode::None;
    bool _expand_h = false;
    bool _expand_v = false;
    bool _visible = true;
    bool _clip = false;
    bool _free = false;
    bool _min_dirty = true;
};

}  // namespace fellnest
