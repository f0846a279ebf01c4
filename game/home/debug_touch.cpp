#include "game/home/debug_touch.h"

#include <cmath>

#include <glm/geometric.hpp>

#include "engine/render/camera_3d.h"
#include "engine/render/pick_area.h"
#include "game/cat/cat_view.h"
#include "game/cat/cat_zones.h"
#include "game/sim/cat_commands.h"
#include "game/ui/pet_hand.h"

namespace fellnest {

namespace {

std::string_view mark_view(const Node& node, std::string_view mark) {
    const Value* v = node.mark(mark);
    return v != nullptr && v->is_string() ? std::string_view(v->as_string()) : std::string_view();
}

glm::vec3 unit(const glm::vec3& v, const glm::vec3& fallback) {
    const float length = glm::length(v);
    return length > 1e-6f ? v / length : fallback;
}

// The cat's axes in the scene: from head to tail, up, and across.
struct CatAxes {
    glm::vec3 tailwards;
    glm::vec3 up;
    glm::vec3 across;
};

CatAxes axes_of(const CatView& cat) {
    const glm::mat4& m = cat.global_transform();
    return {unit(glm::vec3(m[2]), {0.0f, 0.0f, 1.0f}), unit(glm::vec3(m[1]), {0.0f, 1.0f, 0.0f}),
            unit(glm::vec3(m[0]), {1.0f, 0.0f, 0.0f})};
}

// The zone's touch area the stroke lies on: the back's and the belly's is the box on the spine
// (the body's last), a leg's the one nearest the camera, any other zone's its first.
PickArea* area_for(const CatView& cat, std::string_view area_zone, const Camera3D* camera) {
    PickArea* chosen = nullptr;
    float nearest = 0.0f;
    for (PickArea* area : cat.zones().areas()) {
        if (mark_view(*area, CatZones::ZONE_MARK) != area_zone) continue;
        if (area_zone == "leg" && camera != nullptr) {
            const float d = glm::distance(area->global_position(), camera->global_position());
            if (chosen == nullptr || d < nearest) {
                chosen = area;
                nearest = d;
            }
        } else if (chosen == nullptr || area_zone == CatZones::BODY) {
            chosen = area;
        }
    }
    return chosen;
}

// Where the hand comes down from, seen from the area's middle.
glm::vec3 approach_for(std::string_view zone, const CatAxes& axes, const PickArea& area, const Camera3D* camera) {
    if (zone == "chin") return glm::normalize(-axes.tailwards - axes.up);
    if (zone == CatZones::BELLY) return -axes.up;
    if (zone == "leg") {
        const bool camera_left = camera != nullptr &&
                                 glm::dot(camera->global_position() - area.global_position(), axes.across) < 0.0f;
        return camera_left ? -axes.across : axes.across;
    }
    return axes.up;
}

std::optional<PickHit> cast_onto(PickArea& area, const glm::vec3& approach, const glm::vec3& shift) {
    // A ray that would pass beside a narrow area at the swing's ends comes in nearer its middle.
    for (const float share : {1.0f, 0.5f, 0.0f}) {
        const Ray ray{area.global_position() + approach * DebugTouch::RAY_BACK + shift * share, -approach};
        if (auto hit = intersect_pick_area(ray, area, 2.0f * DebugTouch::RAY_BACK)) return hit;
    }
    return std::nullopt;
}

}  // namespace

bool DebugTouch::knows(std::string_view zone) {
    for (const auto& z : CatCommands::PET_ZONES) {
        if (z.zone == zone) return true;
    }
    return false;
}

DebugTouch::DebugTouch(std::string zone) : _zone(knows(zone) ? std::move(zone) : std::string()) {}

std::optional<DebugTouch::Aim> DebugTouch::aim(CatView& cat, std::string_view zone, double time,
                                               const Camera3D* camera) {
    const bool body = zone == CatZones::BACK || zone == CatZones::BELLY;
    const std::string_view area_zone = body ? CatZones::BODY : zone;
    PickArea* area = area_for(cat, area_zone, camera);
    if (area == nullptr) return std::nullopt;
    const CatAxes axes = axes_of(cat);
    const glm::vec3 shift = axes.tailwards * (SWING_REACH * std::sin(SWING_RATE * static_cast<float>(time)));
    glm::vec3 approach = approach_for(zone, axes, *area, camera);

    Aim aim;
    for (int side = 0; side < 2; ++side) {
        const std::optional<PickHit> hit = cast_onto(*area, approach, shift);
        if (!hit) return std::nullopt;
        aim.hit.position = hit->position;
        aim.hit.normal = hit->normal;
        PointerInput::round_onto_box(*area, aim.hit.position, aim.hit.normal);
        aim.hit.zone = cat.zone_at(area_zone, aim.hit.position);
        // A cat rolled over has its belly on top: the other side of the body is the one asked for.
        if (!body || aim.hit.zone == zone) break;
        approach = -approach;
    }
    aim.hit.cat_id = mark_view(*area, CatZones::CAT_MARK);
    aim.hit.view = &cat;

    // The hand keeps lying from head to tail while it swings, as a still hand on the cat does:
    // turned round with every change of way, it would spin on the fur twice a swing.
    aim.direction = axes.tailwards;
    return aim;
}

void DebugTouch::update(double dt, PointerInput& pointer, std::span<CatView* const> views, const Camera3D* camera) {
    if (!on()) return;
    _time += dt;
    if (_time < START_DELAY || views.empty() || views.front() == nullptr) return;
    if (const std::optional<Aim> a = aim(*views.front(), _zone, _time - START_DELAY, camera)) {
        pointer.stroke_at(a->hit, a->direction * FRAME_PIXELS, FRAME_PIXELS);
        if (PetHand* hand = pointer.hand()) hand->set_motion(WIGGLE);
    }
}

}  // namespace fellnest
