// Every idle action's placement and bone pose.
#include "game/cat/cat_action_poses.h"

#include <algorithm>
#include <cmath>

#include "game/cat/cat_math.h"

namespace fellnest {

using catmath::PI;
using catmath::smoothstep;

namespace {

using B = PoseBone;

// Can only lower the value, so eyes already more closed than the limit stay as they are.
void limit_eyes(RigTargets& r, float v) { r.eyes = std::min(r.eyes, v); }

// Turns the look (the yaw of neck and head) back by `env`, so the action's own turn shows.
void suppress_look(BoneTargets& t, float env) {
    // Has to run before the action adds its own yaw, which would otherwise be scaled down too. At
    // env 1 the old yaw is gone; pitch and roll are kept.
    t[B::neck].y *= 1.0f - env;
    t[B::head].y *= 1.0f - env;
}

void add_ears(BoneTargets& t, const glm::vec3& v) {
    t[B::ear_L] += v;
    t[B::ear_R] += v;
}

// Blends from the pose so far (w = 0) to v (w = 1): from 0.45 to 0.85 at w = 0.5 gives 0.65.
// Unlike a plain addition, it ends exactly on v whatever the pose was.
glm::vec3 eased(const glm::vec3& target, const glm::vec3& v, float w) { return target + (v - target) * w; }

struct Arm {
    B upper, fore, paw;
};
constexpr Arm LEFT_ARM{B::upperarm_L, B::forearm_L, B::paw_L};
constexpr Arm RIGHT_ARM{B::upperarm_R, B::forearm_R, B::paw_R};

void groom(const CatAnimInput& in, float p, BoneTargets& t) {
    const bool left = in.good_side_left();
    const Arm arm = left ? LEFT_ARM : RIGHT_ARM;
    // Mirrors yaw and roll for the right side; pitch is the same on both.
    const float toward = left ? 1.0f : -1.0f;
    // Rises over the first tenth and falls over the last, scaling the added motion so it starts
    // and ends at nothing.
    const float lift = smoothstep(0.0f, 0.1f, p) * (1.0f - smoothstep(0.9f, 1.0f, p));
    // Two passes of the paw over the face; licking the paw between and before them.
    float wipe = 0.0f;
    if (p > 0.35f && p < 0.6f) {
        // Half a sine wave over each window, so the first wipe peaks at p = 0.475 and the second
        // at 0.875, both starting from 0.
        wipe = std::sin((p - 0.35f) / 0.25f * PI);
    } else if (p > 0.75f) {
        wipe = std::sin((p - 0.75f) / 0.25f * PI);
    }
    // The arm is assigned, not added to, so this replaces whatever pose it had. A full wipe raises
    // the upper arm's swing from 1.9 to 2.6 and opens the forearm from 2.5 to 1.6.
    t[arm.upper] = {0.9f * SIT_LEAN - (1.9f + 0.7f * wipe) * lift, 0.0f, -0.3f * toward * lift};
    t[arm.fore] = {(2.5f - 0.9f * wipe) * lift, 0.0f, 0.0f};
    t[arm.paw] = {(0.9f + 0.3f * wipe) * lift, 0.0f, 0.0f};
    // While wiping, the head turns and rolls with the paw; otherwise it nods in licks, and the jaw
    // opens only on the positive half of each one.
    if (wipe > 0.05f) {
        t[B::neck] += glm::vec3(0.2f, 0.15f * toward, 0.0f) * lift;
        t[B::head] += glm::vec3(0.3f - 0.35f * wipe, 0.35f * toward, 0.5f * toward * wipe) * lift;
    } else {
        const float lick = std::sin(in.time * 14.0f);
        t[B::neck] += glm::vec3(0.3f, 0.25f * toward, 0.0f) * lift;
        t[B::head] += glm::vec3(0.45f + 0.08f * lick, 0.3f * toward, 0.0f) * lift;
        t[B::jaw] = {0.15f * std::max(0.0f, lick) * lift, 0.0f, 0.0f};
    }
}

void hind_stretch(float p, float env, BoneTargets& t) {
    // The right hind leg first, then the left, each easing out at the half.
    const bool right = p < 0.5f;
    // Runs from 0 to 1 and back in each half: p = 0.25 gives sin(PI / 2) = 1 and p = 0.5 gives 0.
    // The legs therefore swap while neither is stretched.
    const float e = std::sin(PI * std::fmod(p, 0.5f) * 2.0f);
    const B thigh = right ? B::thigh_R : B::thigh_L;
    const B shin = right ? B::shin_R : B::shin_L;
    t[thigh] = eased(t[thigh], {0.85f, 0.0f, 0.0f}, e);
    t[shin] = eased(t[shin], {0.3f, 0.0f, 0.0f}, e);
    t[B::spine] += glm::vec3(-0.08f, 0.0f, 0.0f) * env;
    t[B::head] += glm::vec3(-0.15f, 0.0f, 0.0f) * env;
}

void knead(const CatAnimInput& in, float env, BoneTargets& t) {
    for (int side = 0; side < 2; ++side) {
        const bool left = side == 0;
        const Arm arm = left ? LEFT_ARM : RIGHT_ARM;
        // The sides are half a cycle apart and the negative half is cut off, so one paw presses
        // while the other rests.
        const float press = std::max(0.0f, std::sin(in.time * 5.0f + (left ? 0.0f : PI)));
        const CatLeg leg = left ? CatLeg::front_left : CatLeg::front_right;
        // A bent front leg presses at half strength: at full press its upper arm goes to -0.5
        // instead of -0.8 and its forearm to 0.65 instead of 1.3.
        const float strength = in.has_bent_leg && in.bent_leg == leg ? 0.5f : 1.0f;
        t[arm.upper] = eased(t[arm.upper], {-0.2f - 0.6f * press * strength, 0.0f, 0.0f}, env);
        t[arm.fore] = eased(t[arm.fore], {1.3f * press * strength, 0.0f, 0.0f}, env);
    }
    t[B::neck] += glm::vec3(0.15f, 0.0f, 0.0f) * env;
}

}  // namespace

// Sets how far the eyes may open and, for a few actions, shifts or tilts the whole body. An action
// not named here leaves the targets untouched.
void action_placement(const CatAnimInput& in, RigTargets& r) {
    const std::string_view a = in.action;
    if (a.empty()) return;
    const float p = in.action_progress;
    const float env = catmath::envelope(p);
    if (a == "yawn" || a == "groom" || a == "lick_flank" || a == "groom_other") {
        limit_eyes(r, 0.1f);
    } else if (a == "nose_boop") {
        limit_eyes(r, 0.5f);
    } else if (a == "ear_scratch" || a == "head_shake") {
        limit_eyes(r, 0.3f);
    } else if (a == "knead") {
        limit_eyes(r, 0.35f);
        r.y -= 0.02f * env;
    } else if (a == "sniff") {
        limit_eyes(r, 0.7f);
    } else if (a == "lick_lips") {
        limit_eyes(r, 0.6f);
    } else if (a == "slow_blink") {
        // The factor 1.6 closes the eyes early and holds them: from env 0.625 upwards the clamp
        // gives 1 and the limit stays at 0.07.
        limit_eyes(r, 1.0f - 0.93f * std::clamp(env * 1.6f, 0.0f, 1.0f));
    } else if (a == "sneeze") {
        // Closes towards 0.1 by p = 0.55, just as the burst in action_pose() begins, and opens
        // again from 0.8.
        limit_eyes(r, 1.0f - 0.9f * smoothstep(0.3f, 0.55f, p) * (1.0f - smoothstep(0.8f, 1.0f, p)));
    } else if (a == "hind_stretch") {
        limit_eyes(r, 0.4f);
        r.pitch -= 0.08f * env;
        r.z += 0.02f * env;
    } else if (a == "paw_shake") {
        r.roll += 0.05f * env;
    } else if (a == "stretch") {
        // A bow: the front goes down about the hips, which stay up.
        const float pitch = -0.35f * env;
        const glm::vec2 shift = catmath::pivot_shift(pitch, 0.0f, 0.15f);
        // Assigned, so the bow replaces any pitch, y and z set earlier, where the other actions
        // add to them. The shift belongs to this same pitch and must be computed from it.
        r.pitch = pitch;
        r.y = shift.x;
        r.z = shift.y;
        limit_eyes(r, 0.3f);
    }
}

// Adds the action's bone motion to the pose already in t. Slow shapes follow the progress p, while
// quick repeated motion follows in.time, so its rate does not depend on how long the action lasts.
// Bones set with = lose their earlier pose; those changed with += keep it.
void action_pose(const CatAnimInput& in, BoneTargets& t) {
    const std::string_view a = in.action;
    if (a.empty()) return;
    const float p = in.action_progress;
    const float env = catmath::envelope(p);
    const float time = in.time;
    if (a == "groom") {
        groom(in, p, t);
    } else if (a == "yawn") {
        t[B::jaw] = {0.5f * env, 0.0f, 0.0f};
        t[B::head] += glm::vec3(-0.35f * env, 0.0f, 0.0f);
        add_ears(t, {-0.3f * env, 0.0f, 0.0f});
    } else if (a == "head_tilt") {
        t[B::head] += glm::vec3(0.0f, 0.0f, 0.45f * env);
    } else if (a == "ear_scratch") {
        t[B::thigh_L] = {-1.7f + std::sin(time * 28.0f) * 0.25f * env, 0.0f, 0.0f};
        t[B::shin_L] = {1.2f * env, 0.0f, 0.0f};
        t[B::head] += glm::vec3(0.15f, 0.0f, -0.35f) * env;
    } else if (a == "stretch") {
        t[B::upperarm_L] = t[B::upperarm_R] = {-1.0f * env, 0.0f, 0.0f};
        t[B::forearm_L] = t[B::forearm_R] = {0.0f, 0.0f, 0.0f};
        // The sine is positive only between p = 0.25 and 0.75, so the jaw opens in the middle of
        // the stretch, widest at 0.5.
        t[B::jaw] = {0.3f * std::max(0.0f, std::sin(2.0f * PI * p - PI * 0.5f)), 0.0f, 0.0f};
    } else if (a == "hind_stretch") {
        hind_stretch(p, env, t);
    } else if (a == "lick_flank") {
        suppress_look(t, env);
        // One lick value drives both head and jaw, which keeps them in step.
        const float lick = std::max(0.0f, std::sin(time * 7.0f));
        t[B::spine] += glm::vec3(0.0f, 0.35f, 0.0f) * env;
        t[B::neck] += glm::vec3(0.35f, 0.95f, 0.0f) * env;
        t[B::head] += glm::vec3(0.45f + 0.12f * lick, 0.6f, 0.3f) * env;
        t[B::jaw] = {0.12f * lick * env, 0.0f, 0.0f};
    } else if (a == "head_shake") {
        t[B::head] += glm::vec3(0.0f, 0.0f, 0.45f * std::sin(time * 38.0f) * env);
        // The ears run 0.8 radians behind the head, so they seem to be dragged along by the shake.
        add_ears(t, {0.0f, 0.0f, 0.5f * std::sin(time * 38.0f - 0.8f) * env});
    } else if (a == "sniff") {
        suppress_look(t, env);
        // One and a half sweeps from side to side over the action.
        t[B::neck] += glm::vec3(0.55f, std::sin(2.0f * PI * 1.5f * p) * 0.35f, 0.0f) * env;
        t[B::head] += glm::vec3(0.35f + std::sin(time * 22.0f) * 0.04f, 0.0f, 0.0f) * env;
        add_ears(t, glm::vec3(0.2f, 0.0f, 0.0f) * env);
    } else if (a == "look_around") {
        suppress_look(t, env);
        // Needs no env, being 0 at both ends by itself: p = 0.25 turns the neck to 0.75 and p =
        // 0.75 to -0.75, with the head adding half as much again.
        const float sweep = std::sin(2.0f * PI * p) * 0.75f;
        t[B::neck] += glm::vec3(-0.08f * env, sweep, 0.0f);
        t[B::head] += glm::vec3(-0.05f * env, 0.5f * sweep, 0.0f);
        add_ears(t, {0.0f, 0.5f * sweep, 0.0f});
    } else if (a == "slow_blink") {
        t[B::head] += glm::vec3(0.12f * env, 0.0f, 0.08f * env);
    } else if (a == "knead") {
        knead(in, env, t);
    } else if (a == "chatter") {
        suppress_look(t, env);
        t[B::neck] += glm::vec3(-0.25f, 0.25f, 0.0f) * env;
        t[B::head] += glm::vec3(-0.2f, 0.2f, 0.0f) * env;
        // The absolute value gives two bites per sine cycle, about eleven a second.
        t[B::jaw] = {0.1f * std::abs(std::sin(time * 35.0f)) * env, 0.0f, 0.0f};
        add_ears(t, glm::vec3(0.25f, 0.0f, 0.0f) * env);
        t[B::tail_5] += glm::vec3(0.0f, std::sin(time * 14.0f) * 0.35f * env, 0.0f);
    } else if (a == "sneeze") {
        // The windup tips the head back until p = 0.55; by 0.62 the burst has taken over, taking
        // the head from -0.3 to 0.55. Both use the same two edges, so one fades exactly as the
        // other grows. The burst dies away from 0.75.
        const float windup = smoothstep(0.0f, 0.55f, p) * (1.0f - smoothstep(0.55f, 0.62f, p));
        const float burst = smoothstep(0.55f, 0.62f, p) * (1.0f - smoothstep(0.75f, 1.0f, p));
        t[B::head] += glm::vec3(-0.3f * windup + 0.55f * burst, 0.0f, 0.0f);
        t[B::neck] += glm::vec3(0.25f * burst, 0.0f, 0.0f);
        t[B::jaw] = {0.12f * windup + 0.25f * burst, 0.0f, 0.0f};
        add_ears(t, {-0.4f * burst, 0.0f, 0.0f});
    } else if (a == "paw_shake") {
        const Arm arm = in.good_side_left() ? LEFT_ARM : RIGHT_ARM;
        t[arm.upper] = eased(t[arm.upper], {-0.75f + std::sin(time * 30.0f) * 0.12f, 0.0f, 0.0f}, env);
        // The forearm swings wider than the upper arm and one radian ahead of it, so the paw
        // flicks instead of moving stiffly.
        t[arm.fore] = eased(t[arm.fore], {0.9f + std::sin(time * 30.0f + 1.0f) * 0.45f, 0.0f, 0.0f}, env);
        t[B::head] += glm::vec3(0.25f, 0.0f, 0.0f) * env;
    } else if (a == "nose_boop") {
        suppress_look(t, env);
        t[B::neck] += glm::vec3(0.18f, 0.0f, 0.0f) * env;
        t[B::head] += glm::vec3(-0.12f + std::sin(time * 20.0f) * 0.03f, 0.0f, 0.0f) * env;
        add_ears(t, glm::vec3(-0.15f, 0.0f, 0.0f) * env);
    } else if (a == "tail_chase") {
        suppress_look(t, env);
        // The bend is shared along the body: the four yaws add up to 2 radians at env 1.
        t[B::spine] += glm::vec3(0.0f, 0.45f, 0.0f) * env;
        t[B::chest] += glm::vec3(0.0f, 0.35f, 0.0f) * env;
        t[B::neck] += glm::vec3(0.1f, 0.7f, 0.0f) * env;
        t[B::head] += glm::vec3(0.15f, 0.5f, 0.0f) * env;
        for (std::size_t i = 0; i < TAIL_POSE_BONES.size(); ++i) {
            const float fi = static_cast<float>(i);
            // Each further tail bone curls 0.05 more and is one radian ahead in phase, so a wave
            // runs through the tail on top of the curl.
            t[TAIL_POSE_BONES[i]] += glm::vec3(0.0f, 0.35f + 0.05f * fi + std::sin(time * 9.0f + fi) * 0.1f, 0.0f) * env;
        }
    } else if (a == "groom_other") {
        suppress_look(t, env);
        const float stroke = std::max(0.0f, std::sin(time * 5.0f));
        t[B::neck] += glm::vec3(0.35f, 0.0f, 0.0f) * env;
        // The roll runs at half the rate of the strokes, so successive strokes tilt the head to
        // opposite sides.
        t[B::head] += glm::vec3(0.2f + 0.14f * stroke, 0.0f, 0.08f * std::sin(time * 2.5f)) * env;
    } else if (a == "lick_lips") {
        t[B::jaw] = {0.1f * std::max(0.0f, std::sin(time * 9.0f)) * env, 0.0f, 0.0f};
        t[B::head] += glm::vec3(-0.1f, 0.0f, 0.0f) * env;
    }
}

}  // namespace fellnest
