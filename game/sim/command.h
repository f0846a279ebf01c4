// A care command and its result: plain data that every care action turns into, whoever started
// it. The command bus stamps and routes commands; the care rules apply them to one cat.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "base/value.h"

namespace fellnest {

struct Command {
    std::string type;  // "pet", "feed", ... or a home command such as "fill_bowl"
    std::string cat_id;  // "" for home commands
    std::string actor_id;  // the player at the time the command was made
    std::optional<double> ts;  // Unix seconds when it was made; never holds a non-finite value
    Value payload = Value::object();  // type-specific arguments

    // The payload's text under `key`: "" when it is missing, not a text, or the payload is not a
    // dictionary. A view into the payload; nothing is copied.
    std::string_view text(std::string_view key) const;
    // The time stamp, or `fallback` when the command carries none.
    double ts_or(double fallback) const { return ts.value_or(fallback); }

    // {"type", "cat_id", "actor_id", "ts", "payload"}; "ts" is left out when there is none.
    Value to_dict() const;
    // Never fails: missing or mistyped fields read as "", no time stamp and an empty payload. A
    // time stamp that is not a finite number counts as missing, since it would otherwise seed
    // draws and bedtimes with nonsense.
    static Command from_dict(const Value& d);
};

// Every answer a command can give. Ids are the short texts listeners and saved logs see.
enum class Reaction : std::uint8_t {
    // Successes of the care rules.
    Purr, LeanIn, Quiet, Annoyed, SleepyPurr, BellyTrust, Swat, Shy, Enough,
    Love, LoveTreat, Meh, Treat, Eat, Play, Scratch, Explore, Drink, LitterDone, DirtyLitter,
    Coming, Snuggle, Morning, Greet, Groom, Cuddle, Wrestle, Hiss,
    // Failures of the care rules.
    Unknown, Sleeping, NotHungry, TooTired, NotThirsty,
    // Answers of the command bus's own bowl, water and litter handling.
    BowlFilled, WaterFilled, LitterClean, BowlEmpty, WaterEmpty,
};
inline constexpr int REACTION_COUNT = static_cast<int>(Reaction::WaterEmpty) + 1;

// "purr", "lean_in", "" (Quiet: a leg stroke), ... "water_empty".
std::string_view reaction_id(Reaction r);
// The reaction with that id, or nothing.
std::optional<Reaction> reaction_from_id(std::string_view id);

struct CommandResult {
    bool ok = false;  // false: the command had no effect, and the reaction says why
    Reaction reaction = Reaction::Unknown;

    std::string_view reaction_id() const { return fellnest::reaction_id(reaction); }
    // {"ok", "reaction"}.
    Value to_dict() const;
    bool operator==(const CommandResult&) const = default;
};

inline constexpr CommandResult success(Reaction r) { return {true, r}; }
inline constexpr CommandResult failure(Reaction r) { return {false, r}; }

}  // namespace fellnest
