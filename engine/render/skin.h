// Skins: how a mesh's vertices hang on a skeleton's bones, and linear blend skinning on the CPU.
//
// A vertex names up to four joints (Geometry::joints) with weights that sum to one. Joint j is
// entry j of the skin, which names a bone of the skeleton and carries the inverse bind matrix:
// from the mesh's rest space into that bone's rest frame. A posed vertex is
//     sum over its joints of  weight * (S * bone_global_pose * inverse_bind) * rest position,
// S taking skeleton space into the mesh instance's space, so a skinned mesh may sit anywhere in
// the tree (a glTF file ignores the mesh node's own transform, and so do we this way).
//
// Skins are shared like meshes (six cats, one skin); which skeleton a piece follows belongs to
// its MeshInstance.
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "engine/render/aabb.h"

namespace fellnest {

class MeshInstance;
class Skeleton3D;
struct Geometry;

struct SkinJoint {
    int bone = -1;  // in the skeleton; a bone it lacks leaves the joint's vertices at rest
    glm::mat4 inverse_bind{1.0f};
};

struct Skin {
    std::string name;
    std::vector<SkinJoint> joints;
};

// What a skinned surface streams to the GPU per vertex; everything else stays as uploaded.
struct SkinnedVertex {
    glm::vec3 position;
    glm::vec3 normal;
};

// The matrix from skeleton space into the mesh instance's own space.
glm::mat4 skeleton_to_instance(const MeshInstance& instance, const Skeleton3D& skeleton);

// The joints' matrices for the skeleton's current pose, into `out` (resized to the skin's joint
// count; allocates only when it grows): each takes a rest vertex to its posed place in the
// instance's space, as if it hung on that joint alone.
void pose_joints(const Skin& skin, const Skeleton3D& skeleton, const glm::mat4& to_instance,
                 std::vector<glm::mat4>& out);

// Linear blend skinning of every vertex of `g` into `out` (precondition: out.size() ==
// g.vertex_count(), g carries joints and weights). Normals are carried by the blended matrix's
// cofactor, which stays right under a bone's non-uniform scale (an eye closing by its y scale),
// and come out unit length; a geometry without normals is skinned as if they pointed up. Joint
// indices past `joints` count as the last joint: callers check highest_joint first.
void skin_vertices(const Geometry& g, std::span<const glm::mat4> joints, std::span<SkinnedVertex> out);

// The largest joint index any vertex of `g` gives a weight, or -1.
int highest_joint(const Geometry& g);

// The bounds of a skinned piece, kept by its MeshInstance: per joint, the box of the rest
// positions it moves; posed, each box carried by its joint's matrix. A blended vertex lies
// between its joints' images, so the union of the carried boxes holds every posed vertex
// without touching a single one of them per frame.
class SkinBounds {
public:
    // Whether the instance can be drawn skinned: a skin and a live skeleton, and no vertex that
    // names a joint the skin lacks. Otherwise the piece shows its rest pose.
    bool usable(const MeshInstance& instance) const;
    // The posed box in the instance's space; the mesh's rest box when not usable.
    Aabb posed(const MeshInstance& instance) const;

private:
    void _refresh_rest(const MeshInstance& instance) const;

    // What the rest boxes were made from (the instance's skin version covers a new mesh).
    mutable std::uint64_t _mesh_version = 0;
    mutable std::uint64_t _skin_version = 0;
    mutable bool _rest_valid = false;
    mutable bool _fits = false;
    mutable std::vector<Aabb> _joint_boxes;
    // What the posed box was made from.
    mutable std::uint64_t _pose_version = 0;
    mutable std::uint64_t _posed_skin_version = 0;
    mutable glm::mat4 _posed_to_instance{0.0f};
    mutable bool _posed_valid = false;
    mutable Aabb _posed;
    mutable std::vector<glm::mat4> _joints;
};

}  // namespace fellnest
