/*
 * Checks how a mix of breed shares becomes allele frequencies, body factors, eye colours and a
 * label. Each test hands a mix to the catalog's static functions and compares the result with
 * worked values or with that of an equivalent mix. Allele order is checked along with the
 * probabilities, as is the rule that equal shares fall back to the catalog's order. The last two
 * tests send mixes through a cat's dictionary form, to show that saving and loading neither
 * reorders a mix nor lets unusable shares in.
 */
#include "game/data/breed_catalog.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <map>
#include <string>
#include <vector>

#include "game/data/cat_data.h"
#include "json_like.h"

namespace fellnest {
namespace {

using testing::dict;

// Written with bengal first, so a house-first result shows the tie rule at work and not the order
// in which the mix was typed.
const BreedMix BENGAL_MIX{{"bengal", 0.5}, {"house", 0.5}};

// Copies the allele names into strings of their own, so the list stays valid after a temporary
// table is gone.
std::vector<std::string> order_of(const AlleleTable& t) {
    std::vector<std::string> out;
    for (const AlleleShare& a : t.alleles()) out.emplace_back(a.allele);
    return out;
}

// Two results count as the same only if every gene lists the same alleles in the same order, with
// probabilities equal up to rounding.
void expect_same_frequencies(const AlleleFrequencies& a, const AlleleFrequencies& b) {
    for (std::string_view gene : BREED_GENES) {
        SCOPED_TRACE(std::string(gene));
        const AlleleTable& ta = *a.find(gene);
        const AlleleTable& tb = *b.find(gene);
        // A differing order or length ends this helper here, before the loop below indexes both
        // tables by one count. It does not end the test that called it.
        ASSERT_EQ(order_of(ta), order_of(tb));
        for (std::size_t i = 0; i < ta.count; ++i) EXPECT_NEAR(ta.items[i].p, tb.items[i].p, 1e-12);
    }
}

// The table is static, so the returned function can use it without a capture after this call ends.
// A text with no entry comes back unchanged.
TranslateFn english() {
    static const std::map<std::string, std::string, std::less<>> table = {
        {"Hauskatze", "House cat"}, {"Bengal", "Bengal"}, {"Siam", "Siamese"}, {"%s-%s-Mischling", "%s-%s mix"}};
    return [](std::string_view text, std::string_view) {
        auto it = table.find(text);
        return it != table.end() ? it->second : std::string(text);
    };
}

TEST(BreedCatalog, HalfBengalBlendsBothBreedsInCatalogOrder) {
    const AlleleFrequencies f = BreedCatalog::allele_frequencies(BENGAL_MIX);

    const AlleleTable& white = *f.find("white");
    EXPECT_EQ(order_of(white), (std::vector<std::string>{"S", "s"}));
    // Both alleles are checked, and they add up to one: 0.15 + 0.85.
    EXPECT_NEAR(white.p("S"), 0.15, 1e-12);
    EXPECT_NEAR(white.p("s"), 0.85, 1e-12);

    // Equal shares walk house first, so the house cat's order leads.
    const AlleleTable& tabby = *f.find("tabby");
    // The order is not by size: spotted has the highest probability at 0.425 but stays third.
    EXPECT_EQ(order_of(tabby), (std::vector<std::string>{"mackerel", "classic", "spotted", "ticked"}));
    EXPECT_NEAR(tabby.p("mackerel"), 0.2, 1e-12);
    EXPECT_NEAR(tabby.p("classic"), 0.325, 1e-12);
    EXPECT_NEAR(tabby.p("spotted"), 0.425, 1e-12);
    EXPECT_NEAR(tabby.p("ticked"), 0.05, 1e-12);

    EXPECT_NEAR(f.find("x")->p("O"), 0.135, 1e-12);
    EXPECT_NEAR(f.find("point")->p("cs"), 0.04, 1e-12);

    EXPECT_EQ(BreedCatalog::label(BENGAL_MIX), "Hauskatze-Bengal-Mischling");
    // The breed names and the pattern around them are translated separately: "%s-%s-Mischling"
    // becomes "%s-%s mix" and takes in "House cat" and "Bengal".
    EXPECT_EQ(BreedCatalog::label(BENGAL_MIX, english()), "House cat-Bengal mix");
}

TEST(BreedCatalog, TheLargestShareLeadsTheBlend) {
    const AlleleFrequencies f = BreedCatalog::allele_frequencies({{"bengal", 0.6}, {"house", 0.4}});
    EXPECT_EQ(order_of(*f.find("tabby")), (std::vector<std::string>{"spotted", "classic", "mackerel", "ticked"}));
    // Together with the 0.425 of the even mix this fixes spotted at 0.75 for bengal and 0.1 for
    // house: 0.6 x 0.75 + 0.4 x 0.1 = 0.49.
    EXPECT_NEAR(f.find("tabby")->p("spotted"), 0.49, 1e-12);
}

// Unknown breeds are passed over even when they are largest, so sphinx 0.9 with bengal 0.1 reads
// "Bengal". Shares of zero or less do not count, a third breed goes unnamed, and a mix with
// nothing left is a house cat.
TEST(BreedCatalog, LabelsNameTheTwoLargestKnownBreeds) {
    const struct {
        BreedMix mix;
        const char* label;
    } cases[] = {
        {{{"maine_coon", 1.0}}, "Maine Coon"},
        {{}, "Hauskatze"},
        {{{"sphinx", 1.0}}, "Hauskatze"},
        {{{"sphinx", 0.9}, {"bengal", 0.1}}, "Bengal"},
        {{{"siamese", 0.7}, {"house", 0.3}}, "Siam-Hauskatze-Mischling"},
        {{{"siamese", 0.3}, {"house", 0.7}}, "Hauskatze-Siam-Mischling"},
        {{{"siamese", 0.5}, {"bengal", 0.5}}, "Bengal-Siam-Mischling"},
        {{{"siamese", 0.2}, {"british_sh", 0.5}, {"maine_coon", 0.3}}, "Britisch Kurzhaar-Maine Coon-Mischling"},
        {{{"bengal", 0.0}, {"siamese", -1.0}}, "Hauskatze"},
        {{{"bengal", 0.0}, {"siamese", 1.0}}, "Siam"},
    };
    for (const auto& c : cases) EXPECT_EQ(BreedCatalog::label(c.mix), c.label);
    EXPECT_EQ(BreedCatalog::label({}, english()), "House cat");
    EXPECT_EQ(BreedCatalog::label({{"siamese", 1.0}}, english()), "Siamese");
}

TEST(BreedCatalog, SharesNeedNotSumToOne) {
    expect_same_frequencies(BreedCatalog::allele_frequencies({{"house", 2.0}}),
                            BreedCatalog::allele_frequencies({{"house", 1.0}}));
    expect_same_frequencies(BreedCatalog::allele_frequencies({{"bengal", 3.0}, {"house", 3.0}}),
                            BreedCatalog::allele_frequencies(BENGAL_MIX));
    // Neither tiny nor huge shares change what the mix is.
    expect_same_frequencies(BreedCatalog::allele_frequencies({{"bengal", 1e-300}}),
                            BreedCatalog::allele_frequencies({{"bengal", 1.0}}));
    // The sum of these two shares is beyond the range of a double, so adding them up unscaled
    // would give infinity and lose the even split.
    expect_same_frequencies(BreedCatalog::allele_frequencies({{"bengal", 1e308}, {"house", 1e308}}),
                            BreedCatalog::allele_frequencies(BENGAL_MIX));
    // A weight is the share over the sum of shares: 1 / (1 + 3) = 0.25.
    EXPECT_NEAR(BreedCatalog::weight_of({{"bengal", 1.0}, {"house", 3.0}}, "bengal"), 0.25, 1e-12);
}

TEST(BreedCatalog, UnknownBreedsAndEmptyMixesAreHouseCats) {
    const AlleleFrequencies house = BreedCatalog::allele_frequencies({{"house", 1.0}});
    // NaN and infinity must not count as shares; an infinite siamese share would otherwise
    // outweigh everything.
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    for (const BreedMix& mix : {BreedMix{}, BreedMix{{"sphinx", 1.0}}, BreedMix{{"bengal", -0.5}},
                                BreedMix{{"bengal", 0.0}}, BreedMix{{"bengal", nan}, {"siamese", inf}}}) {
        expect_same_frequencies(BreedCatalog::allele_frequencies(mix), house);
        EXPECT_EQ(BreedCatalog::body(mix), (BodyFactors{1.0, 1.0, 1.0}));
        EXPECT_EQ(BreedCatalog::main_breed(mix).id, "house");
    }
    // An unknown breed weighs as house beside a known one.
    EXPECT_NEAR(BreedCatalog::body({{"sphinx", 0.5}, {"maine_coon", 0.5}}).size, 1.125, 1e-12);
}

TEST(BreedCatalog, BodyFactorsBlendLikeTheFrequencies) {
    // House is 1.0 in all three factors, so half of it gives a maine_coon size of 1.25: 0.5 x 1.25
    // + 0.5 x 1.0 = 1.125.
    const BodyFactors coon = BreedCatalog::body({{"maine_coon", 0.5}, {"house", 0.5}});
    EXPECT_NEAR(coon.size, 1.125, 1e-12);
    EXPECT_NEAR(coon.head, 1.0, 1e-12);
    EXPECT_NEAR(coon.ears, 1.05, 1e-12);
    const BodyFactors siamese = BreedCatalog::body({{"siamese", 1.0}});
    EXPECT_EQ(siamese, (BodyFactors{0.95, 0.9, 1.25}));
}

// Eye colours are taken whole from one breed, never blended: siamese at 0.6 gives its two colours
// and none of the house cat's. At an even split the breed earlier in the catalog supplies them.
TEST(BreedCatalog, EyesComeFromTheMainBreed) {
    const struct {
        BreedMix mix;
        std::vector<std::string_view> eyes;
    } cases[] = {
        {{{"siamese", 1.0}}, {"3d7fd1", "5a9be0"}},
        {{{"siamese", 0.6}, {"house", 0.4}}, {"3d7fd1", "5a9be0"}},
        {{{"siamese", 0.5}, {"house", 0.5}}, {"d4a017", "c9a227", "8fa83a", "d98a24"}},
        {{{"british_sh", 0.5}, {"maine_coon", 0.5}}, {"c9a227", "8fa83a", "d98a24"}},
        {{}, {"d4a017", "c9a227", "8fa83a", "d98a24"}},
    };
    for (const auto& c : cases) {
        const auto eyes = BreedCatalog::eyes(c.mix);
        EXPECT_EQ(std::vector<std::string_view>(eyes.begin(), eyes.end()), c.eyes);
    }
}

// What a save does to a cat: its dictionary form, every number handed back as a real.
CatData saved_and_loaded(const CatData& cat) {
    return CatData::from_dict(testing::numbers_as_reals(cat.to_dict()));
}

TEST(BreedCatalog, AMixKeepsItsLabelAndAlleleOrderThroughASave) {
    // Integer shares come back as reals; keys that sort against the catalog order (bengal and
    // british_sh before house, british_sh before maine_coon) must not decide a tie.
    const BreedMix mixes[] = {
        {{"bengal", 1}, {"house", 1}},
        {{"british_sh", 0.5}, {"house", 0.5}},
        {{"british_sh", 2}, {"maine_coon", 2}, {"house", 1}},
    };
    // In the third mix the shares are 2, 2 and 1, so house is the smallest and drops out of the
    // label, while the tie puts maine_coon ahead of british_sh.
    const char* labels[] = {"Hauskatze-Bengal-Mischling", "Hauskatze-Britisch Kurzhaar-Mischling",
                            "Maine Coon-Britisch Kurzhaar-Mischling"};
    for (std::size_t i = 0; i < std::size(mixes); ++i) {
        SCOPED_TRACE(labels[i]);
        CatData cat;
        cat.breed = mixes[i];
        const CatData loaded = saved_and_loaded(cat);
        EXPECT_EQ(BreedCatalog::label(cat.breed), labels[i]);
        EXPECT_EQ(BreedCatalog::label(loaded.breed), labels[i]);
        expect_same_frequencies(BreedCatalog::allele_frequencies(loaded.breed),
                                BreedCatalog::allele_frequencies(cat.breed));
    }
    // The tie goes by the catalog, whatever order the record's keys come in.
    EXPECT_EQ(order_of(*BreedCatalog::allele_frequencies(mixes[1]).find("tabby")),
              (std::vector<std::string>{"mackerel", "classic", "spotted", "ticked"}));
}

TEST(BreedCatalog, SharesReadFromASaveAreChecked) {
    const struct {
        const char* what;
        Value stored;
        BreedMix loaded;
    } cases[] = {
        {"bad shares are dropped",
         dict({{"bengal", -0.5}, {"house", "many"}, {"maine_coon", 0.5}, {"siamese", true}, {"british_sh", 0}}),
         {{"maine_coon", 0.5}}},
        {"no usable share is a house cat", dict({{"bengal", -1.0}, {"siamese", 0.0}, {"house", Value()}}),
         {{"house", 1.0}}},
        {"texts that read as numbers count", dict({{"siamese", "0.25"}, {"house", "-1"}}), {{"siamese", 0.25}}},
        {"unknown breeds are kept", dict({{"sphinx", 1.0}}), {{"sphinx", 1.0}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const CatData cat = CatData::from_dict(dict({{"breed", c.stored}}));
        EXPECT_EQ(cat.breed, c.loaded);
        // A second trip must change nothing: the text "0.25" is already the number 0.25 after the
        // first load, and the house share put in for an empty mix stays as it is.
        EXPECT_EQ(saved_and_loaded(cat).breed, c.loaded);
    }
    // The only share is negative and is dropped on loading, so the label is that of the house cat
    // put in its place.
    EXPECT_EQ(BreedCatalog::label(CatData::from_dict(dict({{"breed", dict({{"bengal", -1.0}})}})).breed),
              "Hauskatze");
}

}  // namespace
}  // namespace fellnest
