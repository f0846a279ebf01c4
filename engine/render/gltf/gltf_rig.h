// Inside the glTF reader: skins, their skeletons and the animations.
//
// glTF has no skeleton object: a skin lists joint nodes, and the nodes' hierarchy says how they
// hang together. plan_rigs works out, before any scene node is made, which nodes become the
// bones of which Skeleton3D: a skin's joints, the nodes between a joint and the joint above it,
// and the nodes between the roots and the lowest node holding them all (the holder, under which
// the skeleton is placed). Bones are listed parents first. A skin whose joints all belong to an
// earlier skin's skeleton shares it; one that only partly overlaps is left out with a warning,
// and its meshes show their rest pose.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/animation_clip.h"
#include "engine/render/skin.h"

namespace tinygltf {
class Model;
}

namespace fellnest::gltf_detail {

using WarnFn = std::function<void(std::string)>;

struct SkeletonPlan {
    std::vector<int> bones;  // node indices, parents first
    int holder = -1;         // the node the skeleton hangs under; -1 for the model's root
};

struct RigPlan {
    std::vector<SkeletonPlan> skeletons;
    std::vector<int> node_skeleton;  // per node: its skeleton, or -1 for an ordinary node
    std::vector<int> node_bone;      // per node: its bone index in that skeleton
    std::vector<int> node_parent;    // per node: the node that lists it as a child, or -1
    std::vector<int> skin_skeleton;  // per skin: its skeleton, or -1 when left out

    bool is_bone(int node) const {
        return node >= 0 && std::size_t(node) < node_skeleton.size() && node_skeleton[std::size_t(node)] >= 0;
    }
};

RigPlan plan_rigs(const tinygltf::Model& m, const WarnFn& warn);

// Skin `index` with its joints as bone indices of its planned skeleton; null when it was left
// out or its inverse bind matrices cannot be read.
std::shared_ptr<Skin> read_skin(const tinygltf::Model& m, int index, const RigPlan& plan, const WarnFn& warn);

// Every animation as a clip; `bone_name` gives the bone name a node's tracks belong to (the node
// name, or the name its bone took). Channels of scale and morph weights are left out with one
// warning per clip, cubic splines too; steps are read as linear keys with a warning.
std::vector<AnimationClip> read_clips(const tinygltf::Model& m, const std::function<std::string(int)>& bone_name,
                                      const WarnFn& warn);

}  // namespace fellnest::gltf_detail
