// Lying and rolling legs and bodies.
#include "game/cat/cat_lying.h"

#include <cmath>

namespace fellnest {

LegPose lying_leg(CatLeg leg, bool side) {
    const bool front = is_front(leg);
    const bool left = is_left(leg);
    // Left and right differ by 0.2 in the upper bone so the tucked legs do not mirror each other
    // exactly. Splay is given as outward for both sides; leg_targets flips its sign on the right.
    if (!side) {
        // Tucked under the body, the paws folded in.
        if (front) return left ? LegPose{-0.75f, 1.75f, 0.05f, 0.7f} : LegPose{-0.55f, 1.75f, 0.05f, 0.7f};
        return left ? LegPose{-1.35f, 1.6f, 0.05f, -0.5f} : LegPose{-1.15f, 1.6f, 0.05f, -0.5f};
    }
    // Lying on its side, the legs loose; the upper ones reach a little further.
    if (front) return left ? LegPose{-0.8f, 1.1f, 0.15f, 0.6f} : LegPose{-0.5f, 0.85f, 0.0f, 0.6f};
    return left ? LegPose{-0.75f, 1.15f, 0.12f, -0.45f} : LegPose{-0.45f, 0.9f, 0.0f, -0.45f};
}

LegPose belly_up_leg(CatLeg leg, float time, float phase) {
    // One kick takes about 2.6 s. With the phases of LEG_BONES, 0 or pi, diagonal legs move
    // together and the other pair opposite.
    const float kick = std::sin(time * 2.4f + phase) * 0.12f;
    if (is_front(leg)) return {-1.0f + kick, 1.7f, 0.3f, 0.9f};
    return {-0.75f + kick, 1.35f, 0.6f, -0.5f};
}

void lying_body(const CatAnimInput& in, const PoseChoice& pose, BoneTargets& t) {
    using B = PoseBone;
    if (pose.lying && !pose.side) {
        // Returns before any write, so all four body bones keep their earlier targets.
        if (in.state == CatState::UNDER_BLANKET) return;
        // Assigned, so any look already in neck and head is dropped. The four bends add up to 2.4
        // rad, bringing nose towards tail.
        t[B::spine] = {0.7f, 0.0f, 0.0f};
        t[B::chest] = {0.6f, 0.0f, 0.0f};
        t[B::neck] = {0.6f, 0.0f, 0.0f};
        t[B::head] = {0.5f, 0.0f, 0.25f};
    } else if (pose.lying) {
        t[B::spine] = {0.1f, 0.0f, 0.0f};
        t[B::chest] = {0.08f, 0.0f, 0.0f};
        t[B::neck] = {0.12f, 0.0f, 0.0f};
        t[B::head] = {-0.05f, 0.0f, 0.1f};
    } else if (in.state == CatState::ROLL) {
        // Spine and neck are added to and the head is left alone, so the look survives the roll;
        // only the chest is replaced.
        t[B::spine] += glm::vec3(0.0f, 0.0f, 0.15f);
        t[B::chest] = {0.0f, 0.0f, 0.35f};
        t[B::neck] += glm::vec3(-0.25f, 0.0f, 0.0f);
    }
}

}  // namespace fellnest
