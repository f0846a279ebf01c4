// Blinks, lids, pupils and glow.
#include "game/cat/cat_eyes.h"

#include <algorithm>
#include <cmath>

#include "base/rng.h"
#include "engine/render/skeleton_3d.h"
#include "game/cat/cat_body.h"
#include "game/cat/cat_math.h"

namespace fellnest {

bool wants_something(const CatAnimInput& in) {
    if (in.mood == "hungry" || in.mood == "lonely" || in.mood == "bored") return true;
    return in.state == CatState::NUDGE && !in.settled_on_blanket;
}

// The order decides: a hungry cat at bedtime gets the wide pupil, not the interested one. A
// nudging cat already settled on the blanket also has wide pupils, though it no longer counts as
// wanting something.
float pupil_target(const CatAnimInput& in) {
    if (is_play_state(in.state) || in.bedtime || in.state == CatState::NUDGE) return PUPIL_WIDE;
    if (wants_something(in) || in.action == "chatter") return PUPIL_INTERESTED;
    return PUPIL_CALM;
}

EyeFrame CatEyes::update(float delta, float openness, const CatAnimInput& in, bool has_eye_material, Rng& rng) {
    next_blink -= delta;
    // Counted down before a new blink may start, so that each blink gets its full time.
    blink_left -= delta;
    if (next_blink <= 0.0f) {
        blink_left = BLINK_SECONDS;
        // Drawn anew at every blink, so a second blink can itself be followed by a quick third.
        next_blink = rng.uniform() < DOUBLE_BLINK_CHANCE
                         ? DOUBLE_BLINK_AFTER
                         : static_cast<float>(rng.uniform(BLINK_GAP_MIN, BLINK_GAP_MAX));
    }
    // The smaller value wins, so a blink never opens eyes that the pose holds further shut than
    // BLINK_LID.
    const float lid_target = std::min(openness, blink_left > 0.0f ? BLINK_LID : 1.0f);
    const float before = lid;
    lid = catmath::ease(lid, lid_target, catmath::ease_factor(delta, LID_RATE));

    EyeFrame frame;
    frame.lid = lid;
    frame.lid_changed = lid != before;
    if (!has_eye_material) return frame;
    pupil = catmath::ease(pupil, pupil_target(in), catmath::ease_factor(delta, PUPIL_RATE));
    // Measured against the last value sent, not the last tick's, so slow drift adds up: in steps
    // of 0.001 the third one is written. The first tick with a material always writes.
    if (!pupil_sent || std::abs(pupil - *pupil_sent) > PUPIL_SEND_STEP) {
        pupil_sent = pupil;
        frame.pupil_width = pupil;
    }
    const float glow = wants_something(in) ? GLOW_WANTING : GLOW_CALM;
    if (!glow_sent || *glow_sent != glow) {
        glow_sent = glow;
        frame.glow = glow;
    }
    return frame;
}

void apply_eyes(CatBody& body, const EyeFrame& frame) {
    Skeleton3D* skeleton = body.skeleton();
    if (frame.lid_changed && skeleton != nullptr) {
        for (const char* name : {"eye.L", "eye.R"}) {
            if (const int bone = body.bone_index(name); bone >= 0) skeleton->set_bone_pose_scale(bone, {1.0f, frame.lid, 1.0f});
        }
    }
    if (frame.pupil_width) body.set_pupil_width(*frame.pupil_width);
    if (frame.glow) body.set_glow(*frame.glow);
}

}  // namespace fellnest
