// The whole saved state of the player's home. Exactly one exists at run time; the save store owns
// it and everything else reads and changes it in place.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/value.h"
#include "game/data/cat_data.h"

namespace fellnest {

struct FoodBowl {
    std::string food;  // food id; meaningless while the amount is 0
    double amount = 0.0;  // 0..1, 1.0 freshly filled
};

struct WaterBowl {
    double amount = 1.0;  // 0..1; a new home starts with a full bowl
};

struct Bowls {
    FoodBowl wet;  // cans
    FoodBowl dry;  // bags
    WaterBowl water;
};

struct HomeData {
    // From this dirt count on a cat finds the litter box dirty.
    static constexpr int DIRTY_LITTER = 4;
    static constexpr int MAX_LITTER_DIRT = 8;
    static constexpr std::int64_t START_COINS = 60;

    std::string owner_id;  // actor id of every care command
    // In joining order. Shared, not copied: cat views hold the same records. Copying a HomeData
    // therefore shares its cats; take a separate home through to_dict / from_dict.
    std::vector<std::shared_ptr<CatData>> cats;
    Value::Array inbox;  // events left for the next greeting, each a dictionary
    double last_seen = 0.0;  // Unix seconds of the last save
    Bowls bowls;
    int litter_dirt = 0;  // uses since the last cleaning, 0..MAX_LITTER_DIRT
    Value::Object furniture;  // furniture id to its entry
    Value::Object story_unlocked;  // story entry id to unlock time
    Value::Object shelter;  // {"day", "cats"}
    std::int64_t coins = START_COINS;
    Value::Object inventory;  // shop item id to pieces in storage
    Value::Array placed;  // bought furniture standing in the apartment
    Value::Array orders;  // {"item", "due"}
    Value::Array toys;  // toys lying in the apartment
    std::int64_t bonus_day = -1;  // UTC day number of the last daily bonus
    Value::Object lights;  // light switch key to on/off

    // The first cat with that id, or nullptr.
    std::shared_ptr<CatData> get_cat(std::string_view id) const;
    // The food in bowl "wet" or "dry" while some is left, else "" (also for any other name).
    std::string bowl_food(std::string_view bowl) const;
    double water_amount() const;
    // "wet" for cans, "dry" for every other food, including unknown and empty ids.
    static std::string bowl_for_food(std::string_view food_id);

    Value to_dict() const;
    // Nothing when `d` is not a dictionary, or when last_seen, litter_dirt, coins, bonus_day or
    // the amount of an old single bowl holds a list, a dictionary or null: such a file was not
    // written by us and must not be taken for an empty home. Everything else reads leniently.
    static std::optional<HomeData> from_dict(const Value& d);
};

}  // namespace fellnest
