/*
 * Holds the skeleton's rest table and turns a pose into matrices. Offsets between neighbouring
 * origins are chained from parent to child into global transforms, and skinning matrices are those
 * with the rest position taken out. Parents are stored as plain indices, so inserting or
 * reordering bones means renumbering them.
 */
#include "content/cat/cat_rig.h"

#include <glm/gtc/matrix_transform.hpp>

namespace fellnest::catgen {

// Placed on a domestic cat of about 0.75 m nose to tail tip: shoulders 0.25 high, the tail's
// root 0.46 behind the nose, legs a hand's width apart.
const std::array<BoneDef, BONE_COUNT> BONES = {{
    {"root", -1, {0.0f, 0.0f, 0.0f}},
    {"pelvis", 0, {0.0f, 0.205f, -0.135f}},
    {"spine", 1, {0.0f, 0.215f, -0.06f}},
    {"chest", 2, {0.0f, 0.215f, 0.035f}},
    {"neck", 3, {0.0f, 0.235f, 0.105f}},
    {"head", 4, {0.0f, 0.292f, 0.142f}},
    {"jaw", 5, {0.0f, 0.299f, 0.170f}},
    {"ear.L", 5, {0.032f, 0.358f, 0.165f}},
    {"ear.R", 5, {-0.032f, 0.358f, 0.165f}},
    {"eye.L", 5, {0.0215f, 0.325f, 0.194f}},
    {"eye.R", 5, {-0.0215f, 0.325f, 0.194f}},
    {"upperarm.L", 3, {0.043f, 0.195f, 0.112f}},
    {"forearm.L", 11, {0.045f, 0.112f, 0.098f}},
    {"paw.L", 12, {0.045f, 0.028f, 0.110f}},
    {"upperarm.R", 3, {-0.043f, 0.195f, 0.112f}},
    {"forearm.R", 14, {-0.045f, 0.112f, 0.098f}},
    {"paw.R", 15, {-0.045f, 0.028f, 0.110f}},
    {"thigh.L", 1, {0.047f, 0.197f, -0.142f}},
    {"shin.L", 17, {0.05f, 0.115f, -0.092f}},
    {"hock.L", 18, {0.05f, 0.052f, -0.176f}},
    {"thigh.R", 1, {-0.047f, 0.197f, -0.142f}},
    {"shin.R", 20, {-0.05f, 0.115f, -0.092f}},
    {"hock.R", 21, {-0.05f, 0.052f, -0.176f}},
    {"tail_1", 1, {0.0f, 0.245f, -0.205f}},
    {"tail_2", 23, {0.0f, 0.240f, -0.262f}},
    {"tail_3", 24, {0.0f, 0.232f, -0.320f}},
    {"tail_4", 25, {0.0f, 0.224f, -0.378f}},
    {"tail_5", 26, {0.0f, 0.215f, -0.436f}},
}};

// Scans for an exact match; check for -1 before using the result as an index.
int bone_index(std::string_view name) {
    for (std::size_t i = 0; i < BONES.size(); ++i) {
        if (BONES[i].name == name) return int(i);
    }
    return -1;
}

glm::vec3 rest_local_translation(int i) {
    const BoneDef& b = BONES[std::size_t(i)];
    // Plain subtraction is enough because no bone is rotated at rest: forearm.L sits at (0.002,
    // -0.083, -0.014) from upperarm.L.
    return b.parent < 0 ? b.head : b.head - BONES[std::size_t(b.parent)].head;
}

Pose::Pose() {
    // glm::quat takes w first, so this is the identity.
    rotation.fill(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    scale.fill(glm::vec3(1.0f));
}

std::array<glm::mat4, BONE_COUNT> global_transforms(const Pose& pose) {
    const int pelvis = bone_index("pelvis");
    std::array<glm::mat4, BONE_COUNT> g{};
    for (std::size_t i = 0; i < BONE_COUNT; ++i) {
        glm::vec3 t = rest_local_translation(int(i));
        // The spine, hind legs and tail hang off the pelvis and move with it; the root stays.
        if (int(i) == pelvis) t += pose.pelvis_offset;
        glm::mat4 local = glm::translate(glm::mat4(1.0f), t) * glm::mat4_cast(pose.rotation[i]);
        // Scale acts first, then rotation, then translation, so it follows the bone's own axes,
        // and children inherit it.
        local = glm::scale(local, pose.scale[i]);
        // Reads the parent's finished entry, which is why the table's order matters.
        g[i] = BONES[i].parent < 0 ? local : g[std::size_t(BONES[i].parent)] * local;
    }
    return g;
}

std::array<glm::mat4, BONE_COUNT> skin_matrices(const Pose& pose) {
    std::array<glm::mat4, BONE_COUNT> m = global_transforms(pose);
    // At rest each global transform is just a move to `head`, so this product is the identity and
    // vertices stay put.
    for (std::size_t i = 0; i < BONE_COUNT; ++i) m[i] = m[i] * glm::translate(glm::mat4(1.0f), -BONES[i].head);
    return m;
}

glm::quat angles_to_quat(glm::vec3 angles) {
    const glm::quat qx = glm::angleAxis(angles.x, glm::vec3(1.0f, 0.0f, 0.0f));
    const glm::quat qy = glm::angleAxis(angles.y, glm::vec3(0.0f, 1.0f, 0.0f));
    const glm::quat qz = glm::angleAxis(angles.z, glm::vec3(0.0f, 0.0f, 1.0f));
    // Applied to a vector, z turns first and x last; the angles are in radians.
    return qx * qy * qz;
}

}  // namespace fellnest::catgen
