// The ears: flattened while the view says so, otherwise twitching now and then on one side,
// following the head's turn, and laid back a little in pleasure under a stroke.
//
// Timers and the twitch chance count the bone time (the time since the bones were last posed,
// skipped frames included), so an off-screen or settled cat posed every third frame flattens
// its ears as long and twitches as often as one posed every frame.
#pragma once

#include "game/cat/cat_animator_pose.h"

namespace fellnest {

class Rng;

struct CatEars {
    static constexpr float TWITCH_RATE = 0.35f;   // twitches a second, on average
    static constexpr float TWITCH_ANGLE = 0.6f;   // the largest, either way
    static constexpr float TWITCH_EASE = 3.0f;    // back to rest, per second
    static constexpr float FOLLOW = 0.3f;         // share of the head's and neck's turn
    static constexpr glm::vec3 FLAT_L{-0.7f, 0.4f, 0.0f};
    static constexpr glm::vec3 FLAT_R{-0.7f, -0.4f, 0.0f};

    float twitch_left = 0.0f;
    float twitch_right = 0.0f;

    // Sets ear.L and ear.R for `bone_time` seconds of bones. `ears_back_time` is the view's
    // flattening still to come; it is counted down here. Reads the head's and neck's yaw, so it
    // runs after they are set.
    void update(float bone_time, float& ears_back_time, const CatAnimInput& in, BoneTargets& targets, Rng& rng);
};

}  // namespace fellnest
