// Everything the desk computer's shop sells, and the game's economy: the coins ("Taler") a home
// starts with, how long a parcel takes, what care earns and the daily bonus.
#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "game/data/home_data.h"

namespace fellnest {

struct ShopItem {
    std::string_view id;  // empty for the entry of an unknown item
    std::string_view label;  // German, translated when shown
    std::string_view category;  // shop tab: "toys", "food" or "furniture"
    std::string_view kind;  // what delivery does with it: "toy", "food" or "furniture"
    std::int64_t price = 0;  // coins
    std::string_view text;  // German shop description, translated when shown
    std::string_view scene;  // resource path of the 3D model; empty for food
    std::string_view color;  // RRGGBB behind the shop picture
    std::string_view article;  // German definite article a cat names the toy with
    std::string_view use;  // furniture only: how cats use the placed piece
};

struct ShopCategory {
    std::string_view id;
    std::string_view label;  // German, translated when shown
};

// Coins a successful care command earns, at most once per waiting time for its type.
struct Earning {
    std::string_view type;  // command type
    std::int64_t coins;
    double wait_seconds;
};

namespace ShopCatalog {

// Within a category, the order is the shop's order.
extern const std::array<ShopItem, 18> ITEMS;
// The shop's tabs, in order.
extern const std::array<ShopCategory, 3> CATEGORIES;
extern const std::array<Earning, 5> EARN;

// The home record keeps the start figure, because a home read from an empty save needs it;
// the shop names the same constant so the economy reads in one place.
inline constexpr std::int64_t START_COINS = HomeData::START_COINS;
inline constexpr double DELIVERY_SECONDS = 45.0;
inline constexpr std::int64_t DAILY_BONUS = 15;

// The entry with that id; an entry with an empty id for an item not in the shop.
const ShopItem& get_item(std::string_view id);
// The earning of a command type, or nullptr for a type that earns nothing.
const Earning* earning_for(std::string_view type);
// Item ids of that category in table order; empty for an unknown category.
std::vector<std::string_view> items_in(std::string_view category);
// Pieces the home has of an item: in storage, standing in the apartment, lying on the floor.
// A stored count that is negative or no number counts as none.
std::int64_t owned_count(const HomeData& home, std::string_view item_id);

// Credits the daily bonus when the home has not had it on the day of `now` (UTC day number);
// returns the coins credited, 0 when today's bonus was already given.
std::int64_t grant_daily_bonus(HomeData& home, double now);

}  // namespace ShopCatalog

// When each command type last earned coins: one timer per type, shared by all cats. The home
// scene keeps one for the run; it is not saved, so every start begins with no waiting.
class EarnTimers {
public:
    // The coins a command of `type` earns at `now`: its EARN coins when it succeeded and its
    // type's waiting time has passed since the last earning (or it never earned), else 0.
    // Only an earning starts a new wait. A clock set back (now before the last earning) ends
    // the wait rather than stopping all earnings until the clock catches up.
    std::int64_t earn(std::string_view type, bool ok, double now);

private:
    std::map<std::string, double, std::less<>> _last_earned;  // command type -> Unix seconds
};

}  // namespace fellnest
