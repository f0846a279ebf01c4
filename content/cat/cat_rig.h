// The cat's skeleton: 28 bones by name, their parents and where their origins sit.
//
// Skeleton space is the model's own space: +y up, +z towards the head, +x the cat's own left,
// paws standing on y = 0. Every bone rests with an identity rotation, so a bone's local axes
// are the skeleton's axes and a pose angle about "right, up, back" is plain x, y, z. Origins
// sit where the joint turns: the head's at the top of the neck, each ear's at its base, each
// eye's at the eyeball's centre (the lids close by flattening the eye bone on its own y), the
// jaw's at its hinge.
#pragma once

#include <array>
#include <cstddef>
#include <string_view>

#include <glm/mat4x4.hpp>
#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

namespace fellnest::catgen {

struct BoneDef {
    std::string_view name;
    int parent;      // index into BONES, -1 for the root
    glm::vec3 head;  // the bone's origin in skeleton space
};

inline constexpr std::size_t BONE_COUNT = 28;

// Parents come before their children, so one pass in order computes every global pose.
extern const std::array<BoneDef, BONE_COUNT> BONES;

// Index of a bone by name, -1 when there is none.
int bone_index(std::string_view name);

// The origin of bone `i` relative to its parent's (its rest translation).
glm::vec3 rest_local_translation(int i);

// A pose of the skeleton: a local rotation per bone (relative to its parent, identity at rest)
// and the pelvis moved from its rest place.
struct Pose {
    std::array<glm::quat, BONE_COUNT> rotation;
    glm::vec3 pelvis_offset{0.0f};
    // Scale of each bone about its own origin (eyes flatten on y to close).
    std::array<glm::vec3, BONE_COUNT> scale;

    Pose();
};

// Global (skeleton-space) transforms of every bone for `pose`.
std::array<glm::mat4, BONE_COUNT> global_transforms(const Pose& pose);

// Skinning matrices: global pose times the inverse of the bone's rest transform, so a vertex
// in rest space lands where the posed bone carries it.
std::array<glm::mat4, BONE_COUNT> skin_matrices(const Pose& pose);

// A rotation by three angles about the skeleton's right, up and back axes, composed
// R(x) * R(y) * R(z) as the game's body composes bone angles.
glm::quat angles_to_quat(glm::vec3 angles);

}  // namespace fellnest::catgen
