// The rules that apply one care command to one cat: petting, feeding, play, scratching,
// exploring, drinking, the litter box, the bedtime ritual and meeting another cat. Each rule reads
// the cat's needs, traits and its relation to the actor, changes them, and answers with a
// reaction. The outcome depends only on the record and the command: the one chance element, a
// belly rub, draws from a generator seeded by the command itself.
//
// The command bus brings the cat up to the command's time before calling these, and handles
// bowls, water and litter itself; it then calls drink() and use_litter() directly.
// No rule allocates, except the first relation ever recorded between a cat and a new actor.
#pragma once

#include <array>
#include <string_view>

#include "base/rng.h"
#include "game/data/cat_data.h"
#include "game/sim/cat_sim.h"
#include "game/sim/command.h"

namespace fellnest::CatCommands {

struct PetZone {
    std::string_view zone;
    double affection;  // gained by one stroke before trust scales it; negative: disliked
    Reaction reaction;  // the belly's is decided by a draw
};

inline constexpr std::array<PetZone, 7> PET_ZONES = {{
    {"head", 6.0, Reaction::Purr},
    {"chin", 8.0, Reaction::LeanIn},
    {"neck", 7.0, Reaction::LeanIn},
    {"leg", 0.5, Reaction::Quiet},
    {"back", 4.0, Reaction::Purr},
    {"tail", -4.0, Reaction::Annoyed},
    {"belly", 0.0, Reaction::Quiet},
}};

struct Toy {
    std::string_view toy;
    double fun;  // scaled by 0.5 + playful
    double energy;  // lost
    double hunger;  // lost
};

inline constexpr std::array<Toy, 5> TOYS = {{
    {"feather", 6.0, 0.6, 0.3},
    {"laser", 7.0, 0.8, 0.4},
    {"box", 4.0, 0.5, 0.0},
    {"hide", 15.0, 3.0, 1.0},
    {"plush", 10.0, 3.0, 1.0},
}};

// What one encounter does to the cat taking part; each of the two cats gets its own command.
struct SocialKind {
    std::string_view kind;
    double relation;  // to the other cat
    double fun;
    double energy;  // lost
    Reaction reaction;
};

inline constexpr std::array<SocialKind, 5> SOCIAL = {{
    {"greet", 2.0, 1.0, 0.0, Reaction::Greet},
    {"groom", 5.0, 2.0, 0.0, Reaction::Groom},
    {"cuddle", 4.0, 0.0, 0.0, Reaction::Cuddle},
    {"wrestle", 1.5, 10.0, 5.0, Reaction::Wrestle},
    {"hiss", 1.0, 0.0, 0.0, Reaction::Hiss},
}};

// How long a tucked-in cat sleeps at least.
inline constexpr double NIGHT_SECONDS = 8 * 3600;
// Energy a woken cat has at least, so the next tick does not put it straight back to sleep.
inline constexpr double WAKE_ENERGY = CatSim::FALL_ASLEEP_BELOW + 10.0;

// Dispatches on the command's type: "pet" (payload "zone"), "feed" ("food"), "play" ("toy"),
// "scratch", "explore", "bedtime_call", "tuck_in", "wake_up", "socialize" ("other", "kind").
// Any other type fails "unknown"; missing payload texts read as "".
CommandResult apply(CatData& cat, const Command& command);

// The cat's trust in an actor, 0..1: its owner starts at 0.5, anyone else starts at 0 and loses
// a share of the cat's shyness; the relation adds 1/200 per point. An empty actor is nobody's
// owner.
double trust(const CatData& cat, std::string_view actor_id);

// The generator of one command, seeded from the canonical hash of the list
// (cat id, actor id, time stamp or 0.0).
Rng command_rng(const Command& command);

// The single rules, for callers that already hold the arguments (the bus feeds from a bowl
// without building a second command). `command` supplies actor, time stamp and seed.
CommandResult pet(CatData& cat, const Command& command, std::string_view zone);
CommandResult feed(CatData& cat, std::string_view actor_id, std::string_view food);
CommandResult play(CatData& cat, std::string_view actor_id, std::string_view toy);
CommandResult scratch(CatData& cat);
CommandResult explore(CatData& cat);
CommandResult drink(CatData& cat);
// `dirty`: the box was dirty before this use.
CommandResult use_litter(CatData& cat, bool dirty);
CommandResult bedtime_call(CatData& cat);
// `now` is the command's time; the night lasts NIGHT_SECONDS from it.
CommandResult tuck_in(CatData& cat, std::string_view actor_id, double now);
CommandResult wake_up(CatData& cat);
CommandResult socialize(CatData& cat, std::string_view other_id, std::string_view kind);

}  // namespace fellnest::CatCommands
