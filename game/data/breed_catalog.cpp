/*
 * Turns a breed mix into allele frequencies, body factors, a main breed and a display label.
 * canonical() filters and sorts the shares, weights() normalises them and ties each id to a
 * catalog entry, and the blends sum over that list. main_breed() and label() need only the order,
 * so they stop at canonical(). Nothing is cached: each query works from the mix it is given and
 * the constant BREEDS table.
 */
#include "game/data/breed_catalog.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <initializer_list>

#include "base/translatable.h"

namespace fellnest {

// A result of 0.0 does not tell a missing allele from one listed at zero, such as the bengal's
// "S".
double AlleleTable::p(std::string_view allele) const {
    for (const AlleleShare& a : alleles())
        if (a.allele == allele) return a.p;
    return 0.0;
}

// BREED_GENES and genes run in parallel, so one index serves both. The pointer leads into this
// object and is valid only as long as it is.
const AlleleTable* AlleleFrequencies::find(std::string_view gene) const {
    for (std::size_t i = 0; i < BREED_GENES.size(); ++i)
        if (BREED_GENES[i] == gene) return &genes[i];
    return nullptr;
}

namespace {

// Has no bounds check of its own, but BREEDS is constexpr, so a fifth allele in one of its lists
// stops the build.
constexpr AlleleTable alleles(std::initializer_list<AlleleShare> list) {
    AlleleTable t;
    for (const AlleleShare& a : list) t.items[t.count++] = a;
    return t;
}

// The breeds hold only spans over these arrays, so they need static lifetime.
constexpr std::string_view HOUSE_EYES[] = {"d4a017", "c9a227", "8fa83a", "d98a24"};
constexpr std::string_view BENGAL_EYES[] = {"d98a24", "c9a227", "8fa83a"};
constexpr std::string_view MAINE_COON_EYES[] = {"c9a227", "8fa83a", "d98a24"};
constexpr std::string_view BRITISH_EYES[] = {"d98a24", "e0902a"};
constexpr std::string_view SIAMESE_EYES[] = {"3d7fd1", "5a9be0"};

}  // namespace

namespace BreedCatalog {

// Alleles are listed in the order a random pick walks them, and a blend takes over that order
// from the breed that first has the allele; zero entries are kept for that reason.
constexpr std::array<Breed, 5> BREEDS = {{
    {"house", tr_noop("Hauskatze"),
     {{alleles({{"O", 0.25}, {"o", 0.75}}),
       alleles({{"A", 0.55}, {"a", 0.45}}),
       alleles({{"mackerel", 0.4}, {"classic", 0.4}, {"spotted", 0.1}, {"ticked", 0.1}}),
       alleles({{"S", 0.3}, {"s", 0.7}}),
       alleles({{"D", 0.75}, {"d", 0.25}}),
       alleles({{"L", 0.8}, {"l", 0.2}}),
       alleles({{"C", 0.97}, {"cs", 0.03}})}},
     {1.0, 1.0, 1.0}, HOUSE_EYES},
    {"bengal", tr_noop("Bengal"),
     {{alleles({{"O", 0.02}, {"o", 0.98}}),
       alleles({{"A", 0.85}, {"a", 0.15}}),
       alleles({{"spotted", 0.75}, {"classic", 0.25}}),
       alleles({{"S", 0.0}, {"s", 1.0}}),
       alleles({{"D", 0.98}, {"d", 0.02}}),
       alleles({{"L", 0.98}, {"l", 0.02}}),
       alleles({{"C", 0.95}, {"cs", 0.05}})}},
     {1.0, 0.95, 0.95}, BENGAL_EYES},
    {"maine_coon", tr_noop("Maine Coon"),
     {{alleles({{"O", 0.3}, {"o", 0.7}}),
       alleles({{"A", 0.7}, {"a", 0.3}}),
       alleles({{"classic", 0.5}, {"mackerel", 0.4}, {"spotted", 0.1}}),
       alleles({{"S", 0.3}, {"s", 0.7}}),
       alleles({{"D", 0.7}, {"d", 0.3}}),
       alleles({{"L", 0.02}, {"l", 0.98}}),
       alleles({{"C", 1.0}, {"cs", 0.0}})}},
     {1.25, 1.0, 1.1}, MAINE_COON_EYES},
    {"british_sh", tr_noop("Britisch Kurzhaar"),
     {{alleles({{"O", 0.2}, {"o", 0.8}}),
       alleles({{"A", 0.3}, {"a", 0.7}}),
       alleles({{"classic", 0.6}, {"mackerel", 0.3}, {"spotted", 0.1}}),
       alleles({{"S", 0.15}, {"s", 0.85}}),
       alleles({{"D", 0.3}, {"d", 0.7}}),
       alleles({{"L", 0.95}, {"l", 0.05}}),
       alleles({{"C", 0.97}, {"cs", 0.03}})}},
     {1.05, 1.15, 0.85}, BRITISH_EYES},
    {"siamese", tr_noop("Siam"),
     {{alleles({{"O", 0.05}, {"o", 0.95}}),
       alleles({{"A", 0.2}, {"a", 0.8}}),
       alleles({{"mackerel", 0.6}, {"classic", 0.3}, {"ticked", 0.1}}),
       alleles({{"S", 0.0}, {"s", 1.0}}),
       alleles({{"D", 0.7}, {"d", 0.3}}),
       alleles({{"L", 0.95}, {"l", 0.05}}),
       alleles({{"C", 0.0}, {"cs", 1.0}})}},
     {0.95, 0.9, 1.25}, SIAMESE_EYES},
}};

namespace {

// The fallback for unknown ids and empty mixes is tied to position 0; another breed put first
// would take over that role.
const Breed& HOUSE = BREEDS[0];

// Position in BREEDS; unknown ids rank after every known one.
std::size_t rank_of(std::string_view id) {
    for (std::size_t i = 0; i < BREEDS.size(); ++i)
        if (BREEDS[i].id == id) return i;
    return BREEDS.size();
}

struct Share {
    std::string_view id;  // points into the mix, which outlives every use
    // The raw share as given in the mix, not yet divided by the total.
    double share;
    std::size_t rank;
};

// Rejecting NaN also protects the sort in canonical(), whose comparison would be inconsistent with
// one in the list.
bool usable(double share) { return std::isfinite(share) && share > 0.0; }

// The usable shares in the canonical order. A mix rarely holds more than two breeds, so the
// vector stays small; it is the one allocation of a blend.
std::vector<Share> canonical(const BreedMix& mix) {
    std::vector<Share> out;
    out.reserve(mix.size());
    for (const auto& [id, share] : mix)
        if (usable(share)) out.push_back({id, share, rank_of(id)});
    // For siamese 1, bengal 1 and house 2 the order is house, bengal, siamese: the share decides
    // first, then rank 1 beats rank 4. Unknown ids share one rank, so the id itself has to settle
    // their ties.
    std::sort(out.begin(), out.end(), [](const Share& a, const Share& b) {
        if (a.share != b.share) return a.share > b.share;
        if (a.rank != b.rank) return a.rank < b.rank;
        return a.id < b.id;
    });
    return out;
}

struct Weighted {
    const Breed* breed;
    // Kept beside the breed because an unknown id points to the house entry, and weight_of() still
    // has to find it by its own name.
    std::string_view id;
    double weight;
};

// Weights share / total. Shares are scaled by the largest first so that a sum of huge shares
// cannot overflow; a mix with no usable share is pure house cat.
std::vector<Weighted> weights(const BreedMix& mix) {
    const std::vector<Share> shares = canonical(mix);
    std::vector<Weighted> out;
    if (shares.empty()) {
        out.push_back({&HOUSE, HOUSE.id, 1.0});
        return out;
    }
    // The sort puts the largest share in front, so each scaled share is at most 1 and the total at
    // least 1. House 3 and siamese 1 scale to 1 and 1/3, total 4/3, and weigh 0.75 and 0.25.
    const double largest = shares.front().share;
    double total = 0.0;
    for (const Share& s : shares) total += s.share / largest;
    out.reserve(shares.size());
    for (const Share& s : shares) out.push_back({&get(s.id), s.id, s.share / largest / total});
    return out;
}

// Adds to an allele already in the table or appends it at the end, which is how the order of first
// meeting arises.
void add(AlleleTable& into, const AlleleShare& a, double weight) {
    for (std::size_t i = 0; i < into.count; ++i)
        if (into.items[i].allele == a.allele) {
            into.items[i].p += a.p * weight;
            return;
        }
    // Every breed draws its alleles of a gene from the same few names, so the union fits.
    assert(into.count < AlleleTable::MAX_ALLELES);
    if (into.count < AlleleTable::MAX_ALLELES) into.items[into.count++] = {a.allele, a.p * weight};
}

std::string fill_two(std::string templ, const std::string& first, const std::string& second) {
    const std::string* fills[] = {&first, &second};
    std::size_t at = 0;
    for (const std::string* fill : fills) {
        at = templ.find("%s", at);
        if (at == std::string::npos) break;
        templ.replace(at, 2, *fill);
        // Skips the inserted text, so a "%s" inside the first label is not taken for the second
        // placeholder. A template with fewer placeholders leaves the remaining labels out.
        at += fill->size();
    }
    return templ;
}

}  // namespace

const Breed* find(std::string_view id) {
    for (const Breed& b : BREEDS)
        if (b.id == id) return &b;
    return nullptr;
}

const Breed& get(std::string_view id) {
    const Breed* b = find(id);
    return b != nullptr ? *b : HOUSE;
}

// Copies the ids into strings, since the views in Share would dangle once the mix is gone. The
// shares stay unnormalised.
std::vector<std::pair<std::string, double>> usable_shares(const BreedMix& mix) {
    std::vector<std::pair<std::string, double>> out;
    for (const Share& s : canonical(mix)) out.emplace_back(std::string(s.id), s.share);
    return out;
}

// Shares keep their values, so blending the result gives the same weights as blending the input,
// including the pure house case.
BreedMix checked(const BreedMix& mix) {
    BreedMix out;
    for (const auto& [id, share] : mix)
        if (usable(share)) out.emplace(id, share);
    if (out.empty()) out.emplace(std::string(HOUSE.id), 1.0);
    return out;
}

// With house at 0.75 and siamese at 0.25, "C" becomes 0.97 * 0.75 + 0 = 0.7275 and "cs" 0.03 *
// 0.75 + 0.25 = 0.2725. Tables whose entries sum to 1 blend to a sum of 1, up to rounding.
AlleleFrequencies allele_frequencies(const BreedMix& mix) {
    AlleleFrequencies out;
    for (const Weighted& w : weights(mix))
        for (std::size_t g = 0; g < BREED_GENES.size(); ++g)
            for (const AlleleShare& a : w.breed->frequencies.genes[g].alleles()) add(out.genes[g], a, w.weight);
    return out;
}

BodyFactors body(const BreedMix& mix) {
    // Starts from zero because the members default to 1.0, which would be added to the sum. Equal
    // shares of house and maine_coon give a size of 0.5 + 0.625 = 1.125.
    BodyFactors out{0.0, 0.0, 0.0};
    for (const Weighted& w : weights(mix)) {
        out.size += w.breed->body.size * w.weight;
        out.head += w.breed->body.head * w.weight;
        out.ears += w.breed->body.ears * w.weight;
    }
    return out;
}

// Asks the weighted list rather than the mix, so "house" weighs 1.0 in a mix with no usable share.
double weight_of(const BreedMix& mix, std::string_view id) {
    double sum = 0.0;
    for (const Weighted& w : weights(mix))
        if (w.id == id) sum += w.weight;
    return sum;
}

// An unknown id with the largest share makes this house, even if a known breed follows it.
const Breed& main_breed(const BreedMix& mix) {
    const std::vector<Share> shares = canonical(mix);
    return shares.empty() ? HOUSE : get(shares.front().id);
}

std::span<const std::string_view> eyes(const BreedMix& mix) { return main_breed(mix).eyes; }

std::string label(const BreedMix& mix, const TranslateFn& tr) {
    std::vector<std::string> labels;
    for (const Share& s : canonical(mix)) {
        // find() rather than get(): an unknown id is passed over instead of being named as house,
        // and takes up neither of the two places. An unknown id at 5 with bengal at 1 is labelled
        // as bengal, while main_breed() gives house.
        const Breed* b = find(s.id);
        if (b == nullptr) continue;
        labels.push_back(translate(tr, b->label));
        if (labels.size() == 2) break;
    }
    if (labels.empty()) return translate(tr, "Hauskatze");
    if (labels.size() == 1) return labels.front();
    // The breed with the larger share is named first; a third or later one is not shown.
    return fill_two(translate(tr, "%s-%s-Mischling"), labels[0], labels[1]);
}

}  // namespace BreedCatalog

}  // namespace fellnest
