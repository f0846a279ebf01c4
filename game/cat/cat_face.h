// Where the cat looks and how it holds its neck and head: the look towards the camera or a toy
// with idle glances aside, the neck and head by the pose shown, the nod of the walk, and the
// lean into a hand that strokes a happy place.
//
// Looks are (yaw, pitch) pairs of the head: yaw positive towards the cat's left (+x of the
// skeleton), pitch positive down. All targets are angle triples of cat_animator_pose.h.
#pragma once

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "game/cat/cat_animator_pose.h"

namespace fellnest {

class Rng;

inline constexpr float HEAD_HEIGHT = 0.32f;   // the eyes' origin above the skeleton's floor (m)
inline constexpr float HEAD_FORWARD = 0.19f;  // and ahead of its origin (m, towards +z)
inline constexpr float LOOK_YAW_LIMIT = 0.8f;
inline constexpr float LOOK_UP_LIMIT = 0.5f;
inline constexpr float LOOK_BEHIND = 1.4f;  // a point further round than this is not looked at
inline constexpr float LOOK_DOWN_TOY = 1.0f;
inline constexpr float LOOK_DOWN_CAMERA = 0.4f;
inline constexpr float CATCH_JAW = 0.25f;  // the jaw holding a caught toy

// The look at a point given in skeleton space, seen from between the eyes: yaw within
// +-LOOK_YAW_LIMIT, pitch from -LOOK_UP_LIMIT up to `down_limit` down. A point behind the cat
// (yaw beyond LOOK_BEHIND either way) gives (0, 0): it looks ahead rather than twist its head.
glm::vec2 look_at_point(const glm::vec3& point, float down_limit);

// Idle glances aside while the cat looks at the player: now and then it looks somewhere near
// for a second or two, then back for a few seconds. Counted in bone time, so a cat posed less
// often glances as often.
struct CatGlance {
    static constexpr float START_TIMER = 4.0f;
    static constexpr float EASE_RATE = 9.0f;

    glm::vec2 value{0.0f};   // (yaw, pitch) now
    glm::vec2 target{0.0f};  // where it is heading; (0, 0) between glances
    float timer = START_TIMER;

    void update(float bone_time, Rng& rng);
};

// The look of this tick: a toy in play, else (in the states that face the player and outside
// the window quirk) the camera plus the glance, except that a petted cat does not glance away.
glm::vec2 look_direction(const CatAnimInput& in, const CatGlance& glance);

// Neck and head by the pose state shown, with the look folded in where the pose allows it; a
// pose that holds them of its own leaves the look out. The jaw is set while drinking (lapping)
// and holding a catch.
void neck_head_targets(const CatAnimInput& in, const PoseChoice& pose, glm::vec2 look, BoneTargets& targets);

// The nod of the walk: the neck dips twice a stride and the spine sways once.
void walking_bob(const CatAnimInput& in, BoneTargets& targets);

// Whether a hand is on the cat at a place it likes (touched, or held in PETTED, on the head,
// chin, neck or back).
bool petted_happily(const CatAnimInput& in);

// Leans into the hand: the head towards a hand on the head, the chin up for a hand under it,
// the back up under a stroke along it. Scaled by the touch energy.
void petting_response(const CatAnimInput& in, BoneTargets& targets);

}  // namespace fellnest
