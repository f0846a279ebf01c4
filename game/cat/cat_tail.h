// The tail: which mood it shows and the angles of its five bones in that mood.
//
// A mood is a row of TAIL_POSES: how high the root carries the tail (base), how the other bones
// bend after it (curve), an extra bend at the tip, a steady sideways curl, and a sway of some
// size and speed, over the whole tail or growing towards the tip only. "quiver" shakes the raised
// tip fast, as a cat does when a stroke along its back pleases it.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "game/cat/cat_animator_pose.h"

namespace fellnest {

enum class TailMood : std::uint8_t {
    greeting, happy, quiver, relaxed, wrapped, curled, low, hunt, lash, scratch_post, eat, roll,
};

inline constexpr std::size_t TAIL_MOOD_COUNT = 12;

struct TailPose {
    std::string_view name;
    float base;   // pitch of tail_1 (radians; positive carries the tail up)
    float curve;  // pitch of each later bone
    float tip;    // added to the pitch of tail_5
    float curl;   // yaw of every bone
    float sway;   // amplitude of the side-to-side swing
    float speed;  // of the swing, radians per second
    bool tip_only;  // the swing grows from nothing at the root to full at the tip
    float quiver;   // amplitude of the tip's fast shake
};

// In TailMood order.
inline constexpr std::array<TailPose, TAIL_MOOD_COUNT> TAIL_POSES = {{
    {"greeting", 1.45f, -0.02f, -0.7f, 0.0f, 0.05f, 1.5f, false, 0.0f},
    {"happy", 1.2f, -0.1f, -0.35f, 0.0f, 0.12f, 1.7f, false, 0.0f},
    {"quiver", 1.5f, 0.0f, -0.25f, 0.0f, 0.0f, 1.0f, false, 0.18f},
    {"relaxed", 0.35f, -0.05f, 0.15f, 0.0f, 0.15f, 1.2f, false, 0.0f},
    {"wrapped", -0.3f, -0.05f, 0.0f, 0.42f, 0.06f, 0.9f, true, 0.0f},
    {"curled", -0.6f, -0.42f, 0.0f, 0.0f, 0.04f, 0.6f, false, 0.0f},
    {"low", -0.35f, 0.08f, 0.0f, 0.0f, 0.03f, 0.8f, false, 0.0f},
    {"hunt", 0.05f, 0.05f, 0.2f, 0.0f, 0.4f, 4.5f, true, 0.0f},
    {"lash", 0.3f, 0.0f, 0.0f, 0.0f, 0.55f, 7.0f, false, 0.0f},
    {"scratch_post", -0.6f, 0.0f, 0.0f, 0.0f, 0.3f, 1.7f, false, 0.0f},
    {"eat", 0.25f, 0.0f, 0.0f, 0.0f, 0.08f, 1.2f, false, 0.0f},
    {"roll", 0.0f, 0.0f, 0.0f, 0.0f, 0.3f, 3.0f, false, 0.0f},
}};
static_assert(static_cast<std::size_t>(TailMood::roll) + 1 == TAIL_MOOD_COUNT);

constexpr const TailPose& tail_pose(TailMood mood) { return TAIL_POSES[static_cast<std::size_t>(mood)]; }
constexpr std::string_view tail_mood_name(TailMood mood) { return tail_pose(mood).name; }

// The mood the tail shows now. Irritation wins over everything, lying (also while settling
// into it) over the state; then the state, the walk by the cat's mood, tiredness, the stretches
// and kneading; otherwise it hangs relaxed.
TailMood choose_tail_mood(const CatAnimInput& in, const PoseChoice& pose);

// Sets the targets of tail_1 .. tail_5 for `mood`: each (pitch, yaw, 0). The walk adds a small
// swing in step with the stride. A sitting cat's wrapped tail lies on the floor round its paws.
void tail_targets(TailMood mood, const CatAnimInput& in, BoneTargets& targets);

}  // namespace fellnest
