#include "engine/render/frustum.h"

#include <glm/geometric.hpp>
#include <glm/matrix.hpp>

namespace fellnest {

Frustum Frustum::from_matrix(const glm::mat4& view_projection) {
    // Rows of the matrix: a clip-space point is inside when -w <= x, y, z <= w.
    const glm::mat4 t = glm::transpose(view_projection);
    Frustum f;
    f.planes = {t[3] + t[0], t[3] - t[0], t[3] + t[1], t[3] - t[1], t[3] + t[2], t[3] - t[2]};
    for (glm::vec4& p : f.planes) {
        const float len = glm::length(glm::vec3(p));
        if (len > 0.0f) p /= len;
    }
    return f;
}

bool Frustum::intersects(const Aabb& box) const {
    if (box.empty()) return false;
    for (const glm::vec4& p : planes) {
        // The corner furthest along the plane's normal decides.
        const glm::vec3 far_corner(p.x >= 0.0f ? box.max.x : box.min.x, p.y >= 0.0f ? box.max.y : box.min.y,
                                   p.z >= 0.0f ? box.max.z : box.min.z);
        if (glm::dot(glm::vec3(p), far_corner) + p.w < 0.0f) return false;
    }
    return true;
}

}  // namespace fellnest
