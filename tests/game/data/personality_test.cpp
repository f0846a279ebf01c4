/*
 * Checks how a cat's traits become a short German title. Each case builds a cat with chosen trait
 * values and a sex, and Personality::title picks up to two labels from the traits that leave the
 * middle band. The labels depend on the sex and can pass through a translation function. The cases
 * concentrate on the edges: the marks themselves, ties, and values a rounding error away from
 * either.
 */
#include "game/data/personality.h"

#include <gtest/gtest.h>

#include "game/data/cat_data.h"

namespace fellnest {
namespace {

CatData with_traits(const char* sex, Personality p) {
    CatData c;
    c.genes["sex"] = Value(sex);
    c.personality = p;
    return c;
}

// Each trait sits in the middle band, so a cat made from this has no label until a test moves one
// trait out of it.
constexpr Personality MIDDLE{.playful = 0.5, .cuddly = 0.5, .shy = 0.5, .greedy = 0.5, .loves_boxes = 0.5,
                             .active = 0.5, .talkative = 0.5, .curious = 0.5, .clingy = 0.5};

// The pointer to member lets a case name the trait to change, and MIDDLE itself stays untouched
// because p is a copy.
Personality middle_but(double Personality::*trait, double value) {
    Personality p = MIDDLE;
    p.*trait = value;
    return p;
}

// A trait earns a label from 0.7 upwards or from 0.25 downwards, and the labels are ranked by
// distance from 0.5. A playful of 0.05 and a cuddly of 0.95 are both 0.45 away, so the table order
// decides and cuddly comes first. With no trait outside the band the title is Ausgeglichen.
TEST(PersonalityTitle, NamesTheTwoStrongestTraitsForTheCatsSex) {
    struct Case {
        const char* label;
        CatData cat;
        std::string title;
    };
    const Case cases[] = {
        {"brumo: clingy first, cuddly wins the tie with greedy by table order", create_brumo("p1", 1.0),
         "Klette · Schmusekater"},
        {"nelka is female", create_family_member("nelka", "p1", 1.0), "Kartonliebhaberin · Schüchterne Seele"},
        {"every trait in the middle band",
         with_traits("m", {.playful = 0.26, .cuddly = 0.69, .shy = 0.3, .greedy = 0.6, .loves_boxes = 0.4,
                           .active = 0.5, .talkative = 0.27, .curious = 0.68, .clingy = 0.3}),
         "Ausgeglichen"},
        {"box lovers have no low side", with_traits("m", middle_but(&Personality::loves_boxes, 0.1)), "Ausgeglichen"},
        {"a low side with a female label", with_traits("f", middle_but(&Personality::cuddly, 0.1)), "Eigenbrötlerin"},
        {"the strong mark counts", with_traits("m", middle_but(&Personality::active, 0.7)), "Energiebündel"},
        {"the weak mark counts", with_traits("f", middle_but(&Personality::talkative, 0.25)), "Leisetreterin"},
        {"a missing sex counts as male", with_traits("", middle_but(&Personality::curious, 0.9)), "Entdecker"},
        {"0.7 a hair under as a double is still strong", with_traits("m", middle_but(&Personality::active, 0.7 - 1e-12)),
         "Energiebündel"},
        {"0.25 a hair over as a double is still weak",
         with_traits("f", middle_but(&Personality::talkative, 0.25 + 1e-12)), "Leisetreterin"},
        // 0.95 - 0.5 is a hair below 0.5 - 0.05 as doubles, 0.8 - 0.5 a hair above 0.5 - 0.2.
        {"equal distances keep table order: cuddly before playful",
         with_traits("m", {.playful = 0.05, .cuddly = 0.95, .shy = 0.5, .greedy = 0.5, .loves_boxes = 0.5,
                           .active = 0.5, .talkative = 0.5, .curious = 0.5, .clingy = 0.5}),
         "Schmusekater · Gemütlicher"},
        {"equal distances keep table order: shy before loves_boxes",
         with_traits("m", {.playful = 0.5, .cuddly = 0.5, .shy = 0.2, .greedy = 0.5, .loves_boxes = 0.8,
                           .active = 0.5, .talkative = 0.5, .curious = 0.5, .clingy = 0.5}),
         "Draufgänger · Kartonliebhaber"},
    };
    for (const Case& c : cases) EXPECT_EQ(Personality::title(c.cat), c.title) << c.label;
}

TEST(PersonalityTitle, TranslatesLabelsAndTheBalancedTitle) {
    const TranslateFn tr = [](std::string_view text, std::string_view context) {
        // Appended piece by piece: GCC 12 at -O3 misreads `"<" + std::string(...)` as overlapping.
        std::string out = "<";
        out.append(context).append(":").append(text).append(">");
        return out;
    };
    // Each label is translated by itself with an empty context and the separator is added
    // afterwards. The balanced title uses the context Charakter instead.
    EXPECT_EQ(Personality::title(create_brumo("p1", 1.0), tr), "<:Klette> · <:Schmusekater>");
    EXPECT_EQ(Personality::title(with_traits("m", MIDDLE), tr), "<Charakter:Ausgeglichen>");
}

}  // namespace
}  // namespace fellnest
