/*
 * Keeps a node placed on a bone of a skeleton, which is either set explicitly or taken from the
 * parent. process runs update, which combines the skeleton's transform, the bone's pose and the
 * offset, and skips the write while nothing has changed. Setters clear _placed to force the next
 * write, while the pose version and the stored skeleton transform reveal changes made on the
 * skeleton's side.
 */
#include "engine/render/bone_attachment_3d.h"

#include <glm/matrix.hpp>

#include "engine/render/skeleton_3d.h"

namespace fellnest {

BoneAttachment3D::BoneAttachment3D(std::string_view name, std::string_view bone)
    : Node(name), _bone_name(bone) {}

void BoneAttachment3D::set_bone(std::string_view bone) {
    _bone_name = std::string(bone);
    _placed = false;
    _cached_bone = -1;
    _cached_skeleton = nullptr;
}

void BoneAttachment3D::set_skeleton(Skeleton3D* skeleton) {
    _skeleton = skeleton;
    _skeleton_life = skeleton != nullptr ? skeleton->life_token() : LifeToken();
    _placed = false;
    _cached_skeleton = nullptr;
}

Skeleton3D* BoneAttachment3D::skeleton() const {
    // A skeleton that was set and has since died gives nullptr; the parent is not used in its
    // place.
    if (!_skeleton_life.empty()) return _skeleton_life.alive() ? _skeleton : nullptr;
    return dynamic_cast<Skeleton3D*>(parent());
}

void BoneAttachment3D::set_offset(const glm::mat4& offset) {
    _offset = offset;
    _placed = false;
}

void BoneAttachment3D::set_offset_to_rest_point(const glm::vec3& point) {
    Skeleton3D* s = skeleton();
    if (s == nullptr) return;
    const int bone = _bone_index(*s);
    if (bone < 0) return;
    // Only a shift in the bone's frame: the attachment turns and scales with its bone.
    glm::mat4 offset(1.0f);
    // The inverse rest transform takes the point from the skeleton's space into the bone's: for an
    // unrotated, unscaled bone resting at (0, 2, 0), the point (0, 3, 0) gives the shift (0, 1,
    // 0).
    offset[3] = glm::inverse(s->bone_global_rest(bone)) * glm::vec4(point, 1.0f);
    set_offset(offset);
}

int BoneAttachment3D::_bone_index(const Skeleton3D& skeleton) {
    // A failed lookup is cached too, and a changed bone count triggers a new one, so a bone added
    // later is still found.
    if (_cached_skeleton != &skeleton || _cached_bone_count != skeleton.bone_count()) {
        _cached_skeleton = &skeleton;
        _cached_bone_count = skeleton.bone_count();
        _cached_bone = skeleton.find_bone(_bone_name);
        _placed = false;
    }
    return _cached_bone;
}

void BoneAttachment3D::update() {
    Skeleton3D* s = skeleton();
    if (s == nullptr) return;
    const int bone = _bone_index(*s);
    if (bone < 0) return;
    // A child of the skeleton inherits its transform through the tree, so identity stands in here
    // and moving the skeleton alone causes no new write.
    const bool local = parent() == s;
    const glm::mat4 skeleton_global = local ? glm::mat4(1.0f) : s->global_transform();
    if (_placed && _pose_version == s->pose_version() && _skeleton_global == skeleton_global) return;
    const glm::mat4 m = skeleton_global * s->bone_global_pose(bone) * _offset;
    if (local) {
        set_local_transform(m);
    } else {
        set_global_transform(m);
    }
    _placed = true;
    _pose_version = s->pose_version();
    _skeleton_global = skeleton_global;
}

void BoneAttachment3D::process(double dt) {
    (void)dt;
    update();
}

}  // namespace fellnest
