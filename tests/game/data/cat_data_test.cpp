/*
 * Pins down how a cat record is read from a dictionary, changed and written back. Most tests hand
 * a small dictionary to CatData::from_dict and compare single fields, which keeps defaults, type
 * conversion and the fixed values of the family cats apart from each other. Family cats come
 * either from from_dict with a known id or story, or from create_brumo and create_family_member.
 * The closing tests fix the key names of to_dict and require that its output, read back and
 * written again, is the same dictionary.
 */
#include "game/data/cat_data.h"

#include <gtest/gtest.h>

#include "json_like.h"

namespace fellnest {
namespace {

using testing::dict;
using testing::list;

TEST(CatData, EmptyDictionaryReadsAsTheDefaults) {
    const CatData c = CatData::from_dict(Value::object());
    EXPECT_EQ(c.id, "");
    EXPECT_EQ(c.story, "");
    EXPECT_TRUE(c.genes.is_object() && c.genes.as_object().empty());
    EXPECT_EQ(c.breed, (NumberMap{{"house", 1.0}}));
    EXPECT_EQ(c.appearance.eye_color, "d4a017");
    EXPECT_EQ(c.appearance.bent_paw, "");
    EXPECT_EQ(c.appearance.size, 1.0);
    EXPECT_EQ(c.appearance.pattern_seed, 0.0);
    EXPECT_TRUE(c.appearance.body.empty());
    // Matched to TRAITS by position, not by key. A trait added or moved there needs the same
    // change here, because the loop runs to TRAITS.size().
    const double traits[] = {0.5, 0.5, 0.3, 0.5, 0.5, 0.5, 0.5, 0.5, 0.3};
    for (std::size_t i = 0; i < TRAITS.size(); ++i) EXPECT_EQ(c.get_trait(TRAITS[i].key), traits[i]) << TRAITS[i].key;
    const double needs[] = {80, 80, 80, 70, 70, 90};
    for (std::size_t i = 0; i < NEED_KEYS.size(); ++i) EXPECT_EQ(c.get_need(NEED_KEYS[i].key), needs[i]) << NEED_KEYS[i].key;
    EXPECT_TRUE(c.food_prefs.empty());
    EXPECT_FALSE(c.is_sleeping);
    EXPECT_EQ(c.sleep_until, 0.0);
    EXPECT_EQ(c.last_update, 0.0);
    EXPECT_TRUE(c.relations.empty());
}

// A record with this id but no genes is filled up from the family entry: genes, breed, eye colour,
// pattern seed, story and food preferences. The stored body measure is kept, so the fill-in must
// not replace the appearance as a whole.
TEST(CatData, BrumoWithoutGenotypeGetsHisFamilyLookBack) {
    const CatData c = CatData::from_dict(dict({{"id", "brumo"}, {"appearance", dict({{"body", dict({{"head", 1.1}})}})}}));
    EXPECT_EQ(c.genes, FAMILY[0].genes());
    EXPECT_EQ(c.breed, (NumberMap{{"bengal", 0.5}, {"house", 0.5}}));
    EXPECT_EQ(c.appearance.eye_color, "d98a24");
    EXPECT_EQ(c.appearance.pattern_seed, 3.7);
    EXPECT_EQ(c.appearance.bent_paw, "front_left");
    EXPECT_EQ(c.appearance.body, (NumberMap{{"head", 1.1}}));
    EXPECT_EQ(c.story, "brumo");
    EXPECT_EQ(c.food_prefs.size(), BRUMO_FOOD_PREFS.size());
    EXPECT_EQ(c.get_food_pref("wet_tuna"), 1.0);

    // Food preferences are filled in only when none are stored. One stored entry is enough to keep
    // the list as it is, with nothing merged into it.
    const CatData picky = CatData::from_dict(dict({{"id", "brumo"}, {"food_prefs", dict({{"dry", 0.9}})}}));
    EXPECT_EQ(picky.food_prefs, (NumberMap{{"dry", 0.9}}));
}

// Having genes at all is what stops the fill-in, even if they hold just the sex. The breed then
// falls back to plain house instead of half Bengal, and the story stays empty.
TEST(CatData, BrumoWithAGenotypeKeepsWhatWasStored) {
    const CatData c = CatData::from_dict(dict({{"id", "brumo"},
                                               {"genes", dict({{"sex", "m"}})},
                                               {"appearance", dict({{"eye_color", "ffffff"}, {"pattern_seed", 9.0}})}}));
    EXPECT_EQ(c.genes, dict({{"sex", "m"}}));
    EXPECT_EQ(c.appearance.eye_color, "ffffff");
    EXPECT_EQ(c.appearance.pattern_seed, 9.0);
    EXPECT_EQ(c.breed, (NumberMap{{"house", 1.0}}));
    EXPECT_EQ(c.story, "");
}

// Unlike the fill-in for missing genes, these values win over explicitly stored ones, and each cat
// has its own set of them.
TEST(CatData, FamilyValuesOverrideWhatWasStored) {
    struct Case {
        const char* label;
        Value stored;
        std::string bent_paw;
        double size;
        double shy;
    };
    // Both entries differ from what the family rows expect, so a result shows whether it was
    // stored or overridden. Story "brumo" replaces the empty paw but lets size 1.2 stand, while id
    // "nelka" turns 1.2 into 0.95. The shelter cat shows that the name does not count.
    const Value bent = dict({{"bent_paw", ""}, {"size", 1.2}});
    const Case cases[] = {
        {"story brumo bends the front left paw", dict({{"id", "cat_1a"}, {"story", "brumo"}, {"appearance", bent}}),
         "front_left", 1.2, 0.3},
        {"nelka keeps her size", dict({{"id", "nelka"}, {"appearance", bent}}), "", 0.95, 0.9},
        {"pirko keeps his boldness", dict({{"id", "pirko"}, {"personality", dict({{"shy", 0.9}})}}), "", 1.0, 0.1},
        {"a shelter cat named like the family keeps its values",
         dict({{"id", "cat_2b"}, {"name", "Nelka"}, {"appearance", bent}, {"personality", dict({{"shy", 0.9}})}}),
         "", 1.2, 0.9},
    };
    for (const Case& c : cases) {
        const CatData cat = CatData::from_dict(c.stored);
        EXPECT_EQ(cat.appearance.bent_paw, c.bent_paw) << c.label;
        EXPECT_EQ(cat.appearance.size, c.size) << c.label;
        EXPECT_EQ(cat.get_trait("shy"), c.shy) << c.label;
    }
}

TEST(CatData, BreedThatIsEmptyOrNotADictionaryIsHouseCat) {
    for (const Value& breed : {Value::object(), list({Value("bengal")}), Value("bengal")}) {
        EXPECT_EQ(CatData::from_dict(dict({{"breed", breed}})).breed, (NumberMap{{"house", 1.0}}));
    }
    // A weight may be numeric text. The missing 0.25 is not made up with house, so the mix need
    // not add up to 1.
    EXPECT_EQ(CatData::from_dict(dict({{"breed", dict({{"siamese", "0.75"}})}})).breed, (NumberMap{{"siamese", 0.75}}));
}

TEST(CatData, NumberFieldsReadTextAsNumbersAndDefaultAnythingElse) {
    const CatData c = CatData::from_dict(dict({
        {"name", "Mimi"},
        {"last_update", "1700000000.5"},
        {"sleep_until", list({1})},
        {"is_sleeping", Value()},
        {"needs", dict({{"hunger", "viel"}, {"thirst", Value::object()}, {"fun", 12}})},
        {"appearance", dict({{"size", list({})}, {"pattern_seed", "2.5"}})},
        {"relations", dict({{"p1", "40"}, {"cat_x", Value()}})},
    }));
    EXPECT_EQ(c.name, "Mimi");
    EXPECT_EQ(c.last_update, 1700000000.5);
    EXPECT_EQ(c.sleep_until, 0.0);
    EXPECT_FALSE(c.is_sleeping);
    // Text that is no number reads as 0, not as the default of 80. Only a value of another type,
    // like the object stored for thirst, brings the default back.
    EXPECT_EQ(c.needs.hunger, 0.0);
    EXPECT_EQ(c.needs.thirst, 80.0);
    EXPECT_EQ(c.needs.fun, 12.0);
    EXPECT_EQ(c.appearance.size, 1.0);
    EXPECT_EQ(c.appearance.pattern_seed, 2.5);
    // A null relation is dropped rather than kept as an entry of 0.
    EXPECT_EQ(c.relations, (NumberMap{{"p1", 40.0}}));
}

// Reading leaves the range alone; the limit is applied to the sum after a change. Hunger goes 150
// - 10 = 140 and ends at 100, fun goes -5 + 1 = -4 and ends at 0. Clamping before adding would
// give 90 and 1 instead.
TEST(CatData, NeedsOutOfRangeStayUntilTheNextChangeClampsThem) {
    CatData c = CatData::from_dict(dict({{"needs", dict({{"hunger", 150.0}, {"fun", -5.0}})}}));
    EXPECT_EQ(c.get_need("hunger"), 150.0);
    EXPECT_EQ(c.get_need("fun"), -5.0);
    c.change_need("hunger", -10.0);
    c.change_need("fun", 1.0);
    EXPECT_EQ(c.get_need("hunger"), 100.0);
    EXPECT_EQ(c.get_need("fun"), 0.0);
}

TEST(CatData, ChangesClampToTheirRanges) {
    CatData c;
    // Hunger starts at 80, so the sum of 130 is cut to 100.
    c.change_need("hunger", 50.0);
    EXPECT_EQ(c.get_need("hunger"), 100.0);
    c.change_need("thirst", -100.0);
    EXPECT_EQ(c.get_need("thirst"), 0.0);
    c.change_relation("p1", -250.0);
    EXPECT_EQ(c.get_relation("p1"), -100.0);
    // The clamped value is what gets stored: -100 + 30 gives -70, whereas counting on from -250
    // would still sit at the lower limit.
    c.change_relation("p1", 30.0);
    EXPECT_EQ(c.get_relation("p1"), -70.0);
    EXPECT_EQ(c.get_relation("stranger"), 0.0);
    // Changing an unknown need has no effect and reading it gives 0, while an unknown trait reads
    // as the middle value 0.5.
    c.change_need("courage", 10.0);
    EXPECT_EQ(c.get_need("courage"), 0.0);
    EXPECT_EQ(c.get_trait("courage"), 0.5);
}

TEST(CatData, FoodPreferencesResolveAliases) {
    const CatData brumo = create_brumo("p1", 100.0);
    // The short ids must lead to a preference just as a full id like "wet_duck" does.
    EXPECT_EQ(brumo.get_food_pref("treat"), 0.7);
    EXPECT_EQ(brumo.get_food_pref("wet"), 0.6);
    EXPECT_EQ(brumo.get_food_pref("wet_duck"), 0.3);
}

TEST(CatData, HabitsAndParentsAreLookedUpById) {
    const CatData brumo = create_brumo("p1", 1.0);
    const CatData nelka = create_family_member("nelka", "p1", 1.0);
    const CatData pirko = create_family_member("pirko", "p1", 1.0);
    const CatData sakri = create_family_member("sakri", "p1", 1.0);
    // A full copy with nothing but the id changed, so the failed lookups below can only come from
    // the id.
    CatData lookalike = brumo;
    lookalike.id = "cat_9f";

    EXPECT_TRUE(has_habit(brumo, "hides_often"));
    EXPECT_FALSE(has_habit(lookalike, "hides_often"));
    EXPECT_TRUE(has_habit(pirko, "trousers"));
    EXPECT_FALSE(has_habit(pirko, "shower"));
    EXPECT_FALSE(has_habit(create_family_member("moffel", "p1", 1.0), "junk_food"));

    EXPECT_TRUE(is_parent_of(brumo, pirko));
    EXPECT_TRUE(is_parent_of(nelka, sakri));
    EXPECT_FALSE(is_parent_of(pirko, brumo));
    EXPECT_FALSE(is_parent_of(pirko, sakri));
    EXPECT_FALSE(is_parent_of(lookalike, pirko));
    // The child is looked up by id as well, so identical genes do not make a kitten Brumo's.
    CatData stray_kitten = pirko;
    stray_kitten.id = "cat_aa";
    EXPECT_FALSE(is_parent_of(brumo, stray_kitten));
}

TEST(CatData, FamilyTableHoldsTheFiveCatsInOrder) {
    // Other tests rely on this order when they take FAMILY[0] for Brumo.
    const char* ids[] = {"brumo", "nelka", "pirko", "moffel", "sakri"};
    for (std::size_t i = 0; i < FAMILY.size(); ++i) EXPECT_EQ(FAMILY[i].id, ids[i]);
    EXPECT_EQ(FAMILY[0].genes(), dict({{"sex", "m"},
                                       {"x", list({"o"})},
                                       {"agouti", list({"a", "a"})},
                                       {"tabby", list({"spotted", "classic"})},
                                       {"white", list({"s", "s"})},
                                       {"dilute", list({"D", "d"})},
                                       {"long", list({"L", "l"})},
                                       {"point", list({"C", "C"})}}));
    // A female stores two x alleles and a male one, hence the pair for Nelka and the single entry
    // for Moffel.
    EXPECT_EQ(*FAMILY[1].genes().find("x"), list({"O", "o"}));
    EXPECT_EQ(*FAMILY[3].genes().find("x"), list({"O"}));
    EXPECT_TRUE(FAMILY[0].parents.empty() && FAMILY[1].parents.empty());
}

TEST(CatData, FamilyMemberStartsFromItsEntry) {
    const CatData nelka = create_family_member("nelka", "p1", 1000.0);
    EXPECT_EQ(nelka.id, "nelka");
    EXPECT_EQ(nelka.name, "Nelka");
    EXPECT_EQ(nelka.owner_id, "p1");
    // Of the two cats created here, only Brumo starts with a story and food preferences.
    EXPECT_EQ(nelka.story, "");
    EXPECT_TRUE(nelka.food_prefs.empty());
    EXPECT_EQ(text_at(nelka.genes, "sex"), "f");
    EXPECT_EQ(nelka.breed, (NumberMap{{"bengal", 0.5}, {"house", 0.5}}));
    EXPECT_EQ(nelka.appearance.eye_color, "b8b33a");
    EXPECT_EQ(nelka.appearance.size, 0.95);
    EXPECT_EQ(nelka.get_trait("loves_boxes"), 0.95);
    // The owner passed in is known from the start, with a relation of 90 instead of the 0 a
    // stranger gets.
    EXPECT_EQ(nelka.relations, (NumberMap{{"p1", 90.0}}));
    EXPECT_EQ(nelka.last_update, 1000.0);
    EXPECT_EQ(nelka.get_need("bladder"), 90.0);

    const CatData brumo = create_brumo("p1", 1000.0);
    EXPECT_EQ(brumo.story, "brumo");
    EXPECT_EQ(brumo.appearance.bent_paw, "front_left");
    EXPECT_EQ(brumo.food_prefs.size(), BRUMO_FOOD_PREFS.size());
}

TEST(CatData, DictionaryFormUsesTheFieldNames) {
    const Value d = CatData().to_dict();
    std::vector<std::string> keys;
    for (const auto& [k, v] : d.as_object()) keys.push_back(k);
    // Compared in iteration order, so a new field has to be added at its sorted place.
    EXPECT_EQ(keys, (std::vector<std::string>{"appearance", "breed", "food_prefs", "genes", "id", "is_sleeping",
                                              "last_update", "name", "needs", "owner_id", "personality",
                                              "relations", "sleep_spot", "sleep_until", "story"}));
    keys.clear();
    for (const auto& [k, v] : d.find("appearance")->as_object()) keys.push_back(k);
    EXPECT_EQ(keys, (std::vector<std::string>{"bent_paw", "body", "eye_color", "pattern_seed", "size"}));
    // Needs must be written as reals even when the value is whole, as with the default of 80.
    EXPECT_TRUE(d.find("needs")->find("hunger")->is_real());
}

TEST(CatData, SurvivesATripThroughTheSaveFile) {
    CatData c = create_brumo("p1", 1700000000.0);
    // Body, the sleeping flag and sleep_until are moved off their defaults, so that one lost on
    // the way would show up as a difference.
    c.appearance.body = {{"head", 1.1}, {"ears", 0.9}};
    c.needs.fun = 12.5;
    c.is_sleeping = true;
    c.sleep_until = 1700003600.0;
    c.sleep_spot = "human_bed";
    c.relations["cat_7"] = -20.0;
    const Value d = c.to_dict();
    // Stands in for the file itself: nothing is written to disk, the dictionary just passes
    // through numbers_as_reals before it is read.
    const CatData back = CatData::from_dict(testing::numbers_as_reals(d));
    EXPECT_EQ(back.to_dict(), d);
}

}  // namespace
}  // namespace fellnest
