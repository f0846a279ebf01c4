#include "engine/render/skin.h"

#include <algorithm>
#include <cassert>
#include <cmath>

#include <glm/matrix.hpp>

#include "engine/render/mesh.h"
#include "engine/render/mesh_instance.h"
#include "engine/render/skeleton_3d.h"

namespace fellnest {

JointMatrix JointMatrix::from(const glm::mat4& m) {
    JointMatrix j;
    for (int r = 0; r < 3; ++r) j.rows[r] = {m[0][r], m[1][r], m[2][r], m[3][r]};
    return j;
}

glm::mat4 JointMatrix::to_mat4() const {
    glm::mat4 m(1.0f);
    for (int r = 0; r < 3; ++r) {
        for (int c = 0; c < 4; ++c) m[c][r] = rows[r][c];
    }
    return m;
}

glm::vec3 JointMatrix::apply(const glm::vec3& p) const {
    const glm::vec4 h(p, 1.0f);
    return {glm::dot(rows[0], h), glm::dot(rows[1], h), glm::dot(rows[2], h)};
}

glm::mat4 skeleton_to_instance(const MeshInstance& instance, const Skeleton3D& skeleton) {
    // The usual layout (the piece a child of its skeleton, not moved) needs no inverse.
    if (instance.parent() == &skeleton && instance.position() == glm::vec3(0.0f) &&
        instance.rotation() == glm::quat(1.0f, 0.0f, 0.0f, 0.0f) && instance.scale() == glm::vec3(1.0f)) {
        return glm::mat4(1.0f);
    }
    return glm::inverse(instance.global_transform()) * skeleton.global_transform();
}

void pose_joints(const Skin& skin, const Skeleton3D& skeleton, const glm::mat4& to_instance,
                 std::vector<JointMatrix>& out) {
    out.resize(skin.joints.size());
    for (std::size_t j = 0; j < skin.joints.size(); ++j) {
        const SkinJoint& joint = skin.joints[j];
        if (!skeleton.has_bone(joint.bone)) {
            out[j] = JointMatrix();
            continue;
        }
        out[j] = JointMatrix::from(to_instance * skeleton.bone_global_pose(joint.bone) * joint.inverse_bind);
    }
}

void skin_vertices(const Geometry& g, std::span<const JointMatrix> joints, std::span<SkinnedVertex> out) {
    const std::size_t n = g.vertex_count();
    assert(out.size() == n);
    assert(g.joints.size() == n && g.weights.size() == n);
    assert(!joints.empty());
    if (out.size() != n || g.joints.size() != n || g.weights.size() != n || joints.empty()) return;
    const std::uint16_t last = static_cast<std::uint16_t>(std::min<std::size_t>(joints.size() - 1, 0xFFFF));
    const bool has_normals = g.normals.size() == n;
    const glm::vec3* positions = g.positions.data();
    const glm::vec3* normals = g.normals.data();
    const glm::u16vec4* vertex_joints = g.joints.data();
    const glm::vec4* vertex_weights = g.weights.data();
    const JointMatrix* matrices = joints.data();

    for (std::size_t i = 0; i < n; ++i) {
        const glm::u16vec4 jv = vertex_joints[i];
        const glm::vec4 w = vertex_weights[i];
        const JointMatrix& a = matrices[std::min(jv.x, last)];
        const JointMatrix& b = matrices[std::min(jv.y, last)];
        const JointMatrix& c = matrices[std::min(jv.z, last)];
        const JointMatrix& d = matrices[std::min(jv.w, last)];
        // Four joints always: a branch per zero weight costs more in mispredictions than the
        // multiply-adds it would save.
        const glm::vec4 r0 = a.rows[0] * w.x + b.rows[0] * w.y + c.rows[0] * w.z + d.rows[0] * w.w;
        const glm::vec4 r1 = a.rows[1] * w.x + b.rows[1] * w.y + c.rows[1] * w.z + d.rows[1] * w.w;
        const glm::vec4 r2 = a.rows[2] * w.x + b.rows[2] * w.y + c.rows[2] * w.z + d.rows[2] * w.w;

        const glm::vec3 p = positions[i];
        SkinnedVertex& o = out[i];
        o.position = {r0.x * p.x + r0.y * p.y + r0.z * p.z + r0.w, r1.x * p.x + r1.y * p.y + r1.z * p.z + r1.w,
                      r2.x * p.x + r2.y * p.y + r2.z * p.z + r2.w};

        // Cofactor matrix of the 3x3 part: its columns are cross products of the blended
        // matrix's columns, and it carries normals as the inverse transpose does, up to scale.
        const glm::vec3 c0(r0.x, r1.x, r2.x);
        const glm::vec3 c1(r0.y, r1.y, r2.y);
        const glm::vec3 c2(r0.z, r1.z, r2.z);
        const glm::vec3 k0 = glm::cross(c1, c2);
        const glm::vec3 k1 = glm::cross(c2, c0);
        const glm::vec3 k2 = glm::cross(c0, c1);
        const glm::vec3 nv = has_normals ? normals[i] : glm::vec3(0.0f, 1.0f, 0.0f);
        glm::vec3 nn = k0 * nv.x + k1 * nv.y + k2 * nv.z;
        const float len2 = glm::dot(nn, nn);
        // A bone scaled flat has no normal left; the rest normal reads better than NaN.
        nn = len2 > 1e-20f ? nn * (1.0f / std::sqrt(len2)) : nv;
        o.normal = nn;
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
        if (!_joint_boxes[j].empty()) box.merge(_joint_boxes[j].transformed(_joints[j].to_mat4()));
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
