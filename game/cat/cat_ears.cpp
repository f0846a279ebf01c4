// Ears: flattened, twitching, following the head, laid back under a pleasant stroke.
#include "game/cat/cat_ears.h"

#include <algorithm>

#include "base/rng.h"
#include "game/cat/cat_face.h"
#include "game/cat/cat_math.h"

namespace fellnest {

void CatEars::update(float bone_time, float& ears_back_time, const CatAnimInput& in, BoneTargets& targets,
                     Rng& rng) {
    if (ears_back_time > 0.0f) {
        ears_back_time = std::max(0.0f, ears_back_time - bone_time);
        targets[PoseBone::ear_L] = FLAT_L;
        targets[PoseBone::ear_R] = FLAT_R;
        return;
    }
    // A twitch begins at TWITCH_RATE a second on average, however the bone time comes in.
    if (rng.uniform() < std::min(1.0, static_cast<double>(bone_time) * TWITCH_RATE)) {
        const bool left = rng.uniform() < 0.5;
        const float angle = static_cast<float>(rng.uniform(-TWITCH_ANGLE, TWITCH_ANGLE));
        (left ? twitch_left : twitch_right) = angle;
    }
    const float k = catmath::ease_factor(bone_time, TWITCH_EASE);
    twitch_left = catmath::ease(twitch_left, 0.0f, k);
    twitch_right = catmath::ease(twitch_right, 0.0f, k);
    const float follow = (targets[PoseBone::head].y + targets[PoseBone::neck].y) * FOLLOW;
    glm::vec3 left{0.0f, twitch_left + follow, 0.0f};
    glm::vec3 right{0.0f, twitch_right + follow, 0.0f};
    if (petted_happily(in)) {
        const float e = in.touch_energy;
        left += glm::vec3(-0.2f, 0.0f, -0.4f) * e;
        right += glm::vec3(-0.2f, 0.0f, 0.4f) * e;
    }
    targets[PoseBone::ear_L] = left;
    targets[PoseBone::ear_R] = right;
}

}  // namespace fellnest
