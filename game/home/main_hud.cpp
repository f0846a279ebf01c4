// Main's side of the heads-up display: the display is the "HUD" child of the scene's root, built
// before start-up. Main shows it the first cat and the cats, connects the requests whose takers
// exist (rooms, prompt mode, the menu's camera), writes the greeting into its log, opens the
// start menu through it, tells it the room, and refreshes it on every tick.
//
// Requests of the display left unconnected until their activities exist: feeding_requested,
// play_requested, computer_requested, snack_requested, hide_requested, bedtime_requested,
// furnish_requested, builder_requested, shelter_requested, back_in_mode and prompt_action.
#include "game/data/cat_data.h"
#include "game/data/home_data.h"
#include "engine/scene/scene_tree.h"
#include "game/home/main.h"
#include "game/services/loc.h"
#include "game/services/save_manager.h"
#include "game/ui/hud.h"

namespace fellnest {

std::vector<RoomChoice> Main::room_choices(std::string_view current, const Loc& loc) {
    std::vector<RoomChoice> choices;
    for (const RoomInfo& room : ROOMS) {
        if (room.key != current) choices.push_back({std::string(room.key), loc.t(room.label)});
    }
    return choices;
}

void Main::_setup_hud() {
    _hud = get_node_as<Hud>(HUD);
    if (_hud == nullptr) {
        _services.log.warning("Heimszene: die Anzeige \"HUD\" fehlt; die Szene läuft ohne sie");
        return;
    }
    if (HomeData* home = _services.saves.home(); home != nullptr && !home->cats.empty()) {
        _hud->setup(home->cats.front());
        _hud->set_cats(home->cats);
    }
    _hud->prompt_mode_changed.connect(*this, [this](bool active) { prompt_mode_changed(active); });
    _hud->room_requested.connect(*this, [this](std::string_view key) { set_room(key); });
    _hud_room();
}

void Main::_hud_greeting() {
    if (_hud == nullptr) return;
    if (!_greeting.empty()) _hud->log_message(_greeting);
    _hud->menu_changed.connect(*this, [this](bool open) { menu_changed(open); });
    start_menu_requested.connect(*this, [this] {
        if (_hud != nullptr) _hud->open_menu();
    });
}

void Main::_hud_room() {
    if (_hud == nullptr) return;
    _hud->set_room_actions(_room);
    const RoomInfo* room = find_room(_room);
    _hud->set_rooms(room != nullptr ? _services.loc.t(room->label) : std::string(), room_choices(_room, _services.loc));
}

void Main::_hud_tick() {
    if (_hud == nullptr) return;
    // The coins come with the shop side, which a home without cats does not have.
    if (HomeData* home = _services.saves.home(); home != nullptr && !home->cats.empty()) _hud->set_coins(home->coins);
    _hud->refresh();
}

void Main::_hud_start_args() {
    if (_hud == nullptr) return;
    if (_args.diary) _hud->open_diary();
    if (_args.room_picker) {
        if (SceneTree* t = tree()) t->create_timer(*_hud, ROOM_PICKER_DELAY, [hud = _hud] { hud->open_room_picker(); });
    }
}

}  // namespace fellnest
