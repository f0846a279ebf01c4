/*
 * Looks foods up in one fixed table, scanned from the front. Lookups for an entry first turn an
 * alias into its table id and end in a blank entry when nothing matches, so they take any text.
 * The availability check skips the alias step and works on the id as given, reading the home's
 * inventory only for shop foods.
 */
#include "game/data/food_catalog.h"

#include "base/translatable.h"
#include "game/data/home_data.h"

namespace fellnest::FoodCatalog {

constexpr std::array<FoodItem, 13> FOODS = {{
    {"wet_chicken", tr_noop("Nassfutter Huhn"), "can", "e8c07a", "9a6a40", 40, 3, 1.0, false},
    {"wet_salmon", tr_noop("Nassfutter Lachs"), "can", "e98b6d", "c27350", 40, 3, 1.0, false},
    {"wet_tuna", tr_noop("Nassfutter Thunfisch"), "can", "6d9fe9", "8f7a62", 40, 3, 1.0, false},
    {"dry", tr_noop("Trockenfutter"), "bag", "7bb36b", "6b4528", 30, 0, 0.5, false},
    {"treat_crunchy", tr_noop("Knusperkissen"), "treat", "f0b23c", "c98a3a", 5, 6, 2.0, false},
    {"treat_cream", tr_noop("Cremesnack"), "treat", "d96fa8", "e8c9a0", 4, 8, 2.5, false},
    {"treat_fish", tr_noop("Fischhappen"), "treat", "5fb8c9", "b08060", 6, 6, 2.0, false},
    {"wet_duck", tr_noop("Nassfutter Ente"), "can", "c9925a", "8a5a3a", 42, 4, 1.2, true},
    {"treat_tuna_cream", tr_noop("Thunfischcreme"), "treat", "7fb0d9", "e6d2b0", 4, 9, 2.5, true},
    {"wet_turkey", tr_noop("Nassfutter Pute"), "can", "a7c96b", "a07050", 42, 4, 1.2, true},
    {"wet_beef", tr_noop("Nassfutter Rind"), "can", "b5564f", "6e3b2a", 45, 4, 1.2, true},
    {"dry_salmon", tr_noop("Trockenfutter Lachs"), "bag", "e9a07a", "9a5a3c", 32, 1, 0.6, true},
    {"treat_chicken", tr_noop("Hühnchensticks"), "treat", "c8d45a", "d9a066", 5, 7, 2.2, true},
}};

namespace {
// Has static lifetime because get_item hands out a reference to it. Its empty kind matches neither
// "treat" nor "can".
constexpr FoodItem UNKNOWN_FOOD{};

const FoodItem* find_item(std::string_view id) {
    for (const FoodItem& f : FOODS)
        if (f.id == id) return &f;
    return nullptr;
}
}  // namespace

std::string_view resolve(std::string_view food_id) {
    for (const Alias& a : ALIASES)
        if (a.alias == food_id) return a.id;
    return food_id;
}

const FoodItem& get_item(std::string_view food_id) {
    // For example "treat" becomes "treat_crunchy", whose kind makes is_treat("treat") true.
    const FoodItem* f = find_item(resolve(food_id));
    return f != nullptr ? *f : UNKNOWN_FOOD;
}

bool is_treat(std::string_view food_id) { return get_item(food_id).kind == "treat"; }

bool available(std::string_view food_id, const HomeData& home) {
    const FoodItem* f = find_item(food_id);
    if (f == nullptr) return false;
    if (!f->shop) return true;
    auto it = home.inventory.find(food_id);
    // A count that is not a number reads as 0, so it means the same as a missing key: not at hand.
    return it != home.inventory.end() && real_or(&it->second, 0.0) > 0.0;
}

}  // namespace fellnest::FoodCatalog
