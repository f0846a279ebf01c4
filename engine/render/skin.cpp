#include "engine/render/skin.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <cstring>

#include <glm/matrix.hpp>

#include "engine/render/mesh.h"
#include "engine/render/mesh_instance.h"
#include "engine/render/skeleton_3d.h"

namespace fellnest {

namespace {

// Four floats in one vector register (SSE on desktops, NEON on phones), through the vector
// extensions both GCC and Clang understand: the blend below is then a few dozen instructions a
// vertex, not a few hundred.
typedef float F4 __attribute__((vector_size(16)));

F4 load4(const float* p) {
    F4 v;
    std::memcpy(&v, p, sizeof v);
    return v;
}

F4 splat(float f) { return F4{f, f, f, f}; }

F4 cross(F4 a, F4 b) {
    const F4 a_yzx = __builtin_shufflevector(a, a, 1, 2, 0, 3);
    const F4 a_zxy = __builtin_shufflevector(a, a, 2, 0, 1, 3);
    const F4 b_yzx = __builtin_shufflevector(b, b, 1, 2, 0, 3);
    const F4 b_zxy = __builtin_shufflevector(b, b, 2, 0, 1, 3);
    return a_yzx * b_zxy - a_zxy * b_yzx;
}

}  // namespace

glm::mat4 skeleton_to_instance(const MeshInstance& instance, const Skeleton3D& skeleton) {
    // The usual layout (the piece a child of its skeleton, not moved) needs no inverse.
    if (instance.parent() == &skeleton && instance.position() == glm::vec3(0.0f) &&
        instance.rotation() == glm::quat(1.0f, 0.0f, 0.0f, 0.0f) && instance.scale() == glm::vec3(1.0f)) {
        return glm::mat4(1.0f);
    }
    return glm::inverse(instance.global_transform()) * skeleton.global_transform();
}

void pose_joints(const Skin& skin, const Skeleton3D& skeleton, const glm::mat4& to_instance,
                 std::vector<glm::mat4>& out) {
    out.resize(skin.joints.size());
    for (std::size_t j = 0; j < skin.joints.size(); ++j) {
        const SkinJoint& joint = skin.joints[j];
        out[j] = skeleton.has_bone(joint.bone) ? to_instance * skeleton.bone_global_pose(joint.bone) * joint.inverse_bind
                                               : glm::mat4(1.0f);
    }
}

void skin_vertices(const Geometry& g, std::span<const glm::mat4> joints, std::span<SkinnedVertex> out) {
    const std::size_t n = g.vertex_count();
    assert(out.size() == n);
    assert(g.joints.size() == n && g.weights.size() == n);
    assert(!joints.empty());
    if (out.size() != n || g.joints.size() != n || g.weights.size() != n || joints.empty()) return;
    const std::uint16_t last = static_cast<std::uint16_t>(std::min<std::size_t>(joints.size() - 1, 0xFFFF));
    const bool has_normals = g.normals.size() == n;
    const float* matrices = &joints[0][0][0];
    static_assert(sizeof(glm::mat4) == 16 * sizeof(float));

    for (std::size_t i = 0; i < n; ++i) {
        const glm::u16vec4 jv = g.joints[i];
        const glm::vec4 w = g.weights[i];
        const float* m[4] = {matrices + 16 * std::min(jv.x, last), matrices + 16 * std::min(jv.y, last),
                             matrices + 16 * std::min(jv.z, last), matrices + 16 * std::min(jv.w, last)};
        // The blended matrix, column by column. Four joints always: a branch per zero weight
        // costs more in mispredictions than the multiply-adds it would save.
        F4 c[4];
        for (int col = 0; col < 4; ++col) {
            c[col] = load4(m[0] + 4 * col) * splat(w.x) + load4(m[1] + 4 * col) * splat(w.y) +
                     load4(m[2] + 4 * col) * splat(w.z) + load4(m[3] + 4 * col) * splat(w.w);
        }
        const glm::vec3& p = g.positions[i];
        const F4 position = c[0] * splat(p.x) + c[1] * splat(p.y) + c[2] * splat(p.z) + c[3];

        // The cofactor matrix of the 3x3 part, whose columns are cross products of the blended
        // columns, carries normals as the inverse transpose does, up to scale.
        const glm::vec3 nv = has_normals ? g.normals[i] : glm::vec3(0.0f, 1.0f, 0.0f);
        const F4 normal = cross(c[1], c[2]) * splat(nv.x) + cross(c[2], c[0]) * splat(nv.y) + cross(c[0], c[1]) * splat(nv.z);
        const float len2 = normal[0] * normal[0] + normal[1] * normal[1] + normal[2] * normal[2];

        SkinnedVertex& o = out[i];
        o.position = {position[0], position[1], position[2]};
        // A bone scaled flat has no normal left; the rest normal reads better than NaN.
        if (len2 > 1e-20f) {
            const float inv = 1.0f / std::sqrt(len2);
            o.normal = {normal[0] * inv, normal[1] * inv, normal[2] * inv};
        } else {
            o.normal = nv;
        }
    }
}

int highest_joint(const Geometry& g) {
    int top = -1;
    const std::size_t n = std::min(g.joints.size(), g.weights.size());
    for (std::size_t i = 0; i < n; ++i) {
        for (int k = 0; k < 4; ++k) {
            if (g.weights[i][k] != 0.0f) top = std::max(top, int(g.joints[i][k]));
        }
    }
    return top;
}

// ---- SkinBounds ------------------------------------------------------------------------------

void SkinBounds::_refresh_rest(const MeshInstance& instance) const {
    const Mesh* mesh = instance.mesh().get();
    const std::uint64_t mesh_version = mesh != nullptr ? mesh->version() : 0;
    if (_rest_valid && _skin_version == instance.skin_version() && _mesh_version == mesh_version) return;
    _rest_valid = true;
    _skin_version = instance.skin_version();
    _mesh_version = mesh_version;
    _posed_valid = false;
    _joint_boxes.clear();
    _fits = false;
    const Skin* skin = instance.skin().get();
    if (mesh == nullptr || skin == nullptr || skin->joints.empty()) return;
    _joint_boxes.resize(skin->joints.size());
    bool any = false;
    for (std::size_t s = 0; s < mesh->surface_count(); ++s) {
        const Geometry& g = mesh->surface(s).geometry;
        if (g.joints.empty()) continue;  // a rigid surface of a skinned mesh: drawn at rest
        if (highest_joint(g) >= int(skin->joints.size())) return;
        any = true;
        for (std::size_t i = 0; i < g.vertex_count(); ++i) {
            for (int k = 0; k < 4; ++k) {
                if (g.weights[i][k] != 0.0f) _joint_boxes[g.joints[i][k]].expand(g.positions[i]);
            }
        }
    }
    _fits = any;
}

bool SkinBounds::usable(const MeshInstance& instance) const {
    if (instance.skin() == nullptr || instance.skeleton() == nullptr) return false;
    _refresh_rest(instance);
    return _fits;
}

Aabb SkinBounds::posed(const MeshInstance& instance) const {
    const Mesh* mesh = instance.mesh().get();
    if (mesh == nullptr) return Aabb();
    if (!usable(instance)) return mesh->aabb();
    const Skeleton3D& skeleton = *instance.skeleton();
    const glm::mat4 to_instance = skeleton_to_instance(instance, skeleton);
    if (_posed_valid && _pose_version == skeleton.pose_version() && _posed_skin_version == instance.skin_version() &&
        _posed_to_instance == to_instance) {
        return _posed;
    }
    pose_joints(*instance.skin(), skeleton, to_instance, _joints);
    Aabb box;
    for (std::size_t j = 0; j < _joint_boxes.size(); ++j) {
        if (!_joint_boxes[j].empty()) box.merge(_joint_boxes[j].transformed(_joints[j]));
    }
    // Surfaces without weights stay where they are.
    for (std::size_t s = 0; s < mesh->surface_count(); ++s) {
        const Surface& surface = mesh->surface(s);
        if (surface.geometry.joints.empty()) box.merge(surface.aabb);
    }
    _posed = box;
    _posed_valid = true;
    _pose_version = skeleton.pose_version();
    _posed_skin_version = instance.skin_version();
    _posed_to_instance = to_instance;
    return _posed;
}

}  // namespace fellnest
