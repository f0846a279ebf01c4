// Where the shadow maps look: the sun's map fitted around what the camera sees, and the six
// faces of a lamp's cube. Plain math without GL, so the fitting is tested on its own.
#pragma once

#include <array>

#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>

#include "engine/render/aabb.h"

namespace fellnest {

struct SunShadowFit {
    glm::mat4 view_projection{1.0f};  // world to the map's clip space (depth -1..1)
    float texel_world = 0.0f;         // metres covered by one texel
    float depth_range = 1.0f;         // metres from the map's near plane to its far plane
    bool valid = false;               // false: nothing to shadow, the map is not drawn
};

// The sun's map for a camera whose view frustum, cut at the shadow distance, has the eight
// corners `slice` (world). The map covers the sphere around that slice, narrowed to the box of
// the surfaces that receive shadows there, and reaches back along the light to every caster in
// `casters`. Its centre moves in whole texels, so shadows stand still while the camera turns.
SunShadowFit fit_sun_shadow(const glm::vec3& direction, const std::array<glm::vec3, 8>& slice,
                            const Aabb& casters, const Aabb& receivers, int map_size);

// The corners of the camera frustum between its near plane and `distance` along the view, from
// the camera's inverse view-projection (GL clip space) and its near and far planes.
std::array<glm::vec3, 8> frustum_slice(const glm::mat4& inverse_view_projection, float z_near,
                                       float z_far, float distance);

// The near and far planes of a lamp's cube faces: the far one at the end of its light.
glm::vec2 cube_shadow_planes(float range);

// World to clip space of cube face `face` (+x, -x, +y, -y, +z, -z, as GL numbers them) of a
// lamp at `position` whose light ends at `range`.
glm::mat4 cube_face_view_projection(const glm::vec3& position, int face, float range);

}  // namespace fellnest
