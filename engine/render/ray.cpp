#include "engine/render/ray.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>
#include <glm/matrix.hpp>

namespace fellnest {

namespace {

// Slab test on a ray whose direction need not be unit length; distances are in units of it.
std::optional<float> slab_test(const glm::vec3& origin, const glm::vec3& direction, const Aabb& box,
                               float max_distance) {
    if (box.empty() || !(max_distance >= 0.0f)) return std::nullopt;
    float enter = 0.0f;
    float leave = max_distance;
    for (int axis = 0; axis < 3; ++axis) {
        const float o = origin[axis];
        const float d = direction[axis];
        if (std::abs(d) < 1e-12f) {
            // Parallel to this slab: inside it for the whole ray, or never. Dividing would give
            // 0 * inf for an origin on a face, a NaN that would slip through the comparisons.
            if (o < box.min[axis] || o > box.max[axis]) return std::nullopt;
            continue;
        }
        float t0 = (box.min[axis] - o) / d;
        float t1 = (box.max[axis] - o) / d;
        if (t0 > t1) std::swap(t0, t1);
        enter = std::max(enter, t0);
        leave = std::min(leave, t1);
        if (enter > leave) return std::nullopt;
    }
    return enter;
}

}  // namespace

std::optional<float> intersect_plane(const Ray& ray, const glm::vec3& normal, float offset,
                                     float max_distance) {
    const float along = glm::dot(normal, ray.direction);
    if (std::abs(along) < 1e-9f) return std::nullopt;
    const float t = (offset - glm::dot(normal, ray.origin)) / along;
    if (!(t >= 0.0f) || t > max_distance) return std::nullopt;
    return t;
}

std::optional<glm::vec3> intersect_floor(const Ray& ray, float height, float max_distance) {
    const auto t = intersect_plane(ray, glm::vec3(0.0f, 1.0f, 0.0f), height, max_distance);
    if (!t) return std::nullopt;
    glm::vec3 p = ray.at(*t);
    p.y = height;  // exactly on the floor, whatever the rounding
    return p;
}

std::optional<float> intersect_aabb(const Ray& ray, const Aabb& box, float max_distance) {
    return slab_test(ray.origin, ray.direction, box, max_distance);
}

std::optional<float> intersect_box(const Ray& ray, const Aabb& box, const glm::mat4& box_to_world,
                                   float max_distance) {
    if (box.empty()) return std::nullopt;
    // The ray goes into the box's coordinates without normalising its direction, so a distance
    // along it there is the same distance along the original ray in the scene.
    const glm::mat4 to_box = glm::inverse(box_to_world);
    const glm::vec3 origin(to_box * glm::vec4(ray.origin, 1.0f));
    const glm::vec3 direction(to_box * glm::vec4(ray.direction, 0.0f));
    if (!std::isfinite(origin.x + origin.y + origin.z + direction.x + direction.y + direction.z))
        return std::nullopt;  // a box scaled to nothing has no inside
    return slab_test(origin, direction, box, max_distance);
}

std::optional<float> intersect_sphere(const Ray& ray, const glm::vec3& center, float radius,
                                      float max_distance) {
    const glm::vec3 to_origin = ray.origin - center;
    const float r2 = radius * radius;
    const float c = glm::dot(to_origin, to_origin) - r2;
    if (c <= 0.0f) return max_distance >= 0.0f ? std::optional<float>(0.0f) : std::nullopt;
    const float b = glm::dot(to_origin, ray.direction);
    if (b > 0.0f) return std::nullopt;  // outside and heading away
    const float disc = b * b - c;
    if (disc < 0.0f) return std::nullopt;
    const float t = -b - std::sqrt(disc);
    if (t > max_distance) return std::nullopt;
    return std::max(t, 0.0f);
}

}  // namespace fellnest
