// Axis-aligned bounding box in 3D.
//
// A new box is empty (min above max on every axis), so expanding it by the first point gives a
// box of zero size around that point. An empty box stays empty under merging with another empty
// box and under transforms, and it is never mistaken for a box around the origin.
#pragma once

#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>

namespace fellnest {

struct Aabb {
    glm::vec3 min{1.0f, 1.0f, 1.0f};
    glm::vec3 max{-1.0f, -1.0f, -1.0f};

    Aabb() = default;
    // The box between two corners, in any order.
    static Aabb from_corners(const glm::vec3& a, const glm::vec3& b);
    // A box of `size` around `center`; negative sizes count as their magnitude.
    static Aabb from_center(const glm::vec3& center, const glm::vec3& size);

    bool empty() const { return min.x > max.x || min.y > max.y || min.z > max.z; }
    // Zero for an empty box.
    glm::vec3 size() const;
    glm::vec3 center() const { return (min + max) * 0.5f; }
    // Corner i: bit 0 picks max x, bit 1 max y, bit 2 max z.
    glm::vec3 corner(int i) const;

    void expand(const glm::vec3& p);
    void merge(const Aabb& other);
    // The box around the eight transformed corners (an empty box stays empty).
    Aabb transformed(const glm::mat4& m) const;

    // Points on the surface count as inside.
    bool contains(const glm::vec3& p) const;
    // Boxes that only touch count as intersecting.
    bool intersects(const Aabb& other) const;

    bool operator==(const Aabb&) const = default;
};

}  // namespace fellnest
