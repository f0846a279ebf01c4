#include "engine/render/pick_area.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>
#include <glm/mat3x3.hpp>
#include <glm/matrix.hpp>

#include "engine/scene/scene_tree.h"

namespace fellnest {

PickArea::PickArea(std::string_view name, PickShape shape_) : Node(name), shape(shape_) { add_mark(MARK); }

namespace {

// A normal of the area's own frame carried into the scene: through the inverse transpose, so a
// box squashed along one axis still gets normals square to its faces.
glm::vec3 normal_to_world(const glm::mat4& to_world, const glm::vec3& local) {
    const glm::mat3 m = glm::transpose(glm::inverse(glm::mat3(to_world)));
    const glm::vec3 n = m * local;
    const float len = glm::length(n);
    return len > 1e-12f ? n / len : glm::vec3(0.0f, 1.0f, 0.0f);
}

std::optional<PickHit> hit_box(const Ray& ray, PickArea& area, float max_distance) {
    const glm::vec3 half = glm::abs(area.shape.size) * 0.5f;
    if (half.x <= 0.0f || half.y <= 0.0f || half.z <= 0.0f) return std::nullopt;
    const glm::mat4& to_world = area.global_transform();
    const auto t = intersect_box(ray, Aabb::from_corners(-half, half), to_world, max_distance);
    if (!t) return std::nullopt;
    PickHit hit{&area, ray.at(*t), -ray.direction, *t};
    if (*t > 0.0f) {
        // The face entered is the one the hit lies farthest out on, measured in half sizes.
        const glm::vec3 local(glm::inverse(to_world) * glm::vec4(hit.position, 1.0f));
        const glm::vec3 out = local / half;
        int axis = 0;
        for (int i = 1; i < 3; ++i) {
            if (std::abs(out[i]) > std::abs(out[axis])) axis = i;
        }
        glm::vec3 n(0.0f);
        n[axis] = out[axis] < 0.0f ? -1.0f : 1.0f;
        hit.normal = normal_to_world(to_world, n);
    }
    return hit;
}

std::optional<PickHit> hit_sphere(const Ray& ray, PickArea& area, float max_distance) {
    if (!(area.shape.radius > 0.0f)) return std::nullopt;
    const glm::mat4& to_world = area.global_transform();
    // A sphere stays a sphere: under an unevenly scaled parent it takes the largest scale.
    const float scale = std::max({glm::length(glm::vec3(to_world[0])), glm::length(glm::vec3(to_world[1])),
                                  glm::length(glm::vec3(to_world[2]))});
    const glm::vec3 center(to_world[3]);
    const auto t = intersect_sphere(ray, center, area.shape.radius * scale, max_distance);
    if (!t) return std::nullopt;
    PickHit hit{&area, ray.at(*t), -ray.direction, *t};
    if (*t > 0.0f) {
        const glm::vec3 out = hit.position - center;
        const float len = glm::length(out);
        if (len > 1e-12f) hit.normal = out / len;
    }
    return hit;
}

}  // namespace

std::optional<PickHit> intersect_pick_area(const Ray& ray, PickArea& area, float max_distance) {
    return area.shape.is_box() ? hit_box(ray, area, max_distance) : hit_sphere(ray, area, max_distance);
}

std::optional<PickHit> PickCaster::cast(SceneTree& tree, const Ray& ray, float max_distance,
                                        std::span<PickArea* const> excluded) {
    tree.nodes_with_mark(PickArea::MARK, _areas);
    std::optional<PickHit> best;
    for (Node* node : _areas) {
        auto* area = dynamic_cast<PickArea*>(node);
        if (area == nullptr || !area->enabled || !area->is_visible_in_tree()) continue;
        if (std::find(excluded.begin(), excluded.end(), area) != excluded.end()) continue;
        const float limit = best ? best->distance : max_distance;
        auto hit = intersect_pick_area(ray, *area, limit);
        // Strictly nearer only: of two at the same distance the earlier in tree order stays.
        if (hit && (!best || hit->distance < best->distance)) best = hit;
    }
    return best;
}

}  // namespace fellnest
