// The animator's tick: clip, rig, bones, in that order.
#include "game/cat/cat_animator.h"

#include <algorithm>
#include <cmath>

#include <glm/ext/quaternion_trigonometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/scene/node.h"
#include "game/cat/cat_action_poses.h"
#include "game/cat/cat_clips.h"
#include "game/cat/cat_legs.h"
#include "game/cat/cat_mouth.h"
#include "game/cat/cat_lying.h"
#include "game/cat/cat_math.h"

namespace fellnest {

using catmath::ease;
using catmath::ease_factor;

namespace {

constexpr std::uint64_t ANIMATOR_STREAM = 0x616e696d61746f72ULL;  // "animator"

// The states whose bones follow their targets quickly.
bool fast_state(CatState s) {
    switch (s) {
    case CatState::WALK: case CatState::PLAY: case CatState::CHASE: case CatState::POUNCE:
    case CatState::SWAT: case CatState::CATCH:
        return true;
    default:
        return false;
    }
}

// Counts a cat in REACT or UNDER_BLANKET as purring even with no purr time left; _ease_rig adds
// the shiver on this answer.
bool purring(const CatAnimInput& in) {
    return in.state == CatState::REACT || in.state == CatState::UNDER_BLANKET || in.purr_time > 0.0f;
}

// The clip this tick plays and where in it, or none.
struct ClipChoice {
    std::string_view name;
    float time = 0.0f;
};

// Returns the table's own entry instead of `wanted`, because _clip keeps the view after the tick,
// when the input's texts are no longer valid. A name missing from the table gives an empty view,
// which _update_clip takes as no clip.
std::string_view clip_name(std::string_view wanted) {
    for (std::string_view n : CatClips::NAMES) {
        if (n == wanted) return n;
    }
    return {};
}

// The state's clip wins over an action's. A state clip runs on the state's age, an action clip on
// progress scaled to its length, so progress 0.5 in a 3 second clip samples it at 1.5 seconds and
// both end together.
ClipChoice choose_clip(CatClips& clips, const CatAnimInput& in) {
    ClipChoice c;
    std::string_view wanted;
    bool by_state = false;
    if (in.state == CatState::LOUNGE) {
        wanted = "lie_side";
        by_state = true;
    } else if (in.state == CatState::ROLL) {
        wanted = "roll";
        by_state = true;
    } else if (in.action == "stretch" || in.action == "hind_stretch") {
        wanted = in.action;
    }
    if (wanted.empty() || !clips.has(wanted)) return c;
    c.name = clip_name(wanted);
    c.time = by_state ? clips.clip_time(wanted, in.state_age) : in.action_progress * clips.length(wanted);
    return c;
}

}  // namespace

glm::quat CatAnimator::Rig::rotation() const {
    return glm::angleAxis(yaw, glm::vec3(0.0f, 1.0f, 0.0f)) * glm::angleAxis(pitch, glm::vec3(1.0f, 0.0f, 0.0f)) *
           glm::angleAxis(roll, glm::vec3(0.0f, 0.0f, 1.0f));
}

CatAnimator::CatAnimator(CatClips* clips, CatBody* body, std::uint64_t seed)
    : _clips(clips), _body(body), _rng(seed, ANIMATOR_STREAM) {
    _frame_slot = static_cast<int>(_rng.below(SETTLED_EVERY));
    _bone_index.fill(-1);
    if (_body != nullptr) {
        for (std::size_t i = 0; i < POSE_BONE_COUNT; ++i) {
            _bone_index[i] = _body->bone_index(POSE_BONE_NAMES[i]);
            // Marked by skeleton index, not by PoseBone: this set goes with each clip blend and
            // reset, to tell the bones posed here from those only a clip moves.
            if (_bone_index[i] >= 0) _procedural.set(static_cast<std::size_t>(_bone_index[i]));
        }
    }
}

void CatAnimator::animate(const CatAnimInput& in, float delta, std::uint64_t frame) {
    delta = std::max(delta, 0.0f);
    _posed = false;
    _ears_back_time = in.ears_back_time;

    _update_clip(in, delta);
    _pose = choose_pose(in.state, in.state_age, in.settled_on_blanket);
    // Needs the weight _update_clip has just set, so the rig gives way to a clip in the same tick.
    _rig_targets = fellnest::rig_targets(in, _pose, _clip_weight);
    _ease_rig(in, delta);
    _apply_rig();

    _settled = _pose.lying && !in.touch_active && in.touch_energy <= 0.0f && in.state_age > SETTLED_AFTER;
    _bone_time += delta;
    // A settled cat skips two frames in three. Counting the skips keeps one that is only
    // animated every third frame anyway (off screen) from landing on skipped frames for ever.
    const bool its_frame = (frame + static_cast<std::uint64_t>(_frame_slot)) % SETTLED_EVERY == 0;
    // With slot 1 the cat's own frames are 2, 5, 8. If it is only animated on frames 0, 3, 6, none
    // matches, but after two skips the third call poses the bones anyway.
    if (_settled && !its_frame && _skipped < SETTLED_EVERY - 1) {
        ++_skipped;
        _update_eyes(in, delta);  // blinks stay smooth
        return;
    }
    _skipped = 0;
    const float bone_time = _bone_time;
    _bone_time = 0.0f;
    _pose_bones(in, bone_time);
    _update_eyes(in, delta);
    // Runs after _pose_bones so that the mouth follows the eased jaw, not its target.
    if (_mouth != nullptr) _mouth->update(bone_time, in, _bones[PoseBone::jaw].x);
}

void CatAnimator::_update_eyes(const CatAnimInput& in, float delta) {
    const bool material = _body != nullptr && _body->eye_material() != nullptr;
    _eye_frame = _eyes.update(delta, _rig_targets.eyes, in, material, _rng);
    if (_body != nullptr) apply_eyes(*_body, _eye_frame);
}

void CatAnimator::_update_clip(const CatAnimInput& in, float delta) {
    const ClipChoice now = _clips != nullptr ? choose_clip(*_clips, in) : ClipChoice{};
    if (!now.name.empty()) {
        // Another clip straight after one: what only the old one moved goes back to rest.
        if (!_clip.empty() && _clip != now.name && _body != nullptr) _body->reset_clip_bones(_clip_pose, _procedural);
        _clip = now.name;
        _clips->sample(_clip, now.time, _clip_pose);
        // The weight carries over when one clip replaces another: a switch at 0.5 reaches full
        // weight in 0.1 seconds more.
        _clip_weight = std::min(1.0f, _clip_weight + delta / CLIP_BLEND_IN);
        return;
    }
    // No clip is wanted now. The last sampled pose stays frozen in _clip_pose while its weight
    // runs out, 0.45 seconds from full.
    if (_clip_weight <= 0.0f) return;
    _clip_weight = std::max(0.0f, _clip_weight - delta / CLIP_BLEND_OUT);
    if (_clip_weight > 0.0f) return;
    // At weight zero _pose_bones stops applying the clip, so its bones are put back here, before
    // the pose that lists them is cleared.
    if (_body != nullptr) _body->reset_clip_bones(_clip_pose, _procedural);
    _clip = {};
    _clip_pose.bones.clear();
}

void CatAnimator::_ease_rig(const CatAnimInput& in, float delta) {
    const RigTargets& t = _rig_targets;
    const float k = ease_factor(delta, RIG_RATE);
    // The hops of PLAY are taken uneased; at RIG_RATE easing would flatten and delay them.
    _rig.y = in.state == CatState::PLAY ? t.y : ease(_rig.y, t.y, k);
    _rig.roll = ease(_rig.roll, t.roll, k);
    _rig.pitch = ease(_rig.pitch, t.pitch, in.state == CatState::POUNCE ? ease_factor(delta, POUNCE_PITCH_RATE) : k);
    // Yaw has a faster rate because the stalking wiggle swings at 18 radians per second and would
    // mostly vanish at RIG_RATE.
    _rig.yaw = ease(_rig.yaw, t.yaw, ease_factor(delta, YAW_RATE));
    _rig.z = ease(_rig.z, t.z, k);
    // The shiver rides on the eased value, so easing does not smooth it away: the last tick's
    // shiver comes off before easing and this tick's goes on after.
    const float s = purring(in) ? std::sin(in.time * SHIVER_RATE) * SHIVER : 0.0f;
    _rig.x = ease(_rig.x - _shiver, t.x, k) + s;
    _shiver = s;
    const float rate = _pose.lying ? BREATH_LYING : BREATH_AWAKE;
    // Only the height breathes, between 0.988 and 1.012 of the body's scale.
    const float b = 1.0f + std::sin(in.time * rate) * BREATH;
    _rig.scale = glm::vec3(1.0f, b, 1.0f) * in.body_scale;
}

void CatAnimator::_apply_rig() {
    if (_body == nullptr || _body->rig() == nullptr) return;
    Node& rig = *_body->rig();
    rig.set_position(_rig.position());
    rig.set_rotation(_rig.rotation());
    rig.set_scale(_rig.scale);
}

void CatAnimator::_build_targets(const CatAnimInput& in, float bone_time) {
    BoneTargets& t = _targets;
    // Starts from rest each time, since later steps add to what is there and would otherwise pile
    // up from update to update.
    t = BoneTargets{};
    leg_targets(in, _pose, t);
    _tail_mood = choose_tail_mood(in, _pose);
    tail_targets(_tail_mood, in, t);
    _look = look_direction(in, _glance);
    neck_head_targets(in, _pose, _look, t);
    walking_bob(in, t);
    petting_response(in, t);
    lying_body(in, _pose, t);
    // Works on the member that animate loaded from the input, so what is left of the timer can be
    // handed back.
    _ears.update(bone_time, _ears_back_time, in, t, _rng);
    action_pose(in, t);
    // A meow opens the mouth over whatever the pose does with the jaw; a yawn still opens wider.
    t[PoseBone::jaw].x = std::max(t[PoseBone::jaw].x, in.voice_jaw);
}

void CatAnimator::_pose_bones(const CatAnimInput& in, float bone_time) {
    _posed = true;
    _last_bone_time = bone_time;
    // Comes before the targets, because look_direction reads the glance.
    _glance.update(bone_time, _rng);
    _build_targets(in, bone_time);
    const float factor = ease_factor(bone_time, fast_state(in.state) ? FAST_BONE_RATE : RIG_RATE);
    for (std::size_t i = 0; i < POSE_BONE_COUNT; ++i) {
        _bones.angles[i] = ease(_bones.angles[i], _targets.angles[i], factor);
        if (_body != nullptr) _body->apply_bone_at(_bone_index[i], _bones.angles[i]);
    }
    // The clip is laid over the body only; _bones keeps the procedural angles, so a fading clip
    // uncovers a pose that has kept easing underneath.
    if (_body != nullptr && _clip_weight > 0.0f && !_clip_pose.bones.empty()) {
        _body->apply_clip(_clip_pose, _clip_weight, _procedural);
    }
}

}  // namespace fellnest
