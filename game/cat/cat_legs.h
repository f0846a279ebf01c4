// The four legs' bone targets in every state: the walk and run cycle, then the first rule of the
// state that holds (jumping, lying, digging, batting, sitting, scratching, ...), rolling and the
// box, and last the bent paw, held up when sitting and kept nearly straight when walking.
//
// A leg is posed by four values: the upper bone's swing (upper, about the skeleton's right axis;
// positive swings it back), the lower bone's bend, the upper bone's splay outwards and the paw's
// bend.
#pragma once

#include <array>

#include "game/cat/cat_animator_pose.h"

namespace fellnest {

struct LegBones {
    CatLeg leg;
    PoseBone upper, lower, paw;
    float phase;  // diagonal legs move together
};

inline constexpr std::array<LegBones, 4> LEG_BONES = {{
    {CatLeg::front_left, PoseBone::upperarm_L, PoseBone::forearm_L, PoseBone::paw_L, 0.0f},
    {CatLeg::front_right, PoseBone::upperarm_R, PoseBone::forearm_R, PoseBone::paw_R, 3.14159265358979f},
    {CatLeg::back_left, PoseBone::thigh_L, PoseBone::shin_L, PoseBone::hock_L, 3.14159265358979f},
    {CatLeg::back_right, PoseBone::thigh_R, PoseBone::shin_R, PoseBone::hock_R, 0.0f},
}};

struct LegPose {
    float upper = 0.0f;
    float lower = 0.0f;
    float splay = 0.0f;
    float paw = 0.0f;
};

// One leg's pose for the tick.
LegPose leg_pose(const CatAnimInput& in, const PoseChoice& pose, const LegBones& leg);

// All four legs into `targets`: upper (upper, 0, splay) on the left and (upper, 0, -splay) on
// the right, lower (lower, 0, 0), paw (paw, 0, 0).
void leg_targets(const CatAnimInput& in, const PoseChoice& pose, BoneTargets& targets);

}  // namespace fellnest
