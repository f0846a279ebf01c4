// The apartment's movable furniture: which scene node each piece is, whether it blocks the way
// when moved, whether it may stand on tables, and which of its materials the player recolours.
// Also the furniture entry of the home record (where a piece stands, how it is turned, its
// colours and the bowls' name tag). The scene side lives in game/home/furniture_scene.h.
#pragma once

#include <array>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "base/value.h"

namespace fellnest {

struct ColorSlot {
    std::string_view label;  // German, translated when shown
    std::string_view material;  // name of the material it recolours
};

struct FurnitureItem {
    std::string_view id;  // node path below the home scene's root; without '/' below "Room"
    std::string_view label;  // German, translated when shown
    // When moved it keeps clear of the rooms' keep-free zones and stays put while a cat is on it.
    bool obstacle = false;
    bool small = false;  // may stand on raised surfaces; dragged by its centre
    bool name_tag = false;  // carries a cat's name (the bowls)
    std::span<const ColorSlot> colors;
};

// One stored entry of the home record's `furniture`, read leniently: every key is optional, and
// a mistyped or non-finite number counts as missing.
struct FurnitureEntry {
    std::optional<double> x;  // metres on the floor plane
    std::optional<double> y;  // height; only small pieces use it
    std::optional<double> z;
    double rot = 0.0;  // degrees about the vertical axis, wrapped into 0..360
    std::map<std::string, std::string, std::less<>> colors;  // material name -> RRGGBB or ""
    std::string name_tag;  // "" for none

    // Position and rotation are applied together, and only with both x and z.
    bool has_position() const { return x.has_value() && z.has_value(); }
    static FurnitureEntry from_dict(const Value& d);
};

namespace FurnitureCatalog {

extern const std::array<FurnitureItem, 26> ITEMS;

// Raised surfaces of the spot table on which small pieces may stand.
inline constexpr std::array<std::string_view, 7> PLACE_SURFACES = {
    "human_bed", "sofa", "desk", "coffee_table", "kitchen_table", "dresser", "counter"};

// The colours a slot steps through; "" is the model's own.
inline constexpr std::array<std::string_view, 10> PALETTE = {
    "", "c7453f", "f2c14e", "5b8fd1", "7fbf8a", "e89ab0", "a58fd4", "f2ede4", "3a3a3f", "d98a4e"};

// Where the name tag lies on each bowl, in the bowl's frame (x, y, z metres).
inline constexpr std::array<float, 3> NAME_TAG_OFFSET = {0.0f, 0.0135f, 0.145f};

// nullptr for an id not in ITEMS.
const FurnitureItem* find_item(std::string_view id);
// "Bed" -> "Room/Bed"; "Living/Sofa" stays.
std::string node_path(std::string_view id);

// Writes a piece's place into its entry as the save keeps it: x and z (and y, for small
// pieces) to the millimetre, the rotation wrapped into 0..360 and to a tenth of a degree.
// Other keys of the entry stay as they are; a non-dictionary entry becomes one. Values that are
// not finite are not written.
void store_placement(Value& entry, double x, double z, std::optional<double> y, double rot_degrees);

}  // namespace FurnitureCatalog

}  // namespace fellnest
