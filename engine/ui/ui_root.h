// UiRoot: the interface of one screen or off-screen page: the control tree with its popups,
// the input routing into it, the layout driver and the draw list.
//
// Layers, from the bottom: the content (a control covering the whole screen), the popups
// (each opened on top of the ones before; modal ones take every press, others let what falls
// beside them through), and the tooltip.
//
// handle(event) returns whether the interface used the event; what it did not use belongs to
// the 3D scene. Presses on a control never reach the scene, presses beside every control do,
// and the rest of such a gesture (motion with the button held, the release) follows its press:
// into the control that took it, or to the scene. Touches come as the mouse events the system
// makes of the first finger (flagged from_touch): they work like the mouse, except that no hover
// stays behind when the finger lifts. Raw touch events only act when set_touch_pointer is on (for
// a host that does not make mouse events of them); otherwise a finger that went down on a control
// is reported as used, so the scene's pinch does not count it.
//
// Escape and the system's back request are one cancel action, offered to the topmost popup
// first, then to the shown controls with a cancel handler, topmost first (cancel()).
//
// The UI scale multiplies every logical pixel on the way to the target: layout works in
// target pixels / scale, pointer positions are divided by it, and text is laid out at the
// scaled size so that it stays crisp.
//
// Nothing here needs GL: UiRenderer (ui_renderer.h) draws the draw list.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/platform/events.h"
#include "engine/scene/signal.h"
#include "engine/ui/control.h"
#include "engine/ui/draw_list.h"
#include "engine/ui/ui_fonts.h"

namespace fellnest {

class Label;
class Panel;
class Theme;

struct PopupOptions {
    // Presses beside the popup are used up, and nothing beneath gets the pointer.
    bool modal = false;
    // A press beside the popup closes it (and is used up by that).
    bool close_on_outside_press = true;
    // The cancel action closes it, unless the popup's own cancel handler used it first.
    bool close_on_cancel = true;
};

class UiRoot {
public:
    explicit UiRoot(UiFonts fonts, std::shared_ptr<const Theme> theme = nullptr);
    ~UiRoot();
    UiRoot(const UiRoot&) = delete;
    UiRoot& operator=(const UiRoot&) = delete;

    // The bottom layer, covering the screen. It lets the pointer through to the scene.
    Control& content() { return *_content; }

    // The target's size in pixels, and the UI scale (1 on desktops; more on small, dense screens).
    void set_viewport(glm::vec2 pixels);
    void set_scale(float scale);
    float scale() const { return _scale; }
    glm::vec2 viewport() const { return _viewport; }
    // The screen in logical pixels.
    glm::vec2 size() const { return _viewport / _scale; }

    void set_theme(std::shared_ptr<const Theme> theme);
    const Theme& theme() const { return *_theme; }
    const std::shared_ptr<const Theme>& shared_theme() const { return _theme; }
    UiFonts fonts() const { return _fonts; }
    // Every text is laid out again (after the glyph atlas was cleared, say).
    void invalidate_text();

    // ---- Input ----------------------------------------------------------------------------------
    bool handle(const Event& event);
    // Raw touch events drive the pointer themselves (see above).
    void set_touch_pointer(bool on) { _touch_pointer = on; }
    // The offered cancel action; whether something used it.
    bool cancel();
    // The topmost control that takes the pointer at a logical point, or nullptr.
    Control* control_at(glm::vec2 p);
    Control* hovered() const { return _hovered; }
    // The tooltip showing now, or nullptr.
    const std::string* shown_tooltip() const;
    Control* pointer_holder() const { return _capture; }
    Control* focus_owner() const { return _focus; }
    void set_focus(Control* control);
    // Moves the focus to the next (or previous) shown control that Tab reaches.
    bool focus_next(bool backwards = false);
    // Raised with true when a control that takes typing gets the focus, false when it loses it,
    // so the platform can start and stop text input (and the phone its keyboard).
    Signal<bool> text_input_wanted;

    // ---- Popups ---------------------------------------------------------------------------------
    // Creates a control on the popup layer, hidden until opened. Remove it with remove_popup.
    template <class T, class... A>
    T& add_popup(A&&... args) {
        auto popup = std::make_unique<T>(std::forward<A>(args)...);
        T& ref = *popup;
        add_popup_control(std::move(popup));
        return ref;
    }
    void remove_popup(Control& popup);
    // Shows the popup above everything opened before, placed in the screen by its own alignment
    // or position. Opening an open popup brings it to the top.
    void open_popup(Control& popup, const PopupOptions& options = {});
    // ... with its top-left corner `gap` pixels below the anchor's bottom-left corner, kept on the
    // screen; followed on every layout, so it stays with its anchor.
    void open_popup_below(Control& popup, const Control& anchor, float gap, const PopupOptions& options = {});
    void close_popup(Control& popup);
    bool is_open(const Control& popup) const;
    Control* top_popup() const;
    // Raised after a popup closed, however that happened.
    Signal<Control*> popup_closed;

    // ---- Frames ---------------------------------------------------------------------------------
    // Timers (tooltips, the caret), destroys what was removed, and lays out if something changed.
    void update(float dt);
    void layout_if_needed();
    // The frame's draw list; rebuilt only when something changed since the last call.
    const DrawList& draw_list();

    // Counters for tests and the performance line.
    std::uint64_t layout_count() const { return _layouts; }
    std::uint64_t paint_count() const { return _paints; }

private:
    friend class Control;
    struct Popup {
        Control* control = nullptr;
        PopupOptions options;
        const Control* anchor = nullptr;
        float gap = 0.0f;
    };

    void add_popup_control(std::unique_ptr<Control> popup);
    void bury(std::unique_ptr<Control> control);
    void forget(Control& control);  // a control left the tree
    void min_dirty() { _layout_dirty = true; _paint_dirty = true; }
    void layout_dirty() { _layout_dirty = true; _paint_dirty = true; }
    void paint_dirty() { _paint_dirty = true; }
    void layout();
    void place_popups();
    void paint_tree(Control& control, Painter& painter);
    void collect_garbage();

    // Input (ui_input.cpp).
    bool pointer_event(PointerEvent e);
    bool press(const PointerEvent& e);
    bool motion(const PointerEvent& e);
    bool release(const PointerEvent& e);
    bool wheel(const PointerEvent& e);
    bool key_event(const KeyEvent& k);
    bool touch_event(const TouchEvent& t);
    bool text_event(std::string_view text);
    // Climbs from the hit control to its layer's root; true if something used or stopped it.
    bool deliver(Control* hit, const PointerEvent& e, Control** taker);
    Control* hit_in(Control& control, glm::vec2 p);
    // The topmost hit, and whether a popup decided the event (swallowed or closed).
    Control* route_hit(glm::vec2 p, bool pressing, bool& decided);
    // A release or wheel turn to the control under it (true when routing already settled it).
    bool deliver_under(const PointerEvent& e);
    void set_hovered(Control* control);
    void set_capture(Control* control);
    bool cancel_in(Control& control);
    void collect_focusable(Control& control, std::vector<Control*>& out);
    void update_tooltip(float dt);

    UiFonts _fonts;
    std::shared_ptr<const Theme> _theme;
    std::unique_ptr<Control> _content;
    std::unique_ptr<Control> _overlay;  // the popups' layer
    std::unique_ptr<Panel> _tooltip;
    Label* _tooltip_label = nullptr;
    std::vector<Popup> _popups;  // open ones, bottom first
    std::vector<std::unique_ptr<Control>> _graveyard;
    std::vector<Control*> _scratch;

    glm::vec2 _viewport{0.0f};
    float _scale = 1.0f;
    DrawList _draw;
    bool _dying = false;
    bool _layout_dirty = true;
    bool _paint_dirty = true;
    std::uint64_t _layouts = 0;
    std::uint64_t _paints = 0;

    // Pointer state.
    Control* _hovered = nullptr;
    Control* _capture = nullptr;
    Control* _focus = nullptr;
    glm::vec2 _pointer{-1.0f};
    std::uint32_t _held = 0;
    bool _scene_drag = false;
    bool _ui_gesture = false;  // the held buttons' press was the interface's
    bool _touch_pointer = false;
    std::int64_t _finger = -1;         // the finger driving the pointer, or -1
    std::vector<std::int64_t> _fingers_on_ui;  // fingers that went down on a control
    Control* _tip_owner = nullptr;
    float _tip_time = 0.0f;
    bool _tip_shown = false;
};

}  // namespace fellnest
