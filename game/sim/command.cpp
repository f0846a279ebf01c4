/*
 * Converts commands and their results to and from dictionary values, and reactions to and from
 * their text ids. Both id functions share one table indexed by the enum's number, so an id written
 * by to_dict() can be turned back into its reaction.
 */
#include "game/sim/command.h"

#include <array>
#include <cmath>

namespace fellnest {

namespace {

// The order must match the enum Reaction entry by entry. A missing id at the end would still
// compile and leave an empty text there.
constexpr std::array<std::string_view, REACTION_COUNT> REACTION_IDS = {
    "purr", "lean_in", "", "annoyed", "sleepy_purr", "belly_trust", "swat", "shy", "enough",
    "love", "love_treat", "meh", "treat", "eat", "play", "scratch", "explore", "drink",
    "litter_done", "dirty_litter", "coming", "snuggle", "morning", "greet", "groom", "cuddle",
    "wrestle", "hiss",
    "unknown", "sleeping", "not_hungry", "too_tired", "not_thirsty",
    "bowl_filled", "water_filled", "litter_clean", "bowl_empty", "water_empty",
};

}  // namespace

std::string_view Command::text(std::string_view key) const {
    const Value* v = payload.find(key);
    return v != nullptr && v->is_string() ? std::string_view(v->as_string()) : std::string_view();
}

Value Command::to_dict() const {
    Value d = Value::object();
    d["type"] = Value(type);
    d["cat_id"] = Value(cat_id);
    d["actor_id"] = Value(actor_id);
    if (ts) d["ts"] = Value(*ts);
    // A payload that is not a dictionary is written as an empty one, so the stored form keeps its
    // shape.
    d["payload"] = payload.is_object() ? payload : Value::object();
    return d;
}

Command Command::from_dict(const Value& d) {
    Command c;
    c.type = text_at(d, "type");
    c.cat_id = text_at(d, "cat_id");
    c.actor_id = text_at(d, "actor_id");
    // Read like every stored number (a text that reads as one counts); a mistyped stamp reads
    // as NaN here and is dropped with the non-finite ones.
    if (const double t = real_or(d.find("ts"), std::nan("")); std::isfinite(t)) c.ts = t;
    c.payload = Value(dict_of(d, "payload"));
    return c;
}

std::string_view reaction_id(Reaction r) {
    const auto i = static_cast<std::size_t>(r);
    // Guards the array against a number cast to Reaction from outside the enum.
    return i < REACTION_IDS.size() ? REACTION_IDS[i] : std::string_view("unknown");
}

// An empty id is a match, not a miss: it yields Quiet, whose table entry is "".
std::optional<Reaction> reaction_from_id(std::string_view id) {
    for (std::size_t i = 0; i < REACTION_IDS.size(); ++i)
        if (REACTION_IDS[i] == id) return static_cast<Reaction>(i);
    return std::nullopt;
}

Value CommandResult::to_dict() const {
    Value d = Value::object();
    d["ok"] = ok;
    d["reaction"] = Value(reaction_id());
    return d;
}

}  // namespace fellnest
