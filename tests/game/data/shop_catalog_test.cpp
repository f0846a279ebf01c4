/*
 * Checks the shop's item table and the coins that go in and out of a home. The catalog tests
 * compare fixed ids, prices and orders with ShopCatalog's lookups, and hold its foods against
 * FoodCatalog so that the two tables stay in step. The bonus test drives one HomeData through
 * several times of day, as the grant writes both its coins and its bonus_day. The EarnTimers tests
 * pass the time in by hand, so nothing here waits on a real clock. Within a test the order of
 * calls matters, because an earlier grant or earning decides what a later one pays.
 */
#include "game/data/shop_catalog.h"

#include <gtest/gtest.h>

#include "game/data/food_catalog.h"

namespace fellnest {
namespace {

// Day 19675 ends at 19676 * 86400 = 1700006400, 6400 seconds after this moment, so an hour later
// is still the same day.
constexpr double NOW = 1700000000.0;  // 22:13 UTC on day 19675

TEST(ShopCatalog, PricesKindsAndModelsOfTheItems) {
    struct Case {
        std::string_view id;
        std::int64_t price;
        std::string_view kind, article, use;
    };
    const Case cases[] = {
        {"plush_mouse", 20, "toy", "die", ""},    {"plush_fish", 25, "toy", "den", ""},
        {"yarn_ball", 15, "toy", "das", ""},      {"treat_tuna_cream", 25, "food", "die", ""},
        {"wet_beef", 35, "food", "die", ""},      {"cat_cave", 55, "furniture", "die", "cave"},
        {"scratcher", 30, "furniture", "die", "lie"}, {"small_tree", 70, "furniture", "die", "perch"},
    };
    for (const Case& c : cases) {
        const ShopItem& item = ShopCatalog::get_item(c.id);
        EXPECT_EQ(item.id, c.id);
        EXPECT_EQ(item.price, c.price) << c.id;
        EXPECT_EQ(item.kind, c.kind) << c.id;
        EXPECT_EQ(item.article, c.article) << c.id;
        EXPECT_EQ(item.use, c.use) << c.id;
    }
    // An unknown id gives back an item with an empty id and price 0 instead of failing, so the
    // empty id is what tells it from a real one.
    EXPECT_EQ(ShopCatalog::get_item("sofa").id, "");
    EXPECT_EQ(ShopCatalog::get_item("sofa").price, 0);

    // Goes over the whole table, not only the rows above, so a newly added item is checked too.
    // The model path follows from the id: "plush_mouse" needs "assets/props/plush_mouse.glb".
    for (const ShopItem& item : ShopCatalog::ITEMS) {
        // A toy or furniture without a model could not be delivered; foods have none.
        if (item.kind == "food")
            EXPECT_EQ(item.scene, "") << item.id;
        else
            EXPECT_EQ(item.scene, "assets/props/" + std::string(item.id) + ".glb");
        // Compares two truths: furniture must name a use, and a toy or food must leave it empty.
        EXPECT_EQ(item.use.empty(), item.kind != "furniture") << item.id;
        // Six characters leave no room for a leading "#".
        EXPECT_EQ(item.color.size(), 6u) << item.id;
        EXPECT_FALSE(item.text.empty()) << item.id;
    }
}

TEST(ShopCatalog, ShopFoodsAreTheFoodCatalogsShopFoods) {
    std::vector<std::string_view> shop_foods;
    for (const FoodItem& f : FoodCatalog::FOODS)
        if (f.shop) shop_foods.push_back(f.id);
    // Compares order as well as content, so moving a food in FoodCatalog has to be matched in the
    // shop.
    EXPECT_EQ(ShopCatalog::items_in("food"), shop_foods);
    for (std::string_view id : shop_foods) EXPECT_EQ(ShopCatalog::get_item(id).color, FoodCatalog::get_item(id).pack_color);
}

TEST(ShopCatalog, ItemsInACategoryFollowTheShopsOrder) {
    EXPECT_EQ(ShopCatalog::items_in("food"), (std::vector<std::string_view>{"wet_duck", "treat_tuna_cream", "wet_turkey",
                                                                             "wet_beef", "dry_salmon", "treat_chicken"}));
    EXPECT_EQ(ShopCatalog::items_in("toys"), (std::vector<std::string_view>{"plush_mouse", "plush_fish", "crinkle_ball",
                                                                             "yarn_ball", "plush_bird", "feather_ball"}));
    EXPECT_EQ(ShopCatalog::items_in("furniture"),
              (std::vector<std::string_view>{"cat_cave", "scratcher", "cushion", "cat_basket", "cat_tunnel", "small_tree"}));
    // The category is asked for as "toys" while its items carry the kind "toy"; a name that is no
    // category gives an empty list.
    EXPECT_TRUE(ShopCatalog::items_in("toy").empty());
    // Has to stop the test on failure, since the lines below index into the array.
    ASSERT_EQ(ShopCatalog::CATEGORIES.size(), 3u);
    EXPECT_EQ(ShopCatalog::CATEGORIES[0].id, "toys");
    EXPECT_EQ(ShopCatalog::CATEGORIES[2].label, "Möbel");
}

TEST(ShopCatalog, OwnedCountAddsStorageFloorAndApartment) {
    HomeData home;
    EXPECT_EQ(ShopCatalog::owned_count(home, "plush_mouse"), 0);

    Value mouse = Value::object();
    mouse["id"] = Value("plush_mouse");
    home.inventory["plush_mouse"] = Value(1.0);  // as read back from JSON
    home.toys = {mouse, mouse};
    Value fish = Value::object();
    fish["id"] = Value("plush_fish");
    home.toys.push_back(fish);
    home.toys.push_back(Value("plush_mouse"));  // not an entry: no piece
    // One in storage and two on the floor make 3; the fish and the bare string add nothing.
    EXPECT_EQ(ShopCatalog::owned_count(home, "plush_mouse"), 3);

    Value cave = Value::object();
    cave["id"] = Value("cat_cave");
    home.placed = {cave};
    home.inventory["cat_cave"] = Value(2);
    EXPECT_EQ(ShopCatalog::owned_count(home, "cat_cave"), 3);

    // A negative count and a value that is not a number both count as none, so a damaged save
    // cannot lower the sum.
    home.inventory["cushion"] = Value(-4);
    home.inventory["scratcher"] = Value::object();
    EXPECT_EQ(ShopCatalog::owned_count(home, "cushion"), 0);
    EXPECT_EQ(ShopCatalog::owned_count(home, "scratcher"), 0);
}

TEST(ShopCatalog, ANewHomeStartsWithSixtyCoinsAndDeliveriesTakeFortyFiveSeconds) {
    EXPECT_EQ(ShopCatalog::START_COINS, 60);
    EXPECT_EQ(HomeData().coins, 60);
    // A saved home without a coins entry starts with the 60 coins too, not with 0.
    EXPECT_EQ(HomeData::from_dict(Value::object())->coins, 60);
    EXPECT_DOUBLE_EQ(ShopCatalog::DELIVERY_SECONDS, 45.0);
}

TEST(ShopCatalog, TheDailyBonusIsGrantedOncePerUtcDay) {
    HomeData home;
    // A home that never had a bonus is paid at once: 60 + 15 = 75, and the day is noted in
    // bonus_day.
    EXPECT_EQ(ShopCatalog::grant_daily_bonus(home, NOW), 15);
    EXPECT_EQ(home.coins, 75);
    EXPECT_EQ(home.bonus_day, 19675);

    // Later the same UTC day, up to its last second: nothing more.
    EXPECT_EQ(ShopCatalog::grant_daily_bonus(home, NOW + 3600.0), 0);
    // Half a second before midnight. The day number must drop the fraction; rounding would already
    // give 19676 and pay again.
    EXPECT_EQ(ShopCatalog::grant_daily_bonus(home, 19676 * 86400.0 - 0.5), 0);
    EXPECT_EQ(home.coins, 75);

    // Only 6400 seconds after the first grant, so it is the change of day that counts and not 24
    // hours gone by.
    EXPECT_EQ(ShopCatalog::grant_daily_bonus(home, 19676 * 86400.0), 15);
    EXPECT_EQ(home.coins, 90);
    EXPECT_EQ(home.bonus_day, 19676);
}

// For "pet" with its 20 seconds: paid at 0, refused at 1 and 19.99, paid at 20, refused at 39.99,
// paid at 40. The end of the wait is thus inclusive. The steps of 0.01 need times kept as double;
// near 1.7e9 neighbouring floats are 128 seconds apart.
TEST(EarnTimers, EachCommandTypeEarnsAtMostOncePerItsWaitingTime) {
    struct Case {
        std::string_view type;
        std::int64_t coins;
        double wait;
    };
    const Case cases[] = {
        {"pet", 1, 20.0}, {"play", 2, 30.0}, {"eat_bowl", 2, 60.0}, {"feed", 1, 30.0}, {"explore", 1, 60.0},
    };
    for (const Case& c : cases) {
        EarnTimers timers;
        EXPECT_EQ(timers.earn(c.type, true, NOW), c.coins) << c.type;
        EXPECT_EQ(timers.earn(c.type, true, NOW + 1.0), 0) << c.type;
        EXPECT_EQ(timers.earn(c.type, true, NOW + c.wait - 0.01), 0) << c.type;
        EXPECT_EQ(timers.earn(c.type, true, NOW + c.wait), c.coins) << c.type;
        // The wait starts again at the second earning, not at the refused ones.
        EXPECT_EQ(timers.earn(c.type, true, NOW + 2 * c.wait - 0.01), 0) << c.type;
        EXPECT_EQ(timers.earn(c.type, true, NOW + 2 * c.wait), c.coins) << c.type;
    }
}

TEST(EarnTimers, ThreePetsInTwentySecondsEarnOneCoinAndTheFourthAnother) {
    EarnTimers timers;
    std::int64_t coins = 0;
    for (double t : {0.0, 7.0, 19.0}) coins += timers.earn("pet", true, NOW + t);
    EXPECT_EQ(coins, 1);
    // Due 20 seconds after the paid pet, although the refused one at 19 was only a second ago.
    EXPECT_EQ(timers.earn("pet", true, NOW + 20.0), 1);
}

TEST(EarnTimers, FailuresTypesWithoutEarningsAndOtherTypesDoNotTouchTheWait) {
    EarnTimers timers;
    // A failed command earns nothing and starts no wait.
    EXPECT_EQ(timers.earn("eat_bowl", false, NOW), 0);
    EXPECT_EQ(timers.earn("eat_bowl", true, NOW + 1.0), 2);
    // These two succeed and still pay nothing, as their types have no earnings.
    EXPECT_EQ(timers.earn("drink", true, NOW), 0);
    EXPECT_EQ(timers.earn("scratch", true, NOW), 0);
    // One timer per type: a pet does not hold back a play.
    EXPECT_EQ(timers.earn("pet", true, NOW), 1);
    EXPECT_EQ(timers.earn("play", true, NOW), 2);
}

TEST(EarnTimers, AClockSetBackEndsTheWait) {
    EarnTimers timers;
    EXPECT_EQ(timers.earn("pet", true, NOW), 1);
    // Without this rule the pet would stay unpaid until the clock had caught up, over an hour. The
    // new wait runs from the earlier time, so ten seconds later, at NOW - 3590, it is refused.
    EXPECT_EQ(timers.earn("pet", true, NOW - 3600.0), 1);
    EXPECT_EQ(timers.earn("pet", true, NOW - 3590.0), 0);
}

}  // namespace
}  // namespace fellnest
