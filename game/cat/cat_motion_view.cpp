// The view's side of walking: its yaw, speed, state changes, and starting and ending a walk.
#include <cmath>
#include <numbers>

#include "game/cat/cat_view.h"
#include "game/data/cat_data.h"

namespace fellnest {

// Wraps the angle and turns the node with it, so the stored yaw and the visible one agree. A yaw
// of 3.5 becomes about -2.78.
void CatView::set_yaw(float yaw) {
    _yaw = std::remainder(yaw, 2.0f * std::numbers::pi_v<float>);
    set_euler(_yaw, 0.0f);
}

// The factor runs from 0.85 at activity 0 to 1.2 at activity 1; without a cat the default
// personality counts.
float CatView::walk_speed() const {
    const double active = _cat ? _cat->personality.active : Personality{}.active;
    return WALK_SPEED * (0.85f + 0.35f * static_cast<float>(active));
}

void CatView::_enter(State state, float duration) {
    // Leaving a pounce at any moment puts the cat back on floor height.
    if (_state == State::POUNCE) {
        glm::vec3 p = position();
        p.y = 0.0f;
        set_position(p);
    }
    _state = state;
    _state_time = duration;
    _state_age = 0.0f;
    _action.clear();
}

// Drops the extras of an earlier walk. _land calls _begin_walk directly, so extras set while a
// walk was parked survive the landing.
void CatView::_walk_to(const glm::vec3& target, State arrive_state, float duration, std::string_view arrive_text) {
    _arrive_action.clear();
    _crawl_to.reset();
    _hide_after_walk.reset();
    _begin_walk(target, arrive_state, duration, arrive_text);
}

void CatView::_begin_walk(const glm::vec3& target, State arrive_state, float duration, std::string_view arrive_text) {
    if (_state == State::JUMP) {
        PendingWalk& parked = motion.pending_walk;
        parked.active = true;
        parked.target = target;
        parked.arrive_state = arrive_state;
        parked.duration = duration;
        parked.arrive_text.assign(arrive_text);
        // The current jump must stay, because jump_step still needs its landing point; the steps
        // after it belong to the old target.
        if (motion._route.size() > 1) motion._route.resize(1);
        _arrive_state = arrive_state;
        return;
    }
    motion.pending_walk.active = false;
    // Has to look at the old state, before _enter replaces it.
    if (gets_up_to_walk(_state)) motion.get_up_time = GET_UP_SECONDS;
    motion.plan_route(target, motion._route);
    _arrive_state = arrive_state;
    _arrive_duration = duration;
    _arrive_text.assign(arrive_text);
    _enter(State::WALK);
}

void CatView::_arrive() {
    motion.speed = 0.0f;
    if (arrive_hook) {
        arrive_hook(*this);
        return;
    }
    // Read before the reset to IDLE. With a hook set, neither happens and the hook decides what
    // follows.
    const State state = _arrive_state;
    _arrive_state = State::IDLE;
    _enter(state, _arrive_duration);
}

}  // namespace fellnest
