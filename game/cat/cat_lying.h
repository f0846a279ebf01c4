// A cat lying down: its legs curled under or stretched out on its side, its legs in the air on
// its back, and the bend of its body (curled nose to tail, or long on its side; on its back a
// twist through the chest).
#pragma once

#include "game/cat/cat_animator_pose.h"
#include "game/cat/cat_legs.h"

namespace fellnest {

// Curled (side = false) or on its side.
LegPose lying_leg(CatLeg leg, bool side);

// On its back in ROLL, pedalling slowly: `phase` is the leg's gait phase.
LegPose belly_up_leg(CatLeg leg, float time, float phase);

// Spine, chest, neck and head of a lying or rolling cat, replacing or adding to what is there.
// Under the blanket the head keeps what it had.
void lying_body(const CatAnimInput& in, const PoseChoice& pose, BoneTargets& targets);

}  // namespace fellnest
