// Pick areas: volumes the pointer can hit, seen only by picking (nothing collides with them and
// nothing draws them). An area is a node with a box or a sphere around its own origin, in its own
// frame, so it turns, scales and follows whatever it hangs under; the game tells areas apart by
// their marks ("zone", "interact", ...).
//
//   auto& area = parent.add<PickArea>("TapBox", PickShape::box({0.4f, 0.3f, 0.5f}));
//   area.add_mark("interact");
//   area.interact = [&] { box.tapped(); };
//
//   PickCaster caster;
//   if (auto hit = caster.cast(tree, ray, 20.0f, excluded)) ... hit->area, hit->position
//
// A cast reports the nearest area the ray enters within its length, skipping areas that are
// excluded, disabled or not visible in the tree; of two areas at the same distance the earlier
// in tree order wins. A ray that starts inside an area hits it at distance 0, with the normal
// facing back along the ray.
#pragma once

#include <functional>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/render/ray.h"
#include "engine/scene/node.h"

namespace fellnest {

class SceneTree;

struct PickShape {
    enum class Kind { Box, Sphere };
    Kind kind = Kind::Box;
    glm::vec3 size{0.0f};  // a box's full edge lengths (x, y, z)
    float radius = 0.0f;   // a sphere's

    static PickShape box(const glm::vec3& size) { return {Kind::Box, size, 0.0f}; }
    static PickShape sphere(float radius) { return {Kind::Sphere, glm::vec3(0.0f), radius}; }
    bool is_box() const { return kind == Kind::Box; }
};

class PickArea : public Node {
public:
    // Every area carries this mark, which is how a cast finds them all.
    static constexpr std::string_view MARK = "pick_area";

    explicit PickArea(std::string_view name = "PickArea", PickShape shape = {});

    PickShape shape;
    // A disabled area is never hit.
    bool enabled = true;
    // What a tap on the area does, for areas marked "interact"; may be empty.
    std::function<void()> interact;
};

struct PickHit {
    PickArea* area = nullptr;
    glm::vec3 position{0.0f};  // in the scene
    glm::vec3 normal{0.0f, 1.0f, 0.0f};  // unit, in the scene
    float distance = 0.0f;  // along the ray, metres
};

// The hit of one area alone, or nothing (disabled and hidden areas are not asked about here).
std::optional<PickHit> intersect_pick_area(const Ray& ray, PickArea& area, float max_distance);

// Casts against every pick area of a tree. It keeps the list it gathers the areas in, so casts
// after the first allocate nothing while the number of areas stays the same.
class PickCaster {
public:
    std::optional<PickHit> cast(SceneTree& tree, const Ray& ray, float max_distance,
                                std::span<PickArea* const> excluded = {});

private:
    std::vector<Node*> _areas;
};

}  // namespace fellnest
