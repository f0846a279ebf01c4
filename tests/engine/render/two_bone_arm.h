// A two-bone arm built in code, shared by the skeleton, glTF and renderer tests.
//
// Arm (Skeleton3D)
//   shoulder   root at the origin, at rest
//   elbow      child of shoulder, one metre along +x
//   Mesh       a bar from x = 0 to 2 (0.2 thick): its upper half hangs on the shoulder, its lower
//              half on the elbow, and the vertices at the elbow half on each
//
// Turning the elbow by a quarter about +z bends the forearm straight up.
#pragma once

#include <memory>
#include <numbers>

#include <glm/ext/matrix_transform.hpp>
#include <glm/ext/quaternion_trigonometric.hpp>
#include <glm/matrix.hpp>

#include "engine/render/mesh_builder.h"
#include "engine/render/mesh_instance.h"
#include "engine/render/skeleton_3d.h"
#include "engine/render/skin.h"

namespace fellnest::test {

inline glm::quat quarter_about_z() { return glm::angleAxis(std::numbers::pi_v<float> / 2.0f, glm::vec3(0, 0, 1)); }

// The bar's geometry with weights: x below 1 on joint 0, above on joint 1, at 1 half each.
inline Geometry arm_geometry() {
    Geometry g;
    append_geometry(g, make_box({1.0f, 0.2f, 0.2f}), glm::translate(glm::mat4(1.0f), {0.5f, 0.0f, 0.0f}));
    append_geometry(g, make_box({1.0f, 0.2f, 0.2f}), glm::translate(glm::mat4(1.0f), {1.5f, 0.0f, 0.0f}));
    g.joints.assign(g.positions.size(), glm::u16vec4(0, 1, 0, 0));
    g.weights.resize(g.positions.size());
    for (std::size_t i = 0; i < g.positions.size(); ++i) {
        const float x = g.positions[i].x;
        const float on_elbow = x < 0.999f ? 0.0f : x > 1.001f ? 1.0f : 0.5f;
        g.weights[i] = {1.0f - on_elbow, on_elbow, 0.0f, 0.0f};
    }
    return g;
}

struct TwoBoneArm {
    std::unique_ptr<Skeleton3D> owner = std::make_unique<Skeleton3D>("Arm");
    Skeleton3D& skeleton = *owner;
    int shoulder = skeleton.add_bone("shoulder", -1);
    int elbow = skeleton.add_bone("elbow", shoulder, BoneTransform{{1.0f, 0.0f, 0.0f}});
    std::shared_ptr<Skin> skin = std::make_shared<Skin>();
    MeshInstance* mesh = nullptr;

    explicit TwoBoneArm(std::shared_ptr<Material> material = nullptr) {
        skin->name = "ArmSkin";
        for (int bone : {shoulder, elbow}) skin->joints.push_back({bone, glm::inverse(skeleton.bone_global_rest(bone))});
        mesh = &skeleton.add<MeshInstance>("Mesh", std::make_shared<Mesh>(arm_geometry(), std::move(material)));
        mesh->set_skin(skin);
        mesh->set_skeleton(&skeleton);
    }

    void bend_up() { skeleton.set_bone_pose_rotation(elbow, quarter_about_z()); }
};

}  // namespace fellnest::test
