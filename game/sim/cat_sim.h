// Needs fall with wall-clock time, whether the game runs or not; this advances a cat's needs and
// sleep over elapsed time and names its mood. All state lives in the cat record.
#pragma once

#include <array>
#include <string>
#include <string_view>

#include "game/data/cat_data.h"

namespace fellnest::CatSim {

inline constexpr double STEP_SECONDS = 60.0;
// Older time is dropped: a cat left alone for a month is not found starved.
inline constexpr double MAX_OFFLINE_SECONDS = 3 * 24 * 3600;
inline constexpr double SLEEP_DECAY_FACTOR = 0.35;
inline constexpr double SLEEP_ENERGY_PER_HOUR = 20.0;
inline constexpr double FALL_ASLEEP_BELOW = 15.0;
inline constexpr double WAKE_UP_ABOVE = 95.0;

struct NeedDecay {
    double Needs::*need;
    double per_hour;  // fall per hour awake
    double Personality::*trait;  // scales the fall from 0.75 (trait 0) to 1.25 (trait 1); may be null
};

// In the order the needs are lowered.
inline constexpr std::array<NeedDecay, 6> DECAY_PER_HOUR = {{
    {&Needs::hunger, 6.0, &Personality::greedy},
    {&Needs::thirst, 7.0, nullptr},
    {&Needs::energy, 10.0, nullptr},
    {&Needs::fun, 8.0, &Personality::playful},
    {&Needs::affection, 5.0, &Personality::cuddly},
    {&Needs::bladder, 4.5, nullptr},
}};

// Advances the cat from its last_update to `now` (at most MAX_OFFLINE_SECONDS, in steps of
// STEP_SECONDS) and sets last_update to `now`. A cat never simulated starts its clock at `now`;
// a `now` that is not later than last_update, or not finite, changes nothing.
void simulate(CatData& cat, double now);

// "sleeping", "happy", "hungry", "thirsty", "toilet", "tired", "bored" or "lonely".
std::string get_mood(const CatData& cat);

}  // namespace fellnest::CatSim
