// The mouth's parts and how they move with the jaw and the tongue.
#include "game/cat/cat_mouth.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include <glm/ext/quaternion_trigonometric.hpp>
#include <glm/gtc/quaternion.hpp>
#include <glm/matrix.hpp>

#include "engine/render/bone_attachment_3d.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/mesh_builder.h"
#include "engine/render/mesh_instance.h"
#include "engine/render/skeleton_3d.h"
#include "game/cat/cat_math.h"

namespace fellnest {

namespace {

// A quarter of a full circle, 90 degrees in radians.
constexpr float HALF_TURN = catmath::PI * 0.5f;

// The two stretches of the groom action, by progress from 0 to 1, in which tongue_target keeps the
// tongue in.
bool wiping_face(float p) { return (p > 0.35f && p < 0.6f) || p > 0.75f; }

std::shared_ptr<StandardMaterial> mouth_material(std::string name, const glm::vec3& color, float roughness,
                                                 bool unshaded) {
    auto m = std::make_shared<StandardMaterial>(std::move(name));
    m->albedo = glm::vec4(color, 1.0f);
    m->roughness = roughness;
    m->unshaded = unshaded;
    return m;
}

MeshInstance& add_part(Node& parent, std::string_view name, Geometry geometry,
                       std::shared_ptr<StandardMaterial> material) {
    // Each part gets a mesh of its own; the parent owns the part and the returned reference only
    // borrows it.
    auto& part = parent.add<MeshInstance>(name, std::make_shared<Mesh>(std::move(geometry), std::move(material)));
    part.set_cast_shadow(CastShadow::Off);
    return part;
}

}  // namespace

// How far the tongue should be out, 0 meaning in. Actions are tested before the state, so a named
// action wins over DRINK. Cutting the sine off at 0 makes separate licks: the tongue rests for
// half of each cycle, and while grooming it moves between 0.45 and 0.85.
float tongue_target(const CatAnimInput& in) {
    const float t = in.time;
    const float p = in.action_progress;
    const float flick = std::max(0.0f, std::sin(t * 14.0f));
    if (in.action == "groom") {
        // The tongue works on the paw; it stays in while the paw wipes the face and while the
        // paw is still on its way up.
        if (wiping_face(p) || p < 0.08f) return 0.0f;
        return 0.45f + 0.4f * flick;
    }
    if (in.action == "lick_flank") return 0.4f + 0.45f * std::max(0.0f, std::sin(t * 7.0f));
    if (in.action == "lick_lips") return 0.65f;
    if (in.action == "groom_other") return 0.4f + 0.45f * flick;
    if (in.state == CatState::DRINK) return 0.7f * std::max(0.0f, std::sin(t * 18.0f));  // lapping
    return 0.0f;
}

MouthShape mouth_step(MouthState& state, float delta, float target, float jaw_angle, float time,
                      bool licking_lips) {
    state.tongue_out = catmath::ease(state.tongue_out, target, catmath::ease_factor(delta, CatMouth::TONGUE_EASE));
    // Uses the tongue value just eased above: a tongue fully out holds the mouth at least 0.4
    // open, even with the jaw angle at 0. The jaw angle itself is taken as it comes, without
    // easing.
    state.mouth_open = std::max(std::clamp(jaw_angle / JAW_FULL_OPEN, 0.0f, 1.0f), state.tongue_out * 0.4f);

    MouthShape s;
    const float m = state.mouth_open;
    const float t = state.tongue_out;
    s.mouth_open = m;
    s.tongue_out = t;
    s.chin_drop = CHIN_DROP * m;
    // From 0.003 with the mouth shut to 0.03 fully open.
    const float h = 0.003f + 0.027f * m;
    s.cavity_visible = m > CatMouth::CAVITY_SHOWN;
    s.cavity_scale = {0.032f * (0.7f + 0.3f * m), h, 0.012f};
    s.cavity_position = {0.0f, -h * 0.5f, -0.003f};  // hangs down from the top of the mouth
    s.fangs_visible = m > CatMouth::FANGS_SHOWN;
    // Either reason is enough: an open mouth shows the tongue lying inside, and a tongue that is
    // out shows by itself.
    s.tongue_visible = m > CatMouth::TONGUE_SHOWN || t > CatMouth::TONGUE_OUT_SHOWN;
    // Coming out, the tongue slides from 0.004 to 0.022 forward and sinks by 0.002.
    s.tongue_position = {0.0f, -0.002f * t, 0.004f + 0.018f * t};
    // x tips the tongue as it comes out; y swings it sideways by up to 0.5 radians, only while
    // licking the lips.
    s.tongue_turn = {0.18f * t, licking_lips ? std::sin(time * 6.0f) * 0.5f : 0.0f};
    return s;
}

CatMouth::CatMouth(Skeleton3D* skeleton)
    : _skeleton(skeleton), _skeleton_life(skeleton != nullptr ? skeleton->life_token() : LifeToken()) {}

void CatMouth::build() {
    if (_skeleton == nullptr || built()) return;
    const int head = _skeleton->find_bone("head");
    const int jaw = _skeleton->find_bone("jaw");
    // Both bones are checked before anything is added, so a skeleton lacking one is left as it
    // was.
    if (head < 0 || jaw < 0) return;

    _jaw_rest = _skeleton->bone_rest(jaw).position;
    const int parent = _skeleton->bone_parent(jaw);
    if (parent >= 0) {
        // Bone positions are relative to the parent bone, so the skeleton's downward direction is
        // converted into the parent's space. The 3x3 part leaves out the translation, and
        // normalizing removes scale, so chin_drop keeps its length. For a jaw without a parent
        // _down keeps its initial value.
        const glm::vec3 down = glm::mat3(glm::inverse(_skeleton->bone_global_rest(parent))) * glm::vec3(0.0f, -1.0f, 0.0f);
        if (glm::dot(down, down) > 0.0f) _down = glm::normalize(down);
    }

    // Cavity and fangs hang from the head and stay put when the jaw drops; the tongue hangs from
    // the jaw and goes down with it.
    _head_anchor = &_skeleton->add<BoneAttachment3D>("MouthHead", "head");
    _head_anchor->set_offset_to_rest_point(MOUTH_TOP);
    _jaw_anchor = &_skeleton->add<BoneAttachment3D>("MouthJaw", "jaw");
    _jaw_anchor->set_offset_to_rest_point(MOUTH_TOP + glm::vec3(0.0f, -0.006f, -0.012f));

    _cavity = &add_part(*_head_anchor, "Cavity", make_sphere(0.5f, 1.0f, 16, 8),
                        mouth_material("CatMouth", MOUTH_COLOR, 1.0f, true));
    _cavity->set_visible(false);

    _fangs = &_head_anchor->add("Fangs");
    _fangs->set_visible(false);
    // One material serves both fangs.
    auto fang_material = mouth_material("CatFang", FANG_COLOR, 0.3f, false);
    for (const float side : {1.0f, -1.0f}) {
        // Wide at the gum, a point at the tip below.
        auto& fang = add_part(*_fangs, side > 0.0f ? "FangL" : "FangR",
                              make_cylinder(0.0022f, 0.0f, 0.006f, 8, true, false), fang_material);
        // The sign mirrors the fang to the other side of the middle.
        fang.set_position({0.0085f * side, -0.003f, 0.002f});
    }

    _tongue = &_jaw_anchor->add("Tongue");
    _tongue->set_visible(false);
    // A flattened capsule lying along the jaw, its tip forward.
    auto& blade = add_part(*_tongue, "Blade", make_capsule(0.0075f, 0.026f, 12, 4),
                           mouth_material("CatTongue", TONGUE_COLOR, 0.35f, false));
    // The quarter turn about x lays the capsule's long axis from y onto z. The scale below acts on
    // the capsule's own axes, so its z factor of 0.38 thins the tongue from top to bottom.
    blade.set_rotation(glm::angleAxis(HALF_TURN, glm::vec3(1.0f, 0.0f, 0.0f)));
    blade.set_scale({1.0f, 1.0f, 0.38f});

    _jaw = jaw;
    _head_anchor->update();
    _jaw_anchor->update();
}

void CatMouth::update(float delta, const CatAnimInput& in, float jaw_angle) {
    if (!built()) return;
    _shape = mouth_step(_state, delta, tongue_target(in), jaw_angle, in.time, in.action == "lick_lips");

    // Computed from the rest position every frame, so the drops never add up.
    const glm::vec3 jaw_position = _jaw_rest + _down * _shape.chin_drop;
    // An unchanged drop gives exactly the same position, so a still jaw is not written again.
    if (_skeleton->bone_pose(_jaw).position != jaw_position) _skeleton->set_bone_pose_position(_jaw, jaw_position);

    _cavity->set_visible(_shape.cavity_visible);
    // Hidden parts keep their old placement, which is set again in the frame that shows them.
    if (_shape.cavity_visible) {
        _cavity->set_scale(_shape.cavity_scale);
        _cavity->set_position(_shape.cavity_position);
    }
    _fangs->set_visible(_shape.fangs_visible);
    _tongue->set_visible(_shape.tongue_visible);
    if (_shape.tongue_visible) {
        _tongue->set_position(_shape.tongue_position);
        // The sideways swing is applied first, then the tip about x.
        _tongue->set_rotation(glm::angleAxis(_shape.tongue_turn.x, glm::vec3(1.0f, 0.0f, 0.0f)) *
                              glm::angleAxis(_shape.tongue_turn.y, glm::vec3(0.0f, 1.0f, 0.0f)));
    }
    // The anchors are updated last, after the jaw has its new position, so the parts follow this
    // frame's pose and not the previous one.
    _head_anchor->update();
    _jaw_anchor->update();
}

}  // namespace fellnest
