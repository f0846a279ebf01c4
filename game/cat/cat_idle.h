// The little gestures a cat makes while it stands, sits or lies tucked up: grooming, yawning,
// stretching, sniffing and the rest. Each has a fixed length that the animation plays out; some
// start by themselves now and then, some only follow another one or come from elsewhere (a
// meal, a drink, a whim, an encounter).
//
// The tables and the choice of candidates are plain data and functions, so tests and tools read
// them without a scene; the view's side (counting down, starting, the sneeze and the chatter) is
// in cat_idle.cpp.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "base/translatable.h"
#include "game/cat/cat_state.h"

namespace fellnest {

// The states in which an action may start by itself, as bits.
enum IdleStates : std::uint8_t {
    IN_NONE = 0,
    IN_SIT = 1u << 0,
    IN_IDLE = 1u << 1,
    IN_LOAF = 1u << 2,
};

struct IdleAction {
    std::string_view name;
    float length;        // seconds the animation plays it
    std::uint8_t states;  // IdleStates bits; IN_NONE: only ever started from elsewhere
};

inline constexpr std::array<IdleAction, 19> IDLE_ACTIONS = {{
    {"groom", 7.0f, IN_SIT},
    {"yawn", 1.6f, IN_SIT | IN_IDLE | IN_LOAF},
    {"head_tilt", 1.4f, IN_SIT | IN_IDLE},
    {"ear_scratch", 2.2f, IN_SIT},
    {"stretch", 2.4f, IN_IDLE},
    {"hind_stretch", 2.6f, IN_NONE},  // follows a stretch
    {"lick_flank", 4.5f, IN_SIT | IN_LOAF},
    {"head_shake", 0.8f, IN_SIT | IN_IDLE},
    {"sniff", 2.6f, IN_IDLE},
    {"look_around", 4.0f, IN_SIT | IN_IDLE | IN_LOAF},
    {"slow_blink", 2.4f, IN_SIT | IN_IDLE | IN_LOAF},
    {"knead", 5.0f, IN_IDLE},
    {"chatter", 2.2f, IN_SIT},
    {"sneeze", 1.3f, IN_SIT | IN_IDLE},
    {"paw_shake", 1.2f, IN_IDLE},
    {"lick_lips", 1.5f, IN_SIT | IN_IDLE},
    {"nose_boop", 2.0f, IN_NONE},    // encounters
    {"tail_chase", 3.2f, IN_NONE},   // a whim
    {"groom_other", 8.0f, IN_NONE},  // encounters
}};

struct ActionFollowUp {
    std::string_view action;
    std::string_view follow_up;
};

// When the first ends, the second starts with FOLLOW_UP_CHANCE.
inline constexpr std::array<ActionFollowUp, 1> ACTION_FOLLOW_UPS = {{{"stretch", "hind_stretch"}}};
inline constexpr double FOLLOW_UP_CHANCE = 0.7;

struct MoodActions {
    std::string_view mood;
    std::array<std::string_view, 3> actions;  // a name listed twice is drawn twice as often
};

// Extra candidates by the cat's mood.
inline constexpr std::array<MoodActions, 3> MOOD_ACTIONS = {{
    {"tired", {"yawn", "slow_blink", "yawn"}},
    {"bored", {"look_around", "chatter", "sniff"}},
    {"happy", {"knead", "slow_blink", "groom"}},
}};

// A new view waits this long before its first spontaneous action; later ones wait a random
// ACTION_COOLDOWN_MIN to ACTION_COOLDOWN_MAX seconds.
inline constexpr float ACTION_COOLDOWN_START = 4.0f;
inline constexpr float ACTION_COOLDOWN_MIN = 5.0f;
inline constexpr float ACTION_COOLDOWN_MAX = 12.0f;

// Spinning after its own tail: radians per second at the start and end, and what the middle
// adds (yaw += delta x (TAIL_CHASE_SPIN + TAIL_CHASE_SPIN_PEAK x sin(pi x progress))).
inline constexpr float TAIL_CHASE_SPIN = 2.0f;
inline constexpr float TAIL_CHASE_SPIN_PEAK = 5.5f;
// Kneading keeps the purr going at least this long.
inline constexpr float KNEAD_PURR = 0.4f;

// The sneeze is heard a moment into the action, and only if the cat still sneezes then.
inline constexpr float SNEEZE_DELAY = 0.42f;
inline constexpr float SNEEZE_RAISE = 0.25f;  // metres above the cat
inline constexpr float SNEEZE_DB = -6.0f;
inline constexpr std::string_view SNEEZE_TEXT = tr_noop("*Hatschi!*");
inline constexpr float CHATTER_RAISE = 0.3f;
inline constexpr float CHATTER_DB = -8.0f;
inline constexpr float CHATTER_PITCH_SPREAD = 0.04f;
inline constexpr std::string_view CHATTER_TEXT = tr_noop("*keckert*");

// The row of an action; nullptr for a name that is none.
const IdleAction* find_idle_action(std::string_view name);
// Its length; 0 for a name that is no action.
float idle_action_length(std::string_view name);
// The follow-up of an action, or "" for none.
std::string_view action_follow_up(std::string_view name);
// Whether the state is one in which idle actions may start by themselves (SIT, IDLE, LOAF).
bool takes_idle_actions(CatState state);

// Room for every action of the table and the longest mood list.
using IdleCandidates = std::array<std::string_view, IDLE_ACTIONS.size() + 3>;

// The actions that may start by themselves in `state` for a cat in `mood`: every row of
// IDLE_ACTIONS that starts in that state, in table order, then the mood's extra names that do.
// Writes them to the front of `out` and returns how many; 0 outside SIT, IDLE and LOAF.
std::size_t idle_action_candidates(CatState state, std::string_view mood, IdleCandidates& out);

}  // namespace fellnest
