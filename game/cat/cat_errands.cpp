// A cat's errands: eating at a bowl or a thrown treat, drinking at the water bowl or the kitchen
// tap, the litter box, coming when it hears food, begging, perching on the counter and being
// shooed off it, and jumping out of the tub when the water runs.
//
// An errand is a walk with an arrival state. What it does to the cat's needs is always a care
// command sent through the bus when the errand ends, never a change made here; an errand cut
// short by another walk sends nothing.
#include <string>

#include <glm/geometric.hpp>

#include "game/cat/cat_errands_rules.h"
#include "game/cat/cat_view.h"
#include "game/data/cat_data.h"
#include "game/data/home_data.h"
#include "game/services/command_bus.h"
#include "game/services/save_manager.h"

namespace fellnest {
namespace {

using namespace errands;

constexpr float SHOO_SPREAD_X = 0.4f;
constexpr float SHOO_DEPTH = 0.3f;
constexpr float SHOO_SIT_MIN = 4.0f, SHOO_SIT_MAX = 7.0f;
constexpr float FLEE_SPREAD_X = 0.4f;
constexpr float FLEE_Z_MIN = -0.3f, FLEE_Z_MAX = 0.5f;

// The care command's result; nothing when the cat has no bus to send it through.
std::optional<CommandResult> send_for_result(CatView& v, std::string_view type, Value payload = Value::object()) {
    if (v._bus == nullptr || v.cat() == nullptr) return std::nullopt;
    return v._bus->send(type, v.cat()->id, std::move(payload));
}

Value payload_with(std::string_view key, std::string_view text) {
    Value p = Value::object();
    p[key] = text;
    return p;
}

// The states a meal or a drink at the bowl is refused in, asleep or not.
bool busy_for_a_meal(CatState s) {
    return s == CatState::UNDER_BLANKET || s == CatState::JUMP || s == CatState::EAT || s == CatState::LITTER;
}

}  // namespace

bool CatView::_free_for_errand() const {
    return _cat != nullptr && !_cat->is_sleeping && !_bedtime && _forced_state < 0;
}

// ---- Eating --------------------------------------------------------------------------------------

bool CatView::go_eat_bowl(std::string_view bowl_name) {
    if (!_free_for_errand() || busy_for_a_meal(_state)) return false;
    std::string_view bowl = bowl_name;
    if (bowl.empty()) {
        const HomeData* home = _saves != nullptr ? _saves->home() : nullptr;
        if (home == nullptr) return false;
        const std::string wet = home->bowl_food("wet");
        const std::string dry = home->bowl_food("dry");
        bowl = preferred_bowl(wet, dry, wet.empty() ? 0.0 : _cat->get_food_pref(wet),
                              dry.empty() ? 0.0 : _cat->get_food_pref(dry));
        if (bowl.empty()) return false;
    }
    SpotKey front;
    if (bowl == "wet") {
        front = SpotKey::BowlWetFront;
    } else if (bowl == "dry") {
        front = SpotKey::BowlDryFront;
    } else {
        return false;
    }
    _eat_mode = "bowl";
    _eat_bowl.assign(bowl);
    _walk_to(_spot(front), State::EAT, EAT_BOWL_SECONDS);
    return true;
}

bool CatView::fetch_treat(Node& treat, std::string_view food_id) {
    if (_cat == nullptr || _cat->is_sleeping || _bedtime || _forced_state >= 0) return false;
    if (_state == State::UNDER_BLANKET || _state == State::JUMP || is_fetching_treat()) return false;
    _treat_node = Handle<Node>(&treat);
    _treat_food.assign(food_id);
    _eat_mode = "treat";
    _walk_to(treat_stop(treat.global_position(), global_position()), State::EAT, EAT_TREAT_SECONDS);
    return true;
}

bool CatView::is_fetching_treat() const {
    if (_eat_mode != "treat" || _treat_node.get() == nullptr) return false;
    return _state == State::EAT || (is_walking() && _arrive_state == State::EAT);
}

void CatView::_finish_meal() {
    if (_eat_mode == "bowl") {
        const std::optional<CommandResult> r = send_for_result(*this, "eat_bowl", payload_with("bowl", _eat_bowl));
        if (r && !r->ok) say(fail_text(r->reaction_id()));
    } else if (_eat_mode == "treat") {
        send_for_result(*this, "feed", payload_with("food", _treat_food));
        if (Node* treat = _treat_node.get()) treat->queue_free();
    }
    _eat_mode.clear();
    _treat_node = {};
    _treat_food.clear();
    if (_state == State::IDLE) _start_action("lick_lips");
}

// ---- Drinking ------------------------------------------------------------------------------------

bool CatView::go_drink() {
    if (!_free_for_errand() || busy_for_a_meal(_state)) return false;
    // Called off on its way to the tap: this drink is from the bowl, and uses its water.
    if (_quirk == "tap") _quirk.clear();
    _walk_to(_spot(SpotKey::BowlWaterFront), State::DRINK, DRINK_SECONDS);
    return true;
}

bool CatView::go_drink_tap() {
    if (!_free_for_errand() || _touch_active || _spots == nullptr || !_spots->has(SpotKey::Tap)) return false;
    switch (_state) {
    case State::UNDER_BLANKET: case State::JUMP: case State::EAT: case State::LITTER: case State::DRINK:
    case State::HIDING:
        return false;
    default: break;
    }
    _quirk = "tap";
    _walk_to(_spot(SpotKey::Tap), State::DRINK, DRINK_SECONDS + TAP_EXTRA_SECONDS, tr_noop("*trinkt aus dem Wasserhahn*"));
    return true;
}

bool CatView::is_drinking_at_tap() const { return _state == State::DRINK && _quirk == "tap"; }

void CatView::_finish_drink() {
    const std::optional<CommandResult> r =
        send_for_result(*this, "drink", _quirk == "tap" ? payload_with("source", "tap") : Value::object());
    if (!r) return;
    if (!r->ok) {
        say(fail_text(r->reaction_id()));
    } else if (rng.uniform() < HEAD_SHAKE_CHANCE && _state == State::IDLE) {
        _start_action("head_shake");
    }
}

// ---- The litter box ------------------------------------------------------------------------------

std::string_view CatView::_litter_phase() const { return litter_phase_name(litter_phase(_state_age)); }

void CatView::_update_litter(float delta) { set_yaw(yaw() + litter_turn_rate(_state_age) * delta); }

void CatView::_finish_litter() {
    send_for_result(*this, "use_litter");
    _zoomies = LITTER_ZOOMIES;
    _walk_to(motion.random_point(), State::IDLE, LITTER_AFTER_IDLE);
}

// ---- Food sounds and begging ---------------------------------------------------------------------

bool CatView::hear_food() {
    if (_cat == nullptr || _bedtime || _forced_state >= 0) return false;
    switch (_state) {
    // A hidden cat stays hidden: coming out is hide and seek's to decide.
    case State::UNDER_BLANKET: case State::JUMP: case State::EAT: case State::HIDING:
        return false;
    default: break;
    }
    if (_cat->is_sleeping) {
        if (_cat->personality.greedy < WAKE_FOR_FOOD_GREEDY) return false;
        // Woken properly, so the record and the cat agree it is awake.
        send_for_result(*this, "wake_up");
        if (_cat->is_sleeping) return false;
    }
    _walk_to(_spot(SpotKey::BowlWetFront), State::SIT, BEG_SECONDS, tr_noop("Miau!!"));
    return true;
}

bool CatView::beg_for_food() {
    if (!_free_for_errand() || _touch_active || _cat->personality.greedy < BEG_GREEDY) return false;
    // Begging would walk a hidden cat out of its hiding place without coming out.
    if (_state == State::EAT || _state == State::HIDING) return false;
    _walk_to(_spot(SpotKey::BowlWetFront), State::SIT, BEG_SECONDS, tr_noop("Miau! Miau!"));
    return true;
}

bool CatView::beg_at(const glm::vec3& target, Node* face, std::string_view text) {
    if (!visit_spot(target, BEG_AT_SECONDS, text)) return false;
    _quirk.clear();
    social_face = Handle<Node>(face);
    return true;
}

// ---- Counter and tub -----------------------------------------------------------------------------

bool CatView::is_on_counter() const {
    return position().y > ON_COUNTER_ABOVE && motion.surface_at(position()) == "counter";
}

bool CatView::shoo_down() {
    if (_cat == nullptr || _forced_state >= 0) return false;
    _quirk.clear();
    social_face = {};
    _ears_back_time = SHOO_EARS_BACK;
    say(tr_noop("*springt beleidigt runter*"));
    glm::vec3 to = _spot(SpotKey::CounterFloor);
    to.x += static_cast<float>(rng.uniform(-SHOO_SPREAD_X, SHOO_SPREAD_X));
    to.z += static_cast<float>(rng.uniform(0.0, SHOO_DEPTH));
    _walk_to(to, State::SIT, static_cast<float>(rng.uniform(SHOO_SIT_MIN, SHOO_SIT_MAX)));
    return true;
}

bool CatView::is_in_tub() const {
    return position().y > IN_TUB_ABOVE && motion.surface_at(position()) == "tub";
}

bool CatView::flee_water() {
    if (_cat == nullptr || _forced_state >= 0) return false;
    switch (_state) {
    case State::SIT: case State::LOAF: case State::LOUNGE: case State::SLEEP: case State::IDLE: break;
    default: return false;
    }
    // Woken through the care rules, so its energy and sleep time agree with the record's flag.
    if (_cat->is_sleeping) send_for_result(*this, "wake_up");
    _ears_back_time = FLEE_EARS_BACK;
    say(tr_noop("*springt erschrocken aus der Wanne!*"));
    _zoomies = FLEE_ZOOMIES;
    glm::vec3 to = _spot(SpotKey::BathFloor);
    to.x += static_cast<float>(rng.uniform(-FLEE_SPREAD_X, FLEE_SPREAD_X));
    to.z += static_cast<float>(rng.uniform(FLEE_Z_MIN, FLEE_Z_MAX));
    to.y = 0.0f;
    if (_spots != nullptr) to = _spots->paths().nearest_free(to);
    _walk_to(to, State::SIT, FLEE_SIT_SECONDS);
    return true;
}

}  // namespace fellnest
