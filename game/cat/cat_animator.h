// CatAnimator: one cat's procedural animation. It has no animation graph: every tick it reads
// the cat (CatAnimInput: its state and clocks, idle action, touch, play and motion), works out
// where the body sits and a target angle triple for each of its 24 bones, eases the body and
// bones towards them, and blends the hand-made clips (lying on the side, rolling, the stretches)
// over the result while they play.
//
// Everything it decides is plain data (the rig's placement, the bones' angles, the eyes'
// openness, the clip and its weight), readable after each tick; given a body it also applies
// it. Each cat view owns one.
//
// A tick in order: the clip; the rig's targets; easing the rig, with the purr's shiver riding on
// it and the breath in its scale; then, unless a settled lying cat skips this frame, the bones:
// their targets assembled (legs, tail, look, head, walking bob, petting, lying body, ears, idle
// action), eased and applied, the clip blended over them. A cat that lies settled, untouched,
// poses its bones only every third frame (spread over the frames by a slot of its own); the bone
// time of the skipped frames is summed into the next, so it moves the same, only coarser.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include <glm/ext/quaternion_float.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "base/rng.h"
#include "engine/render/animation_clip.h"
#include "game/cat/cat_animator_pose.h"
#include "game/cat/cat_body.h"
#include "game/cat/cat_ears.h"
#include "game/cat/cat_eyes.h"
#include "game/cat/cat_face.h"
#include "game/cat/cat_tail.h"

namespace fellnest {

class CatClips;
class CatMouth;
class CatView;

class CatAnimator {
public:
    static constexpr float CLIP_BLEND_IN = 0.2f;    // seconds to blend a clip fully in
    static constexpr float CLIP_BLEND_OUT = 0.45f;  // and out
    static constexpr float RIG_RATE = 6.0f;         // per second, the rig and the bones
    static constexpr float POUNCE_PITCH_RATE = 14.0f;
    static constexpr float YAW_RATE = 20.0f;
    static constexpr float FAST_BONE_RATE = 14.0f;  // bones in the quick states
    static constexpr float SHIVER_RATE = 70.0f;     // the purr's shiver, radians per second...
    static constexpr float SHIVER = 0.0012f;        // ...and metres
    static constexpr float BREATH = 0.012f;         // the chest's rise, a share of its height
    static constexpr float BREATH_LYING = 1.4f;     // radians per second
    static constexpr float BREATH_AWAKE = 2.8f;
    // A lying cat is settled this long after entering its state, and then poses its bones only
    // every SETTLED_EVERY frames.
    static constexpr float SETTLED_AFTER = SETTLE_SECONDS + 1.0f;
    static constexpr int SETTLED_EVERY = 3;

    // The rig as it is now.
    struct Rig {
        float x = 0.0f, y = 0.0f, z = 0.0f;
        float roll = 0.0f, pitch = 0.0f, yaw = 0.0f;
        glm::vec3 scale{1.0f};

        glm::vec3 position() const { return {x, y, z}; }
        // yaw . pitch . roll: roll first in the rig's own frame, then pitch, then yaw.
        glm::quat rotation() const;
    };

    // `clips` (may be null: no clips) and `body` (may be null: plain data only) must outlive
    // the animator. `seed` feeds its decoration (the frame slot, the face's random moments).
    CatAnimator(CatClips* clips, CatBody* body, std::uint64_t seed);
    CatAnimator(const CatAnimator&) = delete;
    CatAnimator& operator=(const CatAnimator&) = delete;

    // The mouth it opens with the jaw at the end of every bone update (none: no mouth). It must
    // outlive the animator.
    void set_mouth(CatMouth* mouth) { _mouth = mouth; }

    // One tick of `delta` seconds (summed over frames the view skipped) on rendered frame
    // number `frame`.
    void animate(const CatAnimInput& in, float delta, std::uint64_t frame);
    // The same for a view: reads it, animates, and hands the ears' timer back to it.
    void animate(CatView& view, float delta, std::uint64_t frame);

    // ---- What the last tick decided ---------------------------------------------------------
    const PoseChoice& pose() const { return _pose; }
    const RigTargets& rig_targets() const { return _rig_targets; }
    const Rig& rig() const { return _rig; }
    // The bones' targets of the last bone update, and their eased angles.
    const BoneTargets& targets() const { return _targets; }
    const BoneTargets& bones() const { return _bones; }
    const glm::vec3& bone(PoseBone b) const { return _bones[b]; }
    float eye_openness() const { return _rig_targets.eyes; }
    // Whether the last tick updated the bones, and with how much bone time.
    bool posed_bones() const { return _posed; }
    float bone_time() const { return _last_bone_time; }
    bool settled() const { return _settled; }
    int frame_slot() const { return _frame_slot; }
    // The clip playing or fading out: its name ("" for none), weight 0..1 and last sampled pose.
    std::string_view clip() const { return _clip; }
    float clip_weight() const { return _clip_weight; }
    const ClipPose& clip_pose() const { return _clip_pose; }
    // The view's ears-back timer after the tick.
    float ears_back_time() const { return _ears_back_time; }

    // The tail's mood and the look of the last bone update, and the eyes of the last tick.
    TailMood tail_mood() const { return _tail_mood; }
    glm::vec2 look() const { return _look; }
    const CatGlance& glance() const { return _glance; }
    const CatEyes& eyes() const { return _eyes; }
    const EyeFrame& eye_frame() const { return _eye_frame; }

private:
    void _update_clip(const CatAnimInput& in, float delta);
    void _ease_rig(const CatAnimInput& in, float delta);
    void _pose_bones(const CatAnimInput& in, float bone_time);
    // The targets in their order: legs, tail, look, neck and head, walking bob, petting, lying
    // body, ears, idle action, the voice's jaw; each may add to or replace what came before.
    void _build_targets(const CatAnimInput& in, float bone_time);
    void _update_eyes(const CatAnimInput& in, float delta);
    void _apply_rig();

    CatClips* _clips;
    CatBody* _body;
    CatMouth* _mouth = nullptr;
    Rng _rng;
    int _frame_slot = 0;
    std::array<int, POSE_BONE_COUNT> _bone_index{};  // in the body's skeleton, -1 when missing
    CatBody::BoneSet _procedural;

    PoseChoice _pose;
    RigTargets _rig_targets;
    Rig _rig;
    float _shiver = 0.0f;  // the purr's shiver in the rig's x now
    BoneTargets _targets;
    BoneTargets _bones;
    float _bone_time = 0.0f;
    float _last_bone_time = 0.0f;
    int _skipped = 0;  // bone updates skipped in a row
    bool _posed = false;
    bool _settled = false;
    float _ears_back_time = 0.0f;
    TailMood _tail_mood = TailMood::relaxed;
    glm::vec2 _look{0.0f};
    CatGlance _glance;
    CatEars _ears;
    CatEyes _eyes;
    EyeFrame _eye_frame;

    std::string_view _clip;  // points into CatClips::NAMES
    float _clip_weight = 0.0f;
    ClipPose _clip_pose;

    std::string _mood;  // the view's mood, kept between ticks so reading it allocates nothing
};

}  // namespace fellnest
