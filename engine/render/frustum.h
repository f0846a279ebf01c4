// The six planes of what a camera sees, for skipping boxes that cannot show.
#pragma once

#include <array>

#include <glm/mat4x4.hpp>
#include <glm/vec4.hpp>

#include "engine/render/aabb.h"

namespace fellnest {

struct Frustum {
    // Each plane (a, b, c, d) keeps the points with a x + b y + c z + d >= 0; the normals are unit
    // length, so the value is a distance in metres.
    std::array<glm::vec4, 6> planes{};

    // From a projection * view matrix (GL clip space, depth -1..1).
    static Frustum from_matrix(const glm::mat4& view_projection);

    // Conservative: false only when the box lies wholly outside one plane, so a box near a
    // corner of the frustum may count as inside. An empty box is never inside.
    bool intersects(const Aabb& box) const;
};

}  // namespace fellnest
