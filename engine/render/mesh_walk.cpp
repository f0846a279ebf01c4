#include "engine/render/mesh_walk.h"

#include <glm/matrix.hpp>

namespace fellnest {

void mesh_instances_below(Node& root, Walk walk, std::vector<MeshInstance*>& out) {
    for_each_mesh_instance(root, walk, [&](MeshInstance& mi) { out.push_back(&mi); });
}

glm::mat4 transform_to(const Node& node, const Node* space) {
    if (space == nullptr) return node.global_transform();
    // Usually the space is an ancestor (a piece measuring its parts): chaining the local
    // transforms up to it is exact and needs no inverse, which a piece scaled to nothing lacks.
    glm::mat4 m(1.0f);
    for (const Node* n = &node; n != nullptr; n = n->parent()) {
        if (n == space) return m;
        m = n->local_transform() * m;
    }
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
