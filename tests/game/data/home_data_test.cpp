/*
 * Checks how a home is read from its save dictionary, written back, and queried in between.
 * from_dict starts from the values of a new home, overlays what the dictionary holds, and gives no
 * home at all when a counted field holds something that cannot be a number. Most tests feed it
 * small dictionaries through read, and the round trip compares dictionary forms after turning
 * integers into reals. The last test covers take_night_event, which edits the inbox of a home in
 * place.
 */
#include "game/data/home_data.h"
#include "game/data/home_inbox.h"

#include <gtest/gtest.h>

#include "json_like.h"

namespace fellnest {
namespace {

using testing::dict;
using testing::list;

// The failure is only recorded here because the fatal gtest assertions need a function returning
// void. A default home is handed back instead, so the caller's checks still run without touching
// an empty optional.
HomeData read(const Value& d) {
    std::optional<HomeData> h = HomeData::from_dict(d);
    EXPECT_TRUE(h.has_value());
    return h ? std::move(*h) : HomeData{};
}

TEST(HomeData, EmptyDictionaryReadsAsANewHome) {
    const HomeData h = read(Value::object());
    EXPECT_TRUE(h.cats.empty());
    EXPECT_EQ(h.coins, 60);
    EXPECT_EQ(h.bonus_day, -1);
    EXPECT_EQ(h.litter_dirt, 0);
    EXPECT_EQ(h.last_seen, 0.0);
    EXPECT_EQ(h.bowls.wet.food, "");
    EXPECT_EQ(h.bowls.wet.amount, 0.0);
    EXPECT_EQ(h.bowls.dry.amount, 0.0);
    // Water starts full while both food bowls start empty.
    EXPECT_EQ(h.water_amount(), 1.0);
}

// The single bowl key is moved into wet or dry according to its food, and it wins over a stored
// entry for the same bowl. It counts only when it holds something: with an amount of 0, or none
// given, the stored wet_duck at 0.25 stays as it was.
TEST(HomeData, OldSingleBowlFillsTheBowlForItsFood) {
    struct Case {
        const char* label;
        Value stored;
        std::string wet_food, dry_food;
        double wet, dry;
    };
    const Value filled_wet = dict({{"wet", dict({{"food", "wet_duck"}, {"amount", 0.25}})}});
    const Case cases[] = {
        {"a can goes wet", dict({{"bowl", dict({{"food", "wet_tuna"}, {"amount", 0.5}})}}), "wet_tuna", "", 0.5, 0.0},
        {"dry food goes dry", dict({{"bowl", dict({{"food", "dry"}, {"amount", "0.5"}})}}), "", "dry", 0.0, 0.5},
        {"the old alias is a can", dict({{"bowl", dict({{"food", "wet"}, {"amount", 1.0}})}}), "wet", "", 1.0, 0.0},
        {"an empty old bowl changes nothing", dict({{"bowl", dict({{"food", "wet_tuna"}, {"amount", 0}})}}), "", "",
         0.0, 0.0},
        {"it replaces a stored bowl",
         dict({{"bowls", filled_wet}, {"bowl", dict({{"food", "wet_tuna"}, {"amount", 0.5}})}}), "wet_tuna", "", 0.5,
         0.0},
        {"an empty old bowl leaves a stored bowl", dict({{"bowls", filled_wet}, {"bowl", dict({{"food", "dry"}})}}),
         "wet_duck", "", 0.25, 0.0},
    };
    for (const Case& c : cases) {
        const HomeData h = read(c.stored);
        EXPECT_EQ(h.bowls.wet.food, c.wet_food) << c.label;
        EXPECT_EQ(h.bowls.wet.amount, c.wet) << c.label;
        EXPECT_EQ(h.bowls.dry.food, c.dry_food) << c.label;
        EXPECT_EQ(h.bowls.dry.amount, c.dry) << c.label;
        EXPECT_EQ(h.water_amount(), 1.0) << c.label;
    }
}

// A bowl entry has to be a dictionary to count, so the bare 0.2 leaves the water at 1.0 and the
// list leaves wet untouched. The dry entry names a food but no amount, and the amount keeps its
// default of 0.
TEST(HomeData, BowlEntriesOverwriteOnlyTheKeysTheyHold) {
    const HomeData h = read(dict({{"bowls", dict({{"water", 0.2},
                                                  {"snack", dict({{"food", "treat_fish"}, {"amount", 1.0}})},
                                                  {"dry", dict({{"food", "dry_salmon"}})},
                                                  {"wet", list({})}})}}));
    EXPECT_EQ(h.water_amount(), 1.0);
    EXPECT_EQ(h.bowls.dry.food, "dry_salmon");
    EXPECT_EQ(h.bowls.dry.amount, 0.0);
    EXPECT_EQ(h.bowls.wet.food, "");
    // The unknown snack bowl is not carried along: wet, dry and water are what gets written.
    EXPECT_EQ(h.to_dict().find("bowls")->as_object().size(), 3u);

    EXPECT_EQ(read(dict({{"bowls", dict({{"water", dict({{"amount", 0.4}})}})}})).water_amount(), 0.4);
}

// The food name stays in the record after the amount reaches 0, so callers have to ask bowl_food
// to learn whether there is anything to eat. Water and unknown bowl names answer with empty text.
TEST(HomeData, BowlFoodIsEmptyOnceTheBowlIsEaten) {
    HomeData h;
    h.bowls.wet = {"wet_tuna", 0.0};
    h.bowls.dry = {"dry", 0.3};
    EXPECT_EQ(h.bowl_food("wet"), "");
    EXPECT_EQ(h.bowl_food("dry"), "dry");
    EXPECT_EQ(h.bowl_food("water"), "");
    EXPECT_EQ(h.bowl_food("snack"), "");
}

// Numbers are accepted as reals or as text, and text that is no number reads as 0. A list field
// given as a dictionary, or the other way round, reads as empty.
TEST(HomeData, ScalarsAndListsReadLeniently) {
    const HomeData h = read(dict({
        {"coins", 72.0},
        {"bonus_day", "19700"},
        {"litter_dirt", 3.0},
        {"last_seen", "soon"},
        {"cats", dict({{"id", "brumo"}})},
        {"inbox", list({dict({{"type", "night_together"}}), Value(5), list({})})},
        {"furniture", list({})},
    }));
    EXPECT_EQ(h.coins, 72);
    EXPECT_EQ(h.bonus_day, 19700);
    EXPECT_EQ(h.litter_dirt, 3);
    EXPECT_EQ(h.last_seen, 0.0);
    EXPECT_TRUE(h.cats.empty());
    ASSERT_EQ(h.inbox.size(), 1u);
    EXPECT_EQ(text_at(h.inbox[0], "type"), "night_together");
    EXPECT_TRUE(h.furniture.empty());

    // Elements that are no dictionaries are skipped one at a time, so the cats around them survive
    // in their order.
    const HomeData two = read(dict({{"cats", list({dict({{"id", "a"}}), Value("b"), Value(), dict({{"id", "c"}})})}}));
    ASSERT_EQ(two.cats.size(), 2u);
    EXPECT_EQ(two.cats[0]->id, "a");
    EXPECT_EQ(two.cats[1]->id, "c");
}

// Out-of-range counts are clamped and not rejected: 12 becomes the maximum and -3 becomes 0.
TEST(HomeData, LitterDirtStaysWithinTheBox) {
    EXPECT_EQ(read(dict({{"litter_dirt", 12}})).litter_dirt, HomeData::MAX_LITTER_DIRT);
    EXPECT_EQ(read(dict({{"litter_dirt", -3}})).litter_dirt, 0);
}

TEST(HomeData, ContainersInCountedFieldsMakeTheFileUnreadable) {
    struct Case {
        const char* label;
        Value stored;
    };
    // Null is refused like a list or dictionary here, although a missing key simply takes its
    // default. The old bowl's amount follows the same strict rule, unlike the amounts inside
    // bowls.
    const Case cases[] = {
        {"last_seen list", dict({{"last_seen", list({})}})},
        {"litter_dirt dictionary", dict({{"litter_dirt", Value::object()}})},
        {"coins null", dict({{"coins", Value()}})},
        {"bonus_day list", dict({{"bonus_day", list({1})}})},
        {"old bowl amount dictionary", dict({{"bowl", dict({{"food", "dry"}, {"amount", Value::object()}})}})},
        {"old bowl amount null", dict({{"bowl", dict({{"food", "dry"}, {"amount", Value()}})}})},
        {"not a dictionary at all", list({dict({{"coins", 5}})})},
    };
    for (const Case& c : cases) EXPECT_FALSE(HomeData::from_dict(c.stored).has_value()) << c.label;
    // The same containers elsewhere are only mistyped.
    EXPECT_TRUE(HomeData::from_dict(dict({{"owner_id", list({})}, {"bowls", dict({{"water", dict({{"amount", Value()}})}})}}))
                    .has_value());
}

TEST(HomeData, CatsAreSharedNotCopied) {
    HomeData h;
    h.cats.push_back(std::make_shared<CatData>(create_brumo("p1", 1.0)));
    h.cats.push_back(std::make_shared<CatData>(create_family_member("nelka", "p1", 1.0)));
    // Comparing shared pointers compares addresses, so an equal copy of the cat would not pass.
    EXPECT_EQ(h.get_cat("nelka"), h.cats[1]);
    EXPECT_EQ(h.get_cat("pirko"), nullptr);
    h.get_cat("brumo")->change_need("hunger", -30.0);
    // The change made through get_cat shows in the list: hunger goes from 80 down to 50.
    EXPECT_EQ(h.cats[0]->get_need("hunger"), 50.0);
}

TEST(HomeData, SurvivesATripThroughTheSaveFile) {
    HomeData h;
    h.owner_id = "18c2f-9a3b";
    h.cats.push_back(std::make_shared<CatData>(create_brumo(h.owner_id, 1700000000.0)));
    CatData stray;
    stray.id = "cat_3e";
    stray.name = "Flocke";
    stray.genes["sex"] = Value("f");
    h.cats.push_back(std::make_shared<CatData>(stray));
    h.inbox.push_back(dict({{"type", "night_together"}, {"cat_id", "brumo"}, {"ts", 1700000100.0}}));
    h.last_seen = 1700000200.5;
    h.bowls.wet = {"wet_tuna", 1.0};
    h.bowls.dry = {"dry", 0.0};
    h.bowls.water.amount = 0.75;
    h.litter_dirt = 5;
    h.furniture["sofa"] = dict({{"x", 1.5}, {"colors", list({"aa8844"})}});
    h.story_unlocked["first_purr"] = Value(1700000050.0);
    h.shelter = dict({{"day", 19675}, {"cats", list({dict({{"id", "cat_11"}})})}}).as_object();
    h.coins = 123;
    h.inventory["wet_beef"] = Value(2);
    h.placed.push_back(dict({{"uid", "p1"}, {"id", "cat_tree"}, {"x", 0.5}, {"z", -1.0}, {"rot", 90}}));
    h.orders.push_back(dict({{"item", "wet_duck"}, {"due", 1700003000.0}}));
    h.toys.push_back(dict({{"id", "mouse"}, {"x", 0.1}, {"z", 0.2}}));
    h.bonus_day = 19675;
    h.lights["kitchen"] = Value(true);

    // Going through reals imitates a JSON layer that forgets which numbers were integers.
    // from_dict has to restore the integer fields from that, which is why coins are checked for
    // their type further down.
    const Value saved = testing::numbers_as_reals(h.to_dict());
    const HomeData back = read(saved);
    EXPECT_EQ(back.coins, 123);
    EXPECT_EQ(back.litter_dirt, 5);
    EXPECT_EQ(back.bonus_day, 19675);
    EXPECT_TRUE(back.to_dict().find("coins")->is_int());
    ASSERT_EQ(back.cats.size(), 2u);
    EXPECT_EQ(back.cats[1]->name, "Flocke");
    // Both sides are brought to reals first, since the fresh dictionary holds integers again where
    // the saved one has reals.
    EXPECT_EQ(testing::numbers_as_reals(back.to_dict()), saved);
}

// Only the first night event goes; other kinds and odd entries stay for whoever reads them.
TEST(HomeInbox, TakesTheFirstNightEventOnly) {
    HomeData h;
    h.inbox = {Value("not a dictionary"), dict({{"type", Value("parcel")}}),
               dict({{"type", Value("night_together")}, {"cat_id", Value("brumo")}}),
               dict({{"type", Value("night_together")}, {"cat_id", Value("nelka")}})};
    ASSERT_TRUE(take_night_event(h));
    ASSERT_EQ(h.inbox.size(), 3u);
    // With the event for brumo gone, the one for nelka moves from index 3 to index 2.
    EXPECT_EQ(h.inbox[2].find("cat_id")->as_string(), "nelka");
    ASSERT_TRUE(take_night_event(h));
    EXPECT_FALSE(take_night_event(h));
    EXPECT_EQ(h.inbox.size(), 2u);
}

}  // namespace
}  // namespace fellnest
