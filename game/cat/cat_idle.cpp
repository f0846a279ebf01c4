// Idle actions: the tables' lookups and the view's side, counting an action down, starting
// the next one by itself now and then, and the sounds and lines some of them bring.
#include "game/cat/cat_idle.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "game/cat/cat_view.h"
#include "game/data/cat_data.h"
#include "game/sim/cat_sim.h"

namespace fellnest {
namespace {

std::uint8_t state_bit(CatState state) {
    switch (state) {
    case CatState::SIT: return IN_SIT;
    case CatState::IDLE: return IN_IDLE;
    case CatState::LOAF: return IN_LOAF;
    // Any other state has no bit, which is what makes takes_idle_actions false and the candidate
    // list empty.
    default: return IN_NONE;
    }
}

}  // namespace

const IdleAction* find_idle_action(std::string_view name) {
    for (const IdleAction& a : IDLE_ACTIONS) {
        // Points into the constant table, so the pointer stays valid for the whole run.
        if (a.name == name) return &a;
    }
    return nullptr;
}

float idle_action_length(std::string_view name) {
    const IdleAction* a = find_idle_action(name);
    return a ? a->length : 0.0f;
}

std::string_view action_follow_up(std::string_view name) {
    for (const ActionFollowUp& f : ACTION_FOLLOW_UPS) {
        if (f.action == name) return f.follow_up;
    }
    return {};
}

bool takes_idle_actions(CatState state) { return state_bit(state) != IN_NONE; }

std::size_t idle_action_candidates(CatState state, std::string_view mood, IdleCandidates& out) {
    const std::uint8_t bit = state_bit(state);
    if (bit == IN_NONE) return 0;
    std::size_t n = 0;
    for (const IdleAction& a : IDLE_ACTIONS) {
        // Cannot overrun: at most 19 table rows, plus three names from the single mood row that
        // can match, fill the 22 places.
        if (a.states & bit) out[n++] = a.name;
    }
    for (const MoodActions& m : MOOD_ACTIONS) {
        if (m.mood != mood) continue;
        for (std::string_view name : m.actions) {
            const IdleAction* a = find_idle_action(name);
            // Mood names pass the same state filter and repeat what the table gave, which raises
            // their odds. A tired cat in LOAF has four table rows plus yawn, slow_blink, yawn, so
            // yawn holds three of seven places.
            if (a && (a->states & bit)) out[n++] = a->name;
        }
    }
    return n;
}

// ---- The view's side -------------------------------------------------------------------------

void CatView::_start_action(std::string_view name) {
    const IdleAction* a = find_idle_action(name);
    // An unknown name leaves the running action and its time untouched.
    if (a == nullptr) return;
    _action.assign(a->name);
    _action_time = a->length;
    if (a->name == "knead") {
        _trigger("knead");
    } else if (a->name == "sneeze") {
        _sneeze_wait = SNEEZE_DELAY;
    } else if (a->name == "chatter") {
        say(CHATTER_TEXT);
        // The voice spreads the pitch by CHATTER_PITCH_SPREAD once it plays the cat's sounds.
        _play("chatter", position() + glm::vec3(0.0f, CHATTER_RAISE, 0.0f), CHATTER_DB);
    }
}

float CatView::_action_progress() const {
    const float length = idle_action_length(_action);
    // An empty or unknown action has length 0; returning here avoids dividing by it.
    if (length <= 0.0f) return 0.0f;
    return std::clamp(1.0f - _action_time / length, 0.0f, 1.0f);
}

void CatView::_update_action(float delta) {
    if (!_action.empty()) {
        _action_time -= delta;
        if (_action == "tail_chase") {
            // Fastest in the middle of the chase.
            const float spin = TAIL_CHASE_SPIN + TAIL_CHASE_SPIN_PEAK * std::sin(std::numbers::pi_v<float> * _action_progress());
            // The speed goes from 2 to 7.5 rad/s and back; over 3.2 s that adds up to about 17.6
            // rad, nearly three turns.
            set_yaw(yaw() + delta * spin);
        } else if (_action == "knead") {
            _purr_hold = std::max(_purr_hold, KNEAD_PURR);
        }
        if (_action_time > 0.0f) return;
        // Looked up before the clear, which wipes the name it is found by. The result views the
        // constant table, so it survives.
        const std::string_view follow_up = action_follow_up(_action);
        _action.clear();
        if (!_action_hold.empty()) {
            // A held action restarts each time it runs out and takes precedence over a follow-up.
            _start_action(_action_hold);
        } else if (!follow_up.empty() && rng.uniform() < FOLLOW_UP_CHANCE) {
            // _start_action does not check states, so hind_stretch can start here although its row
            // is IN_NONE.
            _start_action(follow_up);
        }
        return;
    }
    // These conditions pause the cooldown rather than reset it; it also stands still while an
    // action plays, so the wait counts from the action's end.
    if (!_action_hold.empty() || !takes_idle_actions(_state) || _touch_active || _cat == nullptr) return;
    _action_cooldown -= delta;
    if (_action_cooldown > 0.0f) return;
    _action_cooldown = static_cast<float>(rng.uniform(ACTION_COOLDOWN_MIN, ACTION_COOLDOWN_MAX));
    IdleCandidates candidates;
    const std::size_t n = idle_action_candidates(_state, CatSim::get_mood(*_cat), candidates);
    // Must come before the draw, which needs at least one candidate.
    if (n == 0) return;
    _start_action(candidates[rng.below(static_cast<std::uint32_t>(n))]);
}

}  // namespace fellnest
