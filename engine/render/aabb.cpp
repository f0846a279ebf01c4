#include "engine/render/aabb.h"

#include <glm/common.hpp>
#include <glm/vec4.hpp>

namespace fellnest {

Aabb Aabb::from_corners(const glm::vec3& a, const glm::vec3& b) {
    Aabb box;
    box.min = glm::min(a, b);
    box.max = glm::max(a, b);
    return box;
}

Aabb Aabb::from_center(const glm::vec3& center, const glm::vec3& size) {
    const glm::vec3 half = glm::abs(size) * 0.5f;
    return from_corners(center - half, center + half);
}

glm::vec3 Aabb::size() const { return empty() ? glm::vec3(0.0f) : max - min; }

glm::vec3 Aabb::corner(int i) const {
    return {(i & 1) ? max.x : min.x, (i & 2) ? max.y : min.y, (i & 4) ? max.z : min.z};
}

void Aabb::expand(const glm::vec3& p) {
    if (empty()) {
        min = max = p;
        return;
    }
    min = glm::min(min, p);
    max = glm::max(max, p);
}

void Aabb::merge(const Aabb& other) {
    if (other.empty()) return;
    if (empty()) {
        *this = other;
        return;
    }
    min = glm::min(min, other.min);
    max = glm::max(max, other.max);
}

Aabb Aabb::transformed(const glm::mat4& m) const {
    Aabb out;
    if (empty()) return out;
    if (m[0][3] != 0.0f || m[1][3] != 0.0f || m[2][3] != 0.0f || m[3][3] != 1.0f) {
        // Not affine: only the corners tell.
        for (int i = 0; i < 8; ++i) out.expand(glm::vec3(m * glm::vec4(corner(i), 1.0f)));
        return out;
    }
    // Affine (every node transform): the centre moves with the matrix and the half size grows by
    // the matrix's absolute values, which gives the same box as the eight corners at a fraction
    // of the work. The frame gatherer does this for every mesh instance, every frame.
    const glm::vec3 c = center();
    const glm::vec3 h = (max - min) * 0.5f;
    const glm::vec3 nc = glm::vec3(m[3]) + glm::vec3(m[0]) * c.x + glm::vec3(m[1]) * c.y + glm::vec3(m[2]) * c.z;
    const glm::vec3 nh = glm::abs(glm::vec3(m[0])) * h.x + glm::abs(glm::vec3(m[1])) * h.y + glm::abs(glm::vec3(m[2])) * h.z;
    out.min = nc - nh;
    out.max = nc + nh;
    return out;
}

bool Aabb::contains(const glm::vec3& p) const {
    return p.x >= min.x && p.x <= max.x && p.y >= min.y && p.y <= max.y && p.z >= min.z &&
           p.z <= max.z;
}

bool Aabb::intersects(const Aabb& other) const {
    if (empty() || other.empty()) return false;
    return min.x <= other.max.x && max.x >= other.min.x && min.y <= other.max.y &&
           max.y >= other.min.y && min.z <= other.max.z && max.z >= other.min.z;
}

}  // namespace fellnest
