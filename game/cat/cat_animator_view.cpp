// What the animator reads of its cat view each tick, and the tick on a view.
#include <glm/vec3.hpp>

#include "engine/render/camera_3d.h"
#include "engine/render/skeleton_3d.h"
#include "engine/scene/scene_tree.h"
#include "game/cat/cat_animator.h"
#include "game/cat/cat_view.h"
#include "game/cat/cat_voice.h"
#include "game/sim/cat_sim.h"

namespace fellnest {

namespace {

std::optional<CatLeg> leg_named(std::string_view name) {
    for (std::size_t i = 0; i < CAT_LEG_NAMES.size(); ++i) {
        if (CAT_LEG_NAMES[i] == name) return CAT_LEGS[i];
    }
    return std::nullopt;
}

// A point of the world in the cat's skeleton space: through the posed skeleton when the cat has
// a body, else through the view (whose model is turned round, head towards the view's -z).
glm::vec3 skeleton_local(const CatView& view, const glm::vec3& world) {
    if (const CatBody* body = view.body(); body != nullptr && body->skeleton() != nullptr) {
        return body->skeleton()->to_local(world);
    }
    const glm::vec3 p = view.to_local(world);
    return {-p.x, p.y, -p.z};
}

}  // namespace

void CatAnimator::animate(CatView& view, float delta, std::uint64_t frame) {
    CatAnimInput in;
    in.state = view._state;
    in.state_age = view._state_age;
    in.time = view._time;
    in.action = view._action;
    in.action_progress = view._action_progress();
    in.quirk = view._quirk;
    in.touch_active = view._touch_active;
    in.touch_zone = view._touch_zone;
    in.touch_energy = view._touch_energy;
    in.touch_local = skeleton_local(view, view._touch_point);
    if (std::optional<CatLeg> bent = leg_named(view._bent_leg)) {
        in.has_bent_leg = true;
        in.bent_leg = *bent;
    }
    if (view._state == CatState::LITTER) in.litter_phase = view._litter_phase();
    in.bedtime = view._bedtime;
    in.irritated_time = view._irritated_time;
    in.ears_back_time = view._ears_back_time;
    // The purr still to come, which the voice plays from the same field.
    in.purr_time = view._purr_hold;
    if (const CatVoice* voice = view.voice()) in.voice_jaw = voice->jaw();
    in.scratching = view._scratching;
    if (const CatData* cat = view.cat()) {
        _mood = CatSim::get_mood(*cat);
        in.mood = _mood;
    }
    if (const Camera3D* camera = view.camera()) {
        in.has_camera = true;
        in.camera_local = skeleton_local(view, camera->global_position());
    }
    const CatMotion& m = view.motion;
    in.gait = m.gait_amount();
    in.stride_phase = m.stride_phase;
    in.jump_prep = m.jump_prep;
    in.jump_t = m.jump_t;
    in.land_time = m.land_time;
    if (const CatBody* body = view.body()) in.body_scale = body->body_scale;

    animate(in, delta, frame);
    view._ears_back_time = _ears_back_time;
}

}  // namespace fellnest
