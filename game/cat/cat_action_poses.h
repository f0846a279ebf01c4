// The idle actions' share of a pose (grooming, yawning, stretching, kneading, sneezing and the
// rest): how each moves the rig and narrows the eyes, and what it does to the bones once legs,
// tail, head, ears and the lying body have had their say. Each reads the action's progress p
// (0..1) and its envelope env = sin(pi p), so it starts and ends in whatever pose is under it.
#pragma once

#include "game/cat/cat_animator_pose.h"

namespace fellnest {

// The action's placement of the rig and its limit on the eyes, over what the pose state set.
void action_placement(const CatAnimInput& in, RigTargets& rig);

// The action's bone targets, added to or replacing what is there; nothing without an action.
void action_pose(const CatAnimInput& in, BoneTargets& targets);

}  // namespace fellnest
