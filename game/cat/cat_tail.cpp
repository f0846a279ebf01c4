// The tail's mood and pose.
#include "game/cat/cat_tail.h"

#include <algorithm>
#include <cmath>
#include <optional>

namespace fellnest {

namespace {

// The state's own mood, if it has one.
std::optional<TailMood> mood_by_state(const CatAnimInput& in) {
    switch (in.state) {
    case CatState::SCRATCH_POST: return TailMood::scratch_post;
    case CatState::ROLL: return TailMood::roll;
    case CatState::EAT: case CatState::DRINK: return TailMood::eat;
    case CatState::PLAY: case CatState::STALK: case CatState::SWAT: case CatState::CATCH:
    case CatState::SHOE: case CatState::PAPER:
        return TailMood::hunt;
    case CatState::LITTER: return TailMood::relaxed;
    case CatState::CHASE: case CatState::POUNCE: return TailMood::happy;
    case CatState::SIT: case CatState::LOAF:
        // The tip twitches at a bird behind the window; otherwise the tail lies round the paws.
        return in.action == "chatter" ? TailMood::hunt : TailMood::wrapped;
    case CatState::HIDING:
        // Peeking out of a hiding place keeps the tail busy; in the box nobody sees it.
        return in.peek_time > 0.0f && in.hide_kind != "box" ? TailMood::hunt : TailMood::wrapped;
    case CatState::PETTED: return in.touch_zone == "back" ? TailMood::quiver : TailMood::happy;
    case CatState::NUDGE: return TailMood::greeting;
    case CatState::REACT: case CatState::IN_BOX: return TailMood::happy;
    default: return std::nullopt;
    }
}

// A sitting cat leans back so far that its tail leaves the rump at the floor. Wrapped, the tail
// is then counted from the floor (the root takes back the lean, each later bone lifts against
// the rest tail's droop) and curls hard at the root, round the haunch, then runs forward along
// the hind foot with the tip bent in beside the front paws. The row's even curl laid it out to
// the side behind the cat, its root pointing into the floor.
constexpr std::array<float, 5> SIT_WRAP_CURL = {1.8f, 0.8f, 0.5f, 0.0f, 0.4f};
constexpr float SIT_WRAP_ROOT = SIT_PITCH;
constexpr float SIT_WRAP_LIFT = 0.12f;

bool wanting_mood(std::string_view mood) { return mood == "lonely" || mood == "bored" || mood == "hungry"; }

}  // namespace

TailMood choose_tail_mood(const CatAnimInput& in, const PoseChoice& pose) {
    if (in.irritated_time > 0.0f) return TailMood::lash;
    if (pose.lying_state) return TailMood::curled;
    if (const auto by_state = mood_by_state(in)) return *by_state;
    // A cat that wants something walks up with its tail high, the tip bent like a hook.
    if (in.state == CatState::WALK) return wanting_mood(in.mood) ? TailMood::greeting : TailMood::happy;
    if (in.mood == "tired") return TailMood::low;
    if (in.action == "stretch" || in.action == "hind_stretch" || in.action == "knead") return TailMood::happy;
    return TailMood::relaxed;
}

void tail_targets(TailMood mood, const CatAnimInput& in, BoneTargets& targets) {
    const TailPose& row = tail_pose(mood);
    const float stride = std::min(in.gait, 1.0f);
    const std::size_t last = TAIL_POSE_BONES.size() - 1;
    const bool sit_wrap = mood == TailMood::wrapped && in.state == CatState::SIT;
    for (std::size_t i = 0; i < TAIL_POSE_BONES.size(); ++i) {
        const float fi = static_cast<float>(i);
        float pitch = i == 0 ? row.base : row.curve;
        float curl = row.curl;
        if (sit_wrap) {
            pitch = i == 0 ? SIT_WRAP_ROOT : SIT_WRAP_LIFT;
            curl = SIT_WRAP_CURL[i];
        }
        if (i == last) pitch += row.tip;
        const float weight = row.tip_only ? fi / static_cast<float>(last) : 1.0f;
        float yaw = curl + std::sin(in.time * row.speed - 0.6f * fi) * row.sway * weight +
                    std::sin(in.stride_phase - 0.5f * fi) * 0.06f * stride;
        if (i == last && row.quiver > 0.0f) yaw += std::sin(in.time * 30.0f) * row.quiver;
        targets[TAIL_POSE_BONES[i]] = {pitch, yaw, 0.0f};
    }
}

}  // namespace fellnest
