// Where a cat sleeps and naps. When its record falls asleep, or it takes a nap, the cat picks a
// place from a weighted table in which its character, its family habits and the distance count,
// and it leaves alone the places where another cat already sleeps.
//
// The tables and the weighing are plain data and functions over a spot table and a record, so
// tests pin them with a chosen draw; the view's side (going to sleep, napping, which places
// other cats take) is in cat_sleep.cpp.
#pragma once

#include <array>
#include <cstddef>
#include <span>
#include <string_view>
#include <vector>

#include <glm/vec3.hpp>

#include "base/translatable.h"
#include "game/cat/cat_state.h"
#include "game/home/spot_table.h"

namespace fellnest {

struct CatData;

struct SleepPlace {
    std::string_view name;  // what the record's sleep_spot keeps
    SpotKey spot;           // where the cat lies
    CatState state;         // on arrival when asleep
    double base;            // weight before character, habits and distance
    std::string_view trait;  // adds SLEEP_TRAIT_WEIGHT x the trait; "" for none
    std::string_view line;   // said on arrival when asleep; "" for nothing
};

inline constexpr std::array<SleepPlace, 22> SLEEP_SPOTS = {{
    {"cat_bed", SpotKey::Bed, CatState::SLEEP, 3.0, "", ""},
    {"human_bed", SpotKey::BedUnder, CatState::UNDER_BLANKET, 0.8, "cuddly", tr_noop("*kriecht unter deine Bettdecke*")},
    {"bed_top", SpotKey::BedTop, CatState::SLEEP, 1.2, "cuddly", tr_noop("*rollt sich auf deinem Bett ein*")},
    {"sofa", SpotKey::Sofa, CatState::SLEEP, 1.5, "cuddly", tr_noop("*schläft auf dem Sofa ein*")},
    {"tree_top", SpotKey::TreeTop, CatState::SLEEP, 1.5, "active", ""},
    {"tree_mid", SpotKey::TreeMid, CatState::SLEEP, 1.2, "", ""},
    {"tree_high", SpotKey::TreeHigh, CatState::SLEEP, 1.0, "active", ""},
    {"tree_hammock", SpotKey::TreeHammock, CatState::SLEEP, 1.0, "cuddly", tr_noop("*kuschelt sich in die Hängematte*")},
    {"tree_low", SpotKey::TreeLow, CatState::SLEEP, 0.6, "", ""},
    {"tree_cave", SpotKey::TreeCave, CatState::SLEEP, 0.3, "loves_boxes", tr_noop("*rollt sich in der Kratzbaum-Höhle ein*")},
    {"under_bed", SpotKey::UnderBed, CatState::SLEEP, 0.0, "", tr_noop("*kriecht unters Bett*")},
    {"jeans", SpotKey::Jeans, CatState::SLEEP, 0.2, "", tr_noop("*kuschelt sich in deine Hose*")},
    {"tub", SpotKey::Tub, CatState::SLEEP, 0.7, "", tr_noop("*rollt sich in der leeren Badewanne ein*")},
    {"basin", SpotKey::Basin, CatState::SLEEP, 0.5, "", tr_noop("*rollt sich im Waschbecken ein*")},
    {"shower_top", SpotKey::ShowerTop, CatState::SLEEP, 0.15, "active", tr_noop("*schläft oben auf der Dusche*")},
    {"under_bed2", SpotKey::UnderBed2, CatState::SLEEP, 0.0, "", tr_noop("*kriecht unters Bett*")},
    {"box", SpotKey::Box, CatState::SLEEP, 0.4, "loves_boxes", tr_noop("*schläft im Karton ein*")},
    {"desk", SpotKey::DeskTop, CatState::SLEEP, 0.5, "curious", tr_noop("*schläft auf dem Schreibtisch ein*")},
    {"chair", SpotKey::ChairSeat, CatState::SLEEP, 0.8, "", tr_noop("*rollt sich auf deinem Stuhl ein*")},
    {"kitchen_chair", SpotKey::KitchenChairSeat, CatState::SLEEP, 0.6, "", tr_noop("*rollt sich auf dem Küchenstuhl ein*")},
    {"counter", SpotKey::CounterTop, CatState::SLEEP, 0.15, "greedy", tr_noop("*schläft auf der Arbeitsplatte ein*")},
    {"sill", SpotKey::Sill, CatState::SLEEP, 0.5, "curious", tr_noop("*schläft auf der Fensterbank ein*")},
}};

inline constexpr double SLEEP_TRAIT_WEIGHT = 1.5;
// Each metre between the cat and a place divides its weight by a further quarter.
inline constexpr double SLEEP_DISTANCE_WEIGHT = 0.25;

struct SleepHabit {
    std::string_view habit;  // of the family table
    std::string_view place;
    double bonus;
};

inline constexpr std::array<SleepHabit, 6> HABIT_SLEEP = {{
    {"under_bed", "under_bed", 4.0},
    {"under_bed", "under_bed2", 4.0},
    {"under_legs", "bed_top", 3.0},
    {"under_legs", "sofa", 2.0},
    {"trousers", "jeans", 10.0},
    {"shower", "shower_top", 5.0},
}};

// Places the cat creeps into from the nearest free floor point.
inline constexpr std::array<std::string_view, 2> CRAWL_SPOTS = {"under_bed", "under_bed2"};

// A place this close (straight line) to where another sleeping cat lies, or is going to lie, is
// taken.
inline constexpr float SLEEP_SPOT_TAKEN = 0.35f;

// Every usable placed item offers a place under this name, with this weight and no distance
// scaling; asleep there the cat behaves as in the cat bed.
inline constexpr std::string_view PLACED_SLEEP = "placed";
inline constexpr double PLACED_SLEEP_WEIGHT = 2.0;

// The cat bed: where every place falls back to.
inline constexpr const SleepPlace& CAT_BED = SLEEP_SPOTS[0];

// The row of a place; nullptr for a name that is none ("placed" included).
const SleepPlace* find_sleep_place(std::string_view name);
// The row a sleeping cat starts in: its place, or the cat bed when the name is unknown or the
// table has no such spot.
const SleepPlace& restored_sleep_place(std::string_view name, const SpotTable* spots);
// The row whose state and line a chosen place brings: the cat bed's for "placed" and unknown
// names.
const SleepPlace& arrival_sleep_place(std::string_view name);
bool is_crawl_spot(std::string_view name);

struct SleepCandidate {
    std::string_view place;  // a name of SLEEP_SPOTS, or PLACED_SLEEP
    glm::vec3 spot{0.0f};
    double weight = 0.0;
};

struct SleepQuestion {
    const SpotTable* spots = nullptr;  // none: no candidates
    const CatData* cat = nullptr;      // traits and habits; none counts the default traits
    glm::vec3 from{0.0f};              // where the cat stands
    std::span<const glm::vec3> taken;  // where the other sleeping cats lie or are headed
    bool asleep = true;                // false: a nap, which never chooses the human bed
};

// The weighted candidates in table order, then the placed items'. `out` is overwritten and
// keeps its capacity.
void sleep_candidates(const SleepQuestion& question, std::vector<SleepCandidate>& out);

// The place a draw `r` in [0, total weight) picks: r less each weight in order until it is 0 or
// below. The cat bed at `bed` when there are no candidates; the last one when rounding leaves r
// above 0 after all of them.
SleepCandidate pick_sleep_candidate(std::span<const SleepCandidate> candidates, double r, const glm::vec3& bed);
double total_weight(std::span<const SleepCandidate> candidates);

}  // namespace fellnest
