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
#include <vector>

#include <glm/vec3.hpp>

#include <memory>

#include "base/rng.h"
#include "engine/scene/handle.h"
#include "engine/scene/node.h"
#include "engine/scene/signal.h"
#include "game/cat/cat_body.h"
#include "game/cat/cat_idle.h"
#include "game/cat/cat_motion.h"
#include "game/cat/cat_sleep.h"
#include "game/cat/cat_state.h"
#include "game/cat/cat_zones.h"
#include "game/home/spot_table.h"

namespace fellnest {

class Camera3D;
class CatAnimator;
class CatVoice;
struct CatVoiceSetup;
class CatClips;
class CatMouth;
class CatModels;
class Log;
class Settings;
class CommandBus;
class Label3D;
class SaveManager;
class Story;
struct CatData;

// What a view's body needs from its scene; each may be missing (headless tests of the scene run
// their cats without a body). All must outlive the view.
struct CatBodySetup {
    CatModels* models = nullptr;  // the shared model cache; none: no body is built
    CatClips* clips = nullptr;    // the shared clips, for the animation
    Settings* settings = nullptr;  // the fur's quality, and its change notice; none: high quality
    Camera3D* camera = nullptr;   // the scene's camera, for the fur's detail
    const Log* log = nullptr;
    const CatVoiceSetup* voice = nullptr;  // the cat's sound and its bubble's language; none: silent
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
    // The scene's camera while it lives; null without one.
    Camera3D* camera() const { return _camera_life.alive() ? _camera : nullptr; }
    // The cat's animation, made with its body (null without one); it runs through `animate`.
    CatAnimator* animator() const { return _animator.get(); }
    // The bubble, the voice, the purr and the hearts (cat_voice.h); made at setup, body or not.
    CatVoice* voice() const { return _voice.get(); }
    // The mouth the animator opens; null without a body.
    CatMouth* mouth() const { return _mouth.get(); }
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
    std::unique_ptr<CatMouth> _mouth;
    std::unique_ptr<CatAnimator> _animator;
    std::unique_ptr<CatVoice> _voice;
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

    // ---- Behaviour -----------------------------------------------------------------------------
    // The cat's life frame by frame (cat_view_life.cpp): the state it is in and how that ends,
    // walking somewhere to do something there and arriving, pinned states and the debug
    // behaviours; its sleeping places and naps (cat_sleep.cpp) and idle actions (cat_idle.cpp).
    // What it does when a rest runs out, its quirks and errands are cat_choose.cpp,
    // cat_quirks.cpp and cat_errands.cpp.
public:
    static constexpr float FOREVER = 9999.0f;          // a pinned or debug state's time
    static constexpr float AFTER_STATE_MIN = 2.0f;     // IDLE after a timed state ends, seconds
    static constexpr float AFTER_STATE_MAX = 4.0f;
    static constexpr float RELEASED_IDLE = 2.0f;       // IDLE after a pinned state is released
    static constexpr float REPLAN_IDLE = 1.0f;         // IDLE after the spot table changed under a walk
    static constexpr float WAKE_IDLE = 5.4f;           // IDLE with a stretch after waking
    static constexpr float LEFT_BLANKET_IDLE = 2.0f;   // on arriving from under the blanket
    static constexpr float INSPECT_IDLE = 3.0f;        // sniffing at something inspected
    static constexpr float PLAY_OVER_MIN = 5.0f;       // SIT when a play state lost its target
    static constexpr float PLAY_OVER_MAX = 9.0f;
    static constexpr float CREEP_SECONDS = 0.9f;       // creeping under the bed on arrival
    static constexpr float LABEL_HEIGHT = 0.55f;       // the name label above the cat's feet
    static constexpr std::string_view WAKE_TEXT = tr_noop("*streckt sich*");

    // Where the cat lives besides the spot table: the care commands it sends, the story its
    // events unlock and every cat of the scene (itself included), for the sleeping places the
    // others take. Set before setup; each may be missing (the shelter and the builder send
    // nothing), and then what needs it is left out.
    CommandBus* _bus = nullptr;
    Story* _story = nullptr;
    const std::vector<CatView*>* _views = nullptr;

    // ---- Operations others call (cat_view_ops.cpp; all return at once, a walk runs over the
    // next frames).
    // Walks there if the cat is free (awake, no bedtime, nothing pinned, and IDLE, WALK, SIT,
    // LOAF, LOUNGE or REACT) and arrives `arrive` for `duration` seconds saying `text`.
    bool visit_spot(const glm::vec3& target, float duration, std::string_view text = "", State arrive = State::SIT);
    // visit_spot of the free floor point nearest to `target`, sniffing there (IDLE, 3 s).
    bool inspect(const glm::vec3& target, std::string_view text);
    // The spot table changed: a walking cat drops its route and stands for a second.
    void replan();
    // Shows a speech line (German; translated where it is shown). Empty says nothing.
    void say(std::string_view text);
    // SIT, LOAF, LOUNGE or SLEEP, untouched, no bedtime.
    bool is_resting() const;
    bool is_eating() const { return _state == State::EAT; }
    bool is_touched() const { return _touch_active; }
    // 1.5 - 0.8 x "active": how much longer than usual this cat rests.
    float rest_factor() const;
    // Holds the state of that name (any case) for FOREVER; unknown names change nothing. While
    // pinned the state logic does not run and the cat refuses to be sent anywhere.
    void debug_force_state(std::string_view name);
    void release_forced_state();
    // One behaviour at once for FOREVER (debug start option, cat_view_debug.cpp); false for an
    // unknown action.
    bool debug_do(std::string_view action);
    // Where a named spot is: the origin without a spot table.
    glm::vec3 _spot(SpotKey key) const;
    // A care command for this cat through the bus, a story event for its record, a sound at a
    // point of the scene; each does nothing without its service.
    void _send(std::string_view type, Value payload = Value::object());
    void _trigger(std::string_view event);
    void _play(std::string_view sound, const glm::vec3& at, float volume_db);
    // Every line as it is said, for the speech bubble; the last one stays readable.
    Signal<std::string_view> said;
    const std::string& last_said() const { return _said; }
    Signal<> bedtime_waiting;  // arrived at the bed to nudge the player
    Signal<> snuggled;         // arrived under the blanket
    Signal<> left_blanket;     // came out from under the blanket on waking
    // Runs the animation with the time summed since its last run: every frame on screen, every
    // OFFSCREEN_ANIM_EVERY frames off screen. Nothing runs without one.
    static constexpr int OFFSCREEN_ANIM_EVERY = 3;
    std::function<void(float summed)> animate;

    // ---- State and marks, read by the body, the animation and the other behaviour files.
    float _time = 0.0f;        // seconds since the view started
    int _forced_state = -1;    // index of the pinned state, or -1
    bool _bedtime = false;
    std::string _quirk;        // the habit under way ("window", "door", ...); empty for none
    Handle<Node> social_face;  // kept faced while resting, when alive
    bool _touch_active = false;
    bool _scratching = false;  // at bedtime, scratching the blanket
    float _irritated_time = 0.0f;
    float _ears_back_time = 0.0f;
    float _purr_hold = 0.0f;   // the purr runs at least this much longer
    std::string _bent_leg;     // "" or the leg the record's appearance bends ("front_left")
    std::string _eat_mode;     // "bowl", "treat" or empty
    std::string _eat_bowl = "wet";
    Handle<Node> _treat_node;
    std::string _treat_food;

    // ---- Sleeping places and naps (cat_sleep.cpp).
    // Picks a place for real sleep (asleep) or a nap; see cat_sleep.h.
    SleepCandidate _pick_sleep_spot(bool asleep);
    // The record sleeps: to a sleeping place, keeping its name in the record's sleep_spot.
    void _go_to_sleep();
    // A rest of `seconds` in LOUNGE at a sleeping place (never the human bed), awake.
    void _take_nap(float seconds, std::string_view text);
    // Walks to a chosen place, to the floor beside it and creeping in for a crawl place.
    void _walk_to_rest(const SleepCandidate& place, State state, float duration, std::string_view text);
    // Where this cat lies, or will once it gets there: the place it walks or creeps to, else
    // where it stands.
    glm::vec3 _sleep_target() const;
    // The other sleepers' targets into _sleep_taken; whether one lies within SLEEP_SPOT_TAKEN.
    void _gather_sleep_taken();
    bool _sleep_spot_taken(const glm::vec3& spot);

    // ---- Idle actions (cat_idle.cpp).
    std::string _action_hold;  // a debug action started again whenever it ends; pauses the others
    float _action_time = 0.0f;
    float _action_cooldown = ACTION_COOLDOWN_START;
    void _start_action(std::string_view name);
    void social_action(std::string_view name) { _start_action(name); }
    // 0 as the action starts, 1 as it ends; 0 without one.
    float _action_progress() const;
    void _update_action(float delta);

    // ---- Choices and errands (cat_choose.cpp, cat_errands.cpp, cat_quirks.cpp).
    // IDLE ran out: what next.
    void _choose_next();
    void start_zoomies();
    // When EAT, DRINK and LITTER end, after the cat entered IDLE: the care command and what
    // follows it.
    void _finish_meal();
    void _finish_drink();
    void _finish_litter();
    // Each frame in LITTER: digging, squatting and covering.
    void _update_litter(float delta);
    // "dig", "squat" or "cover" by the state's age, for the animation and the voice.
    std::string_view _litter_phase() const;
    // A whim of the cat's character; false when none was carried out (the roll follows).
    bool _choose_by_character();
    // A quirk by name, with its story event; false for one the cat cannot start (its place is
    // missing, or it is one that comes with play).
    bool _start_quirk(std::string_view name);
    static bool can_start_quirk(std::string_view name);
    // A shoe, the door, the laptop, the dustpan or a placed item to sniff at; none in a flat
    // without them.
    std::optional<glm::vec3> _find_inspect_target();

    // The home, whose bowls a hungry or thirsty cat looks into; none: the bowls read empty.
    SaveManager* _saves = nullptr;
    // Errands others start (the feeding station, the kitchen, the bathroom, snack time). Each
    // returns whether the cat went; a sleeping, pinned or busy cat refuses.
    // To the preferred filled bowl (for an empty name) or the one named, eating there.
    bool go_eat_bowl(std::string_view bowl_name = "");
    // A treat lying on the floor; refused while fetching another.
    bool fetch_treat(Node& treat, std::string_view food_id);
    bool is_fetching_treat() const;
    bool go_drink();
    bool go_drink_tap();
    bool is_drinking_at_tap() const;
    // A can opened, a bag or pouch rustled: the cat comes to the wet bowl (a greedy one wakes).
    bool hear_food();
    // The food cupboard opened: a greedy cat begs at the wet bowl.
    bool beg_for_food();
    // Sits at `target` facing `face` (the fridge, the player's chips) saying `text`.
    bool beg_at(const glm::vec3& target, Node* face, std::string_view text);
    bool is_on_counter() const;
    // Off the counter in a huff, to the floor in front of it.
    bool shoo_down();
    bool is_in_tub() const;
    // The tub's tap runs: out of the tub to the bathroom floor.
    bool flee_water();
    // Awake, no bedtime, nothing pinned.
    bool _free_for_errand() const;

    // ---- The frame and the states (cat_view_life.cpp).
    // At the end of setup: the bent leg, the name label, the arrival, and a sleeping cat put
    // where it sleeps.
    void _begin_life();
    // The record's name and bent leg again.
    void _refresh_label();
    // A frame up to the body: clocks, state logic and timer, motion, idle actions, animation.
    void _live(float delta);
    void _update_state(float delta);
    // The short things that run beside the state: the held purr, the sneeze's sound, creeping.
    void _update_moments(float delta);
    void _wake();
    void _leave_blanket();
    // The arrival that ends a walk (the motion's hook unless a test put its own).
    void _settle();

    // ---- The player's hand and the answers to commands (cat_zones_view.cpp, cat_reactions.cpp).
    // The touch zones hang on the body's bones; a stroke sample stops a free cat in PETTED (a
    // sitting one stays sitting), fills the touch energy in the zones it likes and presses the
    // fur down under the hand. Every command applied to the cat gets its reaction.
    static constexpr float PETTED_LINGER = 1.6f;        // PETTED this long after the last sample
    static constexpr float SIT_WHILE_TOUCHED = 3.0f;    // a sitting cat stays at least this long
    static constexpr float TOUCH_DIR_EASE = 0.35f;      // share of the way to a sample's direction
    static constexpr float TOUCH_MIN_DIRECTION = 0.001f;  // shorter directions leave it alone
    static constexpr float TOUCH_ENERGY_PER_PIXEL = 0.004f;  // 250 pixels in a happy zone fill it
    static constexpr float TOUCH_ENERGY_DRAIN = 0.35f;  // per second untouched
    static constexpr float TOUCH_PURR_ENERGY = 0.12f;   // above it a happy stroke keeps the purr...
    static constexpr float TOUCH_PURR_HOLD = 2.0f;      // ...at least this long
    static constexpr float PRESS_RATE = 12.0f;
    static constexpr float PRESS_DONE = 0.002f;

    // One stroke sample: the zone under the pointer (after zone_at), the touched point on it
    // and the stroke's direction (world space; may be zero), `speed` the pointer's motion of this
    // sample in pixels.
    void touch(std::string_view zone, const glm::vec3& point, const glm::vec3& direction, float speed);
    void release_touch();
    // "belly" or "back" for "body", every other zone unchanged (cat_zones.h).
    std::string_view zone_at(std::string_view zone, const glm::vec3& world_point) const;
    CatZones& zones() { return _zones; }
    const CatZones& zones() const { return _zones; }

    std::string _touch_zone;          // of the last sample
    glm::vec3 _touch_point{0.0f};     // on the cat's surface, world space
    glm::vec3 _touch_dir{0.0f};       // the strokes' direction, smoothed, world space
    float _touch_energy = 0.0f;       // 0..1: how much the cat enjoys the petting
    float _press = 0.0f;              // 0..1: how far the fur is pressed down
    int _hearts = 0;                  // hearts shown so far; one rises for each new one
    // At the end of setup: the zones on the body and the reactions to the bus's commands.
    void _setup_touch();
    // Every frame: the energy drains without a hand, a happy stroke keeps the purr, the press eases.
    void _update_touch(float delta);

private:
    CatZones _zones;
    ScopedConnection _reactions;

private:
    std::string _said;
    Label3D* _label = nullptr;
    float _sneeze_wait = 0.0f;   // the sneeze is heard when this runs out
    float _anim_time = 0.0f;     // summed since the animation last ran
    int _anim_frames = 0;
    float _creep_t = -1.0f;      // creeping progress in seconds; below 0 when not creeping
    glm::vec3 _creep_from{0.0f};
    glm::vec3 _creep_to{0.0f};
    std::vector<SleepCandidate> _sleep_candidates;  // _pick_sleep_spot's scratch
    std::vector<glm::vec3> _sleep_taken;
};

}  // namespace fellnest
