// Look, glances, neck and head, the walk's nod and the lean into a stroking hand.
#include "game/cat/cat_face.h"

#include <algorithm>
#include <cmath>

#include "base/rng.h"
#include "game/cat/cat_math.h"

namespace fellnest {

namespace {

// Each zone listed here has its own branch in petting_response; a zone added only here would count
// as happily petted but move no bone.
bool happy_zone(std::string_view zone) { return zone == "head" || zone == "chin" || zone == "neck" || zone == "back"; }

// The states in which a cat that is not playing turns to the player.
bool faces_player(CatState state) {
    switch (state) {
    case CatState::REACT: case CatState::IN_BOX: case CatState::IDLE: case CatState::ROLL:
    case CatState::SIT: case CatState::PETTED: case CatState::LOAF:
        return true;
    default:
        return false;
    }
}

float uniform(Rng& rng, float lo, float hi) { return static_cast<float>(rng.uniform(lo, hi)); }

}  // namespace

glm::vec2 look_at_point(const glm::vec3& point, float down_limit) {
    // Measured from between the eyes, not from the skeleton's origin: a point at (0, 0.32, 1.19)
    // becomes (0, 0, 1), straight ahead, and gives the look (0, 0).
    const glm::vec3 d = point - glm::vec3(0.0f, HEAD_HEIGHT, HEAD_FORWARD);
    const float yaw = std::atan2(d.x, d.z);
    // Tested before the clamp, so there are three bands: up to 0.8 the yaw is followed, from 0.8
    // to 1.4 it stays at the limit, and beyond 1.4 both yaw and pitch drop to zero.
    if (std::abs(yaw) > LOOK_BEHIND) return {0.0f, 0.0f};
    // Negated because pitch counts positive downwards. A point 0.32 m below the eyes and 0.32 m
    // ahead gives about +0.79: a toy is followed that far, the camera only to 0.4.
    const float pitch = -std::atan2(d.y, std::hypot(d.x, d.z));
    return {std::clamp(yaw, -LOOK_YAW_LIMIT, LOOK_YAW_LIMIT), std::clamp(pitch, -LOOK_UP_LIMIT, down_limit)};
}

void CatGlance::update(float bone_time, Rng& rng) {
    timer -= bone_time;
    if (timer <= 0.0f) {
        // A target of exactly (0, 0) doubles as the flag for resting, so there is no separate
        // state. The exact comparison works because the end of a glance assigns plain zeros.
        if (target == glm::vec2(0.0f)) {
            target = {uniform(rng, -0.7f, 0.7f), uniform(rng, -0.25f, 0.15f)};
            timer = uniform(rng, 0.8f, 2.0f);
        } else {
            target = glm::vec2(0.0f);
            timer = uniform(rng, 3.0f, 8.0f);
        }
    }
    // Eased on every call, not just when the target changes. At 1/60 s the factor is 0.15; from
    // 1/9 s upwards it is capped at 1, so a long step lands on the target instead of overshooting.
    value = catmath::ease(value, target, catmath::ease_factor(bone_time, EASE_RATE));
}

glm::vec2 look_direction(const CatAnimInput& in, const CatGlance& glance) {
    // A play state without a target falls through to the checks below.
    if (is_play_state(in.state) && in.has_play_target) return look_at_point(in.play_target_local, LOOK_DOWN_TOY);
    if (faces_player(in.state) && in.quirk != "window") {
        // Without a camera the base look is straight ahead, and the glance alone still turns the
        // head.
        glm::vec2 look = in.has_camera ? look_at_point(in.camera_local, LOOK_DOWN_CAMERA) : glm::vec2(0.0f);
        // Under the hand it keeps its eyes on the player.
        if (in.state != CatState::PETTED) look += glance.value;
        return look;
    }
    return {0.0f, 0.0f};
}

// Chosen by the pose shown, not by in.state. Neck and head are assigned here, while walking_bob
// and petting_response add to them, so those two must run afterwards or their share is lost.
void neck_head_targets(const CatAnimInput& in, const PoseChoice& pose, glm::vec2 look, BoneTargets& targets) {
    glm::vec3& neck = targets[PoseBone::neck];
    glm::vec3& head = targets[PoseBone::head];
    const float lx = look.x;
    const float ly = look.y;
    const float t = in.time;
    switch (pose.pose) {
    case CatState::SHOE:
        neck = {0.5f, 0.0f, 0.0f};
        head = {0.45f + std::sin(t * 7.0f) * 0.06f, std::sin(t * 3.0f) * 0.15f, 0.0f};
        break;
    case CatState::SIT:
        // The back rounds forward into the shoulders; the chest still leans back by SIT_LEAN,
        // and neck and head take most of that back so the face stays level.
        targets[PoseBone::spine] = {SIT_SPINE, 0.0f, 0.0f};
        targets[PoseBone::chest] = {SIT_CHEST, 0.0f, 0.0f};
        // Neck and head take back 0.55 + 0.35 = 0.9 of SIT_LEAN. The look is split 0.4 to 0.6,
        // which adds up to the whole: a yaw of 0.8 becomes 0.32 in the neck and 0.48 in the head.
        neck = {0.55f * SIT_LEAN + 0.4f * ly, 0.4f * lx, 0.0f};
        head = {0.35f * SIT_LEAN + 0.6f * ly, 0.6f * lx, 0.0f};
        break;
    case CatState::EAT:
        neck = {0.35f, 0.0f, 0.0f};
        head = {0.55f + std::sin(t * 9.0f) * 0.06f, 0.0f, 0.0f};
        break;
    case CatState::DRINK:
        neck = {0.4f, 0.0f, 0.0f};
        head = {0.6f + std::sin(t * 18.0f) * 0.02f, 0.0f, 0.0f};
        // The absolute value opens the jaw on both halves of the sine, so it laps twice for each
        // bob of the head.
        targets[PoseBone::jaw] = {0.08f * std::abs(std::sin(t * 18.0f)), 0.0f, 0.0f};
        break;
    case CatState::LITTER:
        if (in.litter_phase == "squat") {
            neck = {0.2f, 0.0f, 0.0f};
            head = {-0.1f, 0.0f, 0.0f};
        } else {
            neck = {0.35f, 0.0f, 0.0f};
            head = {0.35f, 0.0f, 0.0f};
        }
        break;
    case CatState::PAPER:
        // Away from the roll it goes on without looking round.
        if (in.paper_near) {
            // When the paper is not near, nothing is written and both bones keep the targets they
            // came in with.
            neck = {0.3f, 0.0f, 0.0f};
            head = {0.3f, 0.0f, 0.0f};
        }
        break;
    case CatState::SCRATCH_POST:
        neck = {0.45f, 0.0f, 0.0f};
        head = {0.35f, 0.0f, 0.0f};
        break;
    case CatState::UNDER_BLANKET:
        neck = {0.1f, 0.0f, 0.0f};
        head = {0.15f, 0.0f, 0.2f};
        break;
    case CatState::NUDGE:
        if (in.scratching) {
            neck = {0.3f, 0.0f, 0.0f};
            head = {0.35f, 0.0f, 0.0f};
        } else {
            // Rubbing its cheek against the player: the head dips and comes up again, turning.
            const float b = std::max(0.0f, std::sin(t * 3.2f));
            // b is zero for half of each cycle, so the head rests between dips. The turn runs at
            // half the rate of the dip, which makes successive dips turn to opposite sides.
            neck = {0.1f + 0.3f * b, 0.0f, 0.0f};
            head = {0.25f * b, std::sin(t * 1.6f) * 0.2f, 0.35f * std::sin(t * 1.6f)};
        }
        break;
    case CatState::REACT:
        neck = {0.4f * ly, 0.4f * lx, 0.0f};
        head = {0.6f * ly, 0.6f * lx, 0.18f};  // the head tilted, purring at the player
        break;
    default:
        neck = {0.4f * ly, 0.4f * lx, 0.0f};
        head = {0.6f * ly, 0.6f * lx, 0.0f};
        break;
    }
    // Tested on in.state and after the switch, so the jaw stays on the toy whichever pose is
    // shown.
    if (in.state == CatState::CATCH) targets[PoseBone::jaw] = {CATCH_JAW, 0.0f, 0.0f};
}

void walking_bob(const CatAnimInput& in, BoneTargets& targets) {
    if (in.gait <= 0.0f) return;
    // Capped at 1, so a gait above a walk does not deepen the nod.
    const float g = std::min(in.gait, 1.0f);
    targets[PoseBone::neck].x += std::sin(2.0f * in.stride_phase) * 0.035f * g;
    targets[PoseBone::spine].y += std::sin(in.stride_phase) * 0.06f * g;
}

bool petted_happily(const CatAnimInput& in) {
    return (in.touch_active || in.state == CatState::PETTED) && happy_zone(in.touch_zone);
}

void petting_response(const CatAnimInput& in, BoneTargets& targets) {
    if (!petted_happily(in)) return;
    const float e = in.touch_energy;
    // The hand's sideways offset as -1 to 1, full at 6 cm: 0.03 m to the cat's left gives 0.5.
    const float side = std::clamp(in.touch_local.x / 0.06f, -1.0f, 1.0f);
    if (in.touch_zone == "head") {
        targets[PoseBone::neck] += glm::vec3(-0.15f * e, 0.0f, 0.0f);
        // With energy 1 and side 0.5 the head gets -0.2 pitch (up), 0.125 yaw and 0.175 roll, all
        // towards the hand's side.
        targets[PoseBone::head] += glm::vec3(-0.2f * e, 0.25f * side * e, 0.35f * side * e);
    } else if (in.touch_zone == "chin" || in.touch_zone == "neck") {
        targets[PoseBone::neck] += glm::vec3(-0.3f * e, 0.0f, 0.0f);
        targets[PoseBone::head] += glm::vec3(-0.45f * e, 0.0f, 0.2f * side * e);
    } else if (in.touch_zone == "back") {
        targets[PoseBone::spine] += glm::vec3(-0.12f * e, 0.0f, 0.0f);
    }
}

}  // namespace fellnest
