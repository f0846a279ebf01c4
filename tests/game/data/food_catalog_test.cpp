/*
 * Checks what the game makes of a food id: which item it means, which bowl it goes into and
 * whether a home has it at hand. Short aliases resolve to a full item, and an unknown id yields an
 * item with an empty id, which is no treat, goes to the dry bowl and is not available.
 */
#include "game/data/food_catalog.h"

#include <gtest/gtest.h>

#include "game/data/home_data.h"

namespace fellnest {
namespace {

TEST(FoodCatalog, AliasesResolveAndUnknownFoodsAreEmpty) {
    EXPECT_EQ(FoodCatalog::get_item("wet").id, "wet_chicken");
    EXPECT_EQ(FoodCatalog::get_item("treat").id, "treat_crunchy");
    EXPECT_EQ(FoodCatalog::get_item("caviar").id, "");
    EXPECT_FALSE(FoodCatalog::is_treat("caviar"));
    EXPECT_TRUE(FoodCatalog::is_treat("treat"));
    EXPECT_FALSE(FoodCatalog::is_treat("dry"));
}

TEST(FoodCatalog, CansGoIntoTheWetBowlAndEverythingElseIntoTheDry) {
    for (const FoodItem& f : FoodCatalog::FOODS)
        EXPECT_EQ(HomeData::bowl_for_food(f.id), f.kind == "can" ? "wet" : "dry") << f.id;
    EXPECT_EQ(HomeData::bowl_for_food("wet"), "wet");
    EXPECT_EQ(HomeData::bowl_for_food(""), "dry");
    EXPECT_EQ(HomeData::bowl_for_food("caviar"), "dry");
}

TEST(FoodCatalog, ShopFoodsAreAtHandOnceOneWasDelivered) {
    HomeData home;
    std::vector<std::string_view> at_hand;
    for (const FoodItem& f : FoodCatalog::FOODS)
        if (FoodCatalog::available(f.id, home)) at_hand.push_back(f.id);
    // With nothing in the inventory, these seven are still at hand.
    EXPECT_EQ(at_hand, (std::vector<std::string_view>{"wet_chicken", "wet_salmon", "wet_tuna", "dry", "treat_crunchy",
                                                      "treat_cream", "treat_fish"}));
    home.inventory["wet_beef"] = Value(1.0);
    // An inventory entry alone is not enough; its amount must be above 0.
    home.inventory["wet_duck"] = Value(0);
    EXPECT_TRUE(FoodCatalog::available("wet_beef", home));
    EXPECT_FALSE(FoodCatalog::available("wet_duck", home));
    EXPECT_FALSE(FoodCatalog::available("caviar", home));
}

}  // namespace
}  // namespace fellnest
