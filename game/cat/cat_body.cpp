/*
 * Builds a cat's model under its view, then changes it through bone rotations, clip blends, a
 * chain of fur shell materials and eye parameters. build() comes first: it indexes the bones, and
 * the name lookups, landmarks, posing and proportions all go through that index. The landmarks,
 * coat and eye colours must be ready before the materials are made, because they are written into
 * them. Afterwards direct angles and clips pose the same skeleton and share each bone's record of
 * the angles last applied. Fur detail only relinks shells already built, while fur motion and
 * presses go to the mesh instance as parameters.
 */
#include "game/cat/cat_body.h"

#include <algorithm>
#include <cmath>

#include <glm/common.hpp>
#include <glm/ext/quaternion_common.hpp>
#include <glm/ext/quaternion_trigonometric.hpp>
#include <glm/geometric.hpp>
#include <glm/gtc/constants.hpp>
#include <glm/mat3x3.hpp>

#include "engine/io/log.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/mesh_instance.h"
#include "engine/render/shader_material.h"
#include "engine/render/skeleton_3d.h"
#include "engine/scene/node.h"
#include "game/cat/cat_models.h"
#include "game/data/cat_data.h"

namespace fellnest {

namespace {

constexpr int HIGH_SHELLS = 16;
// Godot-style "approximately equal" for the detail, which is set from a handful of constants.
constexpr float DETAIL_TOLERANCE = 0.00001f;

// Where the markings are placed: the bones' rest origins, with the generator's values for a
// bone the model lacks.
struct Landmark {
    // The shader parameter that _write_shell sets from the mark found for this entry. The position
    // in LANDMARKS is also the position in _marks, so both arrays keep the same length and order.
    std::string_view uniform;
    std::string_view bone;
    // In skeleton space like a bone's global rest origin, with the head towards +z and the tail
    // towards -z.
    glm::vec3 fallback;
};
constexpr std::array<Landmark, 9> LANDMARKS = {{
    {"lm_eye", "eye.L", {0.0235f, 0.323f, 0.193f}},
    {"lm_head", "head", {0.0f, 0.292f, 0.142f}},
    {"lm_jaw", "jaw", {0.0f, 0.299f, 0.170f}},
    {"lm_chest", "chest", {0.0f, 0.215f, 0.035f}},
    {"lm_pelvis", "pelvis", {0.0f, 0.205f, -0.135f}},
    {"lm_tail_root", "tail_1", {0.0f, 0.245f, -0.205f}},
    {"lm_tail_tip", "tail_5", {0.0f, 0.215f, -0.436f}},
    {"lm_shoulder", "upperarm.L", {0.043f, 0.195f, 0.112f}},
    {"lm_hip", "thigh.L", {0.047f, 0.197f, -0.142f}},
}};

bool contains(std::string_view text, std::string_view part) { return text.find(part) != std::string_view::npos; }

// Ids missing from the table fall back to the default model, so a new cat needs an entry only when
// it has a model of its own.
std::string_view model_for(std::string_view cat_id) {
    for (const auto& [id, path] : CatBody::MODELS) {
        if (id == cat_id) return path;
    }
    return CatBody::DEFAULT_MODEL;
}

// Depth first, the node before its children, so the first skeleton met is used and any later one
// is ignored.
Skeleton3D* find_skeleton(Node& node) {
    if (auto* s = dynamic_cast<Skeleton3D*>(&node)) return s;
    for (const auto& child : node.children()) {
        if (Skeleton3D* s = find_skeleton(*child)) return s;
    }
    return nullptr;
}

// The rotation of a matrix's upper 3x3 with scale and shear taken out (Gram-Schmidt on its
// columns, x first).
glm::mat3 orthonormal_basis(const glm::mat4& m) {
    glm::vec3 x(m[0]);
    glm::vec3 y(m[1]);
    const float lx = glm::length(x);
    x = lx > 1e-12f ? x / lx : glm::vec3(1.0f, 0.0f, 0.0f);
    y -= x * glm::dot(x, y);
    const float ly = glm::length(y);
    y = ly > 1e-12f ? y / ly : (std::abs(x.y) < 0.9f ? glm::normalize(glm::cross(glm::vec3(0, 0, 1), x)) : glm::vec3(0, 0, 1));
    glm::vec3 z = glm::cross(x, y);
    if (glm::dot(z, glm::vec3(m[2])) < 0.0f) z = -z;  // a mirrored bone keeps its handedness
    return glm::mat3(x, y, z);
}

// The yaw of a node as Node::set_euler takes it: forward is -Z, positive turns towards -X.
float yaw_of(const Node& node) {
    // The third column of the transform is the node's +z axis, so its negative is forward. Forward
    // (0, 0, -1) gives yaw 0, and forward (-1, 0, 0) gives atan2(1, 0), a quarter turn to the
    // positive side.
    const glm::vec3 forward = -glm::vec3(node.global_transform()[2]);
    return std::atan2(-forward.x, -forward.z);
}

// Brings an angle into -pi up to, but not including, pi. fmod keeps the sign of its argument,
// hence the extra turn for negative results. A yaw going from 3.1 to -3.1 differs by -6.2, which
// comes out as about 0.083: the short way round.
float wrap_angle(float a) {
    const float two_pi = glm::two_pi<float>();
    a = std::fmod(a + glm::pi<float>(), two_pi);
    if (a < 0.0f) a += two_pi;
    return a - glm::pi<float>();
}

// Marks a bone whose pose no longer matches any stored angles. Subtracting it from finite angles
// gives an infinite distance, which can't fall under BONE_EPSILON, so the next apply_bone_at
// writes the bone.
constexpr glm::vec3 NEVER{std::numeric_limits<float>::infinity()};

}  // namespace

CatBody::CatBody(Node& view, const CatData& cat, CatModels* models, std::function<int()> fur_shells, const Log* log)
    : _view(view), _cat(cat), _models(models), _fur_shells(std::move(fur_shells)), _log(log) {}

CatBody::~CatBody() = default;

// ---- Building --------------------------------------------------------------------------------

void CatBody::build() {
    // The rig marks that building was tried. It is added before the model is loaded, so a call
    // after a failed load returns here too and does not try again.
    if (_rig != nullptr) return;
    _rig = &_view.add<Node>(RIG);
    if (_models == nullptr) return;
    std::unique_ptr<Node> model = _models->instance(std::string(model_for(_cat.id)));
    if (!model) return;
    // The model looks along +z while the view's forward is -z, so half a turn about the up axis
    // brings the two into line.
    model->set_rotation(glm::angleAxis(glm::pi<float>(), glm::vec3(0.0f, 1.0f, 0.0f)));
    _model = &_rig->add_child(std::move(model));
    _skeleton = find_skeleton(*_model);
    if (_skeleton == nullptr && _log != nullptr) {
        _log->warning(format_text("Katze %s: das Modell hat kein Skelett; sie bleibt unbewegt", _cat.id));
    }
    // The order matters. _landmarks and _apply_proportions find bones through the index,
    // eye_colors takes the finished coat, and _dress writes marks, coat and eye colours into the
    // materials it makes.
    _index_bones();
    _landmarks();
    _coat = fur_coat(_cat);
    _eye_colors = eye_colors(_cat, _coat);
    _dress(*_model);
    _apply_proportions();
}

void CatBody::_index_bones() {
    _bones.clear();
    _pelvis = -1;
    if (_skeleton == nullptr) return;
    // Bones past MAX_BONES stay unindexed and bone_index reports them as missing. This keeps every
    // index it returns within a BoneSet.
    const int n = std::min(_skeleton->bone_count(), MAX_BONES);
    _bones.resize(static_cast<std::size_t>(n));
    for (int b = 0; b < n; ++b) {
        Bone& e = _bones[static_cast<std::size_t>(b)];
        e.idx = b;
        e.rest = _skeleton->bone_rest(b).rotation;
        // Inverse of an orthonormal basis: its transpose.
        const glm::mat3 inv = glm::transpose(orthonormal_basis(_skeleton->bone_global_rest(b)));
        // The skeleton's axes are turned into the bone's rest frame once, here, so that posing
        // needs only three axis rotations multiplied onto the rest rotation.
        e.x = inv * glm::vec3(1.0f, 0.0f, 0.0f);
        e.y = inv * glm::vec3(0.0f, 1.0f, 0.0f);
        e.z = inv * glm::vec3(0.0f, 0.0f, 1.0f);
        e.applied = NEVER;
    }
    _pelvis = bone_index("pelvis");
}

namespace {

// Half the height of the first eye surface: its eyeballs' radius, so the fur leaves them free.
float eye_radius(const Node& node, float fallback) {
    if (const auto* mi = dynamic_cast<const MeshInstance*>(&node); mi != nullptr && mi->mesh()) {
        for (std::size_t i = 0; i < mi->surface_count(); ++i) {
            const std::shared_ptr<Material> m = mi->active_material(i);
            const Aabb& box = mi->mesh()->surface(i).aabb;
            if (m != nullptr && contains(m->name, "Eye") && !box.empty()) return box.size().y * 0.5f;
        }
    }
    for (const auto& child : node.children()) {
        const float r = eye_radius(*child, -1.0f);
        if (r > 0.0f) return r;
    }
    return fallback;
}

}  // namespace

void CatBody::_landmarks() {
    for (std::size_t i = 0; i < LANDMARKS.size(); ++i) {
        const int b = bone_index(LANDMARKS[i].bone);
        // The fourth column of the global rest matrix is the bone's origin. Without a skeleton
        // bone_index gives -1, so the skeleton is not touched and the fallback is used.
        _marks[i] = b >= 0 ? glm::vec3(_skeleton->bone_global_rest(b)[3]) : LANDMARKS[i].fallback;
    }
    _eye_radius = _model != nullptr ? eye_radius(*_model, DEFAULT_EYE_RADIUS) : DEFAULT_EYE_RADIUS;
}

// Walks the model's tree and replaces its standard materials; surfaces with another kind of
// material keep theirs. Only the first fur surface grows shells. A further one gets a plain copy,
// unless its name also contains "Eye".
void CatBody::_dress(Node& node) {
    if (auto* mi = dynamic_cast<MeshInstance*>(&node)) {
        for (std::size_t i = 0; i < mi->surface_count(); ++i) {
            const std::shared_ptr<Material> material = mi->active_material(i);
            const auto* standard = dynamic_cast<const StandardMaterial*>(material.get());
            if (standard == nullptr) continue;
            if (contains(standard->name, "Fur") && _fur_mesh == nullptr) {
                _fur_mesh = mi;
                _fur_surface = static_cast<int>(i);
                // Needs _fur_mesh and _fur_surface set first, because the first shell is put on
                // that surface. No shells exist yet and the count is at least 1, so this call
                // builds them.
                apply_fur_quality();
            } else if (contains(standard->name, "Eye")) {
                auto eye = std::make_shared<ShaderMaterial>(std::string(EYE_SHADER), standard->name);
                _write_eye(*eye);
                mi->set_surface_override_material(i, eye);
                _eyes.push_back(std::move(eye));
            } else {
                // Its own copy, so a later change for this cat stays with this cat. Vertex
                // colours are off: the model's carry data (the fur's rest positions), not paint.
                std::shared_ptr<Material> copy = standard->duplicate();
                static_cast<StandardMaterial&>(*copy).vertex_color_as_albedo = false;
                mi->set_surface_override_material(i, std::move(copy));
            }
        }
    }
    for (const auto& child : node.children()) _dress(*child);
}

// Index, count, rest box and landmarks are set once per shell. The coat is the only part that
// refresh() writes again, so anything else that comes to depend on the cat's record must be added
// there too.
void CatBody::_write_shell(ShaderMaterial& shell, int index, int count) const {
    ShaderParameters& p = shell.parameters;
    p.set("shell_index", index);
    p.set("shell_count", count);
    write_coat(_coat, p);
    p.set("rest_min", REST_MIN);
    p.set("rest_size", REST_SIZE);
    for (std::size_t i = 0; i < LANDMARKS.size(); ++i) p.set(LANDMARKS[i].uniform, _marks[i]);
    p.set("lm_eye_radius", _eye_radius);
}

// Takes pupil and glow from the stored fields, so rewriting the colours in refresh() leaves the
// animator's present values in place.
void CatBody::_write_eye(ShaderMaterial& eye) const {
    eye.parameters.set("iris_color", ShaderColor{glm::vec4(_eye_colors.iris, 1.0f)});
    eye.parameters.set("lid_color", ShaderColor{glm::vec4(_eye_colors.lid, 1.0f)});
    eye.parameters.set("pupil_width", _pupil);
    eye.parameters.set("glow", _glow);
}

// Head and ears are scaled in the pose, not in the rest, so the rest origins used as landmarks
// stay as they were. The scales are set outright, not multiplied, so repeated calls don't add up.
void CatBody::_apply_proportions() {
    const BodyShape shape = body_shape(_cat);
    body_scale = static_cast<float>(shape.scale);
    if (_rig != nullptr) _rig->set_scale(glm::vec3(body_scale));
    _set_pose_scale("head", static_cast<float>(shape.head));
    _set_pose_scale("ear.L", static_cast<float>(shape.ears));
    _set_pose_scale("ear.R", static_cast<float>(shape.ears));
}

void CatBody::_set_pose_scale(std::string_view bone, float scale) {
    const int b = bone_index(bone);
    if (b >= 0) _skeleton->set_bone_pose_scale(b, glm::vec3(scale));
}

// Writes into the existing materials and keeps shells, links and overrides. The coat has to come
// before the eye colours, which are derived from it.
void CatBody::refresh() {
    if (_model == nullptr) return;
    _coat = fur_coat(_cat);
    _eye_colors = eye_colors(_cat, _coat);
    for (const auto& shell : _shells) write_coat(_coat, shell->parameters);
    for (const auto& eye : _eyes) _write_eye(*eye);
    _apply_proportions();
}

// ---- Posing ----------------------------------------------------------------------------------

int CatBody::bone_index(std::string_view bone) const {
    if (_skeleton == nullptr) return -1;
    const int b = _skeleton->find_bone(bone);
    return b < static_cast<int>(_bones.size()) ? b : -1;
}

const CatBody::Bone* CatBody::bone(int idx) const {
    return idx >= 0 && idx < static_cast<int>(_bones.size()) ? &_bones[static_cast<std::size_t>(idx)] : nullptr;
}

CatBody::BoneSet CatBody::bone_set(std::initializer_list<std::string_view> names) const {
    BoneSet set;
    for (std::string_view name : names) {
        const int b = bone_index(name);
        if (b >= 0) set.set(static_cast<std::size_t>(b));
    }
    return set;
}

// Looks the name up on each call. A caller that poses the same bone often can keep the result of
// bone_index and use apply_bone_at.
void CatBody::apply_bone(std::string_view bone, const glm::vec3& angles) { apply_bone_at(bone_index(bone), angles); }

void CatBody::apply_bone_at(int idx, const glm::vec3& angles) {
    if (idx < 0 || idx >= static_cast<int>(_bones.size())) return;
    // A NaN would pass the distance test below, since comparisons with it are false, and would end
    // up in the skeleton.
    if (!std::isfinite(angles.x) || !std::isfinite(angles.y) || !std::isfinite(angles.z)) return;
    Bone& b = _bones[static_cast<std::size_t>(idx)];
    const glm::vec3 moved = angles - b.applied;  // infinite until the first time
    // The threshold is a squared distance: a change of 0.0003 rad on one axis gives 0.00000009 and
    // is skipped, while 0.0004 gives 0.00000016 and is applied. Skipped angles are not stored, so
    // slow movement adds up until it passes.
    if (glm::dot(moved, moved) < BONE_EPSILON) return;
    b.applied = angles;
    const glm::quat q = b.rest * glm::angleAxis(angles.x, b.x) * glm::angleAxis(angles.y, b.y) *
                        glm::angleAxis(angles.z, b.z);
    _skeleton->set_bone_pose_rotation(b.idx, q);
}

void CatBody::apply_clip(const ClipPose& pose, float weight, const BoneSet& procedural) {
    if (_skeleton == nullptr) return;
    weight = std::clamp(weight, 0.0f, 1.0f);
    for (const BoneSample& s : pose.bones) {
        const int b = bone_index(s.bone);
        if (b < 0) continue;
        Bone& e = _bones[static_cast<std::size_t>(b)];
        if (s.has_rotation) {
            // A procedural bone blends from its present pose, so the animator's angles must be
            // applied before the clip. The other bones start from rest, so their result depends
            // only on sample and weight.
            const glm::quat from = procedural.test(static_cast<std::size_t>(b)) ? _skeleton->bone_pose(b).rotation : e.rest;
            _skeleton->set_bone_pose_rotation(b, glm::normalize(glm::slerp(from, s.rotation, weight)));
            // Without this, unchanged angles would be skipped next time, and a procedural bone
            // would blend again from its already blended pose, creeping towards the clip at any
            // weight above 0.
            e.applied = NEVER;
        }
        // Positions in the clip are ignored for every bone but the pelvis. With rest height 0.2,
        // clip height 0.1 and weight 0.25 the pelvis stands at 0.175.
        if (s.has_position && b == _pelvis) {
            const glm::vec3 origin = _skeleton->bone_rest(b).position;
            _skeleton->set_bone_pose_position(b, origin + (s.position - origin) * weight);
        }
    }
}

void CatBody::reset_clip_bones(const ClipPose& pose, const BoneSet& procedural) {
    if (_skeleton == nullptr) return;
    for (const BoneSample& s : pose.bones) {
        const int b = bone_index(s.bone);
        if (b < 0 || procedural.test(static_cast<std::size_t>(b))) continue;
        Bone& e = _bones[static_cast<std::size_t>(b)];
        _skeleton->set_bone_pose_rotation(b, e.rest);
        e.applied = NEVER;
    }
    // Done even when the pose has no pelvis sample or the pelvis is procedural, since
    // apply_bone_at sets rotations only and would not bring the position back.
    if (_pelvis >= 0) _skeleton->set_bone_pose_position(_pelvis, _skeleton->bone_rest(_pelvis).position);
}

// ---- Fur -------------------------------------------------------------------------------------

CatBody::ShellPick CatBody::pick_shells(int n, float detail) {
    ShellPick pick;
    n = std::clamp(n, 0, MAX_SHELLS);
    if (n == 0) return pick;
    // For 16 shells at detail 0.5 this keeps 8, with indices 0, 2, 4, 6, 9, 11, 13 and 15. For 6
    // shells at 0.35 rounding gives 2, which the minimum raises to 4: indices 0, 2, 3 and 5.
    const int keep = std::clamp(static_cast<int>(std::round(static_cast<double>(n) * static_cast<double>(detail))),
                                std::min(FUR_MIN_SHELLS, n), n);
    for (int k = 0; k < keep; ++k) {
        const int idx = static_cast<int>(std::round(static_cast<double>(k) * (n - 1) / std::max(keep - 1, 1)));
        // A repeated index would make set_fur_detail link a shell to itself, and the pass chain
        // would not end.
        if (pick.count > 0 && pick.index[static_cast<std::size_t>(pick.count - 1)] == idx) continue;
        pick.index[static_cast<std::size_t>(pick.count++)] = idx;
    }
    return pick;
}

float CatBody::detail_for_view(float distance, float fov_degrees, bool offscreen) {
    if (offscreen) return FUR_DETAIL_OFFSCREEN;
    // At 50 degrees the factor is 1, so a cat 6 m away gets detail 0.5. Through a 25 degree lens
    // the same 6 m count as about 2.85 m, below the nearest step, and the detail is 1.
    const float d = distance * std::tan(glm::radians(fov_degrees) * 0.5f) / std::tan(glm::radians(25.0f));
    // The first step reached wins, so the table has to run from the farthest distance to the
    // nearest.
    for (const DetailStep& step : FUR_DETAIL_STEPS) {
        if (d >= step.distance) return step.detail;
    }
    return 1.0f;
}

void CatBody::apply_fur_quality() {
    if (_fur_mesh == nullptr) return;
    // At least one shell is kept, because shell 0 also draws the skin and _build_shells puts the
    // front shell on the surface.
    const int count = std::clamp(_fur_shells ? _fur_shells() : HIGH_SHELLS, 1, MAX_SHELLS);
    if (count == static_cast<int>(_shells.size())) return;
    _build_shells(count);
}

void CatBody::_build_shells(int count) {
    _shells.clear();
    for (int s = 0; s < count; ++s) {
        auto shell = std::make_shared<ShaderMaterial>(std::string(FUR_SHELL_SHADER), "FurShell" + std::to_string(s));
        if (s == 0) shell->defines = FUR_BASE_DEFINE;
        _write_shell(*shell, s, count);
        _shells.push_back(std::move(shell));
    }
    // Linked in a second pass because each shell points to the one after it, which must exist by
    // then. Only shell 0 goes on the surface; the others are reached through the chain.
    for (int s = 0; s < count; ++s) {
        _shells[static_cast<std::size_t>(s)]->set_next_pass(s + 1 < count ? _shells[static_cast<std::size_t>(s + 1)] : nullptr);
    }
    _fur_mesh->set_surface_override_material(static_cast<std::size_t>(_fur_surface), _shells.front());
    // Every shell is linked now; the detail in force is applied to the new stack.
    const float keep = _fur_detail;
    // The new chain links every shell, which is detail 1. Saying so here keeps set_fur_detail from
    // taking the old value as unchanged; if that value is 1, it returns early and the full chain
    // stands.
    _fur_detail = 1.0f;
    set_fur_detail(keep);
}

void CatBody::set_fur_detail(float detail) {
    if (_shells.empty() || std::abs(detail - _fur_detail) <= DETAIL_TOLERANCE) return;
    _fur_detail = detail;
    const ShellPick pick = pick_shells(static_cast<int>(_shells.size()), detail);
    // Shells left out keep their old link, which does no harm: shell 0 is in every pick and each
    // picked shell is relinked, so the chain passes them by. shell_count is untouched, so those
    // drawn keep their place in the full stack.
    for (int i = 0; i < pick.count; ++i) {
        auto& shell = _shells[static_cast<std::size_t>(pick.index[static_cast<std::size_t>(i)])];
        shell->set_next_pass(i + 1 < pick.count ? _shells[static_cast<std::size_t>(pick.index[static_cast<std::size_t>(i + 1)])]
                                                : nullptr);
    }
}

std::vector<int> CatBody::drawn_shells() const {
    std::vector<int> out;
    if (_shells.empty()) return out;
    for (const Material* m = _shells.front().get(); m != nullptr; m = m->next_pass().get()) {
        for (std::size_t s = 0; s < _shells.size(); ++s) {
            if (_shells[s].get() == m) out.push_back(static_cast<int>(s));
        }
        if (out.size() > _shells.size()) break;  // a chain that loops (it cannot, but never hang)
    }
    return out;
}

void CatBody::update_fur_motion(float delta) {
    if (_fur_mesh == nullptr || !(delta > 0.0f)) return;
    delta = std::min(delta, FUR_MAX_DELTA);
    const glm::vec3 position = _view.global_position();
    const float yaw = yaw_of(_view);
    // The first call has nothing to compare with, so it only records the place and yaw; the fur
    // starts moving from the second.
    if (!_last_position) {
        _last_position = position;
        _last_yaw = yaw;
        return;
    }
    glm::vec3 velocity = (position - *_last_position) / delta;
    const float yaw_rate = wrap_angle(yaw - _last_yaw) / delta;
    _last_position = position;
    _last_yaw = yaw;
    // The new position is already stored, so a jump costs one frame without drive and the next
    // frame measures normal movement again.
    if (glm::length(velocity) > FUR_TELEPORT_SPEED) velocity = glm::vec3(0.0f);

    // The fur aims against the movement. At 0.5 m/s the target is 0.9 long; at 2 m/s it would be
    // 3.6 and is cut to 1.2, a limit reached at about 0.67 m/s.
    glm::vec3 target = -velocity * FUR_LAG;
    const float len = glm::length(target);
    if (len > FUR_LAG_MAX) target *= FUR_LAG_MAX / len;
    // Velocity is updated first and the offset then uses the new value, which keeps the spring
    // steadier than the reverse order. Damping of 4.5 is well below the critical value of about
    // 15.5 for this stiffness, so the fur overshoots and swings before it settles.
    _fur_velocity += ((target - _fur_offset) * FUR_SPRING - _fur_velocity * FUR_DAMPING) * delta;
    _fur_offset += _fur_velocity * delta;
    // Spin has no velocity of its own; it closes a share of the gap each frame, 0.2 of it at a
    // delta of 0.02. Turning at 2 rad/s aims at -0.5, and from 4 rad/s on the target stays at its
    // limit.
    _fur_spin += (std::clamp(-yaw_rate * 0.25f, -1.0f, 1.0f) - _fur_spin) * std::clamp(delta * 10.0f, 0.0f, 1.0f);

    _fur_mesh->set_instance_parameter("fur_motion", _fur_offset);
    _fur_mesh->set_instance_parameter("fur_spin", _fur_spin);
}

// The values stay on the mesh until the next call, as nothing in this class fades them. A caller
// ends a press by passing strength 0.
void CatBody::press_fur(const glm::vec3& center, const glm::vec3& direction, float strength) {
    if (_fur_mesh == nullptr) return;
    _fur_mesh->set_instance_parameter("press_center", center);
    _fur_mesh->set_instance_parameter("press_dir", direction);
    _fur_mesh->set_instance_parameter("press_strength", std::clamp(strength, 0.0f, 1.0f));
}

// ---- Eyes ------------------------------------------------------------------------------------

void CatBody::set_pupil_width(float width) {
    // Kept as well as sent, because _write_eye reads the field whenever it fills an eye material.
    _pupil = width;
    for (const auto& eye : _eyes) eye->parameters.set("pupil_width", width);
}

void CatBody::set_glow(float glow) {
    _glow = glow;
    for (const auto& eye : _eyes) eye->parameters.set("glow", glow);
}

std::shared_ptr<ShaderMaterial> CatBody::eye_material() const { return _eyes.empty() ? nullptr : _eyes.back(); }

}  // namespace fellnest
