// The tables behind a cat's choice of what to do next, as plain functions of the draws and the
// facts they weigh: which band of the roll a number falls in, which whim a number picks, and what
// a cat does in each room's band. CatView makes the draws and carries the choice out
// (cat_choose.cpp); keeping the arithmetic here lets it be pinned without a scene.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

namespace fellnest::choose {

// ---- The roll over the flat ----------------------------------------------------------------------
// Shares of the roll beyond the fixed bands; the box and the cat tree grow with character.
inline constexpr double ROLL_CHANCE = 0.08;
inline constexpr double QUIRK_CHANCE = 0.14;
inline constexpr double LIVING_SPOT_CHANCE = 0.14;
inline constexpr double KITCHEN_SPOT_CHANCE = 0.08;
inline constexpr double BATH_SPOT_CHANCE = 0.06;
inline constexpr double PLACED_CHANCE = 0.12;
// A roll below this that no place took sends the cat wandering; above it the cat rests.
inline constexpr double WANDER_BELOW = 0.62;
// Only a cat this fond of people rolls on its back in the roll's first band.
inline constexpr double ROLL_AFFECTION = 70.0;

enum class Band : std::uint8_t { Roll, Box, Quirk, Tree, Living, Kitchen, Bathroom, Placed, Wander, Rest };

// What the roll's bands depend on beyond the number drawn.
struct RollFacts {
    double loves_boxes = 0.5;
    double playful = 0.5;
    double affection = 70.0;
    bool sofa = true;     // the flat has the sofa
    bool counter = true;  // the kitchen counter's top
    bool tub = true;      // the bath tub
    bool placed = false;  // bought furniture offers a place
};

constexpr double box_share(double loves_boxes) { return 0.08 + 0.2 * loves_boxes; }
constexpr double tree_share(double playful) { return 0.1 + 0.1 * playful; }

// The bands are tried in order against growing thresholds. A band whose place is missing is
// passed over, and the number goes on to the next band with its larger threshold: the missing
// place hands its share to whatever follows.
constexpr Band roll_band(double r, const RollFacts& f) {
    const double box = box_share(f.loves_boxes);
    const double tree = tree_share(f.playful);
    double t = ROLL_CHANCE;
    if (r < t && f.affection > ROLL_AFFECTION) return Band::Roll;
    t += box;
    if (r < t) return Band::Box;
    t += QUIRK_CHANCE;
    if (r < t) return Band::Quirk;
    t += tree;
    if (r < t) return Band::Tree;
    t += LIVING_SPOT_CHANCE;
    if (r < t && f.sofa) return Band::Living;
    t += KITCHEN_SPOT_CHANCE;
    if (r < t && f.counter) return Band::Kitchen;
    t += BATH_SPOT_CHANCE;
    if (r < t && f.tub) return Band::Bathroom;
    t += PLACED_CHANCE;
    if (r < t && f.placed) return Band::Placed;
    if (r < WANDER_BELOW) return Band::Wander;
    return Band::Rest;
}

// A resting cat loafs with this chance (the tired one more often), else it sits.
inline constexpr double LOAF_CHANCE = 0.3;
inline constexpr double TIRED_LOAF_CHANCE = 0.6;
inline constexpr double TIRED_BELOW = 50.0;  // energy
constexpr double loaf_chance(double energy) { return energy < TIRED_BELOW ? TIRED_LOAF_CHANCE : LOAF_CHANCE; }

// ---- Whims -------------------------------------------------------------------------------------
enum class Whim : std::uint8_t { Nap, Zoomies, Chat, Inspect, Cuddle, TailChase, HideAway };
inline constexpr std::size_t WHIM_COUNT = 7;

// What the whims' chances depend on.
struct WhimFacts {
    double active = 0.5;
    double talkative = 0.5;
    double curious = 0.5;
    double cuddly = 0.5;
    double playful = 0.5;
    bool hides_often = false;  // the family habit
    bool dawn_or_dusk = false;  // "dawn", "golden" or "dusk"
};

// Each whim's chance, in the order they are tried.
constexpr std::array<double, WHIM_COUNT> whim_chances(const WhimFacts& f) {
    return {
        0.1 * (1.0 - f.active),
        0.015 + 0.06 * f.active + (f.dawn_or_dusk ? 0.05 : 0.0),
        0.12 * f.talkative,
        0.12 * f.curious,
        0.08 * f.cuddly,
        0.04 * f.playful,
        f.hides_often ? 0.05 : 0.0,
    };
}

// The chances are taken off `r` in order; the first whim that takes it below zero is the one.
// None when r outlasts them all.
constexpr std::optional<Whim> pick_whim(double r, const WhimFacts& f) {
    const auto chances = whim_chances(f);
    for (std::size_t i = 0; i < WHIM_COUNT; ++i) {
        r -= chances[i];
        if (r < 0.0) return static_cast<Whim>(i);
    }
    return std::nullopt;
}

constexpr bool is_dawn_or_dusk(std::string_view daytime) {
    return daytime == "dawn" || daytime == "dusk" || daytime == "golden";
}

// ---- The rooms' bands ----------------------------------------------------------------------------
// The cat tree: the scratching post, or one of its platforms to lounge on.
inline constexpr double TREE_SCRATCH_CHANCE = 0.55;
inline constexpr std::array<std::string_view, 5> TREE_PLATFORMS = {
    "tree_top", "tree_high", "tree_mid", "tree_hammock", "tree_low",
};

enum class LivingPick : std::uint8_t { Sofa, Window, Chair, Desk, Nothing };
// The sofa draws the cuddly cat; the chair and the desk need to be in the flat.
constexpr LivingPick living_pick(double p, double cuddly, bool chair_seat, bool desk_top) {
    if (p < 0.35 + 0.2 * cuddly) return LivingPick::Sofa;
    if (p < 0.7) return LivingPick::Window;
    if (p < 0.85 && chair_seat) return LivingPick::Chair;
    if (desk_top) return LivingPick::Desk;
    return LivingPick::Nothing;
}

enum class KitchenPick : std::uint8_t { Fridge, Counter, KitchenChair, Tap };
// The fridge draws the greedy cat.
constexpr KitchenPick kitchen_pick(double p, double greedy, bool kitchen_chair_seat) {
    if (p < 0.25 + 0.25 * greedy) return KitchenPick::Fridge;
    if (p < 0.75) return KitchenPick::Counter;
    if (p < 0.88 && kitchen_chair_seat) return KitchenPick::KitchenChair;
    return KitchenPick::Tap;
}

enum class BathPick : std::uint8_t { ShowerTop, Tub, Basin, Washer };
// A cat with the habit "shower" climbs the shower six times in ten.
constexpr double shower_chance(bool shower_habit) { return shower_habit ? 0.6 : 0.1; }
constexpr BathPick bath_pick(double p, bool shower_habit) {
    const double c = shower_chance(shower_habit);
    if (p < c) return BathPick::ShowerTop;
    if (p < c + (1.0 - c) * 0.4) return BathPick::Tub;
    if (p < c + (1.0 - c) * 0.75) return BathPick::Basin;
    return BathPick::Washer;
}

// ---- Pressing moods ------------------------------------------------------------------------------
// A thirsty cat tries the kitchen tap first this often.
inline constexpr double THIRSTY_TAP_CHANCE = 0.25;
// A lonely or bored cat starts its quirk (the laptop, the door) this often, else it comes to you.
inline constexpr double PRESSING_QUIRK_CHANCE = 0.45;
// At night a cat naps this often before anything else.
inline constexpr double NIGHT_NAP_CHANCE = 0.3;

// The mood names only the lowest need, and on a tie the first in the needs' order; so a cat
// whose affection has run out (nobody petted it all day) would stay "lonely" with an empty
// bladder and never use the litter box. Food, water and the litter box therefore come first once
// one of them falls this low, whatever the mood says.
inline constexpr double URGENT_BODY_NEED = 20.0;

// The mood the choice acts on: the cat's mood, unless a body need is urgent and the mood is not
// already about the body (hunger before thirst before the bladder). A sleeping cat is asleep.
constexpr std::string_view pressing_mood(std::string_view mood, double hunger, double thirst, double bladder) {
    if (mood == "sleeping" || mood == "hungry" || mood == "thirsty" || mood == "toilet") return mood;
    if (hunger < URGENT_BODY_NEED) return "hungry";
    if (thirst < URGENT_BODY_NEED) return "thirsty";
    if (bladder < URGENT_BODY_NEED) return "toilet";
    return mood;
}

// ---- Quirks ------------------------------------------------------------------------------------
// The quirks the roll's quirk band may start, in the order of its list; a cat on the floor adds
// the toilet paper and, with toys about, a toy twice.
inline constexpr std::array<std::string_view, 4> QUIRK_BAND_BASE = {"shoe", "dustpan", "door", "laptop"};
struct QuirkCandidates {
    std::array<std::string_view, 7> names{};
    std::size_t count = 0;
};
constexpr QuirkCandidates quirk_candidates(bool on_floor, bool toys) {
    QuirkCandidates c;
    for (std::string_view q : QUIRK_BAND_BASE) c.names[c.count++] = q;
    if (on_floor) {
        c.names[c.count++] = "paper";
        if (toys) {
            c.names[c.count++] = "toy";
            c.names[c.count++] = "toy";
        }
    }
    return c;
}

// The inspectable spots, in the order they are offered.
inline constexpr std::array<std::string_view, 4> INSPECT_SPOTS = {"shoes", "door", "laptop", "dustpan"};

}  // namespace fellnest::choose
