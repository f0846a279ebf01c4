/*
 * Plans and carries out one cat's movement. plan_route turns a target into walking and jumping
 * steps; follow_route consumes the walks and switches to JUMP when a jump is at the front,
 * jump_step flies it, and _land goes back to walking or starts the walk that was parked meanwhile.
 * Routes and chases both end in turn_towards and advance, which share one speed, so the cat keeps
 * its momentum when it changes between them. update and gait_amount turn that speed and the last
 * turn rate into the walk cycle.
 */
#include "game/cat/cat_motion.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include <glm/common.hpp>
#include <glm/geometric.hpp>

#include "game/cat/cat_view.h"
#include "game/data/cat_data.h"
#include "game/home/floor_paths.h"

namespace fellnest {
namespace {

constexpr float PI = std::numbers::pi_v<float>;
constexpr float TWO_PI = 2.0f * PI;

// The signed angle from `from` to `to` the shorter way round, in [-pi, pi].
float shortest_angle(float from, float to) { return std::remainder(to - from, TWO_PI); }

float approach(float value, float target, float step) {
    if (value < target) return std::min(value + step, target);
    return std::max(value - step, target);
}

// Drops the height, so distances and headings are measured on the ground plane only.
glm::vec3 flat(const glm::vec3& v) { return {v.x, 0.0f, v.z}; }

}  // namespace

const SpotTable* CatMotion::_table() const { return _view._spots; }

// ---- Surfaces ------------------------------------------------------------------------------------

std::string_view CatMotion::surface_at(const glm::vec3& point) const {
    const SpotTable* table = _table();
    const SpotSurface* surface = table ? table->surface_at(point) : nullptr;
    return surface ? std::string_view(surface->name) : std::string_view("floor");
}

std::span<const RouteStep> CatMotion::surface_path(std::string_view name) const {
    const SpotTable* table = _table();
    const SpotSurface* surface = table ? table->surface(name) : nullptr;
    return surface ? surface->path() : std::span<const RouteStep>();
}

// Needs a spot table; plan_route calls it only after its return for the case without one.
bool CatMotion::_in_container(const glm::vec3& point) const {
    for (const SpotSurface& s : _table()->surfaces()) {
        if (s.enclosure && s.holds(point)) return true;
    }
    return false;
}

// ---- Routes --------------------------------------------------------------------------------------

void CatMotion::plan_route(const glm::vec3& target, std::vector<RouteStep>& out) {
    out.clear();
    const SpotTable* table = _table();
    const glm::vec3 from = _view.position();
    const SpotSurface* current = table ? table->surface_at(from) : nullptr;
    const SpotSurface* goal = table ? table->surface_at(target) : nullptr;

    // With a table the steps are a draft whose floor walks are still to be expanded into `out`.
    // Without one they are written to `out` directly and are final.
    std::vector<RouteStep>& steps = table ? _unrouted : out;
    steps.clear();
    // Null stands for the floor. Two floor points, or two points on the same surface, need no
    // chain and get just the final walk.
    if (current != goal) {
        if (current) {
            // Down the way up in reverse: walk to the top's landing point, then jump down the
            // chain, each jump with the arc of the leg that led up to where it starts.
            const std::span<const RouteStep> down = current->path();
            if (!down.empty()) {
                steps.push_back({down.back().to, false, std::nullopt});
                // For legs P, Q, R this gives a walk to R, a jump to Q with R's arc and a jump to
                // P with Q's arc. A single leg gives only the walk. The empty check above keeps
                // size() - 1 from wrapping round.
                for (std::size_t i = down.size() - 1; i-- > 0;) {
                    steps.push_back({down[i].to, true, down[i + 1].arc.value_or(JUMP_HEIGHT)});
                }
            }
        }
        if (goal) {
            for (const RouteStep& leg : goal->path()) steps.push_back(leg);
        }
    }
    steps.push_back({target, false, std::nullopt});
    if (!table) return;

    // Floor walks go around furniture; walks on tops and inside enclosures go straight.
    glm::vec3 start = from;
    for (const RouteStep& step : _unrouted) {
        // Both ends must be low: a walk along a raised top has them above FLOOR_LEVEL and is
        // copied unchanged, as jumps are.
        const bool on_floor = !step.jump && start.y < FLOOR_LEVEL && step.to.y < FLOOR_LEVEL &&
                              !_in_container(start) && !_in_container(step.to);
        if (on_floor) {
            table->paths().find_path(start, step.to, _waypoints);
            for (const glm::vec3& w : _waypoints) out.push_back({w, false, std::nullopt});
        } else {
            out.push_back(step);
        }
        // Each step starts where the one before it ended, so the floor test needs the planned
        // position, not the cat's present one.
        start = step.to;
    }
}

std::vector<RouteStep> CatMotion::plan_route(const glm::vec3& target) {
    std::vector<RouteStep> route;
    plan_route(target, route);
    return route;
}

void CatMotion::follow_route(float delta) {
    // The stand-up delay uses up whole frames; the cat first moves in the frame after it has run
    // out.
    if (get_up_time > 0.0f) {
        get_up_time -= delta;
        return;
    }
    if (_route.empty()) {
        _view._arrive();
        return;
    }
    const RouteStep& step = _route.front();
    // The jump stays at the front of the route, since jump_step reads its target and arc from
    // there and removes it on landing.
    if (step.jump) {
        _jump_from = _view.position();
        jump_t = 0.0f;
        jump_prep = JUMP_PREP_SECONDS;
        _view._enter(CatState::JUMP);
        return;
    }
    // Only a waypoint followed by another walk is passed loosely, within 0.12. The last point and
    // a take-off point must be reached within 0.05, so that a jump starts where it was planned.
    const bool passing = _route.size() > 1 && !_route[1].jump;
    const bool reached = passing ? move_towards(step.to, delta, PASS_REACH, PASS_BEYOND)
                                 : move_towards(step.to, delta, ARRIVE_REACH, 0.0f);
    if (reached) {
        _route.erase(_route.begin());
        if (_route.empty()) _view._arrive();
    }
}

void CatMotion::jump_step(float delta) {
    if (_route.empty()) {
        // The route was taken away in the air: come down where the cat is.
        _land();
        return;
    }
    const RouteStep& step = _route.front();
    // A jump straight up or down has no direction to turn to.
    const glm::vec3 across = flat(step.to - _jump_from);
    const float across_length = glm::length(across);
    // Turning goes on through both the crouch and the flight.
    if (across_length > FACE_MIN) turn_towards(across / across_length, delta);
    // During the crouch the position stays put and jump_t remains 0.
    if (jump_prep > 0.0f) {
        jump_prep -= delta;
        return;
    }
    jump_t = std::min(jump_t + delta / JUMP_SECONDS, 1.0f);
    if (jump_t >= 1.0f) {
        // Lands on the exact target. This has to come before the erase, which ends the life of the
        // step that `step` refers to.
        _view.set_position(step.to);
        _route.erase(_route.begin());
        _land();
        return;
    }
    glm::vec3 p = _jump_from + (step.to - _jump_from) * jump_t;
    // The sine is 0 at both ends and 1 halfway. A jump from height 0 to 0.4 with the default arc
    // is at 0.2 + 0.22 = 0.42 in the middle.
    p.y += std::sin(jump_t * PI) * step.arc.value_or(JUMP_HEIGHT);
    _view.set_position(p);
}

void CatMotion::_land() {
    land_time = CatView::LAND_SECONDS;
    if (_view.play_sound) _view.play_sound("thump", _view.position(), -8.0f);
    // The state must leave JUMP before _begin_walk runs, which would otherwise park the same walk
    // again instead of planning it from the landing point. If no walk is parked and steps remain,
    // follow_route goes on with them.
    _view._enter(CatState::WALK);
    if (pending_walk.active) {
        pending_walk.active = false;
        _view._begin_walk(pending_walk.target, pending_walk.arrive_state, pending_walk.duration,
                          pending_walk.arrive_text);
    } else if (_route.empty()) {
        _view._arrive();
    }
}

// ---- Moving and turning --------------------------------------------------------------------------

bool CatMotion::move_towards(const glm::vec3& target, float delta, float reach, float beyond) {
    const glm::vec3 v = flat(target - _view.position());
    const float distance = glm::length(v);
    // Standing on the target is reaching it, whatever the reach (no direction to take).
    if (distance < reach || distance <= 0.0f) return true;
    const glm::vec3 dir = v / distance;
    turn_towards(dir, delta);
    const float max_speed = _view._zoomies > 0.0f ? CatView::RUN_SPEED : _view.walk_speed();
    advance(dir, distance, max_speed, delta, beyond);
    return false;
}

void CatMotion::advance(const glm::vec3& dir, float distance, float max_speed, float delta, float beyond) {
    const float yaw = _view.yaw();
    const glm::vec3 forward{-std::sin(yaw), 0.0f, -std::cos(yaw)};
    // Facing the way it goes gives 1, sideways 0.3 / 1.3, about 0.23, and from a dot product of
    // about -0.1 downwards the minimum 0.15 holds, so a cat facing away still creeps while it
    // turns.
    const float alignment = std::clamp((glm::dot(forward, dir) + 0.3f) / 1.3f, MIN_ALIGNMENT, 1.0f);
    // With no `beyond`, 0.15 m from the goal gives half speed. PASS_BEYOND alone exceeds the
    // braking distance, so the factor stays 1 at passing points.
    const float arrival = std::clamp((distance + beyond) / BRAKE_DISTANCE, MIN_ARRIVAL, 1.0f);
    speed = approach(speed, max_speed * alignment * arrival, ACCELERATION * delta);
    // The cat moves along `dir`, not along its heading, so it holds its line while still turning.
    // `dir` is horizontal, so the height is kept.
    _view.set_position(_view.position() + dir * std::min(speed * delta, distance));
}

void CatMotion::chase(const glm::vec3& target, float delta, float max_speed, float turn_scale) {
    const glm::vec3 from = _view.position();
    glm::vec3 goal = flat(target);
    const SpotTable* table = _table();
    if (table && !table->paths().is_clear(from, goal)) {
        _chase_timer -= delta;
        // The timer limits replanning while a path exists; an empty path asks for a new one at
        // once.
        if (_chase_timer <= 0.0f || _chase_path.empty()) {
            table->paths().find_path(from, goal, _chase_path);
            _chase_timer = CHASE_REPLAN_SECONDS;
        }
        // Skips waypoints already close by but always leaves the last one, so there is still
        // something to steer at.
        std::size_t passed = 0;
        while (_chase_path.size() - passed > 1 && glm::length(flat(_chase_path[passed] - from)) < CHASE_PASS) ++passed;
        _chase_path.erase(_chase_path.begin(), _chase_path.begin() + static_cast<std::ptrdiff_t>(passed));
        if (!_chase_path.empty()) goal = _chase_path.front();
    } else {
        // In clear sight the old path is worthless. Emptying it also makes the next obstruction
        // plan without waiting for the timer.
        _chase_path.clear();
    }
    const glm::vec3 v = flat(goal - from);
    const float distance = glm::length(v);
    // Too close for a direction; this also avoids dividing by zero.
    if (distance < 0.001f) return;
    const glm::vec3 dir = v / distance;
    // The scale stretches only the time the turn sees; the advance below keeps the real frame
    // time.
    turn_towards(dir, delta * turn_scale);
    advance(dir, distance, max_speed, delta, 0.0f);
}

bool CatMotion::can_reach_directly(const glm::vec3& target) const {
    const SpotTable* table = _table();
    return !table || table->paths().is_clear(_view.position(), target);
}

void CatMotion::face(const glm::vec3& point, float delta) {
    const glm::vec3 v = flat(point - _view.position());
    const float distance = glm::length(v);
    if (distance > FACE_MIN) turn_towards(v / distance, delta);
}

void CatMotion::turn_towards(const glm::vec3& dir, float delta) {
    const float old_yaw = _view.yaw();
    // The inverse of the forward vector: direction (-1, 0, 0) gives yaw pi/2, and -z gives 0.
    const float target = std::atan2(-dir.x, -dir.z);
    // A frame of 1/60 s turns about 8 percent of what remains; from 0.2 s on it turns all of it.
    _view.set_yaw(old_yaw + shortest_angle(old_yaw, target) * std::clamp(TURN_SPEED * delta, 0.0f, 1.0f));
    // Measured the short way round, so crossing from pi to -pi does not look like a full turn. The
    // lower bound guards against a zero delta.
    _turn_rate = shortest_angle(old_yaw, _view.yaw()) / std::max(delta, 0.0001f);
}

// ---- Per frame -----------------------------------------------------------------------------------

float CatMotion::gait_amount() const {
    if (!is_moving_state(_view._state)) return 0.0f;
    float amount = std::clamp(speed / CatView::WALK_SPEED, 0.0f, 1.6f);
    // A cat turning nearly on the spot still shows steps, although its speed is close to zero.
    if (std::abs(_turn_rate) > 0.8f) amount = std::max(amount, 0.45f);
    return amount;
}

void CatMotion::update(float delta) {
    land_time = std::max(0.0f, land_time - delta);
    if (!is_moving_state(_view._state)) {
        // Only the number decays here; the position is not moved.
        speed = approach(speed, 0.0f, 2.0f * ACCELERATION * delta);
        _turn_rate = 0.0f;
    }
    const float run = std::clamp((speed - CatView::WALK_SPEED) / (CatView::RUN_SPEED - CatView::WALK_SPEED), 0.0f, 1.0f);
    // Up to walking speed, 0.37 m of ground adds one full cycle of 2 pi. Towards running speed the
    // stride lengthens, so the legs do not speed up in proportion.
    const float stride = STRIDE_LENGTH + (RUN_STRIDE_LENGTH - STRIDE_LENGTH) * run;
    // Turning on the spot moves the legs too.
    stride_phase += (speed / stride * TWO_PI + std::abs(_turn_rate) * 1.2f) * delta;
}

glm::vec3 CatMotion::random_point() {
    const SpotTable* table = _table();
    const double curious = _view.cat() ? _view.cat()->personality.curious : Personality{}.curious;
    // The chance runs from 0.21 at curiosity 0 over 0.35 at 0.5 to 0.49 at 1. The number is drawn
    // before the table is checked, so it is used up either way.
    const bool living = _view.rng.uniform() < LIVING_ROOM_SHARE * (0.6 + 0.8 * curious) && table &&
                        table->has(SpotKey::Sofa);
    const glm::vec2 lo = living ? LIVING_WANDER_MIN : WANDER_MIN;
    const glm::vec2 hi = living ? LIVING_WANDER_MAX : WANDER_MAX;
    glm::vec3 p{0.0f};
    for (int i = 0; i < WANDER_TRIES; ++i) {
        p.x = static_cast<float>(_view.rng.uniform(lo.x, hi.x));
        p.z = static_cast<float>(_view.rng.uniform(lo.y, hi.y));
        if (!table || table->paths().is_free(p)) return p;
    }
    // After twelve blocked tries the last point is returned even though it is not free.
    return p;
}

}  // namespace fellnest
