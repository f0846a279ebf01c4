// The behaviour states of a cat. Every part that asks what a cat is doing (its motion, its
// animation, the activities, the encounters) speaks in these. The numeric value is the position
// in the list and is what a pinned state's index holds, so the order must not change.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

namespace fellnest {

enum class CatState : std::uint8_t {
    IDLE,           // stands, may start idle actions
    WALK,           // follows its route
    SLEEP,          // sleeps at a sleep place
    REACT,          // faces the player and purrs
    EAT,            // eats at a bowl or a treat
    PLAY,           // a playful hop
    ROLL,           // rolls on its back
    IN_BOX,         // sits in the cardboard box
    JUMP,           // crouches and jumps one route step
    NUDGE,          // nudges the player at the bed at bedtime
    UNDER_BLANKET,  // lies under the player's blanket
    SCRATCH_POST,   // scratches the cat tree's post or the door
    LOUNGE,         // lies stretched out
    PETTED,         // is being stroked
    SIT,            // sits
    CHASE,          // runs after the play target
    STALK,          // crouches facing the target
    POUNCE,         // leaps onto the target
    SWAT,           // bats at a raised target
    CATCH,          // holds the caught feather
    SHOE,           // has its head in a shoe
    DRINK,          // drinks at the water bowl or the tap
    LITTER,         // uses the litter box
    PAPER,          // bats the toilet-paper roll or a toy along the floor
    LOAF,           // lies tucked up
    HIDING,         // is hidden in a hide spot
};

inline constexpr std::size_t CAT_STATE_COUNT = 26;

inline constexpr std::array<std::string_view, CAT_STATE_COUNT> CAT_STATE_NAMES = {
    "IDLE",   "WALK",   "SLEEP",        "REACT", "EAT",   "PLAY",   "ROLL",  "IN_BOX", "JUMP",
    "NUDGE",  "UNDER_BLANKET", "SCRATCH_POST", "LOUNGE", "PETTED", "SIT", "CHASE", "STALK",
    "POUNCE", "SWAT",   "CATCH",        "SHOE",  "DRINK", "LITTER", "PAPER", "LOAF",   "HIDING",
};
static_assert(static_cast<std::size_t>(CatState::HIDING) + 1 == CAT_STATE_COUNT);

inline constexpr std::array<CatState, 5> PLAY_STATES = {
    CatState::CHASE, CatState::STALK, CatState::POUNCE, CatState::SWAT, CatState::CATCH,
};

constexpr std::string_view cat_state_name(CatState state) {
    return CAT_STATE_NAMES[static_cast<std::size_t>(state)];
}

// Names as written ("LOAF"); nothing for a text that names no state.
constexpr std::optional<CatState> find_cat_state(std::string_view name) {
    for (std::size_t i = 0; i < CAT_STATE_NAMES.size(); ++i) {
        if (CAT_STATE_NAMES[i] == name) return static_cast<CatState>(i);
    }
    return std::nullopt;
}

constexpr bool is_play_state(CatState state) {
    for (CatState s : PLAY_STATES) {
        if (s == state) return true;
    }
    return false;
}

// The states in which the cat's legs walk: gait, stride and the speed it keeps.
constexpr bool is_moving_state(CatState state) {
    return state == CatState::WALK || state == CatState::CHASE || state == CatState::PAPER;
}

// The states a cat first has to stand up from before it walks off.
constexpr bool gets_up_to_walk(CatState state) {
    switch (state) {
    case CatState::SIT: case CatState::SLEEP: case CatState::LOUNGE: case CatState::ROLL:
    case CatState::NUDGE: case CatState::UNDER_BLANKET: case CatState::STALK: case CatState::LOAF:
        return true;
    default:
        return false;
    }
}

}  // namespace fellnest
