// The five cats of the family. Brumo, the first cat of every new home, is made from this table,
// and the habits and parent links of the family are looked up here by cat id.
#pragma once

#include <array>
#include <span>
#include <string_view>
#include <utility>

#include "base/value.h"
#include "game/data/personality.h"

namespace fellnest {

struct CatData;

struct FamilyMember {
    std::string_view id;
    std::string_view name;
    // Alleles of each gene separated by spaces: "O o" is a pair, a male's "x" a single allele.
    std::string_view sex, x, agouti, tabby, white, dilute, long_hair, point;
    std::string_view eye_color;
    std::string_view bent_paw;
    double size;
    double pattern_seed;
    Personality personality;
    std::span<const std::string_view> parents;
    std::span<const std::string_view> habits;

    // The genotype dictionary ("sex" a text, every other gene a list of alleles).
    Value genes() const;
    bool has_habit(std::string_view habit) const;
};

// Order matters: the cat builder lists its templates in it.
extern const std::array<FamilyMember, 5> FAMILY;

// Every family cat has the same breed mix.
inline constexpr std::array<std::pair<std::string_view, double>, 2> FAMILY_BREED = {{
    {"bengal", 0.5},
    {"house", 0.5},
}};

inline constexpr std::array<std::pair<std::string_view, double>, 7> BRUMO_FOOD_PREFS = {{
    {"wet_tuna", 1.0},
    {"wet_chicken", 0.6},
    {"wet_salmon", 0.2},
    {"dry", 0.1},
    {"treat_cream", 1.0},
    {"treat_crunchy", 0.7},
    {"treat_fish", 0.4},
}};

// The family entry with that id, or nullptr.
const FamilyMember* find_family_member(std::string_view id);

// Gives the cat the entry's genotype, breed mix and appearance (its body factors stay).
void apply_family_look(CatData& cat, const FamilyMember& member);

}  // namespace fellnest
