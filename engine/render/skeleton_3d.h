// A skeleton: bones in a hierarchy, each with a rest transform and a pose, as one scene node.
//
// Bones live inside the node rather than as nodes of their own: a cat poses 28 of them every
// frame, and a bone is then a few numbers, not a node with marks, signals and a cached global
// transform each. Skeleton space is this node's own coordinate system; the global poses are
// relative to it.
//
// - A bone's parent always comes before it (index order is a valid update order), so the whole
//   skeleton is brought up to date in one forward sweep.
// - The pose is the bone's whole local transform as shown (position, rotation and scale, relative
//   to the parent bone); it starts at the rest transform and stays there until set. Scale acts
//   about the bone's own origin, so a scaled head grows around the neck joint and carries the
//   ears and jaw with it.
// - Global poses are worked out on demand, all bones at once, after anything changed; reading
//   them again costs nothing. `pose_version` counts changes, so skinned meshes and attachments
//   know when to follow.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include <glm/ext/quaternion_float.hpp>
#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>

#include "engine/scene/node.h"

namespace fellnest {

// A local transform split as the scene's nodes do: position, then rotation, then scale.
struct BoneTransform {
    glm::vec3 position{0.0f};
    glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 scale{1.0f};

    glm::mat4 matrix() const;
    bool operator==(const BoneTransform&) const = default;
};

class Skeleton3D : public Node {
public:
    explicit Skeleton3D(std::string_view name = "Skeleton3D");

    // ---- Bones ---------------------------------------------------------------------------------
    // Appends a bone and returns its index. `parent` is -1 for a root or an earlier bone. Refused
    // (-1, nothing added) for any other parent, an empty name or a name already taken: bones are
    // found by name, so names are unique.
    int add_bone(std::string_view name, int parent, const BoneTransform& rest = {});
    void clear_bones();
    int bone_count() const { return static_cast<int>(_bones.size()); }
    // -1 when no bone carries the name.
    int find_bone(std::string_view name) const;
    bool has_bone(int bone) const { return bone >= 0 && bone < bone_count(); }

    // Preconditions below: has_bone(bone). A bad index reads an empty name, no parent and the
    // identity, and changes nothing.
    const std::string& bone_name(int bone) const;
    int bone_parent(int bone) const;

    // ---- Rest and pose -------------------------------------------------------------------------
    const BoneTransform& bone_rest(int bone) const;
    // Leaves the pose as it is; reset_bone_pose brings it to the new rest.
    void set_bone_rest(int bone, const BoneTransform& rest);

    const BoneTransform& bone_pose(int bone) const;
    void set_bone_pose(int bone, const BoneTransform& pose);
    void set_bone_pose_position(int bone, const glm::vec3& position);
    void set_bone_pose_rotation(int bone, const glm::quat& rotation);
    void set_bone_pose_scale(int bone, const glm::vec3& scale);
    void reset_bone_pose(int bone);
    void reset_pose();

    // ---- In skeleton space ---------------------------------------------------------------------
    // The bone's posed transform relative to this node.
    const glm::mat4& bone_global_pose(int bone) const;
    // The same at rest, whatever the pose.
    const glm::mat4& bone_global_rest(int bone) const;
    // Counts changes of pose, rest and bones; equal numbers mean equal global poses.
    std::uint64_t pose_version() const { return _version; }

private:
    struct Bone {
        std::string name;
        int parent = -1;
        BoneTransform rest;
        BoneTransform pose;
    };

    void _changed(bool rest_too);
    void _update() const;

    std::vector<Bone> _bones;
    mutable std::vector<glm::mat4> _global_pose;
    mutable std::vector<glm::mat4> _global_rest;
    mutable bool _pose_dirty = false;
    mutable bool _rest_dirty = false;
    std::uint64_t _version = 0;
};

}  // namespace fellnest
