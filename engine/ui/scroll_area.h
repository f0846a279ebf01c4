// ScrollArea: a window onto a taller child, scrolled vertically by the wheel, by dragging (with
// the mouse or a finger, also when the drag starts on a button inside: past a few pixels of
// travel the area takes the pointer over and the button lets go), or by code. What lies outside
// the area is clipped and cannot be pressed. The child is as wide as the area and at least as tall.
// A thin grabber ("grabber" box, "bar_width") shows where the view is while there is more to see.
#pragma once

#include "engine/ui/box_style.h"
#include "engine/ui/control.h"

namespace fellnest {

class ScrollArea : public Control {
public:
    ScrollArea();
    const char* kind() const override { return "ScrollArea"; }

    // Held within 0..max_scroll().
    void set_scroll(float offset);
    float scroll() const { return _scroll; }
    float max_scroll() const { return _max; }
    // Logical pixels per step of the wheel.
    void set_wheel_step(float pixels) { _wheel_step = pixels; }

    static constexpr float DRAG_THRESHOLD = 8.0f;

protected:
    glm::vec2 content_minimum() override;
    void arrange() override;
    void paint_over(Painter& painter) override;
    void theme_changed() override;
    bool pointer(const PointerEvent& e) override;
    bool steals_drag(const PointerEvent& e) override;
    void press_seen(const PointerEvent& e) override;

private:
    void drag_to(float y);

    float _scroll = 0.0f;
    float _max = 0.0f;
    float _content_height = 0.0f;
    float _wheel_step = 48.0f;
    glm::vec2 _press_at{0.0f};
    float _scroll_at_press = 0.0f;
    bool _pressed_inside = false;
    bool _dragging = false;
    BoxStyle _grabber;
    float _bar_width = 6.0f;
};

}  // namespace fellnest
