// The eyes: blinks (now and then a double one), the lids following how far the pose opens the
// eyes, the pupils widening when the cat wants something or plays, and a faint glow when it
// wants something. The lids close by flattening the eye bones on their own y.
//
// Updated on every animation tick, also on the ticks that leave the bones alone, so blinks stay
// smooth on a settled cat. The eye material is written only when its values change enough to
// show: the pupil by more than PUPIL_SEND_STEP, the glow on any change.
#pragma once

#include <optional>

#include "game/cat/cat_animator_pose.h"

namespace fellnest {

class CatBody;
class Rng;

inline constexpr float PUPIL_CALM = 0.36f;
inline constexpr float PUPIL_INTERESTED = 0.48f;  // when it wants something
inline constexpr float PUPIL_WIDE = 0.64f;        // in play, at bedtime, nudging the player

// What the eyes show after a tick.
struct EyeFrame {
    float lid = 1.0f;  // vertical scale of eye.L and eye.R: 1 open, small shut
    bool lid_changed = false;  // since the last tick; open eyes leave the bones alone
    // Values for the eye material, set only when they are to be written this tick.
    std::optional<float> pupil_width;
    std::optional<float> glow;
};

struct CatEyes {
    static constexpr float FIRST_BLINK = 3.0f;
    static constexpr float BLINK_SECONDS = 0.12f;
    static constexpr float DOUBLE_BLINK_AFTER = 0.28f;  // from the start of the first
    static constexpr float DOUBLE_BLINK_CHANCE = 0.15f;
    static constexpr float BLINK_GAP_MIN = 2.5f;
    static constexpr float BLINK_GAP_MAX = 6.5f;
    static constexpr float BLINK_LID = 0.1f;
    static constexpr float LID_RATE = 20.0f;
    static constexpr float PUPIL_RATE = 3.0f;
    static constexpr float PUPIL_SEND_STEP = 0.002f;
    static constexpr float GLOW_WANTING = 0.12f;
    static constexpr float GLOW_CALM = 0.03f;

    float next_blink = FIRST_BLINK;
    float blink_left = 0.0f;
    float lid = 1.0f;  // the eye bones' vertical scale now
    float pupil = PUPIL_CALM;
    std::optional<float> pupil_sent;
    std::optional<float> glow_sent;

    // One tick of `delta` seconds; `openness` is how far the pose opens the eyes (0..1).
    // Without an eye material the pupils and glow are left alone.
    EyeFrame update(float delta, float openness, const CatAnimInput& in, bool has_eye_material, Rng& rng);
};

// Whether the cat wants something, which its eyes show: hungry, lonely or bored, or nudging
// the player before it has settled on the blanket.
bool wants_something(const CatAnimInput& in);

// The pupil width the eyes ease towards.
float pupil_target(const CatAnimInput& in);

// Puts a frame on the body: the lids on the eye bones when they moved, the pupil and glow on the
// eye material when they are to be written.
void apply_eyes(CatBody& body, const EyeFrame& frame);

}  // namespace fellnest
