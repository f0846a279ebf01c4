// How one cat moves through the flat: routes over the floor and up and down furniture, followed
// frame by frame with acceleration, braking and turning; jumps along arcs; chasing a moving
// target around obstacles; and the stride phase that drives the walk cycle.
//
// Every cat view owns one and hands it a reference to itself. The motion reads the view's
// position, yaw, state, spot table and character and writes its position, yaw and state: it
// switches the view between WALK and JUMP, starts a walk that waited for a jump to land, and
// calls the view's arrival when a route is used up.
//
// Yaw turns the cat about the vertical axis; at yaw 0 it faces -z, and its forward vector is
// (-sin yaw, 0, -cos yaw). Yaw is kept within [-pi, pi].
//
// A steady frame allocates nothing: the route, the chase path and the planner's scratch keep
// their capacity.
#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "game/cat/cat_state.h"
#include "game/home/spot_table.h"

namespace fellnest {

class CatView;

// {"to", "jump", optional "arc"}: a walking step moves over the ground or a surface top at the
// step's height; a jumping step flies from wherever the cat is to "to", peaking "arc" metres
// above the straight line (none: JUMP_HEIGHT). A surface's legs are route steps too.
using RouteStep = SpotLeg;

// A walk requested while the cat was in the air, started on landing.
struct PendingWalk {
    bool active = false;
    glm::vec3 target{0.0f};
    CatState arrive_state = CatState::IDLE;
    float duration = 0.0f;
    std::string arrive_text;
};

class CatMotion {
public:
    // Per-second fraction of the remaining angle turned (at most all of it in one frame).
    static constexpr float TURN_SPEED = 5.0f;
    // Metres per stride cycle at walking and at running speed.
    static constexpr float STRIDE_LENGTH = 0.37f;
    static constexpr float RUN_STRIDE_LENGTH = 0.49f;
    // m/s^2 for speeding up and slowing down while moving; twice this when stopping outside the
    // moving states.
    static constexpr float ACCELERATION = 1.4f;
    static constexpr float JUMP_PREP_SECONDS = 0.18f;  // crouch before leaving the ground
    static constexpr float JUMP_SECONDS = 0.55f;       // flight
    static constexpr float JUMP_HEIGHT = 0.22f;        // arc of a jump that names none
    // A chase asks the floor grid for a new path at most this often.
    static constexpr float CHASE_REPLAN_SECONDS = 0.5f;
    // (x, z) boxes for wander points: the bedroom, and the living room, which a cat picks with
    // LIVING_ROOM_SHARE scaled by its curiosity. Never the kitchen or the bathroom.
    static constexpr glm::vec2 WANDER_MIN{-1.2f, -2.3f};
    static constexpr glm::vec2 WANDER_MAX{2.3f, 1.0f};
    static constexpr glm::vec2 LIVING_WANDER_MIN{-2.2f, -6.9f};
    static constexpr glm::vec2 LIVING_WANDER_MAX{2.2f, -3.6f};
    static constexpr float LIVING_ROOM_SHARE = 0.35f;

    // Reach of an intermediate waypoint (passed at full speed) and of the final point (braked
    // for). A passing step counts this much extra distance, so it does not brake.
    static constexpr float PASS_REACH = 0.12f;
    static constexpr float ARRIVE_REACH = 0.05f;
    static constexpr float PASS_BEYOND = 1.0f;
    // Braking starts this far from the goal and never goes below MIN_ARRIVAL of full speed;
    // facing away slows the cat to MIN_ALIGNMENT.
    static constexpr float BRAKE_DISTANCE = 0.3f;
    static constexpr float MIN_ARRIVAL = 0.35f;
    static constexpr float MIN_ALIGNMENT = 0.15f;
    // A chase waypoint this close is passed.
    static constexpr float CHASE_PASS = 0.15f;
    // Below this height a point is on the floor, for routing around furniture.
    static constexpr float FLOOR_LEVEL = 0.05f;
    // A point nearer than this has no direction worth turning to.
    static constexpr float FACE_MIN = 0.01f;
    // Tries for a free wander point.
    static constexpr int WANDER_TRIES = 12;

    explicit CatMotion(CatView& view) : _view(view) {}
    CatMotion(const CatMotion&) = delete;
    CatMotion& operator=(const CatMotion&) = delete;

    // ---- Surfaces ------------------------------------------------------------------------------
    // The first surface in table order whose height is within 0.06 of the point's and whose
    // rectangle holds it; "floor" when none does.
    std::string_view surface_at(const glm::vec3& point) const;
    // That surface's legs from the floor up; empty for "floor" and unknown names.
    std::span<const RouteStep> surface_path(std::string_view name) const;

    // ---- Routes --------------------------------------------------------------------------------
    // The steps from the cat's position to `target`: down the chain of the surface it stands on,
    // up the chain of the target's surface, then a walk to the target; floor walks follow the
    // floor grid around furniture. `out` is overwritten and keeps its capacity.
    void plan_route(const glm::vec3& target, std::vector<RouteStep>& out);
    std::vector<RouteStep> plan_route(const glm::vec3& target);
    // One frame of walking along the route (state WALK).
    void follow_route(float delta);
    // One frame of the current jump (state JUMP).
    void jump_step(float delta);

    // ---- Moving and turning --------------------------------------------------------------------
    // True when the cat is within `reach` of the target (horizontally); otherwise it turns and
    // advances at its walking speed (running during zoomies) and false comes back.
    bool move_towards(const glm::vec3& target, float delta, float reach = ARRIVE_REACH, float beyond = 0.0f);
    // Speeds up or slows down towards max_speed, scaled by how well the cat faces `dir` and by
    // braking over the last metres of `distance` (+ `beyond`), and moves along the unit
    // direction without overshooting.
    void advance(const glm::vec3& dir, float distance, float max_speed, float delta, float beyond = 0.0f);
    // One frame of following a moving floor target, around obstacles when it is out of sight.
    void chase(const glm::vec3& target, float delta, float max_speed, float turn_scale = 1.0f);
    // True when there is no floor grid or the straight floor line to the target is clear.
    bool can_reach_directly(const glm::vec3& target) const;
    // Turns towards a point unless it is within FACE_MIN (horizontally).
    void face(const glm::vec3& point, float delta);
    // Turns towards a horizontal unit direction, the shorter way round.
    void turn_towards(const glm::vec3& dir, float delta);

    // ---- Per frame -----------------------------------------------------------------------------
    // Walk-cycle strength for the animation: 0 outside the moving states.
    float gait_amount() const;
    // Bookkeeping after the view's state logic: landing time, slowing down when not moving, the
    // stride phase.
    void update(float delta);

    // A free floor point to wander to, in the bedroom or the living room.
    glm::vec3 random_point();

    // ---- State, read by the view and the animation ---------------------------------------------
    float speed = 0.0f;         // ground speed, m/s
    float stride_phase = 0.0f;  // walk-cycle phase, radians, grows without bound
    float _turn_rate = 0.0f;    // yaw change per second of the last turn
    float get_up_time = 0.0f;   // stand-up delay left before a route starts
    float jump_prep = 0.0f;     // crouch time left of the current jump
    float land_time = 0.0f;     // landing time left after a jump
    float jump_t = 0.0f;        // flight progress of the current jump, 0..1
    std::vector<RouteStep> _route;  // what is left; the first step is the current one
    glm::vec3 _jump_from{0.0f};
    PendingWalk pending_walk;
    std::vector<glm::vec3> _chase_path;
    float _chase_timer = 0.0f;

private:
    const SpotTable* _table() const;
    // The grid's path from `from` to `to` appended as walking steps.
    void _append_floor_walk(const glm::vec3& from, const glm::vec3& to, std::vector<RouteStep>& out);
    bool _in_container(const glm::vec3& point) const;
    void _land();

    CatView& _view;
    std::vector<RouteStep> _unrouted;   // plan_route's scratch
    std::vector<glm::vec3> _waypoints;  // plan_route's scratch
};

}  // namespace fellnest
