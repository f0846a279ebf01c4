// What other parts ask of a cat view: send it somewhere, pin it in a state or free it, let it
// speak, and whether it rests; and the view's small helpers for spots, commands, story events
// and sounds.
#include <array>
#include <cctype>
#include <optional>

#include "game/cat/cat_view.h"
#include "game/data/cat_data.h"
#include "game/services/command_bus.h"
#include "game/services/story.h"

namespace fellnest {
namespace {

// The states from which the cat may be sent somewhere by others.
bool can_be_sent(CatState state) {
    switch (state) {
    case CatState::IDLE: case CatState::WALK: case CatState::SIT: case CatState::LOAF:
    case CatState::LOUNGE: case CatState::REACT:
        return true;
    // Eating, drinking and the litter box refuse, because their closing steps run when the state's
    // own timer ends in _update_state; a walk started over them would skip those steps.
    default:
        return false;
    }
}

}  // namespace

// ---- Helpers ---------------------------------------------------------------------------------

glm::vec3 CatView::_spot(SpotKey key) const { return _spots ? _spots->point(key) : glm::vec3(0.0f); }

void CatView::_send(std::string_view type, Value payload) {
    // Without a bus or a cat record the command is dropped silently; callers get no sign of it.
    if (_bus != nullptr && _cat != nullptr) _bus->send(type, _cat->id, std::move(payload));
}

void CatView::_trigger(std::string_view event) {
    if (_story != nullptr && _cat != nullptr) _story->trigger(event, _cat);
}

void CatView::_play(std::string_view sound, const glm::vec3& at, float volume_db) {
    if (play_sound) play_sound(sound, at, volume_db);
}

void CatView::say(std::string_view text) {
    if (text.empty()) return;
    // The signal carries the stored copy, so listeners hear exactly the line that _said holds.
    _said.assign(text);
    said.emit(_said);
}

float CatView::rest_factor() const {
    const double active = _cat ? _cat->personality.active : Personality{}.active;
    // The livelier the cat, the smaller the factor: active 0 gives 1.5, 0.5 gives 1.1 and 1 gives
    // 0.7.
    return 1.5f - 0.8f * static_cast<float>(active);
}

bool CatView::is_resting() const {
    const bool rests = _state == State::SIT || _state == State::LOAF || _state == State::LOUNGE || _state == State::SLEEP;
    return rests && !_touch_active && !_bedtime;
}

// ---- Operations others call ------------------------------------------------------------------

bool CatView::visit_spot(const glm::vec3& target, float duration, std::string_view text, State arrive) {
    // A refusal leaves the cat as it was. True means only that the walk was ordered; what happens
    // on arrival is left to _settle.
    if (_cat == nullptr || _cat->is_sleeping || _bedtime || _forced_state >= 0 || !can_be_sent(_state)) return false;
    _walk_to(target, arrive, duration, text);
    return true;
}

bool CatView::inspect(const glm::vec3& target, std::string_view text) {
    glm::vec3 floor{target.x, 0.0f, target.z};
    // The height was dropped first, so a thing at {1, 0.8, 2} is sought from the floor at {1, 0,
    // 2}, then from the free point nearest to that.
    if (_spots != nullptr) floor = _spots->paths().nearest_free(floor);
    if (!visit_spot(floor, INSPECT_IDLE, text, State::IDLE)) return false;
    // Set only once the walk is accepted; after a refusal the sniff would wait for the next,
    // unrelated arrival.
    _arrive_action = "sniff";
    return true;
}

void CatView::replan() {
    if (_state != State::WALK) return;
    // With the route gone the cat idles briefly, and when that runs out _update_state has it
    // choose anew.
    motion._route.clear();
    _arrive_state = State::IDLE;
    _enter(State::IDLE, REPLAN_IDLE);
}

void CatView::debug_force_state(std::string_view name) {
    std::array<char, 24> upper{};
    if (name.size() > upper.size()) return;
    for (std::size_t i = 0; i < name.size(); ++i) {
        // The cast matters: toupper is undefined for a negative char, which a non-ASCII byte can
        // be.
        upper[i] = static_cast<char>(std::toupper(static_cast<unsigned char>(name[i])));
    }
    const std::optional<State> state = find_cat_state(std::string_view(upper.data(), name.size()));
    if (!state) return;
    // While this is zero or more, _live skips _update_state, so neither the timer nor the sleep
    // record moves the cat on; -1 means free.
    _forced_state = static_cast<int>(*state);
    _enter(*state, FOREVER);
}

void CatView::release_forced_state() {
    _forced_state = -1;
    _enter(State::IDLE, RELEASED_IDLE);
}

}  // namespace fellnest
