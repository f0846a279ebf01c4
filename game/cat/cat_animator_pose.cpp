// Which state's pose a cat shows and where its rig goes.
#include "game/cat/cat_animator_pose.h"

#include <algorithm>
#include <cmath>

#include "game/cat/cat_action_poses.h"
#include "game/cat/cat_math.h"

namespace fellnest {

using catmath::PI;

namespace {

bool lies_in(CatState state, bool settled_on_blanket) {
    switch (state) {
    case CatState::SLEEP: case CatState::UNDER_BLANKET: case CatState::LOUNGE:
        return true;
    case CatState::NUDGE:
        return settled_on_blanket;
    default:
        return false;
    }
}

bool happy_zone(std::string_view zone) { return zone == "head" || zone == "chin" || zone == "neck" || zone == "back"; }

// A pitch about a pivot of the rig: the pivot stays where it is.
void pitch_about(RigTargets& r, float pitch, float py, float pz) {
    const glm::vec2 shift = catmath::pivot_shift(pitch, py, pz);
    r.pitch = pitch;
    r.y = shift.x;
    r.z = shift.y;
}

void place_by_pose(const CatAnimInput& in, CatState pose, RigTargets& r) {
    switch (pose) {
    case CatState::JUMP:
        if (in.jump_prep > 0.0f) {
            r.y = -0.07f;  // the crouch before take-off
        } else {
            r.pitch = 0.35f + (-0.3f - 0.35f) * in.jump_t;  // nose up leaving, nose down landing
        }
        break;
    case CatState::SCRATCH_POST:
        pitch_about(r, 0.9f, 0.0f, 0.16f);
        r.eyes = 0.6f;
        if (in.quirk == "door") {
            r.y += std::abs(std::sin(in.time * 3.2f)) * 0.05f;  // jumping up at the handle
            r.eyes = 1.0f;
        }
        break;
    case CatState::SHOE:
        r.y = -0.06f;
        break;
    case CatState::DRINK:
        r.y = -0.03f;
        r.eyes = 0.5f;
        break;
    case CatState::PAPER:
        if (in.paper_near) r.y = -0.055f;
        break;
    case CatState::LITTER:
        if (in.litter_phase == "squat") {
            pitch_about(r, 0.28f, 0.0f, -0.135f);
            r.eyes = 0.45f;
        } else {
            r.y = -0.045f;
        }
        break;
    case CatState::ROLL:
        r.y = ROLL_HEIGHT;
        r.roll = PI;
        r.eyes = 0.6f;
        break;
    case CatState::PLAY:
        r.y = std::abs(std::sin(in.time * 6.0f)) * 0.1f;  // hops
        break;
    case CatState::REACT:
        r.eyes = 0.12f;
        break;
    case CatState::IN_BOX: {
        // Ducks into the box and comes up again.
        const float t = in.box_hide_time / BOX_HIDE_SECONDS;
        r.y = -0.02f - 0.12f * catmath::smoothstep(1.0f, 0.85f, t) * catmath::smoothstep(0.0f, 0.12f, t);
        break;
    }
    case CatState::LOAF:
        r.y = -0.115f;
        r.eyes = 0.55f;
        break;
    case CatState::SIT:
        pitch_about(r, SIT_PITCH, SIT_PIVOT_Y, SIT_PIVOT_Z);
        r.y -= SIT_DROP;
        break;
    case CatState::STALK: case CatState::CATCH:
        if (in.state != CatState::STALK && in.state != CatState::CATCH) {
            // Only the crouch of a cat lying down.
            r.y = -0.115f;
            r.eyes = 0.5f;
            break;
        }
        r.y = -0.085f;
        r.eyes = 1.0f;
        // The wiggle of the hindquarters before the pounce.
        if (in.state == CatState::STALK && in.stalk_time < 0.6f) r.yaw = std::sin(in.time * 18.0f) * 0.1f;
        break;
    case CatState::POUNCE:
        r.pitch = 0.25f + (-0.2f - 0.25f) * in.pounce_t;
        break;
    case CatState::SWAT:
        if (in.has_play_target && in.play_target_height > HIGH_TOY) {
            pitch_about(r, 0.85f, 0.0f, 0.16f);  // rearing up at it
        } else {
            r.y = -0.055f;
        }
        break;
    default:
        break;
    }
}

}  // namespace

PoseChoice choose_pose(CatState state, float state_age, bool settled_on_blanket) {
    PoseChoice c;
    c.pose = state;
    if (state == CatState::HIDING) {
        c.pose = CatState::LOAF;
    } else if (state == CatState::SLEEP || state == CatState::LOUNGE) {
        if (state_age < SETTLE_SIT_SECONDS) {
            c.pose = CatState::SIT;
        } else if (state_age < SETTLE_SECONDS) {
            c.pose = CatState::STALK;
        }
    } else if (state == CatState::LOAF && state_age < SETTLE_SIT_SECONDS) {
        c.pose = CatState::STALK;
    }
    c.lying_state = lies_in(state, settled_on_blanket);
    c.lying = c.lying_state && c.pose == state;
    c.side = c.lying && state == CatState::LOUNGE;
    return c;
}

RigTargets rig_targets(const CatAnimInput& in, const PoseChoice& pose, float clip_weight) {
    RigTargets r;
    if (pose.lying) {
        r.roll = PI * 0.5f;
        r.x = LYING_X;
        r.y = LYING_Y;
        r.eyes = (in.state == CatState::NUDGE || in.state == CatState::LOUNGE) ? 0.4f : 0.05f;
    }
    place_by_pose(in, pose.pose, r);
    action_placement(in, r);

    if (in.touch_energy > 0.0f && happy_zone(in.touch_zone)) {
        r.eyes = std::min(r.eyes, 1.0f - 0.9f * in.touch_energy);
        // Stroked on the rear half of the back: the bottom comes up to meet the hand.
        if (in.state == CatState::PETTED && in.touch_zone == "back" && in.touch_local.z < -0.03f) {
            r.pitch -= 0.15f * in.touch_energy;
        }
    }
    if (pose.pose == CatState::IDLE && in.gait <= 0.0f && in.action.empty()) {
        r.roll += std::sin(in.time * 0.6f) * 0.012f;
    }
    if (in.gait > 0.0f && in.has_bent_leg) {
        r.y -= std::max(0.0f, std::sin(in.stride_phase + PI)) * 0.014f * std::min(in.gait, 1.0f);
    }
    if (in.land_time > 0.0f) r.y -= 0.045f * in.land_time / LAND_SECONDS;
    if (in.state == CatState::HIDING && in.hide_kind == "box") r.y = -0.16f + 0.16f * in.peek_amount;

    if (clip_weight > 0.0f) {
        // The clip carries the body itself; the rig gives way to it (but keeps its heading).
        const float keep = 1.0f - clip_weight;
        r.x *= keep;
        r.y *= keep;
        r.z *= keep;
        r.roll *= keep;
        r.pitch *= keep;
    }
    return r;
}

}  // namespace fellnest
