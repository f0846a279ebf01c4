/*
 * Turns the home into its dictionary form and back, and answers small questions about its cats and
 * bowls. Reading first refuses dictionaries with unreadable key fields, then fills a fresh
 * HomeData whose defaults stand wherever nothing usable is stored. The single bowl of older saves
 * is read but not written, so loading and saving once moves its food into the wet or dry bowl.
 * Cats are rebuilt as new records on each read.
 */
#include "game/data/home_data.h"

#include <algorithm>

#include "game/data/food_catalog.h"

namespace fellnest {

namespace {

// A scalar field that can be read: absent, or anything but a container or null.
bool readable_scalar(const Value* v) { return v == nullptr || !(v->is_container() || v->is_null()); }

// A stored amount that is present but not a number reads as an empty bowl.
double amount_of(const Value& bowl, double fallback) {
    // An absent amount keeps the fallback, a mistyped one does not: a water bowl without "amount"
    // stays at 1.0, one holding text there becomes 0.
    const Value* v = bowl.find("amount");
    return v == nullptr ? fallback : real_or(v, 0.0);
}

Value food_bowl_dict(const FoodBowl& b) {
    Value d = Value::object();
    d["food"] = Value(b.food);
    d["amount"] = Value(b.amount);
    return d;
}

}  // namespace

// The result shares the record with the home, so changes made through it are saved with the home.
// Null entries in the list are skipped.
std::shared_ptr<CatData> HomeData::get_cat(std::string_view id) const {
    for (const auto& cat : cats)
        if (cat && cat->id == id) return cat;
    return nullptr;
}

std::string HomeData::bowl_food(std::string_view bowl) const {
    const FoodBowl* b = bowl == "wet" ? &bowls.wet : bowl == "dry" ? &bowls.dry : nullptr;
    return b != nullptr && b->amount > 0.0 ? b->food : std::string();
}

double HomeData::water_amount() const { return bowls.water.amount; }

// The lookup resolves aliases, so "wet" leads to "wet_chicken", a can, and gives "wet".
std::string HomeData::bowl_for_food(std::string_view food_id) {
    return FoodCatalog::get_item(food_id).kind == "can" ? "wet" : "dry";
}

Value HomeData::to_dict() const {
    Value d = Value::object();
    d["owner_id"] = Value(owner_id);
    Value& cat_list = d["cats"];
    // This reference points into d, so the list is filled before further keys are added.
    cat_list = Value::array();
    for (const auto& cat : cats)
        if (cat) cat_list.push_back(cat->to_dict());
    d["inbox"] = Value(inbox);
    d["last_seen"] = Value(last_seen);
    Value& b = d["bowls"];
    b = Value::object();
    b["wet"] = food_bowl_dict(bowls.wet);
    b["dry"] = food_bowl_dict(bowls.dry);
    b["water"] = Value::object();
    b["water"]["amount"] = Value(bowls.water.amount);
    d["litter_dirt"] = Value(litter_dirt);
    d["story_unlocked"] = Value(story_unlocked);
    d["furniture"] = Value(furniture);
    d["shelter"] = Value(shelter);
    d["coins"] = Value(coins);
    d["inventory"] = Value(inventory);
    d["orders"] = Value(orders);
    d["toys"] = Value(toys);
    d["placed"] = Value(placed);
    d["bonus_day"] = Value(bonus_day);
    d["lights"] = Value(lights);
    return d;
}

std::optional<HomeData> HomeData::from_dict(const Value& d) {
    if (!d.is_object()) return std::nullopt;
    // Runs before anything is built, so a refused dictionary leaves no half-read home. Text in
    // these fields passes here and is left to the lenient reads below.
    for (std::string_view key : {"last_seen", "litter_dirt", "coins", "bonus_day"})
        if (!readable_scalar(d.find(key))) return std::nullopt;
    const Value* old_bowl = d.find("bowl");
    if (old_bowl != nullptr && old_bowl->is_object() && !readable_scalar(old_bowl->find("amount")))
        return std::nullopt;

    HomeData h;
    h.owner_id = text_at(d, "owner_id");
    h.last_seen = real_at(d, "last_seen", 0.0);
    // A count beyond the box's capacity can only come from a damaged file.
    h.litter_dirt = static_cast<int>(std::clamp<std::int64_t>(int_at(d, "litter_dirt", 0), 0, MAX_LITTER_DIRT));

    h.story_unlocked = dict_of(d, "story_unlocked");
    h.furniture = dict_of(d, "furniture");
    h.shelter = dict_of(d, "shelter");
    h.inventory = dict_of(d, "inventory");
    h.lights = dict_of(d, "lights");

    h.coins = int_at(d, "coins", START_COINS);
    h.bonus_day = int_at(d, "bonus_day", -1);

    h.orders = array_of(d, "orders");
    h.toys = array_of(d, "toys");
    h.placed = array_of(d, "placed");

    const Value::Object& stored_bowls = dict_of(d, "bowls");
    // A bowl that is absent or not a dictionary stays as HomeData created it, and a missing food
    // id keeps the current one.
    auto read_food_bowl = [&](std::string_view name, FoodBowl& bowl) {
        auto it = stored_bowls.find(name);
        if (it == stored_bowls.end() || !it->second.is_object()) return;
        bowl.food = text_at(it->second, "food", bowl.food);
        bowl.amount = amount_of(it->second, bowl.amount);
    };
    read_food_bowl("wet", h.bowls.wet);
    read_food_bowl("dry", h.bowls.dry);
    if (auto it = stored_bowls.find("water"); it != stored_bowls.end() && it->second.is_object())
        h.bowls.water.amount = amount_of(it->second, h.bowls.water.amount);

    // Older saves had one bowl for every food.
    if (old_bowl != nullptr && old_bowl->is_object()) {
        // Comes after the present bowls on purpose: a filled old bowl replaces what was read for
        // its target. With food "wet" and amount 0.6, the wet bowl gets 0.6 and keeps the id "wet"
        // unresolved. An amount of 0 changes nothing.
        const double amount = real_at(*old_bowl, "amount", 0.0);
        if (amount > 0.0) {
            const std::string food = text_at(*old_bowl, "food");
            FoodBowl& target = bowl_for_food(food) == "wet" ? h.bowls.wet : h.bowls.dry;
            target = {food, amount};
        }
    }

    // Entries that are not dictionaries are dropped here and in the inbox, while orders, toys and
    // placed are taken over unfiltered. The stored order of the cats is kept.
    for (const Value& c : array_of(d, "cats"))
        if (c.is_object()) h.cats.push_back(std::make_shared<CatData>(CatData::from_dict(c)));
    for (const Value& e : array_of(d, "inbox"))
        if (e.is_object()) h.inbox.push_back(e);
    return h;
}

}  // namespace fellnest
