// The legs in every state.
#include "game/cat/cat_legs.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "game/cat/cat_lying.h"

namespace fellnest {

namespace {

constexpr float PI = 3.14159265358979f;
constexpr float SIT_FRONT = 0.9f * SIT_LEAN;  // front legs stay upright under the raised chest
// The sitting hind leg on this skeleton, whose shin already slopes back at rest: the thigh
// forward to about the hip's height (its fold counted from the body tipped back by SIT_PITCH,
// or the knee rises above the hip), the shin folded back so the heel rests on the floor under
// the hip, and the hock bone forward so the foot lies flat on it instead of standing on its toes.
constexpr LegPose SIT_HIND{-1.2f + SIT_PITCH, 1.4f, 0.0f, -1.4f};

// Front value or back value.
LegPose fb(bool front, float upper_front, float upper_back, float lower_front, float lower_back) {
    return front ? LegPose{upper_front, lower_front} : LegPose{upper_back, lower_back};
}

LegPose gait_pose(const CatAnimInput& in, const LegBones& leg) {
    LegPose p;
    const float g = in.gait;
    if (g <= 0.0f) return p;
    const float s = in.stride_phase + leg.phase;
    const float swing = 0.12f + 0.3f * std::min(g, 1.0f) + 0.12f * std::max(g - 1.0f, 0.0f);
    p.upper = std::sin(s) * swing;
    // The paw lifts in the forward half of its swing.
    const float lift = std::max(0.0f, -std::cos(s)) * std::min(g * 1.5f, 1.0f);
    p.lower = is_front(leg.leg) ? lift * 0.7f : lift * -0.6f;
    return p;
}

// The first rule of the state that holds for this leg; nothing when none does.
std::optional<LegPose> state_rule(const CatAnimInput& in, const PoseChoice& pose, const LegBones& leg) {
    const bool front = is_front(leg.leg);
    const bool good = leg.leg == in.good_leg();
    const float t = in.time;
    const CatState state = in.state;
    const bool high_toy = in.has_play_target && in.play_target_height > HIGH_TOY;

    if (pose.pose == CatState::JUMP) {
        if (in.jump_prep > 0.0f) return fb(front, -0.3f, -0.6f, 0.6f, 1.0f);
        return fb(front, -0.8f, 0.5f, 0.0f, 0.0f);  // reaching forward, pushing off behind
    }
    if (state == CatState::UNDER_BLANKET) return fb(front, 1.1f, -0.4f, 0.6f, 1.4f);
    if (pose.lying) return lying_leg(leg.leg, pose.side);
    if (state == CatState::NUDGE && in.scratching && good) {
        return LegPose{-0.9f + std::sin(t * 9.0f) * 0.45f, 0.9f + std::sin(t * 9.0f + 0.8f) * 0.4f};
    }
    if (state == CatState::LITTER) {
        if (in.litter_phase == "squat") return fb(front, 0.1f, -0.9f, 0.0f, 1.4f);
        if (front) {
            const float d = std::sin(t * 11.0f + leg.phase);  // digging, one paw after the other
            return LegPose{-0.45f + d * 0.45f, 0.7f + d * 0.3f};
        }
        return LegPose{-0.3f, 0.6f};
    }
    if (good && (state == CatState::SHOE || (state == CatState::PAPER && in.paper_near))) {
        return LegPose{-0.5f + std::sin(t * 10.0f) * 0.35f, 0.8f + std::sin(t * 10.0f + 0.6f) * 0.3f};
    }
    if (state == CatState::SHOE) return fb(front, -0.3f, -0.5f, 0.5f, 0.9f);
    if (pose.pose == CatState::LOAF) return fb(front, 0.35f, -0.95f, 1.7f, 1.45f);
    if (pose.pose == CatState::STALK && state != CatState::STALK) return fb(front, -0.6f, -0.9f, 1.2f, 1.4f);
    if (state == CatState::STALK) return fb(front, -0.3f, -0.6f, 0.6f, 1.0f);
    if (state == CatState::CATCH) {
        if (front) return LegPose{-0.5f, 1.1f};
        return LegPose{-0.6f, 1.0f + std::sin(t * 22.0f + leg.phase) * 0.35f};  // treading
    }
    if (state == CatState::POUNCE) return fb(front, -0.9f, 0.6f, 0.0f, 0.0f);
    if (state == CatState::SWAT) {
        if (front) {
            const float h = std::sin(t * 12.0f + (good ? 0.0f : PI));
            if (high_toy) return LegPose{-1.4f + h * 0.45f, 0.3f + h * 0.25f};
            return LegPose{-0.6f - 0.5f * std::max(0.0f, h), 0.3f + h * 0.25f};
        }
        return high_toy ? LegPose{-0.9f, 0.3f} : LegPose{-0.5f, 0.9f};
    }
    if (pose.pose == CatState::SIT) return front ? LegPose{SIT_FRONT, 0.0f} : SIT_HIND;
    if (state == CatState::SCRATCH_POST) {
        if (front) {
            const float k = std::sin(t * 8.0f + (good ? 0.0f : PI));
            return LegPose{-1.3f + k * (good ? 0.35f : 0.12f), 0.4f + k * 0.3f};
        }
        return LegPose{-0.9f, 0.3f};
    }
    return std::nullopt;
}

// States in which a bent leg does what the others do.
bool bent_leg_joins_in(const CatAnimInput& in, const PoseChoice& pose) {
    switch (in.state) {
    case CatState::ROLL: case CatState::SCRATCH_POST: case CatState::SWAT: case CatState::POUNCE:
    case CatState::LOAF:
        return true;
    default:
        return pose.lying || pose.pose == CatState::LOAF;
    }
}

}  // namespace

LegPose leg_pose(const CatAnimInput& in, const PoseChoice& pose, const LegBones& leg) {
    LegPose p = gait_pose(in, leg);
    if (std::optional<LegPose> rule = state_rule(in, pose, leg)) {
        p.upper = rule->upper;
        p.lower = rule->lower;
        p.splay = rule->splay;
        p.paw = rule->paw;
    }
    if (in.state == CatState::ROLL) {
        p = belly_up_leg(leg.leg, in.time, leg.phase);
    } else if (in.state == CatState::IN_BOX) {
        const bool front = is_front(leg.leg);
        p.upper = front ? -0.2f : -0.5f;
        p.lower = front ? 0.3f : 0.8f;
    }
    if (in.has_bent_leg && leg.leg == in.bent_leg) {
        if (pose.pose == CatState::SIT) {
            // The bad paw held up off the floor.
            p.upper = SIT_FRONT - 0.45f;
            p.lower = 0.55f;
        } else if (!bent_leg_joins_in(in, pose)) {
            // It swings little and stays straight.
            p.upper = p.upper * 0.3f - 0.15f;
            p.lower = 0.0f;
        }
    }
    return p;
}

void leg_targets(const CatAnimInput& in, const PoseChoice& pose, BoneTargets& targets) {
    for (const LegBones& leg : LEG_BONES) {
        const LegPose p = leg_pose(in, pose, leg);
        const float splay = is_left(leg.leg) ? p.splay : -p.splay;
        targets[leg.upper] = {p.upper, 0.0f, splay};
        targets[leg.lower] = {p.lower, 0.0f, 0.0f};
        targets[leg.paw] = {p.paw, 0.0f, 0.0f};
    }
}

}  // namespace fellnest
