// The animal shelter: five cats waiting for a home, kept in the home record so the same cats are
// there on the next visit, and the texts of their cards (summary, character sketch, backstory).
//
// Every random choice comes from the generator passed in, in a fixed order, so a seeded
// generator gives the same cats on every machine.
#pragma once

#include <array>
#include <cstddef>
#include <set>
#include <string>
#include <string_view>
#include <utility>

#include "base/rng.h"
#include "base/value.h"
#include "game/data/cat_data.h"
#include "game/data/home_data.h"
#include "game/data/translate.h"

namespace fellnest {

// A breed mix a new shelter cat may have, and how likely it is.
struct BreedChance {
    // Breeds in their order here: the first gives the cat its eye colour.
    std::array<std::pair<std::string_view, double>, 2> shares;
    std::size_t count;
    double chance;
};

namespace ShelterData {

inline constexpr std::size_t WAITING = 5;  // cats waiting after a refresh
inline constexpr std::size_t MAX_CATS_AT_HOME = 6;  // the shelter gives no cat to a fuller home
// The chance that one waiting cat was adopted by someone else since a visit on an earlier day.
inline constexpr double LEAVE_CHANCE = 0.5;
inline constexpr double BENT_PAW_CHANCE = 0.08;
inline constexpr double MIN_TRAIT = 0.15, MAX_TRAIT = 0.95;
inline constexpr double MIN_SIZE = 0.86, MAX_SIZE = 1.06;
inline constexpr double MAX_PATTERN_SEED = 50.0;

// In draw order; the chances sum to 1.
extern const std::array<BreedChance, 7> BREED_POOL;
// Common German cat names; no name is in both lists. Names are never translated.
extern const std::array<std::string_view, 18> NAMES_M;
extern const std::array<std::string_view, 18> NAMES_F;
// Names for a new cat when every name of its sex is taken.
inline constexpr std::string_view FALLBACK_NAME_M = "Kater";
inline constexpr std::string_view FALLBACK_NAME_F = "Mieze";
// German backstories with "{er}" (subject pronoun) and "{ihn}" (object pronoun), translated
// when shown. A placeholder never opens a sentence, so no pronoun needs a capital.
extern const std::array<std::string_view, 8> STORIES;

using NameSet = std::set<std::string, std::less<>>;

// round(x * 100) / 100, halves away from zero: the two decimals a card shows are the value.
double snap(double x);

// Brings the shelter in `home.shelter` ({"day", "cats"}) up to `now`: on a visit on another UTC
// day one waiting cat may have left; then new cats fill the list up to WAITING. A visit on the
// same day changes nothing and draws nothing. Stored entries that are not an entry (a
// dictionary whose "cat" is a dictionary) are dropped first: they could not be shown.
void refresh(HomeData& home, double now, Rng& rng);

// A new waiting cat, {"cat": the record's dictionary form, "story": its German backstory},
// whose name is none of `names_taken`. Draws, in this order: the id's random part, the breed
// mix, the genotype (sex first), the name, the eye colour, pattern seed, size, the bent paw
// (a second draw for the side only when bent), the nine traits in their table order, the story.
Value create_entry(double now, Rng& rng, const NameSet& names_taken);

// The entry's backstory in the language of `tr`: the stored German text is matched with the
// template it was filled from, and that template's translation is filled with translated
// pronouns. A text that matches no template is shown as stored.
std::string story_text(const Value& entry, const TranslateFn& tr = {});
// "Katze · <breed label>" or "Kater · <breed label>".
std::string summary(const CatData& cat, const TranslateFn& tr = {});
// The character sketch from the traits, e.g. "Verschmust, verspielt, liebt Kartons", with a
// note on a bent paw; "Ausgeglichen" when no trait stands out.
std::string character(const CatData& cat, const TranslateFn& tr = {});

}  // namespace ShelterData

}  // namespace fellnest
