// One cat in the home scene: the node that carries a cat record into the world. The home scene
// keeps one per cat in the order of the home record, and everything that asks "which cat is
// where" (the spot table, the camera, the activities) reads it through this class.
//
// So far it holds the record and its place in the scene; the body, the behaviour and the
// animation join it as they are built.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include <glm/vec3.hpp>

#include "base/rng.h"
#include "engine/scene/node.h"
#include "game/cat/cat_motion.h"
#include "game/cat/cat_state.h"
#include "game/home/spot_table.h"

namespace fellnest {

struct CatData;

class CatView : public Node {
public:
    explicit CatView(std::string name = "CatView") : Node(std::move(name)) {}

    // Binds the record the view shows. The record must outlive the view (the home record owns
    // it for the whole scene).
    void setup(CatData& cat) { _cat = &cat; }

    // Null before setup.
    CatData* cat() { return _cat; }
    const CatData* cat() const { return _cat; }

private:
    CatData* _cat = nullptr;

    // ---- Motion and walking --------------------------------------------------------------------
    // What the cat's motion reads and writes: where the cat stands and faces, its state, the
    // places it walks between, its character, and the plan of the walk it is on. Shared by the
    // parts of one cat (motion, behaviour, animation). The functions are in cat_motion_view.cpp.
public:
    using State = CatState;

    static constexpr float WALK_SPEED = 0.35f;      // m/s, scaled by the "active" trait
    static constexpr float RUN_SPEED = 1.0f;        // m/s: zoomies, play
    static constexpr float GET_UP_SECONDS = 0.45f;  // before walking off from a resting state
    static constexpr float LAND_SECONDS = 0.2f;     // after a jump

    CatMotion motion{*this};
    // The shared spot table; nullptr reads as an empty one (no surfaces, no floor grid).
    SpotTable* _spots = nullptr;
    // Every random draw of this cat. The scene seeds it per cat, so a replayed day repeats.
    Rng rng{0x5eedcafeULL};

    State _state = State::IDLE;
    float _state_time = 0.0f;  // seconds left before the state's timer runs out
    float _state_age = 0.0f;   // seconds since the state was entered
    float _zoomies = 0.0f;     // seconds of running left
    std::string _action;       // the idle action under way; a new state ends it

    // The walk under way: what the cat does on arrival.
    State _arrive_state = State::IDLE;
    float _arrive_duration = 0.0f;
    std::string _arrive_text;    // said on arrival; empty for nothing
    std::string _arrive_action;  // idle action started on arrival; empty for none
    std::optional<glm::vec3> _crawl_to;         // crept to after arriving (under the bed)
    std::optional<HideSpot> _hide_after_walk;   // hidden in after arriving

    // The behaviour's arrival (hiding, creeping, speech, story); without one the cat simply
    // enters its arrival state. Called after the motion has stopped.
    std::function<void(CatView&)> arrive_hook;
    // Plays a sound at a point (the landing thump); nothing plays without one.
    std::function<void(std::string_view name, const glm::vec3& at, float volume_db)> play_sound;

    float yaw() const { return _yaw; }
    // Wrapped into [-pi, pi] and applied to the node's rotation.
    void set_yaw(float yaw);
    // WALK_SPEED x (0.85 + 0.35 x "active"): 0.2975 to 0.42 m/s.
    float walk_speed() const;
    bool is_walking() const { return _state == State::WALK || _state == State::JUMP; }

    void _enter(State state, float duration = 0.0f);
    // Starts a walk to `target`, entering `arrive_state` for `duration` seconds there. The
    // arrival action, crawl target and hide spot are cleared; callers set them afterwards. In
    // the air the walk waits for the landing and the jump is never cut short.
    void walk_to(const glm::vec3& target, State arrive_state, float duration, std::string_view arrive_text = "") {
        _walk_to(target, arrive_state, duration, arrive_text);
    }
    void _walk_to(const glm::vec3& target, State arrive_state, float duration, std::string_view arrive_text = "");
    // The same, keeping the arrival action, crawl target and hide spot: a walk parked during a
    // jump resumes through this on landing, so what its caller set after parking still holds.
    void _begin_walk(const glm::vec3& target, State arrive_state, float duration, std::string_view arrive_text);
    // The route is used up.
    void _arrive();

private:
    float _yaw = 0.0f;
};

}  // namespace fellnest
