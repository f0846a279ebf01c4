// Walks over the meshes of a subtree: what the renderer draws, and the boxes that footprints,
// pick areas and cameras are measured from.
#pragma once

#include <type_traits>
#include <vector>

#include <glm/mat4x4.hpp>

#include "engine/render/aabb.h"
#include "engine/render/mesh_instance.h"
#include "engine/scene/node.h"

namespace fellnest {

// Which meshes a walk counts. Visibility is judged inside the subtree: a mesh counts when it
// and every node between it and the walk's root are visible; the root's own flag and anything
// above it do not matter, so a hidden piece can still be measured.
enum class Walk { All, Visible };

// Calls `fn` with `root` (when it is a MeshInstance) and every MeshInstance below it, in tree
// order: as `MeshInstance&` from a Node&, as `const MeshInstance&` from a const Node&. A hidden
// node hides its whole branch under Walk::Visible.
template <class N, class Fn>
    requires std::is_base_of_v<Node, std::remove_const_t<N>>
void for_each_mesh_instance(N& root, Walk walk, Fn&& fn) {
    constexpr bool is_const = std::is_const_v<N>;
    using Instance = std::conditional_t<is_const, const MeshInstance, MeshInstance>;
    using Base = std::conditional_t<is_const, const Node, Node>;
    if (auto* mi = dynamic_cast<Instance*>(&root)) fn(*mi);
    for (const auto& child : root.children()) {
        if (walk == Walk::Visible && !child->visible()) continue;
        Base& next = *child;
        for_each_mesh_instance(next, walk, fn);
    }
}

// Appends to `out`, which a caller can reuse between frames.
void mesh_instances_below(Node& root, Walk walk, std::vector<MeshInstance*>& out);

// The box around the meshes of the subtree, expressed in the coordinates of `space` (the
// topmost ancestor's, i.e. global, when null). Meshes without geometry add nothing.
Aabb subtree_aabb(const Node& root, const Node* space = nullptr, Walk walk = Walk::Visible);

// The transform from `node`'s coordinates into `space`'s (global when null).
glm::mat4 transform_to(const Node& node, const Node* space);

}  // namespace fellnest
