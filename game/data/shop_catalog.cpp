/*
 * Holds the shop's price list, its tabs and the table of what care earns, with the lookups on them
 * and the rules that hand out coins. The tables are constant, so the references, pointers and
 * views the lookups return stay valid for the whole run. The two sources of coins work
 * differently: grant_daily_bonus changes the home itself, while EarnTimers::earn only keeps its
 * timers and returns an amount, leaving the home's coins to its caller.
 */
#include "game/data/shop_catalog.h"

#include <algorithm>

#include "base/translatable.h"
#include "game/data/day_number.h"

namespace fellnest::ShopCatalog {

// Foods carry no model (the feeding station draws their packs) and the default article.
constexpr std::array<ShopItem, 18> ITEMS = {{
    {"plush_mouse", tr_noop("Stoffmaus"), "toys", "toy", 20,
     tr_noop("Weiche Maus mit rosa Ohren zum Jagen und Herumtragen."), "assets/props/plush_mouse.glb", "a8a4a8",
     "die", ""},
    {"plush_fish", tr_noop("Stofffisch"), "toys", "toy", 25,
     tr_noop("Mit Baldrian gefüllt – manche Katzen werden verrückt danach."), "assets/props/plush_fish.glb", "f29a4c",
     "den", ""},
    {"crinkle_ball", tr_noop("Knisterball"), "toys", "toy", 15,
     tr_noop("Raschelt bei jedem Pfotenhieb und rollt schön weit."), "assets/props/crinkle_ball.glb", "b38cd9", "den",
     ""},
    {"yarn_ball", tr_noop("Wollknäuel"), "toys", "toy", 15,
     tr_noop("Rollt beim kleinsten Stups davon, mit losem Faden zum Jagen."), "assets/props/yarn_ball.glb", "db5c5c",
     "das", ""},
    {"plush_bird", tr_noop("Stoffvogel"), "toys", "toy", 25,
     tr_noop("Kleiner gelber Piepmatz zum Anschleichen und Totbeißen."), "assets/props/plush_bird.glb", "f7d152", "den",
     ""},
    {"feather_ball", tr_noop("Federball"), "toys", "toy", 20,
     tr_noop("Bunte Federn – fliegt beim kleinsten Pfotenhieb davon."), "assets/props/feather_ball.glb", "f2739e",
     "den", ""},
    {"wet_duck", tr_noop("Nassfutter Ente"), "food", "food", 30,
     tr_noop("Neue Sorte für den Futterschrank. Zart und herzhaft."), "", "c9925a", "die", ""},
    {"treat_tuna_cream", tr_noop("Thunfischcreme"), "food", "food", 25,
     tr_noop("Cremiger Snack zum Werfen – fast so beliebt wie Streicheleinheiten."), "", "7fb0d9", "die", ""},
    {"wet_turkey", tr_noop("Nassfutter Pute"), "food", "food", 30,
     tr_noop("Neue Sorte für den Futterschrank. Mild und leicht verdaulich."), "", "a7c96b", "die", ""},
    {"wet_beef", tr_noop("Nassfutter Rind"), "food", "food", 35,
     tr_noop("Neue Sorte für den Futterschrank. Kräftig – für große Hungerkatzen."), "", "b5564f", "die", ""},
    {"dry_salmon", tr_noop("Trockenfutter Lachs"), "food", "food", 35,
     tr_noop("Knusprige Kroketten mit Lachs für den Trockenfutternapf."), "", "e9a07a", "die", ""},
    {"treat_chicken", tr_noop("Hühnchensticks"), "food", "food", 20,
     tr_noop("Weiche Sticks zum Werfen. Riechen schon durch die Tüte."), "", "c8d45a", "die", ""},
    {"cat_cave", tr_noop("Katzenhöhle"), "furniture", "furniture", 55,
     tr_noop("Kuschelige Filzhöhle mit Kissen – zum Verkriechen und Schlafen."), "assets/props/cat_cave.glb", "9e80a0",
     "die", "cave"},
    {"scratcher", tr_noop("Kratzbrett"), "furniture", "furniture", 30,
     tr_noop("Wellpappe mit Mulde: zum Krallen schärfen und Draufliegen."), "assets/props/scratcher.glb", "b8895c",
     "die", "lie"},
    {"cushion", tr_noop("Kuschelkissen"), "furniture", "furniture", 40,
     tr_noop("Rundes Kissen mit dickem Rand – ein zweites Lieblingsplätzchen."), "assets/props/cushion.glb", "e8b8ac",
     "die", "sleep"},
    {"cat_basket", tr_noop("Katzenkorb"), "furniture", "furniture", 50,
     tr_noop("Geflochtener Korb mit weichem Kissen – zum Zusammenrollen."), "assets/props/cat_basket.glb", "c79a61",
     "die", "basket"},
    {"cat_tunnel", tr_noop("Spieltunnel"), "furniture", "furniture", 45,
     tr_noop("Raschelnder Tunnel mit Bommel zum Durchflitzen und Verstecken."), "assets/props/cat_tunnel.glb",
     "6b99db", "die", "tunnel"},
    {"small_tree", tr_noop("Kleiner Kratzbaum"), "furniture", "furniture", 70,
     tr_noop("Sisalstamm mit Liegefläche oben – Aussichtsplatz für jedes Zimmer."), "assets/props/small_tree.glb",
     "d6c8b4", "die", "perch"},
}};

// These ids are the strings that ITEMS uses as categories. items_in compares them exactly, so an
// id changed here alone would find no items.
constexpr std::array<ShopCategory, 3> CATEGORIES = {{
    {"toys", tr_noop("Spielzeug")},
    {"food", tr_noop("Futter")},
    {"furniture", tr_noop("Möbel")},
}};

// Coins and waiting time together set the long-run limit: petting brings at most 3 coins a minute
// (1 every 20 seconds), playing 4 (2 every 30 seconds).
constexpr std::array<Earning, 5> EARN = {{
    {"pet", 1, 20.0},
    {"play", 2, 30.0},
    {"eat_bowl", 2, 60.0},
    {"feed", 1, 30.0},
    {"explore", 1, 60.0},
}};

namespace {

// Its texts are empty and its price is 0. A caller must therefore check the id before selling, or
// an unknown item would look free.
constexpr ShopItem UNKNOWN_ITEM{};

// Each matching entry counts as one piece, so two entries with the same id make two. Entries that
// are no dictionary are skipped before their id is read.
std::int64_t count_with_id(const Value::Array& entries, std::string_view id) {
    return std::count_if(entries.begin(), entries.end(),
                         [id](const Value& e) { return e.is_object() && text_at(e, "id") == id; });
}

}  // namespace

const ShopItem& get_item(std::string_view id) {
    for (const ShopItem& item : ITEMS)
        if (item.id == id) return item;
    return UNKNOWN_ITEM;
}

const Earning* earning_for(std::string_view type) {
    for (const Earning& e : EARN)
        if (e.type == type) return &e;
    // Null is the normal answer for a command that earns nothing, and earn tests for it before
    // reading the entry.
    return nullptr;
}

std::vector<std::string_view> items_in(std::string_view category) {
    std::vector<std::string_view> ids;
    // Walks the whole table and keeps its order, so moving a row in ITEMS also moves the item
    // within its category.
    for (const ShopItem& item : ITEMS)
        if (item.category == category) ids.push_back(item.id);
    return ids;
}

std::int64_t owned_count(const HomeData& home, std::string_view item_id) {
    std::int64_t stored = 0;
    if (auto it = home.inventory.find(item_id); it != home.inventory.end())
        stored = std::max<std::int64_t>(0, int_or(&it->second, 0));
    return stored + count_with_id(home.placed, item_id) + count_with_id(home.toys, item_id);
}

// Marks the day and adds the coins in one go, so a caller must not add the returned amount again.
// A home with 40 coins has 55 after the first call of a day and still 55 after the second.
std::int64_t grant_daily_bonus(HomeData& home, double now) {
    const std::int64_t today = day_number(now);
    if (home.bonus_day == today) return 0;
    home.bonus_day = today;
    home.coins += DAILY_BONUS;
    return DAILY_BONUS;
}

}  // namespace fellnest::ShopCatalog

namespace fellnest {

std::int64_t EarnTimers::earn(std::string_view type, bool ok, double now) {
    const Earning* e = ShopCatalog::earning_for(type);
    // A failed command or a type without an earning leaves before the timers are touched, so it
    // starts no wait, and the map only ever holds types from EARN.
    if (!ok || e == nullptr) return 0;
    auto it = _last_earned.find(type);
    if (it != _last_earned.end()) {
        const double since = now - it->second;
        // A refused command leaves the timer as it was, so trying again and again does not
        // lengthen the wait. After petting earned at 100, a try at 110 gives 0, and one at 120
        // earns again, since 20 is no longer under the 20 seconds.
        if (since >= 0.0 && since < e->wait_seconds) return 0;
        it->second = now;
    } else {
        // The key is copied into a string of its own, because the text behind the view may be gone
        // after the call.
        _last_earned.emplace(std::string(type), now);
    }
    return e->coins;
}

}  // namespace fellnest
