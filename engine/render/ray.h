// Rays for picking: a tap on the screen becomes a ray from the camera, and the ray is tested
// against the floor, pick boxes and spheres. Every test reports the nearest hit in front of the
// ray's origin, as a distance along the ray, and none beyond `max_distance`.
#pragma once

#include <limits>
#include <optional>

#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>

#include "engine/render/aabb.h"

namespace fellnest {

struct Ray {
    glm::vec3 origin{0.0f};
    glm::vec3 direction{0.0f, 0.0f, -1.0f};  // unit length, so distances are metres

    glm::vec3 at(float distance) const { return origin + direction * distance; }
};

constexpr float NO_LIMIT = std::numeric_limits<float>::infinity();

// The plane of points p with dot(normal, p) == offset. A ray running along the plane misses it.
std::optional<float> intersect_plane(const Ray& ray, const glm::vec3& normal, float offset,
                                     float max_distance = NO_LIMIT);
// Where the ray meets the horizontal plane y = height (the floor by default), from either side.
std::optional<glm::vec3> intersect_floor(const Ray& ray, float height = 0.0f,
                                         float max_distance = NO_LIMIT);
// A ray that starts inside the box (or on its surface) hits it at 0. An empty box is never hit.
std::optional<float> intersect_aabb(const Ray& ray, const Aabb& box, float max_distance = NO_LIMIT);
// A box given in its own coordinates and carried into the scene by `box_to_world` (a turned,
// scaled pick area). The distance is measured in the scene, along the ray.
std::optional<float> intersect_box(const Ray& ray, const Aabb& box, const glm::mat4& box_to_world,
                                   float max_distance = NO_LIMIT);
// A ray that starts inside the sphere hits it at 0; a negative radius counts as its magnitude.
std::optional<float> intersect_sphere(const Ray& ray, const glm::vec3& center, float radius,
                                      float max_distance = NO_LIMIT);

}  // namespace fellnest
