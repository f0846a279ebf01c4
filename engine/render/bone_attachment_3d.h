// A node that follows one bone of a skeleton: whatever hangs below it (a touch area, the mouth,
// a collar) moves with the posed bone.
//
// Its transform is the bone's global pose times `offset`, brought up to date every frame in
// process and whenever `update` is called. Call `update` right after posing bones when the
// attachment must be exact within the same frame (picking, the mouth's parts), since process may
// run before the animator poses.
//
// The skeleton is the one set with set_skeleton, else the parent when it is one. Placed directly
// under its skeleton the attachment sets its local transform; placed anywhere else it sets its
// global transform, so it may sit outside the skeleton's branch.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>

#include "engine/scene/handle.h"
#include "engine/scene/node.h"

namespace fellnest {

class Skeleton3D;

class BoneAttachment3D : public Node {
public:
    explicit BoneAttachment3D(std::string_view name = "BoneAttachment3D", std::string_view bone = {});

    const std::string& bone() const { return _bone_name; }
    void set_bone(std::string_view bone);
    // Held weakly; nullptr follows the parent.
    void set_skeleton(Skeleton3D* skeleton);
    // The skeleton followed: the one set, else the parent if it is a skeleton, else none.
    Skeleton3D* skeleton() const;

    // From the bone's frame to this node's: an attachment with offset identity sits at the bone.
    const glm::mat4& offset() const { return _offset; }
    void set_offset(const glm::mat4& offset);
    // The offset that puts this node at `point` (skeleton space) while the skeleton rests, turned
    // and scaled with the bone: what hangs a touch area at its place on the body. Needs the
    // skeleton and the bone; does nothing without them.
    void set_offset_to_rest_point(const glm::vec3& point);

    // Follows the bone now. Does nothing (and keeps the last transform) when the skeleton or the
    // bone is missing; cheap when neither pose nor place changed.
    void update();

protected:
    void process(double dt) override;

private:
    int _bone_index(const Skeleton3D& skeleton);

    std::string _bone_name;
    // A raw pointer with its life token: a Handle would need the skeleton's full type here.
    Skeleton3D* _skeleton = nullptr;
    LifeToken _skeleton_life;
    glm::mat4 _offset{1.0f};
    // What the transform was last made from.
    const Skeleton3D* _cached_skeleton = nullptr;
    int _cached_bone = -1;
    int _cached_bone_count = -1;
    std::uint64_t _pose_version = 0;
    glm::mat4 _skeleton_global{0.0f};
    bool _placed = false;
};

}  // namespace fellnest
