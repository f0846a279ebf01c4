/*
 * Holds the table of movable furniture and turns a piece's place into stored form and back.
 * Placing goes through store_placement, which rounds and writes into an existing entry; loading
 * goes through FurnitureEntry::from_dict, which drops whatever it cannot read. Both wrap angles
 * with the same helper and refuse non-finite numbers, so a bad value is stopped on the way out as
 * well as on the way in.
 */
#include "game/data/furniture_catalog.h"

#include <cmath>

#include "base/translatable.h"

namespace fellnest {

namespace {

// Items keep only a span over these arrays, not a copy, so the arrays must live as long as the
// item table.
constexpr ColorSlot BOWLS[] = {{tr_noop("Nassnapf"), "Ceramic_bowl_wet"},
                               {tr_noop("Trockennapf"), "Ceramic_bowl_dry"},
                               {tr_noop("Unterlage"), "Silicone"}};
constexpr ColorSlot LITTER_BOX[] = {{tr_noop("Farbe"), "LitterPlastic"}};
constexpr ColorSlot BED[] = {{tr_noop("Rand"), "BedPlush"}, {tr_noop("Kissen"), "BedCushion"}};
constexpr ColorSlot CAT_TREE[] = {{tr_noop("Plüsch"), "TreePlush"}};
constexpr ColorSlot SHOES[] = {{tr_noop("Farbe"), "Suede"}};
constexpr ColorSlot DUSTPAN[] = {{tr_noop("Farbe"), "DustpanGreen"}};
constexpr ColorSlot JEANS[] = {{tr_noop("Farbe"), "Denim"}};
constexpr ColorSlot HUMAN_BED[] = {
    {tr_noop("Holz"), "BedWood"}, {tr_noop("Decke"), "Duvet"}, {tr_noop("Kissen"), "Pillowcase"}};
constexpr ColorSlot COUNTER[] = {{tr_noop("Holz"), "CounterWood"}};
constexpr ColorSlot SOFA[] = {{tr_noop("Bezug"), "SofaFabric"}, {tr_noop("Kissen"), "SofaPillow"}};
constexpr ColorSlot COFFEE_TABLE[] = {{tr_noop("Holz"), "TableWood"}};
constexpr ColorSlot SIDEBOARD[] = {{tr_noop("Holz"), "SideboardWood"}};
constexpr ColorSlot BOOKSHELF[] = {{tr_noop("Holz"), "ShelfWood"}};
constexpr ColorSlot DESK[] = {{tr_noop("Holz"), "DeskTopWood"}};
constexpr ColorSlot OFFICE_CHAIR[] = {{tr_noop("Bezug"), "ChairFabric"}};
constexpr ColorSlot KITCHEN_TABLE[] = {{tr_noop("Holz"), "KitchenTableWood"}};
constexpr ColorSlot KITCHEN_CHAIR[] = {{tr_noop("Kissen"), "ChairPad"}};
constexpr ColorSlot FRIDGE[] = {{tr_noop("Farbe"), "FridgeWhite"}};
constexpr ColorSlot PLANT[] = {{tr_noop("Topf"), "Terracotta"}};

// The two flags stand side by side as plain bools, so the compiler accepts them in the wrong
// order; the names make a swapped pair visible.
constexpr bool OBSTACLE = true;
constexpr bool FREE = false;
constexpr bool SMALL = true;
constexpr bool LARGE = false;

// Ids without '/' name children of this node.
constexpr std::string_view ROOM = "Room/";

// NaN is the fallback, so a missing key, a mistyped value and a stored non-finite number all end
// in the one test below.
std::optional<double> finite_at(const Value& d, std::string_view key) {
    const Value* v = d.find(key);
    const double x = real_or(v, std::nan(""));
    if (!std::isfinite(x)) return std::nullopt;
    return x;
}

// fmod keeps the sign of its input, hence the added turn: -90 stays -90 and becomes 270, while 725
// becomes 5.
double wrap_degrees(double deg) {
    double r = std::fmod(deg, 360.0);
    if (r < 0.0) r += 360.0;
    return r >= 360.0 ? 0.0 : r;  // fmod of a tiny negative angle can round up to 360
}

// Halves go away from zero. With a step of 0.001, 1.2346 becomes 1.235, as near as a double can
// hold it.
double round_to(double x, double step) { return std::round(x / step) * step; }

}  // namespace

namespace FurnitureCatalog {

// The size must match the declaration in the header. Raising it without adding a row leaves a
// blank item at the end, which a search for an empty id would then find.
constexpr std::array<FurnitureItem, 26> ITEMS = {{
    {"Bowls", tr_noop("Näpfe"), OBSTACLE, LARGE, true, BOWLS},
    {"LitterBox", tr_noop("Katzenklo"), OBSTACLE, LARGE, false, LITTER_BOX},
    {"Bed", tr_noop("Körbchen"), OBSTACLE, LARGE, false, BED},
    {"CatTree", tr_noop("Kratzbaum"), OBSTACLE, LARGE, false, CAT_TREE},
    {"Box", tr_noop("Karton"), OBSTACLE, LARGE, false, {}},
    {"Laptop", tr_noop("Laptop"), OBSTACLE, SMALL, false, {}},
    {"Shoes", tr_noop("Schuhe"), OBSTACLE, SMALL, false, SHOES},
    {"Dustpan", tr_noop("Kehrschaufel"), OBSTACLE, LARGE, false, DUSTPAN},
    {"Rug", tr_noop("Teppich"), FREE, LARGE, false, {}},
    {"ToiletPaper", tr_noop("Klopapier"), FREE, LARGE, false, {}},
    {"Jeans", tr_noop("Hose"), FREE, SMALL, false, JEANS},
    {"HumanBed", tr_noop("Bett"), OBSTACLE, LARGE, false, HUMAN_BED},
    {"Counter", tr_noop("Kommode"), OBSTACLE, LARGE, false, COUNTER},
    {"Living/Sofa", tr_noop("Sofa"), OBSTACLE, LARGE, false, SOFA},
    {"Living/CoffeeTable", tr_noop("Couchtisch"), OBSTACLE, LARGE, false, COFFEE_TABLE},
    {"Living/Sideboard", tr_noop("Sideboard"), OBSTACLE, LARGE, false, SIDEBOARD},
    {"Living/Bookshelf", tr_noop("Bücherregal"), OBSTACLE, LARGE, false, BOOKSHELF},
    {"Living/Desk", tr_noop("Schreibtisch"), OBSTACLE, LARGE, false, DESK},
    {"Living/Chair", tr_noop("Bürostuhl"), OBSTACLE, LARGE, false, OFFICE_CHAIR},
    {"Kitchen/Table", tr_noop("Küchentisch"), OBSTACLE, LARGE, false, KITCHEN_TABLE},
    {"Kitchen/ChairA", tr_noop("Küchenstuhl"), OBSTACLE, LARGE, false, KITCHEN_CHAIR},
    {"Kitchen/ChairB", tr_noop("Küchenstuhl"), OBSTACLE, LARGE, false, KITCHEN_CHAIR},
    {"Kitchen/Fridge", tr_noop("Kühlschrank"), OBSTACLE, LARGE, false, FRIDGE},
    {"Plant", tr_noop("Pflanze"), OBSTACLE, LARGE, false, PLANT},
    {"Living/Plant", tr_noop("Pflanze"), OBSTACLE, LARGE, false, PLANT},
    {"Bath/Plant", tr_noop("Pflanze"), OBSTACLE, LARGE, false, PLANT},
}};

const FurnitureItem* find_item(std::string_view id) {
    for (const FurnitureItem& item : ITEMS)
        if (item.id == id) return &item;
    return nullptr;
}

// Works on the text alone and does not check the id against ITEMS, so an unknown id still yields a
// path.
std::string node_path(std::string_view id) {
    if (id.find('/') != std::string_view::npos) return std::string(id);
    std::string path(ROOM);
    path += id;
    return path;
}

// Position, height and rotation are judged separately: a bad angle does not stop a good position
// from being stored. A rotation of -90.04 is wrapped to 269.96 and stored as 270.
void store_placement(Value& entry, double x, double z, std::optional<double> y, double rot_degrees) {
    if (!entry.is_object()) entry = Value::object();
    // A NaN or infinity has no JSON form: written, it would spoil the whole save file. The
    // piece keeps the place stored before.
    if (std::isfinite(x) && std::isfinite(z)) {
        // x and z are written as a pair. Storing just the finite one would mix a new coordinate
        // with an old one and put the piece where it never stood.
        entry["x"] = round_to(x, 0.001);
        entry["z"] = round_to(z, 0.001);
    }
    // Without a height the entry's old "y" stays; it is not removed.
    if (y && std::isfinite(*y)) entry["y"] = round_to(*y, 0.001);
    // Rounded after wrapping, 359.96 would be stored as 360: wrap once more.
    if (std::isfinite(rot_degrees)) entry["rot"] = wrap_degrees(round_to(wrap_degrees(rot_degrees), 0.1));
}

}  // namespace FurnitureCatalog

FurnitureEntry FurnitureEntry::from_dict(const Value& d) {
    FurnitureEntry e;
    e.x = finite_at(d, "x");
    e.y = finite_at(d, "y");
    e.z = finite_at(d, "z");
    // A missing angle means unturned, and a stored 450 reads as 90.
    e.rot = wrap_degrees(finite_at(d, "rot").value_or(0.0));
    for (const auto& [material, color] : dict_of(d, "colors")) {
        // A colour that is not text is skipped without losing the others. An empty text is kept,
        // as it stands for the model's own colour.
        if (color.is_string()) e.colors.emplace(material, color.as_string());
    }
    e.name_tag = text_at(d, "name_tag", "");
    return e;
}

}  // namespace fellnest
