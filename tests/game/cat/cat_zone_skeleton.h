// A cat's skeleton for the touch zones' tests, built in code: the bones the zones hang on, each
// given by its place and turn in skeleton space at rest, under a rig placed like a cat in the
// scene (the model turned round, so the head looks along the scene's -z). The spine's rest is
// turned, so a test that mixes rest and pose frames shows; the bones after it turn back.
#pragma once

#include <map>
#include <numbers>
#include <string>

#include <glm/ext/quaternion_trigonometric.hpp>
#include <glm/gtc/quaternion.hpp>
#include <glm/matrix.hpp>

#include "engine/render/skeleton_3d.h"
#include "engine/scene/node.h"

namespace fellnest::testing {

// Bones a test may leave out.
struct ZoneSkeletonParts {
    bool spine = true;
    bool tail_tip = true;
};

struct ZoneSkeleton {
    using Parts = ZoneSkeletonParts;
    Node* rig = nullptr;
    Skeleton3D* skeleton = nullptr;
    std::map<std::string, int> bones;

    // The rig hangs under `parent` at `at`; the cat faces along the scene's -z.
    ZoneSkeleton(Node& parent, const glm::vec3& at, Parts parts = {}) {
        rig = &parent.add<Node>("Rig");
        rig->set_position(at);
        rig->set_rotation(glm::angleAxis(std::numbers::pi_v<float>, glm::vec3(0, 1, 0)));
        skeleton = &rig->add<Skeleton3D>("Skeleton");
        const glm::quat turn = glm::angleAxis(0.4f, glm::vec3(1, 0, 0));
        add("root", "", {0.0f, 0.0f, 0.0f});
        add("pelvis", "root", {0.0f, 0.2f, -0.13f});
        const char* trunk = parts.spine ? "spine" : "pelvis";
        if (parts.spine) add("spine", "pelvis", {0.0f, 0.205f, -0.05f}, turn);
        add("chest", trunk, {0.0f, 0.21f, 0.05f});
        add("neck", "chest", {0.0f, 0.24f, 0.1f});
        add("head", "neck", {0.0f, 0.27f, 0.13f});
        add("tail_1", "pelvis", {0.0f, 0.22f, -0.22f});
        add("tail_2", "tail_1", {0.0f, 0.23f, -0.28f});
        add("tail_3", "tail_2", {0.0f, 0.225f, -0.36f});
        if (parts.tail_tip) add("tail_4", "tail_3", {0.0f, 0.22f, -0.42f});
        add("upperarm.L", "chest", {0.045f, 0.2f, 0.11f});
        add("upperarm.R", "chest", {-0.045f, 0.2f, 0.11f});
        add("thigh.L", "pelvis", {0.05f, 0.2f, -0.11f});
        add("thigh.R", "pelvis", {-0.05f, 0.2f, -0.11f});
    }

    void add(const std::string& name, const std::string& parent, const glm::vec3& at,
             const glm::quat& turn = glm::quat(1.0f, 0.0f, 0.0f, 0.0f)) {
        const int p = parent.empty() ? -1 : bones.at(parent);
        BoneTransform rest;
        if (p < 0) {
            rest.position = at;
            rest.rotation = turn;
        } else {
            const glm::mat4 parent_rest = skeleton->bone_global_rest(p);
            rest.position = glm::vec3(glm::inverse(parent_rest) * glm::vec4(at, 1.0f));
            rest.rotation = glm::inverse(glm::quat_cast(parent_rest)) * turn;
        }
        bones[name] = skeleton->add_bone(name, p, rest);
    }

    // A point of the skeleton's space in the scene.
    glm::vec3 world(const glm::vec3& skeleton_point) const { return rig->to_global(skeleton_point); }
};

}  // namespace fellnest::testing
