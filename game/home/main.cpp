/*
 * Brings the flat's scene to life and keeps it running: ready() walks once through the start-up
 * steps, after which process() works frame by frame and _tick() at the pace of a repeating timer.
 * Start-up turns the home's cats into views and lists them in _views, which the camera focus, the
 * pointer, the spot updates and the cats themselves share. _room names the room shown; set_room
 * changes it together with the camera's resting pose and the front spot. Several start-up steps
 * build on earlier ones, so their order in ready() matters.
 */
#include "game/home/main.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <ctime>
#include <memory>

#include <glm/ext/quaternion_trigonometric.hpp>
#include <glm/trigonometric.hpp>

#include "engine/render/camera_3d.h"
#include "engine/render/environment.h"
#include "engine/render/light_3d.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/mesh_builder.h"
#include "engine/render/mesh_instance.h"
#include "engine/scene/scene_tree.h"
#include "game/data/cat_data.h"
#include "game/data/home_data.h"
#include "game/data/home_inbox.h"
#include "game/home/furniture_scene.h"
#include "game/home/greeting.h"
#include "game/home/home_light.h"
#include "game/home/placed_item.h"
#include "game/home/spot_table_actions.h"
#include "game/services/loc.h"
#include "game/services/save_manager.h"
#include "game/services/settings.h"
#include "game/services/story.h"
#include "game/sim/cat_sim.h"
#include "game/ui/hud.h"
#include "game/ui/pet_hand.h"

namespace fellnest {

namespace {

constexpr std::array<std::string_view, 4> SHELLS = {"Room/Shell", "Living/Shell", "Kitchen/Shell", "Bath/Shell"};
// Window views and panes let the sun in: they must not stand in its way.
constexpr std::array<std::string_view, 2> NO_SHADOW_PREFIXES = {"WallView", "Glass"};

// Sun, cats and desk are fetched through _need, which logs when they are missing; the two lamps
// are only looked up in _apply_settings, which passes over a missing one silently.
constexpr std::string_view SUN = "Sun";
constexpr std::string_view CATS = "Cats";
constexpr std::string_view ROOM_LAMP = "Lamp";
constexpr std::string_view BED_LAMP = "Room/HumanBed/BedLamp";
constexpr std::string_view DESK = "Living/Desk";

// A mesh and everything drawn below it: a window view may be a model of several parts.
void cast_no_shadow(Node& node) {
    // A node that is no mesh is just passed through, so meshes below a plain group are still
    // reached.
    if (auto* mesh = dynamic_cast<MeshInstance*>(&node)) mesh->set_cast_shadow(CastShadow::Off);
    for (const auto& child : node.children()) cast_no_shadow(*child);
}

// The mesh gets no material; that is enough here because both callers ask for ShadowsOnly.
MeshInstance& add_box(Node& parent, std::string_view name, const glm::vec3& size, const glm::vec3& center,
                      CastShadow mode) {
    auto& box = parent.add<MeshInstance>(name, std::make_shared<Mesh>(make_box(size), nullptr));
    box.set_position(center);
    box.set_cast_shadow(mode);
    return box;
}

// The hour of the player's own clock, with its minutes as a fraction.
double local_hour_now() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    // If the clock cannot be converted, noon stands in, so the scene starts in daylight.
    if (localtime_r(&now, &local) == nullptr) return 12.0;
    // 18:45 gives 18 + 45 / 60 = 18.75; seconds are dropped.
    return local.tm_hour + local.tm_min / 60.0;
}

// Looks at direct children only, in their order, and gives nullptr when none is a T.
template <class T>
T* first_child_of(const Node& node) {
    for (const auto& child : node.children()) {
        if (auto* found = dynamic_cast<T*>(child.get())) return found;
    }
    return nullptr;
}

}  // namespace

// _debug_touch reads the member _args, not the parameter, which has been moved from by then. This
// works because _args is declared before _debug_touch in the class; keep that order.
Main::Main(std::string_view name, HomeServices services, MainArgs args, std::uint32_t seed)
    : Node(name), _services(services), _args(std::move(args)), _random(seed), _debug_touch(_args.touch) {
    _spots.set_toys(&_toys);
}

Main::~Main() = default;

// Looks the path up afresh on each call, so a node added later is found even after it was reported
// missing. _missing only silences repeated warnings; callers must handle nullptr every time.
Node* Main::_need(std::string_view path) {
    if (Node* n = get_node(path)) return n;
    for (const std::string& m : _missing) {
        if (m == path) return nullptr;
    }
    _missing.emplace_back(path);
    _services.log.warning(format_text("Heimszene: der Knoten \"%s\" fehlt; was ihn braucht, entfällt", path));
    return nullptr;
}

// ---- Start-up --------------------------------------------------------------------------------

void Main::ready() {
    // A second run would add the ceilings, the desk lamp and the cat views again.
    if (_started) return;
    _started = true;
    _turn_sun();
    _switch_on_ambient_occlusion();
    _take_camera();
    _shadows_and_ceilings();
    // Comes before the spot table is rebuilt, so the table is made with the stored furniture in
    // place. Without a home an empty object is applied.
    FurnitureCatalog::apply_all(*this, _services.saves.home() ? _services.saves.home()->furniture
                                                               : Value::Object{});
    _add_placed_group();
    _spots.rebuild(*this, _room);
    // Must come before _set_light: HOME_LAMPS finds this lamp by its path and skips missing ones,
    // so a lamp added later would stay at energy 0.
    _add_desk_lamp();
    _set_light();
    // Swaps the home's cats before _spawn_cats makes views of them.
    _take_family();
    _spawn_cats();
    _connect_settings();
    _setup_hud();
    _greet();
    _hud_greeting();
    _open_start_menu();
    _start_tick();
    _apply_start_args();
    _setup_pointer();
}

void Main::_turn_sun() {
    if (auto* sun = dynamic_cast<Light3D*>(_need(SUN))) {
        sun->set_euler(glm::radians(SUN_START_YAW), glm::radians(SUN_START_PITCH));
    }
}

// On a phone the flag keeps whatever value the environment came with; it is not switched off.
void Main::_switch_on_ambient_occlusion() {
    _environment = first_child_of<WorldEnvironment>(*this);
    if (_environment == nullptr) {
        _services.log.warning("Heimszene: die Umgebung fehlt; ohne Umgebungsverdeckung");
        return;
    }
    // Too costly for a phone's GPU.
    if (!_services.mobile) _environment->environment.ssao_enabled = true;
}

void Main::_take_camera() {
    Camera3D* cam = first_child_of<Camera3D>(*this);
    // Start-up goes on without a camera, so later steps such as _apply_start_args and
    // _setup_pointer test _camera.camera() for null.
    if (cam == nullptr) {
        _services.log.warning("Heimszene: die Kamera fehlt");
        return;
    }
    // Turns it to the first look target and takes its pose as the resting one.
    _camera.attach(*cam);
}

void Main::_shadows_and_ceilings() {
    std::vector<Node*> found;
    for (std::string_view shell : SHELLS) {
        Node* s = _need(shell);
        if (s == nullptr) continue;
        // Emptied per shell, not per prefix: both searches gather into the same list.
        found.clear();
        for (std::string_view prefix : NO_SHADOW_PREFIXES) s->find_children(prefix, true, found);
        for (Node* n : found) cast_no_shadow(*n);
    }

    // One material shared by all the ceilings.
    auto paint = std::make_shared<StandardMaterial>("Ceiling");
    paint->albedo = glm::vec4(CEILING_COLOR, 1.0f);
    paint->roughness = CEILING_ROUGHNESS;
    for (const RoomInfo& room : ROOMS) {
        // Floor rectangles lie in x and z, so the y of a 2D point becomes the scene's z: corners
        // (0, 0) and (4, 3) have the centre (2, 1.5), and the ceiling is placed at (2, 3, 1.5).
        const FloorRect r = room.rect.grown(CEILING_MARGIN);
        const glm::vec2 centre = (r.min + r.max) * 0.5f;
        auto& ceiling = add<MeshInstance>(std::string(CEILING_PREFIX) + std::string(room.key),
                                          std::make_shared<Mesh>(make_plane(r.size()), paint));
        ceiling.set_position({centre.x, CEILING_HEIGHT, centre.y});
        // The plane faces up; the ceiling is seen from below.
        ceiling.set_rotation(glm::angleAxis(glm::pi<float>(), glm::vec3(1.0f, 0.0f, 0.0f)));
        ceiling.set_cast_shadow(CastShadow::Off);
    }
    // The roof box is 0.1 thick around y = 3.05, so it fills 3.0 to 3.1 and its underside lies at
    // CEILING_HEIGHT. Changing the ceiling height means moving this box too.
    add_box(*this, ROOF_SHADOW, ROOF_SHADOW_SIZE, ROOF_SHADOW_CENTER, CastShadow::ShadowsOnly);
    // Reaches from y = 1.5 - 1.6 = -0.1 to 3.1, just below the floor and level with the roof box's
    // top, which leaves no gap for light at either edge.
    add_box(*this, WALL_SHADOW, WALL_SHADOW_SIZE, WALL_SHADOW_CENTER, CastShadow::ShadowsOnly);
}

void Main::_add_placed_group() {
    // Bought furniture stands here; the pieces themselves arrive with the shop.
    if (get_node(PLACED_GROUP) == nullptr) add<Node>(PLACED_GROUP);
}

void Main::_add_desk_lamp() {
    Node* desk = _need(DESK);
    if (desk == nullptr) return;
    // The name is part of the path "Living/Desk/DeskLamp" in HOME_LAMPS; rename both together.
    auto& lamp = desk->add<OmniLight3D>(DESK_LAMP);
    lamp.color = DESK_LAMP_COLOR;
    lamp.range = DESK_LAMP_RANGE;
    lamp.energy = 0.0f;  // lit by the light of the hour
    // Relative to the desk: the bulb sits at y = 1.12 - 0.08 = 1.04.
    lamp.set_position(DESK_LAMP_SHADE - glm::vec3(0.0f, DESK_LAMP_DROP, 0.0f));
}

void Main::_set_light() {
    // Tests whether an hour was given, not its value, so --hour=0 means midnight.
    _start_hour = _args.hour ? *_args.hour : local_hour_now();
    apply_home_light(*this, static_cast<float>(_start_hour));
}

void Main::_spawn_cats() {
    HomeData* home = _services.saves.home();
    if (home == nullptr) return;
    std::uniform_real_distribution<float> x(SPAWN_X_MIN, SPAWN_X_MAX);
    std::uniform_real_distribution<float> z(SPAWN_Z_MIN, SPAWN_Z_MAX);
    for (const auto& cat : home->cats) {
        // Empty entries take no random draws. For a real cat the order is x, z, then the seed
        // drawn in _spawn_cat; changing it changes where the cats stand and what they do for a
        // given seed.
        if (!cat) continue;
        const float px = x(_random);
        const float pz = z(_random);
        _spawn_cat(*cat, {px, 0.0f, pz});
    }
    // A loop of its own, so the views of all cats exist before the story hears the first "start".
    for (const auto& cat : home->cats) {
        if (cat) _services.story.trigger("start", cat.get());
    }
}

void Main::_take_family() {
    HomeData* home = _services.saves.home();
    if (!_args.family || home == nullptr) return;
    // A look at the whole family, which must not end up in the player's home.
    _services.saves.disable_saving();
    const double now = _services.clock.now();
    // Possible only because no view exists yet: views are set up with references to these CatData
    // objects.
    home->cats.clear();
    for (const FamilyMember& member : FAMILY) {
        home->cats.push_back(std::make_shared<CatData>(create_family_member(member.id, home->owner_id, now)));
    }
}

// Without the "Cats" group the view hangs directly below the root. A cat without an id still needs
// a node name, hence "CatView".
CatView& Main::_spawn_cat(CatData& cat, const glm::vec3& at) {
    Node* parent = _need(CATS);
    if (parent == nullptr) parent = this;
    auto& view = parent->add<CatView>(cat.id.empty() ? std::string("CatView") : cat.id);
    view.set_position(at);
    // Its life: where things are, the home and its bowls, the commands it sends, its story, the
    // other cats, and draws of its own from the scene's seed, so a replayed day repeats.
    view._spots = &_spots;
    view._saves = &_services.saves;
    view._bus = &_services.bus;
    view._story = &_services.story;
    // A pointer to the live list, so this cat also sees those spawned after it.
    view._views = &_views;
    view.rng = Rng(_random());
    CatBodySetup body;
    body.models = _services.cat_models;
    body.clips = _services.cat_clips;
    body.settings = &_services.settings;
    // Null when the scene has no camera; _take_camera must have run before this.
    body.camera = _camera.camera();
    body.log = &_services.log;
    body.voice = _services.cat_voice;
    view.setup(cat, body);
    // Appending keeps _views in the order of the home's cats; the start options for the first cat
    // use its front.
    _views.push_back(&view);
    return view;
}

void Main::_connect_settings() {
    // The callback captures this and the settings outlive the scene, so the connection is held in
    // a member that ends with it.
    _settings_changed = _services.settings.changed.connect(*this, [this] { _apply_settings(); });
    // The signal tells only of changes, so the values already in force are applied by hand once.
    _apply_settings();
}

void Main::_apply_settings() {
    const bool shadows = _services.settings.shadows();
    if (auto* sun = get_node_as<Light3D>(SUN)) sun->shadow_enabled = shadows;
    if (auto* bed = get_node_as<Light3D>(BED_LAMP)) bed->shadow_enabled = shadows;
    // A cube shadow is six more passes: too many for a phone.
    if (auto* lamp = get_node_as<Light3D>(ROOM_LAMP)) lamp->shadow_enabled = shadows && !_services.mobile;
}

void Main::_greet() {
    HomeData* home = _services.saves.home();
    GreetingFacts facts;
    facts.welcome_note = _services.saves.welcome_note;
    facts.away_seconds = _services.saves.away_seconds;
    // Null without a home or without cats. A set first_cat thus also proves that home is set,
    // which the call to take_night_event(*home) relies on.
    facts.first_cat = (home != nullptr && !home->cats.empty()) ? home->cats.front().get() : nullptr;
    // A night event waits for a start without a welcome note, so coming back from the shelter
    // leaves it for a later morning.
    facts.night_together = facts.welcome_note.empty() && facts.first_cat != nullptr && take_night_event(*home);
    _greeting = greeting_text(facts, _services.loc.translator());
    // Cleared only after the greeting has been made from it, so the note greets once.
    _services.saves.welcome_note.clear();
    if (!_greeting.empty()) _services.log.info(_greeting);
}

void Main::_open_start_menu() {
    SceneTree* t = tree();
    if (t == nullptr) return;
    t->call_deferred(*this, [this] {
        // The wish to skip counts for one start: it is used up here.
        if (_services.saves.skip_start_menu) {
            _services.saves.skip_start_menu = false;
            return;
        }
        // The call runs later than ready(), and by then the scene may have left the tree or
        // another may be current.
        if (tree() == nullptr || tree()->current_scene() != this) return;
        // Debug start arguments keep the menu closed unless they ask for it.
        if (_args.given && !_args.menu) return;
        // Set before the signal goes out, so handlers and late listeners can both read that the
        // menu was asked for.
        _start_menu_requested = true;
        start_menu_requested.emit();
    });
}

void Main::_start_tick() {
    if (SceneTree* t = tree()) _tick_timer = t->create_repeating_timer(*this, TICK_SECONDS, [this] { _tick(); });
}

void Main::_tick() {
    HomeData* home = _services.saves.home();
    if (home == nullptr) return;
    // Read once, so all cats are simulated up to the same moment, whichever room they are in.
    const double now = _services.clock.now();
    for (const auto& cat : home->cats) {
        if (cat) CatSim::simulate(*cat, now);
    }
    _hud_tick();
}

void Main::_apply_start_args() {
    // First, because set_room installs the room's own field of view as the resting one; run after
    // --fov it would undo it.
    if (!_args.room.empty()) set_room(_args.room);
    _hud_start_args();
    if (_args.look) {
        const glm::vec3 look = *_args.look;
        if (SceneTree* t = tree()) {
            // Position and field of view are read when the timer fires, so a --fov applied below
            // is already included; only the look target is captured now.
            _look_timer = t->create_timer(*this, LOOK_ARG_DELAY, [this, look] {
                // The focus alone: the camera keeps gliding to its resting pose.
                _camera.move_to(_camera.default_position(), look, _camera.default_fov());
            });
        }
    }
    if (_args.fov) {
        _camera.set_default_pose(_camera.default_position(), *_args.fov);
        // A glide to the resting pose still aims at the old field of view and has to be started
        // again. At rest, or while a focus is held, the value is written to the camera directly.
        if (_camera.is_moving() && !_camera.focus_override()) {
            _camera.release();  // glide on, to the new resting field of view
        } else if (Camera3D* cam = _camera.camera()) {
            cam->fov = *_args.fov;
        }
    }
    // After the field of view, which the family's view keeps.
    if (_args.family) _line_up_family();
    _apply_first_cat_args();
}

void Main::_line_up_family() {
    for (std::size_t i = 0; i < _views.size(); ++i) {
        CatView& view = *_views[i];
        // From left to right x is -0.9, -0.45, 0 and so on; the fifth cat stands at -0.9 + 4 *
        // 0.45 = 0.9.
        view.set_position({FAMILY_X0 + FAMILY_DX * static_cast<float>(i), 0.0f, FAMILY_Z});
        view.set_yaw(glm::pi<float>());  // facing the bedroom's camera
        view.debug_force_state("sit");
    }
    _camera.move_to(_camera.default_position(), FAMILY_LOOK, _camera.default_fov());
}

void Main::_apply_first_cat_args() {
    if (_views.empty()) return;
    CatView& first = *_views.front();
    CatData* cat = first.cat();
    if (_args.awake && cat != nullptr) {
        // Changes the cat's data itself, not just its view, so the simulation carries on from
        // these values.
        cat->is_sleeping = false;
        cat->sleep_spot.clear();
        cat->needs.energy = 90.0;
        cat->needs.hunger = 90.0;
    }
    if (!_args.pose.empty()) {
        first.set_position(POSE_AT);
        first.debug_force_state(_args.pose);
    }
    if (_args.yaw) first.set_yaw(glm::radians(*_args.yaw));
    if (!_args.do_action.empty()) {
        if (SceneTree* t = tree()) {
            _do_timer = t->create_timer(*this, DO_ARG_DELAY, [this] {
                // The timer fires later, so the first cat is fetched again instead of capturing
                // the reference from above.
                if (_views.empty()) return;
                if (!_views.front()->debug_do(_args.do_action)) {
                    _services.log.warning(format_text("Startoption --do= ignoriert, unbekannt: \"%s\"", _args.do_action));
                }
            });
        }
    }
}

// ---- Every frame -----------------------------------------------------------------------------

glm::vec3 Main::_room_focus() const {
    // The first cat in list order wins, not the nearest, so the focus stays on one cat until it
    // leaves or an earlier one comes in. With no cat in the room the room's own look point serves.
    for (const CatView* view : _views) {
        const glm::vec3 p = view->global_position();
        if (fellnest::room_at(p) == _room) return p + glm::vec3(0.0f, FOCUS_CAT_RAISE, 0.0f);
    }
    const RoomInfo* room = find_room(_room);
    return room != nullptr ? room->look : ROOMS[0].look;
}

void Main::process(double dt) {
    // Cats in other rooms are animated less and wear less fur.
    for (CatView* view : _views) view->offscreen = fellnest::room_at(view->global_position()) != _room;
    _pointer.update_blanket_lump(_blanket_lump.get());
    _camera.update(dt, _room_focus());
    // After the camera's update, so the touch is made with this frame's view.
    _debug_touch.update(dt, _pointer, _views, _camera.camera());
}

// ---- Rooms, spots, camera --------------------------------------------------------------------

void Main::set_room(std::string_view key) {
    const RoomInfo* room = find_room(key);
    // Asking for the current room returns before release(), so a view held by an activity is not
    // disturbed.
    if (room == nullptr || key == _room) return;
    _room = room->key;
    _camera.set_default_pose(room->camera, room->fov);
    _spots.set_front(room->front);
    _hud_room();
    // Needs the new resting pose set above, since it starts the glide there; it also drops a focus
    // someone was holding.
    _camera.release();
    _follow_clingy(*room);
}

namespace {

// What the cats do when the furniture changes: a walking cat stops and chooses again, an
// inspector goes to sniff at a moved piece.
SpotHooks cat_hooks() {
    SpotHooks hooks;
    hooks.replan = [](CatView& view) { view.replan(); };
    hooks.inspect = [](CatView& view, const glm::vec3& point, std::string_view text) { view.inspect(point, text); };
    return hooks;
}

}  // namespace

void Main::update_spots(std::string_view moved) {
    // The fellnest:: is needed: inside the class the plain name finds this method and hides the
    // free function.
    fellnest::update_spots(_spots, *this, _room, _views, cat_hooks(), moved);
}

void Main::furniture_moved(const Node& piece) { fellnest::furniture_moved(piece, _views, cat_hooks()); }

void Main::_follow_clingy(const RoomInfo& room) {
    std::size_t count = 0;
    for (CatView* view : _views) {
        const CatData* cat = view->cat();
        if (cat == nullptr || cat->get_trait("clingy") < FOLLOW_CLINGY) continue;
        if (fellnest::room_at(view->global_position()) == room.key) continue;
        const std::string mood = CatSim::get_mood(*cat);
        if (mood == "hungry" || mood == "thirsty" || mood == "toilet") continue;
        // The count grows only when a cat accepts the visit, so a refusal leaves its place to the
        // next. The fourth follower gets min(3, 2) = 2 and shares the third one's offset.
        const glm::vec3 spot = room.front + FOLLOW_OFFSETS[std::min(count, FOLLOW_OFFSETS.size() - 1)];
        // Furniture may stand on the wished spot, so the nearest free one is taken instead.
        const glm::vec3 target = _spots.paths().nearest_free(spot);
        const float seconds = static_cast<float>(view->rng.uniform(FOLLOW_MIN, FOLLOW_MAX));
        if (view->visit_spot(target, seconds, FOLLOW_TEXT)) ++count;
    }
}

std::string_view Main::cat_at(const Node& piece) const { return fellnest::cat_at(piece, _views); }

void Main::camera_move(const glm::vec3& position, const glm::vec3& look, float fov) {
    _camera.move_to(position, look, fov);
}

void Main::camera_release() { _camera.release(); }

void Main::menu_changed(bool open) {
    if (open) {
        camera_move(MENU_CAMERA, MENU_LOOK, MENU_FOV);
    } else {
        // Leads back to the resting pose of the room shown.
        camera_release();
    }
}

void Main::prompt_mode_changed(bool active) {
    // Done on entering and on leaving, so a stroke or drag begun in one mode does not run on in
    // the other. Leaving does not return to the earlier room.
    reset_pointer();
    // Feeding, hide and seek, bedtime and the cat builder happen in the bedroom. (Play mode,
    // the computer and furnish mode will stay in their room once they exist.)
    if (active) set_room("bedroom");
}

// ---- Input ---------------------------------------------------------------------------------

void Main::_setup_pointer() {
    _pointer.set_scene(this);
    _pointer.bus = &_services.bus;
    // Added beside the display when the scene was built; without it strokes work unseen.
    PetHand* hand = get_node_as<PetHand>(PET_HAND);
    _pointer.set_hand(hand);
    // Needs both the hand and a camera; if either is missing, prewarming is left out.
    if (hand != nullptr && _camera.camera() != nullptr) hand->prewarm(*_camera.camera());
    _blanket_lump = Handle<Node>(get_node(BLANKET_LUMP));
}

void Main::input(const Event& event) {
    if (_hud != nullptr) {
        const glm::vec2 screen = _hud->ui().viewport();
        // Updated before the event is handled, so picking uses the current screen size; an empty
        // viewport keeps the last good one.
        if (screen.x > 0.0f && screen.y > 0.0f) _pointer.viewport = screen;
    }
    _pointer.handle(event);
}

void Main::reset_pointer() { _pointer.reset(); }

}  // namespace fellnest
