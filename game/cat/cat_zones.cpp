/*
 * Hangs touch areas on a skeleton's bones and turns a hit on one into a zone name. build() comes
 * first: it fills the attachment and area lists and stores the skeleton's life token, which later
 * uses check through _skeleton_alive(). A hit on the body then goes from zone_at() to
 * rest_point(), which reads the bone's pose at the moment of the call.
 */
#include "game/cat/cat_zones.h"

#include <string>

#include <glm/mat4x4.hpp>
#include <glm/matrix.hpp>

#include "engine/render/bone_attachment_3d.h"
#include "engine/render/pick_area.h"
#include "engine/render/skeleton_3d.h"

namespace fellnest {

bool CatZones::is_happy(std::string_view zone) {
    for (std::string_view z : HAPPY_ZONES) {
        if (z == zone) return true;
    }
    return false;
}

// The raw pointer may outlast the skeleton, so the token is asked before anyone dereferences it.
Skeleton3D* CatZones::_skeleton_alive() const {
    return _skeleton != nullptr && _skeleton_life.alive() ? _skeleton : nullptr;
}

void CatZones::build(Skeleton3D& skeleton, std::string_view cat_id) {
    // Must run before the lists are cleared and _skeleton is overwritten. If the old skeleton is
    // gone, its attachment pointers are dropped without being followed.
    if (Skeleton3D* old = _skeleton_alive()) {
        for (BoneAttachment3D* a : _attachments) old->remove_child(*a);
    }
    _attachments.clear();
    _areas.clear();
    _skeleton = &skeleton;
    _skeleton_life = skeleton.life_token();
    for (const ZoneShape& s : SHAPES) {
        if (skeleton.find_bone(s.bone) < 0) continue;
        std::string name = "Touch_";
        name += s.bone;
        auto& attachment = skeleton.add<BoneAttachment3D>(name, s.bone);
        // In the rest pose the area sits where the table puts it; from then on it moves with
        // the bone.
        attachment.set_offset_to_rest_point(s.center);
        attachment.update();
        const PickShape shape = s.sphere ? PickShape::sphere(s.size.x) : PickShape::box(s.size);
        auto& area = attachment.add<PickArea>(s.zone, shape);
        area.add_mark(ZONE_MARK, Value(s.zone));
        area.add_mark(CAT_MARK, Value(cat_id));
        _attachments.push_back(&attachment);
        _areas.push_back(&area);
    }
}

std::span<PickArea* const> CatZones::areas() const {
    if (_skeleton_alive() == nullptr) return {};
    return _areas;
}

void CatZones::update() {
    if (_skeleton_alive() == nullptr) return;
    for (BoneAttachment3D* a : _attachments) a->update();
}

bool CatZones::rest_point(const glm::vec3& world_point, glm::vec3& out) const {
    const Skeleton3D* s = _skeleton_alive();
    if (s == nullptr) return false;
    const int spine = s->find_bone(SPLIT_BONE);
    if (spine < 0) return false;
    // World to bone by the inverse of the current pose, then bone to skeleton space by the rest
    // pose. With the spine at rest and the skeleton at the origin, the point comes back unchanged.
    const glm::mat4 bone_to_world = s->global_transform() * s->bone_global_pose(spine);
    const glm::vec4 in_bone = glm::inverse(bone_to_world) * glm::vec4(world_point, 1.0f);
    out = glm::vec3(s->bone_global_rest(spine) * in_bone);
    return true;
}

std::string_view CatZones::zone_at(std::string_view zone, const glm::vec3& world_point) const {
    if (zone != BODY) return zone;
    glm::vec3 rest;
    if (!rest_point(world_point, rest)) return BACK;
    // The limit itself counts as back: 0.15 gives belly, 0.168 gives back.
    return rest.y < BELLY_BELOW ? BELLY : BACK;
}

}  // namespace fellnest
