// The breeds a cat can descend from. A cat's breed is a mix (breed id to share, shares need not
// sum to 1); the catalog blends the breeds of a mix into coat allele frequencies (for random
// genotypes) and body proportions, and names the mix for display.
//
// Every operation walks a mix in one canonical order: largest share first, equal shares in the
// order of BREEDS (ids the catalog does not know come after the known ones, by id). The order of
// keys in a stored record never matters, so a mix keeps its label and its allele order through
// a save and reload. Shares that are not positive finite numbers are ignored, and a mix with no
// usable share counts as pure house cat.
#pragma once

#include <array>
#include <cstddef>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "game/data/cat_data.h"
#include "game/data/translate.h"

namespace fellnest {

// A breed mix: breed id to share.
using BreedMix = NumberMap;

struct AlleleShare {
    std::string_view allele;
    double p = 0.0;
};

// The alleles of one gene with their probabilities, in the order a random pick walks them.
// No gene has more than four alleles (the tabby patterns).
struct AlleleTable {
    static constexpr std::size_t MAX_ALLELES = 4;
    std::array<AlleleShare, MAX_ALLELES> items{};
    std::size_t count = 0;

    std::span<const AlleleShare> alleles() const { return {items.data(), count}; }
    // 0.0 for an allele not in the table.
    double p(std::string_view allele) const;
};

// The genes a breed sets, in the order every table lists them.
inline constexpr std::array<std::string_view, 7> BREED_GENES = {"x", "agouti", "tabby", "white",
                                                                "dilute", "long", "point"};

// One table per gene, in BREED_GENES order.
struct AlleleFrequencies {
    std::array<AlleleTable, BREED_GENES.size()> genes{};

    // The table of a gene; nullptr for a gene not in BREED_GENES.
    const AlleleTable* find(std::string_view gene) const;
};

// Multiplied with the cat's own factors: `size` scales the whole cat, `head` the head bone,
// `ears` both ear bones.
struct BodyFactors {
    double size = 1.0;
    double head = 1.0;
    double ears = 1.0;

    bool operator==(const BodyFactors&) const = default;
};

struct Breed {
    std::string_view id;
    std::string_view label;  // German, translated when shown
    AlleleFrequencies frequencies;
    BodyFactors body;
    std::span<const std::string_view> eyes;  // iris colours RRGGBB a cat of this main breed may get
};

namespace BreedCatalog {

// In this order: house, bengal, maine_coon, british_sh, siamese. The order breaks ties between
// equal shares.
extern const std::array<Breed, 5> BREEDS;

// The entry of a breed id, or nullptr.
const Breed* find(std::string_view id);
// The entry a blend uses for an id: unknown ids count as house.
const Breed& get(std::string_view id);

// The shares that count: positive finite ones, in the canonical order (largest share first,
// ties by BREEDS order, unknown ids last by id). Empty when no share counts.
std::vector<std::pair<std::string, double>> usable_shares(const BreedMix& mix);
// The usable shares as a mix; {"house": 1.0} when none is usable. The cat record reads its stored
// mix through this.
BreedMix checked(const BreedMix& mix);

// Blended coat allele frequencies: each breed weighs share / total of usable shares; an allele
// enters a gene's table where it is first met, walking the breeds in the canonical order.
AlleleFrequencies allele_frequencies(const BreedMix& mix);
// Blended body factors, weighted like the frequencies.
BodyFactors body(const BreedMix& mix);
// The weight (share / total of usable shares) of the entry with that id; 0 when absent. An
// unknown id blends as house but keeps its own weight here.
double weight_of(const BreedMix& mix, std::string_view id);

// The breed first in the canonical order (unknown ids count as house), or house when none
// counts. It gives a generated cat its eye colour.
const Breed& main_breed(const BreedMix& mix);
// The eye colours of the main breed.
std::span<const std::string_view> eyes(const BreedMix& mix);

// Display name: the translated label of the only catalog breed with a usable share, or
// "%s-%s-Mischling" filled with the first two; "Hauskatze" when no catalog breed counts.
std::string label(const BreedMix& mix, const TranslateFn& tr = {});

}  // namespace BreedCatalog

}  // namespace fellnest
