/*
 * Gathers the scene, copies the camera's values, picks the lamps and sorts surfaces into opaque,
 * transparent and shadow lists. The steps depend on their order: the camera must be set before
 * lamps can be tested against the frustum, and the lamp list must be final before meshes are
 * walked, because each draw stores lamps as bits by list position. The lists hold indices and
 * pointers into the gathered frame and the scene, so a plan is good only while those stay
 * unchanged.
 */
#include "engine/render/frame_plan.h"

#include <algorithm>
#include <array>
#include <cmath>

#include <glm/geometric.hpp>

#include "engine/render/camera_3d.h"
#include "engine/render/light_3d.h"
#include "engine/render/mesh_instance.h"
#include "engine/render/shader_material.h"

namespace fellnest {

namespace {

// The clamp finds the box point nearest the centre, or the centre itself when it is inside, giving
// distance 0. Squared lengths are compared to spare a square root, and touching counts as meeting.
bool sphere_meets_box(const glm::vec3& centre, float radius, const Aabb& box) {
    if (box.empty()) return false;
    const glm::vec3 nearest = glm::clamp(centre, box.min, box.max);
    const glm::vec3 d = nearest - centre;
    return glm::dot(d, d) <= radius * radius;
}

bool is_transparent(const Material& m) {
    if (const auto* s = dynamic_cast<const StandardMaterial*>(&m)) {
        return s->transparency == Transparency::AlphaBlend;
    }
    if (const auto* s = dynamic_cast<const ShaderMaterial*>(&m)) return s->transparent;
    // A material of another type counts as opaque, so it also casts shadows.
    return false;
}

}  // namespace

std::uint16_t FramePlan::lights_reaching(const Aabb& box) const {
    std::uint16_t mask = 0;
    for (std::size_t i = 0; i < point_lights.size(); ++i) {
        const PointLightPlan& p = point_lights[i];
        if (sphere_meets_box(p.position, p.light->range, box)) {
            // Sixteen bits suffice because plan_frame cuts the list to MAX_POINT_LIGHTS first;
            // raising that limit needs a wider mask. Lamps 0 and 2 in reach give binary 101.
            mask = static_cast<std::uint16_t>(mask | (1u << i));
        }
    }
    return mask;
}

void plan_frame(const Node& root, glm::ivec2 viewport, const Material& fallback,
                int max_point_shadows, FramePlan& plan) {
    collect_scene(root, plan.frame);
    plan.viewport = viewport;
    // This pointer goes into the directional light list of the frame, which has just been
    // refilled, so the old value may no longer be valid.
    plan.sun = nullptr;
    plan.point_lights.clear();
    plan.opaque.clear();
    plan.transparent.clear();
    plan.casters.clear();
    plan.caster_box = Aabb();
    plan.receiver_box = Aabb();
    plan.environment = plan.frame.environment ? *plan.frame.environment : Environment();
    plan.has_camera = plan.frame.camera != nullptr && viewport.x > 0 && viewport.y > 0;
    // Without a camera or with an empty viewport the lists stay empty, but the matrices and camera
    // values keep what the last planned frame left there.
    if (!plan.has_camera) return;

    const Camera3D& camera = *plan.frame.camera;
    const glm::vec2 size(viewport);
    plan.view = camera.view();
    plan.projection = camera.projection(size.x / size.y);
    plan.view_projection = plan.projection * plan.view;
    plan.frustum = Frustum::from_matrix(plan.view_projection);
    plan.camera_position = glm::vec3(camera.pose()[3]);
    plan.camera_forward = camera.forward();
    plan.z_near = camera.effective_near();
    plan.z_far = camera.effective_far();

    if (!plan.frame.directional_lights.empty()) plan.sun = &plan.frame.directional_lights.front();

    // Lamps whose light reaches into the view, nearest first when there are too many.
    for (const OmniLightDraw& o : plan.frame.omni_lights) {
        const float range = o.light->range;
        if (!(range > 0.0f)) continue;
        // The lamp's sphere is tested through the box around it, so a range of 3 gives a box 6
        // wide. A lamp outside the view still counts when its light reaches in.
        if (!plan.frustum.intersects(Aabb::from_center(o.position, glm::vec3(range * 2.0f)))) continue;
        plan.point_lights.push_back({o.light, o.position, -1});
    }
    // Distance from the camera to the edge of the lamp's reach, negative inside it. A lamp 10 m
    // away with range 8 has gap 2 and goes before one 5 m away with range 1 and gap 4.
    auto gap = [&](const PointLightPlan& p) {
        return glm::length(p.position - plan.camera_position) - p.light->range;
    };
    if (plan.point_lights.size() > static_cast<std::size_t>(MAX_POINT_LIGHTS)) {
        std::sort(plan.point_lights.begin(), plan.point_lights.end(),
                  [&](const PointLightPlan& a, const PointLightPlan& b) { return gap(a) < gap(b); });
        plan.point_lights.resize(MAX_POINT_LIGHTS);
    }
    // Cube maps go to the shadowed lamps nearest the camera, where their shadows are seen best.
    std::array<int, MAX_POINT_LIGHTS> shadowed{};
    int shadowed_count = 0;
    for (std::size_t i = 0; i < plan.point_lights.size(); ++i) {
        // Indices are collected instead of sorting the lamps themselves, so handing out shadow
        // slots leaves the list order alone.
        if (plan.point_lights[i].light->shadow_enabled) shadowed[static_cast<std::size_t>(shadowed_count++)] = static_cast<int>(i);
    }
    std::sort(shadowed.begin(), shadowed.begin() + shadowed_count, [&](int a, int b) {
        return gap(plan.point_lights[static_cast<std::size_t>(a)]) < gap(plan.point_lights[static_cast<std::size_t>(b)]);
    });
    const int slots = std::clamp(max_point_shadows, 0, MAX_POINT_SHADOWS);
    for (int s = 0; s < std::min(slots, shadowed_count); ++s) {
        // With two slots and shadowed lamps at gaps 5, 1 and 3, the second lamp gets slot 0, the
        // third slot 1, and the first keeps -1.
        plan.point_lights[static_cast<std::size_t>(shadowed[static_cast<std::size_t>(s)])].shadow_slot = s;
    }

    std::uint32_t order = 0;
    for (std::uint32_t m = 0; m < plan.frame.meshes.size(); ++m) {
        const MeshDraw& draw = plan.frame.meshes[m];
        const MeshInstance& instance = *draw.instance;
        const CastShadow mode = instance.cast_shadow();
        // Only meshes shown directly are tested against the frustum. One outside it goes on as a
        // caster, since its shadow may fall into the picture.
        const bool drawn = mode != CastShadow::ShadowsOnly && plan.frustum.intersects(draw.world_aabb);
        const bool casts = mode != CastShadow::Off;
        if (!drawn && !casts) continue;
        if (casts) plan.caster_box.merge(draw.world_aabb);
        std::uint16_t lights = 0;
        float depth = 0.0f;
        if (drawn) {
            plan.receiver_box.merge(draw.world_aabb);
            lights = plan.lights_reaching(draw.world_aabb);
            // One depth for the whole mesh, taken at its box centre, so its surfaces and passes
            // tie and are told apart by order.
            depth = glm::dot(draw.world_aabb.center() - plan.camera_position, plan.camera_forward);
        }
        const std::size_t surfaces = instance.surface_count();
        for (std::uint32_t s = 0; s < surfaces; ++s) {
            const Material* first = instance.active_material(s).get();
            if (first == nullptr) first = &fallback;
            // Blended surfaces let light through: glass and panes throw no shadow.
            if (casts && !is_transparent(*first)) plan.casters.push_back({m, s, first});
            if (!drawn) continue;
            // Each pass goes into the list its own transparency calls for, so an opaque base and a
            // blended pass on top of it are split between the two.
            for (const Material* pass = first; pass != nullptr; pass = pass->next_pass().get()) {
                DrawItem item{m, s, pass, depth, order++, lights, pass->render_priority};
                (is_transparent(*pass) ? plan.transparent : plan.opaque).push_back(item);
            }
        }
    }
    // Front to back lets the depth test reject hidden fragments early. std::sort does not keep
    // equal items in place, hence the tie-break on order.
    std::sort(plan.opaque.begin(), plan.opaque.end(), [](const DrawItem& a, const DrawItem& b) {
        return a.depth != b.depth ? a.depth < b.depth : a.order < b.order;
    });
    // Blending needs what lies behind to be drawn already, so depth runs the other way here. A
    // lower priority is drawn first, whatever its depth.
    std::sort(plan.transparent.begin(), plan.transparent.end(), [](const DrawItem& a, const DrawItem& b) {
        if (a.priority != b.priority) return a.priority < b.priority;
        return a.depth != b.depth ? a.depth > b.depth : a.order < b.order;
    });
}

}  // namespace fellnest
