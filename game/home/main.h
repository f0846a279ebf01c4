// Main: the home scene's root. It owns the camera, the cat views, the spot table and the list of
// loose toys, runs the scene's start-up when the scene has been built, keeps the camera on what
// is worth looking at every frame, looks after the cats' needs once a second, and takes the
// pointer input that reaches the scene.
//
// The layout binds it to the scene's root by the class name "Main"; it expects the camera and
// the environment as direct children, and "Sun", "Cats", "Lamp", "Room/HumanBed/BedLamp",
// "Living/Desk" and the four rooms' "Shell" groups by name. A missing node is logged (once) and
// what needs it is left out; the rest of the scene goes on.
//
// Start-up, once, when the scene enters the tree:
//   the sun turned to its first pose; ambient occlusion on (not on phones); the camera on its
//   first look target; shadows and ceilings of the rooms; the camera's pose as the resting one;
//   the stored furniture; the "Placed" group; the spot table; the light for the hour; one view
//   per cat and the story's "start"; the settings; the greeting; after the frame, the start
//   menu; the one-second tick; the debug start arguments.
#pragma once

#include <array>
#include <cstdint>
#include <random>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include <glm/vec3.hpp>

#include "base/translatable.h"
#include "engine/io/log.h"
#include "engine/platform/events.h"
#include "engine/scene/node.h"
#include "engine/scene/signal.h"
#include "engine/scene/timers.h"
#include "game/cat/cat_view.h"
#include "game/home/debug_touch.h"
#include "game/home/home_camera.h"
#include "game/home/main_args.h"
#include "game/home/pointer_input.h"
#include "game/home/rooms.h"
#include "game/home/spot_table.h"

namespace fellnest {

class CatClips;
class CatModels;
struct CatVoiceSetup;
class CommandBus;
class Hud;
struct RoomChoice;
class GameClock;
class Loc;
class SaveManager;
class Settings;
class Story;
class WorldEnvironment;

// The services the home scene works with; all outlive it.
struct HomeServices {
    GameClock& clock;
    SaveManager& saves;
    const Loc& loc;
    Settings& settings;
    Story& story;
    CommandBus& bus;
    const Log& log;
    bool mobile = false;  // Platform::is_mobile
    // The cats' models and clips, kept for the whole run; without them cats have no body.
    CatModels* cat_models = nullptr;
    CatClips* cat_clips = nullptr;
    const CatVoiceSetup* cat_voice = nullptr;  // what the cats are heard and felt through; none: silent
};

class Main : public Node {
public:
    // The sun's pose until the day cycle moves it, degrees.
    static constexpr float SUN_START_PITCH = -50.0f;
    static constexpr float SUN_START_YAW = 25.0f;
    static constexpr double TICK_SECONDS = 1.0;
    static constexpr double LOOK_ARG_DELAY = 0.5;  // --look= fixes the focus this much after start
    static constexpr double ROOM_PICKER_DELAY = 1.5;  // --room-picker opens it this much after start
    static constexpr float FOCUS_CAT_RAISE = 0.2f;  // the camera looks this far above a cat's feet

    static constexpr float CEILING_HEIGHT = 3.0f;
    static constexpr float CEILING_MARGIN = 0.05f;  // the ceilings overlap the walls by this much
    static constexpr glm::vec3 CEILING_COLOR{0.96f, 0.94f, 0.9f};
    static constexpr float CEILING_ROUGHNESS = 0.95f;
    static constexpr std::string_view CEILING_PREFIX = "Ceiling_";
    // Invisible boxes that throw the shadow of the roof and of the bedroom's outer wall, so the
    // ceilings and the missing wall of the camera's side need not.
    static constexpr std::string_view ROOF_SHADOW = "RoofShadow";
    static constexpr glm::vec3 ROOF_SHADOW_SIZE{9.9f, 0.1f, 15.4f};
    static constexpr glm::vec3 ROOF_SHADOW_CENTER{-1.75f, 3.05f, -4.5f};
    static constexpr std::string_view WALL_SHADOW = "WallShadow";
    static constexpr glm::vec3 WALL_SHADOW_SIZE{0.1f, 3.2f, 4.0f};
    static constexpr glm::vec3 WALL_SHADOW_CENTER{3.05f, 1.5f, 5.0f};

    // The desk lamp Main adds under "Living/Desk"; the light for the hour switches it on.
    static constexpr std::string_view DESK_LAMP = "DeskLamp";
    static constexpr glm::vec3 DESK_LAMP_SHADE{0.38f, 1.12f, -0.06f};
    static constexpr float DESK_LAMP_DROP = 0.08f;  // the bulb hangs this far below the shade's point
    static constexpr glm::vec3 DESK_LAMP_COLOR{1.0f, 0.78f, 0.5f};
    static constexpr float DESK_LAMP_RANGE = 2.0f;

    // Where new cat views stand at start (x and z ranges on the floor).
    static constexpr float SPAWN_X_MIN = -1.0f, SPAWN_X_MAX = 1.0f;
    static constexpr float SPAWN_Z_MIN = -1.0f, SPAWN_Z_MAX = 0.5f;
    // Cats at least this clingy follow the player into the room shown, unless hunger, thirst
    // or the litter box call; they sit around its front spot for FOLLOW_MIN to FOLLOW_MAX s,
    // the first, the second and every further one at these offsets.
    static constexpr double FOLLOW_CLINGY = 0.8;
    static constexpr std::array<glm::vec3, 3> FOLLOW_OFFSETS = {{
        {0.0f, 0.0f, 0.0f}, {0.45f, 0.0f, 0.2f}, {-0.45f, 0.0f, 0.2f},
    }};
    static constexpr float FOLLOW_MIN = 6.0f, FOLLOW_MAX = 10.0f;
    static constexpr std::string_view FOLLOW_TEXT = tr_noop("*kommt dir hinterher*");
    // --pose=: the first cat held here; --do=: its behaviour starts this long after start.
    static constexpr glm::vec3 POSE_AT{0.0f, 0.0f, 0.6f};
    static constexpr double DO_ARG_DELAY = 1.5;
    // --family: the five family cats in a row facing the bedroom's camera, and its focus.
    static constexpr float FAMILY_X0 = -0.9f, FAMILY_DX = 0.45f, FAMILY_Z = 0.5f;
    // Looked at left of the row's middle, so the row stands right of the status card.
    static constexpr glm::vec3 FAMILY_LOOK{-0.3f, 0.2f, 0.5f};

    // The heads-up display: the root's child of this name, built with the scene.
    static constexpr std::string_view HUD = "HUD";
    // The petting hand: the root's child of this name, added with the display.
    static constexpr std::string_view PET_HAND = "PetHand";
    // The shape under the blanket that shows a cat lying there.
    static constexpr std::string_view BLANKET_LUMP = "Room/HumanBed/Blanket/CatLump";

    // The view while the main menu is open.
    static constexpr glm::vec3 MENU_CAMERA{-0.6f, 1.3f, 2.7f};
    static constexpr glm::vec3 MENU_LOOK{0.55f, 0.35f, -0.7f};
    static constexpr float MENU_FOV = 36.0f;

    // `args` are the debug start arguments of this layer (none in release builds); `seed` feeds
    // the decoration's random choices (where the cats stand at start).
    Main(std::string_view name, HomeServices services, MainArgs args = {},
         std::uint32_t seed = std::random_device{}());
    ~Main() override;

    // ---- Rooms ---------------------------------------------------------------------------------
    // The first room of ROOMS whose floor rectangle holds the point's (x, z); "bedroom" for none.
    static std::string_view room_at(const glm::vec3& point) { return fellnest::room_at(point); }
    // Switches to a room of ROOMS: its pose becomes the camera's resting pose (the camera glides
    // there), and spot "front" its front; the clingy cats follow. The current room or an
    // unknown key change nothing.
    void set_room(std::string_view key);
    const std::string& room() const { return _room; }

    // ---- Spot table ----------------------------------------------------------------------------
    // Rebuilds the spot table after furniture changed; `moved` names the moved item.
    void update_spots(std::string_view moved = "");
    // The cats' answer to a moved piece (an inspector walks over to check it).
    void furniture_moved(const Node& piece);
    // The id of the first cat standing on the piece, "" for none.
    std::string_view cat_at(const Node& piece) const;

    // ---- Camera --------------------------------------------------------------------------------
    // An activity or the menu takes the view: the camera glides to the pose and holds its focus
    // on `look` until released.
    void camera_move(const glm::vec3& position, const glm::vec3& look, float fov);
    void camera_release();
    // The main menu opened (the camera moves to the menu's view) or closed (released).
    void menu_changed(bool open);
    // The display entered or left prompt mode. The pointer starts afresh; an activity that
    // begins takes place in the bedroom.
    void prompt_mode_changed(bool active);

    // ---- Input ---------------------------------------------------------------------------------
    // Pointer, wheel and touch events that no control of the display used. A look drag runs
    // while the right button is held, or the left one pressed while the camera is free; the
    // wheel zooms.
    void input(const Event& event);
    // Forgets what the pointer was doing (focus lost, app paused, prompt mode changed).
    void reset_pointer();
    // The rules the events go through, the stroke counter and the picking (pointer_input.h).
    PointerInput& pointer() { return _pointer; }
    // The nearest pick area with `mark` under a screen point (PointerInput::pick_area).
    std::optional<PickHit> pick_area(const glm::vec2& screen, std::string_view mark) {
        return _pointer.pick_area(screen, mark);
    }

    // ---- State others read ---------------------------------------------------------------------
    // One list for the whole run, in the order of the home's cats.
    std::vector<CatView*>& views() { return _views; }
    std::span<CatView* const> views() const { return _views; }
    SpotTable& spots() { return _spots; }
    const SpotTable& spots() const { return _spots; }
    ToyList& toys() { return _toys; }
    HomeCamera& camera() { return _camera; }
    const HomeCamera& camera() const { return _camera; }

    // The greeting of this start, as it was logged ("" when there was none). It waits here for
    // the display's message log.
    const std::string& greeting() const { return _greeting; }
    // The heads-up display, or nullptr for a scene without one.
    Hud* hud() const { return _hud; }
    // The room picker's choices when in `current`: every other room in the table's order.
    static std::vector<RoomChoice> room_choices(std::string_view current, const Loc& loc);
    // Emitted after start-up when the start menu should open (the display opens it).
    Signal<> start_menu_requested;
    bool start_menu_requested_once() const { return _start_menu_requested; }
    // The hour the light was set for at start.
    double start_hour() const { return _start_hour; }
    bool started() const { return _started; }

protected:
    void ready() override;
    void process(double dt) override;

private:
    // Start-up steps, in their order.
    void _turn_sun();
    void _switch_on_ambient_occlusion();
    void _take_camera();
    void _shadows_and_ceilings();
    void _add_placed_group();
    void _add_desk_lamp();
    void _set_light();
    void _take_family();
    void _spawn_cats();
    void _connect_settings();
    void _setup_hud();
    void _greet();
    void _hud_greeting();
    void _open_start_menu();
    void _start_tick();
    void _apply_start_args();
    void _line_up_family();
    void _apply_first_cat_args();
    void _follow_clingy(const RoomInfo& room);
    void _setup_pointer();

    CatView& _spawn_cat(CatData& cat, const glm::vec3& at);
    void _apply_settings();
    void _tick();
    void _hud_room();
    void _hud_tick();
    void _hud_start_args();
    glm::vec3 _room_focus() const;
    // Logs a missing node once per path.
    Node* _need(std::string_view path);

    HomeServices _services;
    MainArgs _args;
    std::mt19937 _random;

    HomeCamera _camera;
    std::vector<CatView*> _views;
    SpotTable _spots;
    ToyList _toys;
    PointerInput _pointer{_camera, _views};
    DebugTouch _debug_touch;  // --touch=: strokes the first cat through the pointer
    Handle<Node> _blanket_lump;
    std::string _room{ROOMS[0].key};

    WorldEnvironment* _environment = nullptr;
    Hud* _hud = nullptr;
    std::string _greeting;
    double _start_hour = 12.0;
    Timer _tick_timer;
    Timer _look_timer;
    Timer _do_timer;
    ScopedConnection _settings_changed;
    bool _started = false;
    bool _start_menu_requested = false;
    std::vector<std::string> _missing;  // paths already reported
};

}  // namespace fellnest
