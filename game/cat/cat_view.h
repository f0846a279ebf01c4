// One cat in the home scene: the node that carries a cat record into the world. The home scene
// keeps one per cat in the order of the home record, and everything that asks "which cat is
// where" (the spot table, the camera, the activities) reads it through this class.
//
// It holds the record, its place in the scene, the cat's motion and its body (model, fur and
// eyes, standing in the rest pose until the animation poses it); the behaviour and the
// animation join it as they are built.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include <glm/vec3.hpp>

#include <memory>

#include "base/rng.h"
#include "engine/scene/handle.h"
#include "engine/scene/node.h"
#include "engine/scene/signal.h"
#include "game/cat/cat_body.h"
#include "game/cat/cat_motion.h"
#include "game/cat/cat_state.h"
#include "game/home/spot_table.h"

namespace fellnest {

class Camera3D;
class CatClips;
class CatModels;
class Log;
class Settings;
struct CatData;

// What a view's body needs from its scene; each may be missing (headless tests of the scene run
// their cats without a body). All must outlive the view.
struct CatBodySetup {
    CatModels* models = nullptr;  // the shared model cache; none: no body is built
    CatClips* clips = nullptr;    // the shared clips, for the animation
    Settings* settings = nullptr;  // the fur's quality, and its change notice; none: high quality
    Camera3D* camera = nullptr;   // the scene's camera, for the fur's detail
    const Log* log = nullptr;
};

class CatView : public Node {
public:
    explicit CatView(std::string name = "CatView");
    ~CatView() override;

    // Binds the record the view shows and, given a model cache, builds the cat's body. The
    // record must outlive the view (the home record owns it for the whole scene).
    void setup(CatData& cat, const CatBodySetup& body = {});

    // Null before setup.
    CatData* cat() { return _cat; }
    const CatData* cat() const { return _cat; }

private:
    CatData* _cat = nullptr;

    // ---- Body ------------------------------------------------------------------------------------
    // The cat's model with its fur and eyes (cat_body.h). Every frame on screen the fur trails
    // the cat's movement; twice a second the fur's detail follows the camera's distance.
public:
    static constexpr double FUR_DETAIL_EVERY = 0.5;  // seconds between choices of the fur's detail

    // Null without a model cache at setup.
    CatBody* body() const { return _body.get(); }
    CatClips* clips() const { return _clips; }
    // Set by the home scene every frame: the cat is in another room than the one shown.
    bool offscreen = false;
    // The record changed its looks (the cat builder): coat, eyes and proportions again.
    void refresh_appearance();
    // Chooses the fur's detail now from the camera (done by itself twice a second).
    void update_fur_detail();

protected:
    void process(double dt) override;

private:
    std::unique_ptr<CatBody> _body;
    CatClips* _clips = nullptr;
    // A raw pointer with its life token: a Handle would need the camera's full type here.
    Camera3D* _camera = nullptr;
    LifeToken _camera_life;
    ScopedConnection _quality_changed;
    double _fur_detail_wait = 0.0;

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
