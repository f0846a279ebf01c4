// Slider: a value between a minimum and a maximum in steps, chosen by dragging a round grabber
// along a track (a press anywhere on the track jumps there), or with the arrow keys when
// focused. Theme: boxes "background" (the track), "fill" (the part before the grabber) and
// "grabber"; numbers "track_height" and "grabber_size".
#pragma once

#include <optional>

#include "engine/scene/signal.h"
#include "engine/ui/box_style.h"
#include "engine/ui/control.h"

namespace fellnest {

class Slider : public Control {
public:
    Slider(float min = 0.0f, float max = 1.0f, float step = 0.0f);
    const char* kind() const override { return "Slider"; }

    // Held within the range and put on the nearest step. Setting by code does not signal.
    void set_value(float value);
    float value() const { return _value; }
    void set_range(float min, float max, float step);
    float min_value() const { return _min; }
    float max_value() const { return _max; }
    float step() const { return _step; }
    void set_disabled(bool on);

    // The player moved the value.
    Signal<float> value_changed;

protected:
    glm::vec2 content_minimum() override;
    void paint(Painter& painter) override;
    void theme_changed() override;
    bool pointer(const PointerEvent& e) override;
    bool key(const KeyEvent& k) override;

private:
    float snapped(float v) const;
    float value_at(float x) const;
    void change_to(float v);

    float _min;
    float _max;
    float _step;
    float _value;
    bool _dragging = false;
    bool _disabled = false;
    BoxStyle _track;
    BoxStyle _fill;
    BoxStyle _grabber;
    float _track_height = 8.0f;
    float _grabber_size = 22.0f;
};

// ProgressBar: a value shown as a filled part of a bar, no text. Theme: boxes "background" and
// "fill"; set_fill_color changes only the fill's colour (need bars change theirs by value).
class ProgressBar : public Control {
public:
    explicit ProgressBar(float min = 0.0f, float max = 100.0f);
    const char* kind() const override { return "ProgressBar"; }

    void set_value(float value);
    float value() const { return _value; }
    void set_range(float min, float max);
    // The part filled, 0..1.
    float ratio() const;
    void set_fill_color(glm::vec4 color);

protected:
    void paint(Painter& painter) override;
    void theme_changed() override;

private:
    float _min;
    float _max;
    float _value;
    std::optional<glm::vec4> _own_fill;
    BoxStyle _back;
    BoxStyle _fill;
};

}  // namespace fellnest
