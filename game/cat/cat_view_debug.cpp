// Debug behaviours: one thing the cat does at once and keeps doing, so a pose, a place or an
// errand can be looked at (the --do= start option).
#include <array>
#include <string_view>

#include "base/translatable.h"
#include "game/cat/cat_view.h"

namespace fellnest {
namespace {

struct DebugDo {
    std::string_view action;
    SpotKey spot;
    CatState state;
    std::string_view quirk;  // "" for none
    std::string_view text;   // said on arrival
    float duration;          // CatView::FOREVER for all but the litter box's own length
    bool at_once;            // put there rather than walking
};

constexpr float FOREVER = CatView::FOREVER;
constexpr float LITTER_VISIT = 8.0f;

constexpr std::array<DebugDo, 20> DEBUG_DOS = {{
    {"scratch", SpotKey::TreeScratch, CatState::SCRATCH_POST, "", tr_noop("*kratz kratz*"), FOREVER, false},
    {"lounge", SpotKey::TreeTop, CatState::LOUNGE, "", "", FOREVER, false},
    {"bed", SpotKey::BedTop, CatState::LOAF, "", "", FOREVER, false},
    {"sofa", SpotKey::Sofa, CatState::LOUNGE, "", tr_noop("*macht es sich auf dem Sofa bequem*"), FOREVER, false},
    {"chair", SpotKey::ChairSeat, CatState::LOUNGE, "", tr_noop("*rollt sich auf deinem Stuhl ein*"), FOREVER, false},
    {"box", SpotKey::Box, CatState::IN_BOX, "", "", FOREVER, false},
    {"window", SpotKey::Sill, CatState::LOAF, "window", tr_noop("*schaut aus dem Fenster*"), FOREVER, false},
    {"desk", SpotKey::DeskTop, CatState::LOAF, "", tr_noop("*legt sich auf den Schreibtisch*"), FOREVER, false},
    {"laptop", SpotKey::Laptop, CatState::LOUNGE, "laptop", tr_noop("*legt sich auf die Tastatur*"), FOREVER, false},
    {"dustpan", SpotKey::Dustpan, CatState::LOUNGE, "dustpan", tr_noop("*kuschelt sich in die Kehrschaufel*"), FOREVER, false},
    {"door", SpotKey::Door, CatState::SCRATCH_POST, "door", tr_noop("Miau!!"), FOREVER, false},
    {"shoe", SpotKey::Shoes, CatState::SHOE, "shoe", tr_noop("*steckt den Kopf in den Schuh*"), FOREVER, false},
    {"litter", SpotKey::Litter, CatState::LITTER, "", "", LITTER_VISIT, false},
    {"drink", SpotKey::BowlWaterFront, CatState::DRINK, "", "", FOREVER, false},
    {"counter", SpotKey::CounterTop, CatState::LOAF, "counter", "", FOREVER, true},
    {"fridge", SpotKey::FridgeFront, CatState::SIT, "fridge", "", FOREVER, true},
    {"tap", SpotKey::Tap, CatState::DRINK, "tap", "", FOREVER, true},
    {"tub", SpotKey::Tub, CatState::LOUNGE, "", "", FOREVER, true},
    {"basin", SpotKey::Basin, CatState::LOAF, "", "", FOREVER, true},
    {"shower_top", SpotKey::ShowerTop, CatState::LOAF, "", "", FOREVER, true},
}};

const DebugDo* find_debug_do(std::string_view action) {
    for (const DebugDo& d : DEBUG_DOS) {
        if (d.action == action) return &d;
    }
    return nullptr;
}

// An idle action is shown in the first state it starts by itself in; one that never does, in
// IDLE.
CatState state_for_action(const IdleAction& action) {
    if (action.states & IN_SIT) return CatState::SIT;
    if (action.states & IN_LOAF) return CatState::LOAF;
    return CatState::IDLE;
}

}  // namespace

bool CatView::debug_do(std::string_view action) {
    // A run through the room, to see the gallop.
    if (action == "zoomies") {
        _action_hold.clear();
        start_zoomies();
        return true;
    }
    if (const DebugDo* d = find_debug_do(action)) {
        _action_hold.clear();
        if (d->at_once) {
            motion._route.clear();
            motion.pending_walk.active = false;
            set_position(_spot(d->spot));
            _enter(d->state, d->duration);
        } else {
            _walk_to(_spot(d->spot), d->state, d->duration, d->text);
        }
        _quirk.assign(d->quirk);
        return true;
    }
    if (const IdleAction* idle = find_idle_action(action)) {
        motion._route.clear();
        motion.pending_walk.active = false;
        _enter(state_for_action(*idle), FOREVER);
        _action_hold.assign(idle->name);
        _start_action(idle->name);
        return true;
    }
    return false;
}

}  // namespace fellnest
