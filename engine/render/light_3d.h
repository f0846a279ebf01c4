// Lights of the 3D scene: the sun (or moon) through the windows and the lamps of the flat.
//
// A light shines only while it is visible in the tree and its energy is above 0, so switching a
// lamp off is either; a switched-off light costs the renderer nothing. Colours are RGB 0..1,
// sRGB-encoded like every colour in the data (warm lamp white is about (1.0, 0.78, 0.5)).
#pragma once

#include <cmath>
#include <string_view>

#include <glm/vec3.hpp>

#include "engine/scene/node.h"

namespace fellnest {

class Light3D : public Node {
public:
    glm::vec3 color{1.0f, 1.0f, 1.0f};
    float energy = 1.0f;  // multiplies the colour
    bool shadow_enabled = false;
    // Depth offset in metres against shadow acne; larger values detach shadows from their feet.
    float shadow_bias = 0.03f;

protected:
    explicit Light3D(std::string_view name) : Node(name) {}
};

// Parallel light along the node's -Z axis, everywhere in the scene.
class DirectionalLight3D : public Light3D {
public:
    explicit DirectionalLight3D(std::string_view name = "DirectionalLight3D") : Light3D(name) {}

    // How far from the camera shadows reach, in metres; the shadow map covers that much, so a
    // smaller distance gives sharper shadows.
    float shadow_distance = 20.0f;

    // The unit direction the light travels in (global).
    glm::vec3 direction() const;
};

// A point light: a lamp, a candle, the fridge's inner light. Its light ends at `range`.
class OmniLight3D : public Light3D {
public:
    explicit OmniLight3D(std::string_view name = "OmniLight3D") : Light3D(name) {}

    float range = 5.0f;  // metres
    // The curve of the fall-off: at distance d the light is
    //   energy * (1 - d / range) ^ attenuation   for d < range, and nothing beyond.
    // 1 falls linearly; larger values keep the light nearer the lamp.
    float attenuation = 1.0f;

    // The factor above for a point `distance` metres away (0 for a range at or below 0).
    float falloff(float distance) const {
        if (!(range > 0.0f) || !(distance < range)) return 0.0f;
        const float x = 1.0f - (distance > 0.0f ? distance : 0.0f) / range;
        return std::pow(x, attenuation > 0.0f ? attenuation : 0.0f);
    }
};

}  // namespace fellnest
