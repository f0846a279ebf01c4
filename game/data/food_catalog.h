// Every food the player can give: cans for the wet bowl, bags for the dry bowl, and treats.
#pragma once

#include <array>
#include <string_view>

namespace fellnest {

struct HomeData;

struct FoodItem {
    std::string_view id;  // empty for the entry of an unknown food
    std::string_view label;  // German, translated when shown
    std::string_view kind;  // "can", "bag" or "treat"
    std::string_view pack_color;  // RRGGBB of the can label, bag or treat bag
    std::string_view food_color;  // RRGGBB of the food in the bowl or of a thrown treat
    double hunger = 0.0;  // hunger gained by eating it
    double affection = 0.0;  // affection gained
    double relation = 0.0;  // relation gained with the feeder
    bool shop = false;  // must be bought before it is at hand
};

namespace FoodCatalog {

// In the order the feeding station sets out the packs.
extern const std::array<FoodItem, 13> FOODS;

struct Alias {
    std::string_view alias;
    std::string_view id;
};
// Short ids from older saves and callers.
inline constexpr std::array<Alias, 2> ALIASES = {{{"wet", "wet_chicken"}, {"treat", "treat_crunchy"}}};

// The id an alias stands for, or the id itself.
std::string_view resolve(std::string_view food_id);
// The entry of the resolved id; an entry with an empty id for a food not in the table.
const FoodItem& get_item(std::string_view food_id);
bool is_treat(std::string_view food_id);
// A food without the shop flag is always at hand; a shop food once the home's inventory holds
// a piece of it. Aliases and unknown ids are never at hand: callers must pass table ids.
bool available(std::string_view food_id, const HomeData& home);

}  // namespace FoodCatalog

}  // namespace fellnest
