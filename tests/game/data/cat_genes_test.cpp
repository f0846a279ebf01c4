/*
 * Follows a genotype to the visible coat, through the builder and back, and out of the random
 * draw. coat, phenotype and describe turn genes into colours, pattern numbers and wording.
 * choices_of reduces a genotype to the builder's entries and from_choices makes a genotype from
 * such entries, so the looks survive the round trip but hidden alleles do not. random_for draws a
 * new genotype from the frequencies of a breed mix. Its tests feed it listed numbers through
 * ScriptedDraws, so each expected allele can be worked out by hand, and just the seed test uses a
 * real Rng.
 */
#include "game/data/cat_genes.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <vector>

#include "base/rng.h"
#include "game/data/cat_data.h"
#include "json_like.h"

namespace fellnest {
namespace {

using testing::dict;
using testing::list;

// Keeps the order given, so expected genotypes must list their alleles in the order in which they
// are built or drawn.
Value pair(const char* a, const char* b) { return list({a, b}); }

// x comes in as a ready list because its length depends on the sex: one allele for a male, two for
// a female.
Value genotype(const char* sex, Value x, Value agouti, Value tabby, Value white, Value dilute, Value long_hair,
               Value point) {
    return dict({{"sex", sex}, {"x", x}, {"agouti", agouti}, {"tabby", tabby}, {"white", white},
                 {"dilute", dilute}, {"long", long_hair}, {"point", point}});
}

// Feeds chosen numbers to random_for and fails the test when it asks for more than were given.
struct ScriptedDraws {
    std::vector<double> numbers;
    // Compared with the length of numbers after a draw, which catches a run that takes too few;
    // uniform itself only notices too many.
    std::size_t used = 0;

    double uniform() {
        if (used >= numbers.size()) {
            ADD_FAILURE() << "more draws than scripted";
            // ADD_FAILURE records the failure but does not end the test, so a value is still
            // needed here, and returning early keeps the index inside numbers.
            return 0.5;
        }
        return numbers[used++];
    }
};

struct FamilyCoat {
    const char* id;
    // 0 when x holds only o, 1 when it holds only O, 2 when a female has both and shows a mixed
    // coat.
    int orange_mode;
    // Follows agouti alone. Moffel has false here although his description is a marbled tabby,
    // because an orange coat shows its pattern without agouti.
    bool tabby;
    // 0 is mackerel, 1 classic, 2 spotted and 3 ticked. The number is set for solid coats too:
    // Brumo is plain black and still has 2.
    int pattern;
    double white;
    // Strength of the markings that show faintly on a solid black coat. Brumo and Sakri get 0.8
    // from being half Bengal; the other three are agouti or orange and get 0.
    double ghost;
    const char* german;
    const char* english;
};

constexpr FamilyCoat FAMILY_COATS[] = {
    {"brumo", 0, false, 2, 0.0, 0.8, "schwarz", "black"},
    {"nelka", 2, true, 1, 0.42, 0.0, "marmorierte Glückskatze mit Weiß", "marbled calico with white"},
    {"pirko", 0, true, 2, 0.42, 0.0, "braun getupft mit Weiß", "brown spotted tabby with white"},
    {"moffel", 1, false, 1, 0.0, 0.0, "rot marmoriert", "red marbled tabby"},
    {"sakri", 0, false, 2, 0.0, 0.8, "schwarz", "black"},
};

TEST(CatGenes, FamilyCatsLookAsTheirGenotypesSay) {
    for (const FamilyCoat& f : FAMILY_COATS) {
        SCOPED_TRACE(f.id);
        const CatData cat = create_family_member(f.id, "owner", 0.0);
        // Uses the cat's own breed mix, without which the ghost value would drop to the house
        // level of 0.3.
        const Value p = cat.phenotype("de");
        EXPECT_EQ(p.find("orange_mode")->as_int(), f.orange_mode);
        EXPECT_EQ(p.find("tabby")->as_bool(), f.tabby);
        EXPECT_EQ(p.find("pattern")->as_int(), f.pattern);
        EXPECT_EQ(p.find("white")->as_real(), f.white);
        EXPECT_DOUBLE_EQ(p.find("ghost")->as_real(), f.ghost);
        EXPECT_FALSE(p.find("point")->as_bool());
        EXPECT_FALSE(p.find("long_hair")->as_bool());
        EXPECT_EQ(p.find("description")->as_string(), f.german);
        EXPECT_EQ(cat.phenotype("en").find("description")->as_string(), f.english);
        // None of the family is dilute.
        EXPECT_EQ(*p.find("eu"), list({list({0.012, 0.01, 0.01}), list({0.11, 0.075, 0.052})}));
        EXPECT_EQ(*p.find("ph"), list({list({0.55, 0.26, 0.08}), list({0.86, 0.52, 0.24})}));
    }
}

struct DescribeCase {
    const char* what;
    Value genes;
    const char* german;
    const char* english;
    int pattern;
    int orange_mode;
};

TEST(CatGenes, DescriptionsFollowTheVisibleCoat) {
    // The rows pair alleles to show which one wins: ticked over classic, mackerel over classic,
    // spotted over mackerel, whichever comes first in the list. O with o reads as tortoiseshell
    // without white and as calico with it. One copy of d, l or cs changes nothing; two are needed.
    // A point coat names its colour in brackets, followed by white and then long hair.
    const DescribeCase cases[] = {
        {"ticked beats classic",
         genotype("m", list({"o"}), pair("A", "a"), pair("classic", "ticked"), pair("s", "s"), pair("D", "D"),
                  pair("L", "L"), pair("C", "C")),
         "braun getickt", "brown ticked tabby", 3, 0},
        {"tortoiseshell without white",
         genotype("f", pair("O", "o"), pair("a", "a"), pair("mackerel", "mackerel"), pair("s", "s"),
                  pair("D", "D"), pair("L", "L"), pair("C", "C")),
         "Schildpatt", "tortoiseshell", 0, 2},
        {"striped tortoiseshell",
         genotype("f", pair("o", "O"), pair("A", "A"), pair("mackerel", "classic"), pair("s", "s"),
                  pair("D", "d"), pair("L", "L"), pair("C", "C")),
         "getigertes Schildpatt", "striped tortoiseshell", 0, 2},
        {"striped calico, mostly white",
         genotype("f", pair("O", "o"), pair("A", "a"), pair("mackerel", "mackerel"), pair("S", "S"),
                  pair("D", "D"), pair("L", "L"), pair("C", "C")),
         "getigerte Glückskatze, überwiegend weiß", "striped calico, mostly white", 0, 2},
        {"dilute orange shows its pattern",
         genotype("f", pair("O", "O"), pair("a", "a"), pair("spotted", "mackerel"), pair("S", "s"),
                  pair("d", "d"), pair("L", "L"), pair("C", "C")),
         "creme getupft mit Weiß", "cream spotted tabby with white", 2, 1},
        {"dilute tabby",
         genotype("m", list({"o"}), pair("A", "A"), pair("mackerel", "mackerel"), pair("s", "s"), pair("d", "d"),
                  pair("L", "L"), pair("C", "C")),
         "grau getigert", "gray striped tabby", 0, 0},
        {"dilute long-haired point, mostly white",
         genotype("m", list({"o"}), pair("a", "a"), pair("mackerel", "mackerel"), pair("S", "S"), pair("d", "d"),
                  pair("l", "l"), pair("cs", "cs")),
         "Point (grau), überwiegend weiß, Langhaar", "colorpoint (gray), mostly white, long-haired", 0, 0},
        {"carriers change nothing",
         genotype("m", list({"o"}), pair("a", "a"), pair("mackerel", "mackerel"), pair("s", "s"), pair("D", "d"),
                  pair("L", "l"), pair("C", "cs")),
         "schwarz", "black", 0, 0},
        {"empty genotype reads as the defaults", Value::object(), "schwarz", "black", 0, 0},
        {"mistyped genes read as the defaults",
         dict({{"x", "O"}, {"agouti", list({1, 2})}, {"tabby", pair("zebra", "zebra")}, {"dilute", Value::array()}}),
         "schwarz", "black", 0, 0},
    };
    // The mistyped row must not be read halfway: x is the text "O" instead of a list, and taking
    // it anyway would make the cat red rather than black. The unknown tabby alleles fall back to
    // mackerel, which is pattern 0.
    for (const DescribeCase& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(CatGenes::describe(c.genes, "de"), c.german);
        EXPECT_EQ(CatGenes::describe(c.genes, "en"), c.english);
        const Phenotype p = CatGenes::coat(c.genes);
        EXPECT_EQ(p.pattern, c.pattern);
        EXPECT_EQ(p.orange_mode, c.orange_mode);
    }
}

TEST(CatGenes, DiluteCoatsTakeThePaleColours) {
    // No other gene is given, so the rest read as solid black. The ph colours turn pale all the
    // same, although such a coat does not show orange.
    const Phenotype p = CatGenes::coat(dict({{"dilute", pair("d", "d")}}));
    EXPECT_EQ(p.eu, CatGenes::color("blue"));
    EXPECT_EQ(p.eu_ground, CatGenes::color("blue_ground"));
    EXPECT_EQ(p.ph, CatGenes::color("cream"));
    EXPECT_EQ(p.ph_ground, CatGenes::color("cream_ground"));
    // Literal numbers on top of the named lookups, since those would still agree with each other
    // if the colour table itself changed.
    EXPECT_EQ(p.eu.tip, (Rgb{0.44, 0.45, 0.48}));
    EXPECT_EQ(p.ph_ground.root, (Rgb{0.86, 0.72, 0.55}));
}

TEST(CatGenes, GhostMarkingsGrowWithTheBengalWeight) {
    // Neither agouti nor orange, the one combination for which the ghost value is above 0.
    const Value solid_black = dict({{"x", list({"o"})}, {"agouti", pair("a", "a")}});
    const struct {
        BreedMix mix;
        double ghost;
    } cases[] = {
        {{}, 0.3},
        {{{"house", 1.0}}, 0.3},
        {{{"bengal", 0.5}, {"house", 0.5}}, 0.8},
        {{{"bengal", 1.0}, {"house", 1.0}}, 0.8},  // a weight, not the raw share
        {{{"bengal", 1.0}}, 1.0},
        {{{"bengal", -1.0}, {"house", 1.0}}, 0.3},
    };
    for (const auto& c : cases) EXPECT_DOUBLE_EQ(CatGenes::coat(solid_black, c.mix).ghost, c.ghost);

    const BreedMix bengal{{"bengal", 1.0}};
    // Even a full Bengal mix gives no ghost markings once the coat is agouti or orange.
    EXPECT_EQ(CatGenes::coat(dict({{"agouti", pair("A", "a")}}), bengal).ghost, 0.0);
    EXPECT_EQ(CatGenes::coat(dict({{"x", list({"O"})}}), bengal).ghost, 0.0);
}

struct BuilderCase {
    const char* id;
    const char* sex;
    const char* color;
    const char* pattern;
    // The tabby pattern carried in the genes, whether or not the coat shows it. For a coat with a
    // visible pattern it equals that pattern; for Moffel, listed as solid, it is what makes him
    // marbled.
    const char* hidden_pattern;
    int white;
};

TEST(CatGenes, FamilyCatsSurviveTheBuilderWithTheirLooks) {
    const BuilderCase cases[] = {
        {"brumo", "m", "black", "solid", "spotted", 0},
        {"nelka", "f", "tortie", "classic", "classic", 1},
        {"pirko", "m", "black", "spotted", "spotted", 1},
        {"moffel", "m", "red", "solid", "classic", 0},
        {"sakri", "f", "black", "solid", "spotted", 0},
    };
    for (const BuilderCase& c : cases) {
        SCOPED_TRACE(c.id);
        const CatData cat = create_family_member(c.id, "owner", 0.0);
        const Value choices = CatGenes::choices_of(cat.genes);
        EXPECT_EQ(choices, dict({{"sex", c.sex}, {"color", c.color}, {"pattern", c.pattern},
                                 {"hidden_pattern", c.hidden_pattern}, {"white", c.white}, {"long", false},
                                 {"point", false}}));
        const Value rebuilt = CatGenes::from_choices(choices);
        // The rebuilt genes may differ from the cat's, so looks are compared instead. The breed
        // has to be passed along, as it is not part of the choices.
        EXPECT_EQ(CatGenes::phenotype(rebuilt, cat.breed, "de"), cat.phenotype("de"));
        EXPECT_EQ(CatGenes::describe(rebuilt, "en"), CatGenes::describe(cat.genes, "en"));
        // A second pass must change nothing, or a cat would drift each time it was opened in the
        // builder.
        EXPECT_EQ(CatGenes::choices_of(rebuilt), choices);
    }
    // Hidden carriers are gone: Brumo's long-hair and dilution carriers come back homozygous.
    const Value brumo = CatGenes::from_choices(CatGenes::choices_of(FAMILY[0].genes()));
    EXPECT_EQ(brumo, genotype("m", list({"o"}), pair("a", "a"), pair("spotted", "spotted"), pair("s", "s"),
                              pair("D", "D"), pair("L", "L"), pair("C", "C")));
}

TEST(CatGenes, BuilderChoicesBecomeAGenotype) {
    // Each gene comes out as a fixed pair. White grade 1 gives S s, 5 is cut to the top grade S S,
    // and -3 becomes s s. A visible pattern sets A A and is stored twice; solid sets a a and
    // stores hidden_pattern instead, where "solid" is no valid entry and becomes spotted. The text
    // "yes" does not count as true for long.
    const struct {
        const char* what;
        Value choices;
        Value genes;
    } cases[] = {
        {"a tortoiseshell is always female", dict({{"color", "tortie"}, {"sex", "m"}, {"pattern", "mackerel"}}),
         genotype("f", pair("O", "o"), pair("A", "A"), pair("mackerel", "mackerel"), pair("s", "s"), pair("D", "D"),
                  pair("L", "L"), pair("C", "C"))},
        {"nothing chosen: a solid black male carrying spots", Value::object(),
         genotype("m", list({"o"}), pair("a", "a"), pair("spotted", "spotted"), pair("s", "s"), pair("D", "D"),
                  pair("L", "L"), pair("C", "C"))},
        {"white grade clamps, female cream, long, point",
         dict({{"color", "cream"}, {"sex", "f"}, {"pattern", "solid"}, {"hidden_pattern", "ticked"}, {"white", 5},
               {"long", true}, {"point", true}}),
         genotype("f", pair("O", "O"), pair("a", "a"), pair("ticked", "ticked"), pair("S", "S"), pair("d", "d"),
                  pair("l", "l"), pair("cs", "cs"))},
        {"unlisted entries fall back",
         dict({{"color", "green"}, {"sex", "x"}, {"pattern", "zebra"}, {"hidden_pattern", "solid"}, {"white", -3},
               {"long", "yes"}}),
         genotype("m", list({"o"}), pair("a", "a"), pair("spotted", "spotted"), pair("s", "s"), pair("D", "D"),
                  pair("L", "L"), pair("C", "C"))},
        {"grade one, dilute tortie", dict({{"color", "tortie_dilute"}, {"pattern", "classic"}, {"white", 1.0}}),
         genotype("f", pair("O", "o"), pair("A", "A"), pair("classic", "classic"), pair("S", "s"), pair("d", "d"),
                  pair("L", "L"), pair("C", "C"))},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(CatGenes::from_choices(c.choices), c.genes);
    }
}

TEST(CatGenes, RandomGenotypeDrawsSexThenXThenTheAutosomesInPairs) {
    // House frequencies: x O .25 o .75; agouti A .55 a .45; tabby mackerel .4 classic .4
    // spotted .1 ticked .1; white S .3 s .7; dilute D .75 d .25; long L .8 l .2; point C .97 cs .03.
    const std::vector<double> draws = {
        0.7,           // sex: female
        0.1, 0.9,      // x: O, o
        0.55, 0.56,    // agouti: A (reaching 0 exactly takes it), a
        0.85, 0.999,   // tabby: spotted, ticked
        0.2, 0.5,      // white: S, s
        0.8, 0.1,      // dilute: d, D
        0.9, 0.5,      // long: l, L
        0.99, 0.0,     // point: cs, C
    };
    const Value expected = genotype("f", pair("O", "o"), pair("A", "a"), pair("spotted", "ticked"), pair("S", "s"),
                                    pair("d", "D"), pair("l", "L"), pair("cs", "C"));
    // An empty mix draws from the house frequencies.
    for (const BreedMix& mix : {BreedMix{}, BreedMix{{"house", 1.0}}}) {
        // Made anew for each mix so that both runs start at the first number.
        ScriptedDraws script{draws};
        EXPECT_EQ(CatGenes::random_for(mix, script), expected);
        EXPECT_EQ(script.used, draws.size());
    }

    // A given sex takes no draw, and a male one X allele.
    ScriptedDraws male{{0.2, 0.1, 0.6, 0.1, 0.95, 0.1, 0.9, 0.1, 0.1, 0.1, 0.1, 0.5, 0.98}};
    // Thirteen numbers: one for x and twelve for the six other genes. 0.2 lies within the .25 of
    // O, 0.6 is past the .55 of A and gives a, and 0.98 is past the .97 of C and gives cs.
    EXPECT_EQ(CatGenes::random_for({{"house", 1.0}}, male, "m"),
              genotype("m", list({"O"}), pair("A", "a"), pair("mackerel", "ticked"), pair("S", "s"), pair("D", "D"),
                       pair("L", "L"), pair("C", "cs")));
    EXPECT_EQ(male.used, male.numbers.size());
}

TEST(CatGenes, AllelesNoBreedCarriesAreNeverDrawn) {
    // Bengals list white S at 0.0 first, Siamese full colour C at 0.0: a draw of exactly 0 must
    // still give s and cs.
    ScriptedDraws zeros{std::vector<double>(14, 0.0)};
    const Value bengal = CatGenes::random_for({{"bengal", 1.0}}, zeros, "m");
    EXPECT_EQ(*bengal.find("white"), pair("s", "s"));
    ScriptedDraws more_zeros{std::vector<double>(14, 0.0)};
    const Value siamese = CatGenes::random_for({{"siamese", 1.0}}, more_zeros, "m");
    EXPECT_EQ(*siamese.find("point"), pair("cs", "cs"));
    // A draw past the table's sum takes its last allele that any breed carries.
    ScriptedDraws ones{std::vector<double>(14, 1.5)};
    const Value coon = CatGenes::random_for({{"maine_coon", 1.0}}, ones, "m");
    EXPECT_EQ(*coon.find("point"), pair("C", "C"));
    // Ticked stands behind spotted in the table but has no share in this breed, so the draw must
    // settle on spotted rather than on the very last entry.
    EXPECT_EQ(*coon.find("tabby"), pair("spotted", "spotted"));
}

TEST(CatGenes, TheSameSeedGivesTheSameCat) {
    Rng a(20240611);
    Rng b(20240611);
    const BreedMix mix{{"siamese", 0.5}, {"house", 0.5}};
    // Each side has its own generator. Twenty cats in a row also show that both sides use up the
    // same count of draws, since a difference would shift the later cats.
    for (int i = 0; i < 20; ++i) EXPECT_EQ(CatGenes::random_for(mix, a), CatGenes::random_for(mix, b));
}

}  // namespace
}  // namespace fellnest
