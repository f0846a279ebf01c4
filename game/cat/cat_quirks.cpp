// A cat's quirks: the little habits it starts now and then, each with a story event of its own
// the first time. "window", "fridge" and "counter" are set by the room bands of the choice
// (cat_choose.cpp) and "tap" by the tap errand; they have no story event.
#include <array>
#include <string>

#include "game/cat/cat_view.h"

namespace fellnest {
namespace {

struct QuirkVisit {
    std::string_view name;
    SpotKey spot;
    CatState state;
    float min, max;  // seconds there
    std::string_view text;
};

constexpr std::array<QuirkVisit, 4> QUIRK_VISITS = {{
    {"laptop", SpotKey::Laptop, CatState::LOUNGE, 12.0f, 20.0f, tr_noop("*legt sich auf die Tastatur*")},
    {"dustpan", SpotKey::Dustpan, CatState::LOUNGE, 10.0f, 18.0f, tr_noop("*kuschelt sich in die Kehrschaufel*")},
    // Scratching at the door, facing it.
    {"door", SpotKey::Door, CatState::SCRATCH_POST, 3.0f, 5.0f, tr_noop("Miau!!")},
    {"shoe", SpotKey::Shoes, CatState::SHOE, 6.0f, 10.0f, tr_noop("*steckt den Kopf in den Schuh*")},
}};

const QuirkVisit* find_visit(std::string_view name) {
    for (const QuirkVisit& q : QUIRK_VISITS) {
        if (q.name == name) return &q;
    }
    return nullptr;
}

}  // namespace

bool CatView::can_start_quirk(std::string_view name) { return find_visit(name) != nullptr; }

bool CatView::_start_quirk(std::string_view name) {
    // "paper" and "toy" bat their object along the floor, which comes with the rest of play.
    const QuirkVisit* visit = find_visit(name);
    if (visit == nullptr) return false;
    // A flat without the place has nothing to start the quirk with.
    if (_spots == nullptr || !_spots->has(visit->spot)) return false;
    _quirk.assign(visit->name);
    std::array<char, 24> event{};
    constexpr std::string_view PREFIX = "quirk_";
    std::size_t n = 0;
    for (char c : PREFIX) event[n++] = c;
    for (char c : visit->name) event[n++] = c;
    _trigger(std::string_view(event.data(), n));
    _walk_to(_spot(visit->spot), visit->state, static_cast<float>(rng.uniform(visit->min, visit->max)), visit->text);
    return true;
}

}  // namespace fellnest
