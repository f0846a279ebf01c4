// A flat box: the one look every panel, button, chip, bar and field is drawn with. Colours are
// sRGB with straight alpha, as a painter picks them; lengths are logical pixels.
#pragma once

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include "engine/ui/ui_geometry.h"

namespace fellnest {

struct BoxStyle {
    glm::vec4 fill{0.0f};
    float corner_radius = 0.0f;
    float border_width = 0.0f;
    glm::vec4 border_color{0.0f};
    // A soft shadow of the same shape, `shadow_size` pixels of blur, moved by `shadow_offset`.
    glm::vec4 shadow_color{0.0f};
    float shadow_size = 0.0f;
    glm::vec2 shadow_offset{0.0f};
    // Space between the box's edge and what it holds.
    Insets content_margin;

    bool draws_fill() const { return fill.a > 0.0f; }
    bool draws_border() const { return border_width > 0.0f && border_color.a > 0.0f; }
    bool draws_shadow() const { return shadow_color.a > 0.0f && (shadow_size > 0.0f || shadow_offset != glm::vec2(0.0f)); }
    bool draws_anything() const { return draws_fill() || draws_border() || draws_shadow(); }

    friend bool operator==(const BoxStyle&, const BoxStyle&) = default;
};

// The colour with its alpha multiplied by `opacity`.
inline glm::vec4 faded(glm::vec4 color, float opacity) { return {color.r, color.g, color.b, color.a * opacity}; }

}  // namespace fellnest
