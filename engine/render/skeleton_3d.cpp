/*
 * Keeps bones in one flat array and turns their parent-relative transforms into skeleton-space
 * matrices. Edits end in _changed, which raises the version and marks cached matrices stale; the
 * global getters call _update, which rebuilds whichever cache is stale before they hand out a
 * reference. The two matrix arrays are sized together with the bone array, so one index serves all
 * three.
 */
#include "engine/render/skeleton_3d.h"

#include <cassert>

#include <glm/gtc/quaternion.hpp>

namespace fellnest {

namespace {
// The getters return references, so their answers for a bad index must outlive the call.
const std::string NO_NAME;
const BoneTransform IDENTITY_TRANSFORM;
const glm::mat4 IDENTITY_MATRIX(1.0f);
}  // namespace

// Scaling the rotation's columns gives rotation times scale without a matrix product. With no
// rotation, scale (2,1,1) and position (3,0,0), the point (1,0,0) lands on (5,0,0).
glm::mat4 BoneTransform::matrix() const {
    glm::mat4 m = glm::mat4_cast(rotation);
    m[0] *= scale.x;
    m[1] *= scale.y;
    m[2] *= scale.z;
    m[3] = glm::vec4(position, 1.0f);
    return m;
}

Skeleton3D::Skeleton3D(std::string_view name) : Node(name) {}

int Skeleton3D::add_bone(std::string_view name, int parent, const BoneTransform& rest) {
    // With two bones present, parent may be -1, 0 or 1 and the new bone gets index 2. Refusing
    // later indices is what lets _update run in a single sweep.
    if (name.empty() || parent < -1 || parent >= bone_count() || find_bone(name) >= 0) return -1;
    Bone b;
    b.name = std::string(name);
    b.parent = parent;
    b.rest = rest;
    b.pose = rest;
    _bones.push_back(std::move(b));
    // May reallocate, so matrix references handed out earlier must not be kept across an added
    // bone.
    _global_pose.resize(_bones.size());
    _global_rest.resize(_bones.size());
    _changed(true);
    return bone_count() - 1;
}

void Skeleton3D::clear_bones() {
    _bones.clear();
    _global_pose.clear();
    _global_rest.clear();
    _changed(true);
}

int Skeleton3D::find_bone(std::string_view name) const {
    // A cat has 28 bones and looks them up when it is built, not per frame: a plain walk.
    for (std::size_t i = 0; i < _bones.size(); ++i) {
        if (_bones[i].name == name) return static_cast<int>(i);
    }
    return -1;
}

const std::string& Skeleton3D::bone_name(int bone) const {
    assert(has_bone(bone));
    return has_bone(bone) ? _bones[std::size_t(bone)].name : NO_NAME;
}

int Skeleton3D::bone_parent(int bone) const {
    assert(has_bone(bone));
    return has_bone(bone) ? _bones[std::size_t(bone)].parent : -1;
}

const BoneTransform& Skeleton3D::bone_rest(int bone) const {
    assert(has_bone(bone));
    return has_bone(bone) ? _bones[std::size_t(bone)].rest : IDENTITY_TRANSFORM;
}

void Skeleton3D::set_bone_rest(int bone, const BoneTransform& rest) {
    assert(has_bone(bone));
    // An equal value returns before _changed, so the version stays put and the cached matrices
    // remain valid.
    if (!has_bone(bone) || _bones[std::size_t(bone)].rest == rest) return;
    _bones[std::size_t(bone)].rest = rest;
    _changed(true);
}

const BoneTransform& Skeleton3D::bone_pose(int bone) const {
    assert(has_bone(bone));
    return has_bone(bone) ? _bones[std::size_t(bone)].pose : IDENTITY_TRANSFORM;
}

void Skeleton3D::set_bone_pose(int bone, const BoneTransform& pose) {
    assert(has_bone(bone));
    if (!has_bone(bone) || _bones[std::size_t(bone)].pose == pose) return;
    _bones[std::size_t(bone)].pose = pose;
    _changed(false);
}

void Skeleton3D::set_bone_pose_position(int bone, const glm::vec3& position) {
    assert(has_bone(bone));
    if (!has_bone(bone) || _bones[std::size_t(bone)].pose.position == position) return;
    _bones[std::size_t(bone)].pose.position = position;
    _changed(false);
}

void Skeleton3D::set_bone_pose_rotation(int bone, const glm::quat& rotation) {
    assert(has_bone(bone));
    if (!has_bone(bone) || _bones[std::size_t(bone)].pose.rotation == rotation) return;
    _bones[std::size_t(bone)].pose.rotation = rotation;
    _changed(false);
}

void Skeleton3D::set_bone_pose_scale(int bone, const glm::vec3& scale) {
    assert(has_bone(bone));
    if (!has_bone(bone) || _bones[std::size_t(bone)].pose.scale == scale) return;
    _bones[std::size_t(bone)].pose.scale = scale;
    _changed(false);
}

void Skeleton3D::reset_bone_pose(int bone) {
    assert(has_bone(bone));
    if (has_bone(bone)) set_bone_pose(bone, _bones[std::size_t(bone)].rest);
}

void Skeleton3D::reset_pose() {
    // Each bone not yet at rest raises the version by one, so a single call can raise it several
    // times.
    for (int b = 0; b < bone_count(); ++b) reset_bone_pose(b);
}

const glm::mat4& Skeleton3D::bone_global_pose(int bone) const {
    assert(has_bone(bone));
    if (!has_bone(bone)) return IDENTITY_MATRIX;
    _update();
    return _global_pose[std::size_t(bone)];
}

const glm::mat4& Skeleton3D::bone_global_rest(int bone) const {
    assert(has_bone(bone));
    if (!has_bone(bone)) return IDENTITY_MATRIX;
    _update();
    return _global_rest[std::size_t(bone)];
}

void Skeleton3D::_changed(bool rest_too) {
    ++_version;
    _pose_dirty = true;
    if (rest_too) _rest_dirty = true;
}

// Const, yet it writes the mutable caches: the first read after a change must not run on two
// threads at once.
void Skeleton3D::_update() const {
    if (_pose_dirty) {
        for (std::size_t i = 0; i < _bones.size(); ++i) {
            const Bone& b = _bones[i];
            const glm::mat4 local = b.pose.matrix();
            // The parent's entry was rebuilt earlier in this same sweep. Unrotated and unscaled, a
            // root at height 1 with a child at 2 puts the child at 3.
            _global_pose[i] = b.parent < 0 ? local : _global_pose[std::size_t(b.parent)] * local;
        }
        _pose_dirty = false;
    }
    // Has its own flag, so posing every frame does not recompute the rest matrices.
    if (_rest_dirty) {
        for (std::size_t i = 0; i < _bones.size(); ++i) {
            const Bone& b = _bones[i];
            const glm::mat4 local = b.rest.matrix();
            _global_rest[i] = b.parent < 0 ? local : _global_rest[std::size_t(b.parent)] * local;
        }
        _rest_dirty = false;
    }
}

}  // namespace fellnest
