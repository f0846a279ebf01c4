// The record of one cat. The home owns its cats; every scene object, activity and screen holds the
// same record, so a change made by a command is seen everywhere at once.
#pragma once

#include <map>
#include <string>
#include <string_view>

#include "base/value.h"
#include "game/data/family.h"
#include "game/data/needs.h"
#include "game/data/personality.h"

namespace fellnest {

// Key to number, for breed shares, food preferences, relations and body factors.
using NumberMap = std::map<std::string, double, std::less<>>;

struct Appearance {
    std::string eye_color = "d4a017";  // RRGGBB
    std::string bent_paw;  // "", "front_left" or "front_right"
    double size = 1.0;  // multiplied with the breed's size
    double pattern_seed = 0.0;  // places the coat pattern on the body
    NumberMap body;  // body proportion factors set in the cat builder; a missing key counts 1.0
};

struct CatData {
    std::string id;  // family id, or "cat_" and hex digits
    std::string owner_id;  // empty while the cat waits in the shelter
    std::string name;
    std::string story;  // story journal the cat belongs to; "brumo" only for Brumo
    Value genes = Value::object();  // coat genotype; always a dictionary
    NumberMap breed = {{"house", 1.0}};  // breed id to share
    Appearance appearance;
    Personality personality;
    NumberMap food_prefs;  // resolved food id to preference
    Needs needs;
    bool is_sleeping = false;
    double sleep_until = 0.0;  // Unix seconds before which the cat does not wake by itself; 0 = none
    std::string sleep_spot;  // sleep place key while asleep, empty when awake
    double last_update = 0.0;  // Unix seconds up to which needs were simulated; 0 = never
    NumberMap relations;  // player or cat id to -100..100

    // 0.0 for a key that is not a need.
    double get_need(std::string_view key) const;
    // Clamps the result to 0..100; a key that is not a need is ignored.
    void change_need(std::string_view key, double delta);
    // 0.5 for a key that is not a trait.
    double get_trait(std::string_view key) const;
    // Resolves food aliases first; 0.3 for a food without a preference.
    double get_food_pref(std::string_view food_id) const;
    double get_relation(std::string_view actor_id) const;
    // Clamps the result to -100..100.
    void change_relation(std::string_view actor_id, double delta);

    // The coat phenotype dictionary of `genes` and `breed`; its description is German when
    // `language` is "de", else English.
    Value phenotype(std::string_view language = "de") const;

    Value to_dict() const;
    // Never fails. Missing or mistyped containers read as empty and missing scalars as their
    // defaults. A number field holding a text reads the text as a number (0 if it is not one);
    // one holding anything else (a list, a dictionary, null, a truth value) reads as its default,
    // so one damaged field costs that field, never the cat.
    static CatData from_dict(const Value& d);
};

// True only for a family cat (by id, never by name) whose entry lists the habit.
bool has_habit(const CatData& cat, std::string_view habit);
// True only if the child is a family cat whose entry lists the parent's id among its parents.
bool is_parent_of(const CatData& parent, const CatData& child);

// A fresh record from the family entry `member_id`, which must exist; its owner relation starts at
// 90 and its needs are simulated from `now` on.
CatData create_family_member(std::string_view member_id, std::string_view owner_id, double now);
CatData create_brumo(std::string_view owner_id, double now);

}  // namespace fellnest
