// The CPU half of drawing a frame: the scene gathered, the camera set up for the viewport, the
// lamps that reach the picture chosen, and the surfaces sorted into draw lists. No GL here; the
// scene renderer walks these lists to draw.
//
// Every list is cleared and refilled by plan_frame and keeps its capacity, so a settled scene
// is planned without allocating.
#pragma once

#include <cstdint>
#include <vector>

#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/render/aabb.h"
#include "engine/render/environment.h"
#include "engine/render/frustum.h"
#include "engine/render/material.h"
#include "engine/render/scene_frame.h"

namespace fellnest {

class OmniLight3D;
class DirectionalLight3D;

// The most point lights one frame lights with; further ones (the furthest from the camera) are
// left out. Each draw is lit only by the ones whose range reaches its box.
constexpr int MAX_POINT_LIGHTS = 16;
// Point lights whose shadows can be drawn in one frame (a cube map each).
constexpr int MAX_POINT_SHADOWS = 4;

struct PointLightPlan {
    const OmniLight3D* light = nullptr;
    glm::vec3 position{0.0f};
    int shadow_slot = -1;  // its cube map, or -1 for a light without shadows this frame
};

// One surface drawn with one pass of its material. `mesh` indexes SceneFrame::meshes.
struct DrawItem {
    std::uint32_t mesh = 0;
    std::uint32_t surface = 0;
    const Material* material = nullptr;
    float depth = 0.0f;           // of the box centre along the view, metres
    std::uint32_t order = 0;      // position in the walk: ties keep the pass chain in order
    std::uint16_t lights = 0;     // bit i: point_lights[i] reaches this surface's mesh
    int priority = 0;             // the material's render priority (transparent lists only)
};

// One surface drawn into shadow maps (the first pass of its material decides cut-outs).
struct ShadowItem {
    std::uint32_t mesh = 0;
    std::uint32_t surface = 0;
    const Material* material = nullptr;
};

struct FramePlan {
    SceneFrame frame;
    bool has_camera = false;
    glm::ivec2 viewport{0, 0};
    glm::mat4 view{1.0f};
    glm::mat4 projection{1.0f};
    glm::mat4 view_projection{1.0f};
    Frustum frustum;
    glm::vec3 camera_position{0.0f};
    glm::vec3 camera_forward{0.0f, 0.0f, -1.0f};
    float z_near = 0.05f;
    float z_far = 100.0f;
    Environment environment;  // the scene's, or the defaults

    const DirectionalLightDraw* sun = nullptr;  // the first directional light, if any
    std::vector<PointLightPlan> point_lights;   // at most MAX_POINT_LIGHTS
    std::vector<DrawItem> opaque;       // front to back, cut-outs included
    std::vector<DrawItem> transparent;  // by priority, then back to front
    std::vector<ShadowItem> casters;    // everything that throws a shadow, in view or not
    Aabb caster_box;    // around every caster
    Aabb receiver_box;  // around every surface drawn

    // Point lights whose range meets `box`, as a bit per entry of point_lights.
    std::uint16_t lights_reaching(const Aabb& box) const;
};

// Gathers the subtree of `root` and plans its frame for a viewport of `viewport` pixels (the
// aspect is what matters). `max_point_shadows` caps the cube maps handed out; `fallback` is the
// material of surfaces that have none.
void plan_frame(const Node& root, glm::ivec2 viewport, const Material& fallback,
                int max_point_shadows, FramePlan& plan);

}  // namespace fellnest
