#include "engine/render/mesh_walk.h"

#include <glm/matrix.hpp>

namespace fellnest {

void mesh_instances_below(Node& root, Walk walk, std::vector<MeshInstance*>& out) {
    for_each_mesh_instance(root, walk, [&](MeshInstance& mi) { out.push_back(&mi); });
}

glm::mat4 transform_to(const Node& node, const Node* space) {
    if (space == nullptr || space == &node) return space ? glm::mat4(1.0f) : node.global_transform();
    return glm::inverse(space->global_transform()) * node.global_transform();
}

Aabb subtree_aabb(const Node& root, const Node* space, Walk walk) {
    Aabb box;
    for_each_mesh_instance(root, walk, [&](const MeshInstance& mi) {
        const Aabb local = mi.aabb();
        if (!local.empty()) box.merge(local.transformed(transform_to(mi, space)));
    });
    return box;
}

}  // namespace fellnest
