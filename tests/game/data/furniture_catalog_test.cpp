/*
 * Checks the catalog's ids and both directions of a piece's saved entry: from_dict reads one
 * leniently into a FurnitureEntry, and store_placement writes position and rotation back into one.
 * Both sides wrap a rotation into a single turn. A coordinate that is not finite gives no position
 * on reading and leaves the stored one alone on writing. The tests build their entries by hand and
 * share no state.
 */
#include "game/data/furniture_catalog.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <set>
#include <string>

namespace fellnest {
namespace {

// An id without a slash gets Room/ in front, while one with a slash already is a path and stays as
// it is. The lookup goes by id and not by path, so Room/Bed finds nothing although it is the path
// of Bed.
TEST(FurnitureCatalog, IdsNameNodesBelowTheRoomUnlessTheyHaveAPath) {
    EXPECT_EQ(FurnitureCatalog::node_path("Bed"), "Room/Bed");
    EXPECT_EQ(FurnitureCatalog::node_path("Living/Sofa"), "Living/Sofa");
    EXPECT_EQ(FurnitureCatalog::node_path("Bath/Plant"), "Bath/Plant");

    // Ids are what the save stores and furnish mode looks up: each must be one piece.
    std::set<std::string_view> ids;
    for (const FurnitureItem& item : FurnitureCatalog::ITEMS) EXPECT_TRUE(ids.insert(item.id).second) << item.id;
    ASSERT_NE(FurnitureCatalog::find_item("Kitchen/ChairB"), nullptr);
    EXPECT_EQ(FurnitureCatalog::find_item("Kitchen/ChairB")->colors[0].material, "ChairPad");
    EXPECT_EQ(FurnitureCatalog::find_item("Room/Bed"), nullptr);
    EXPECT_EQ(FurnitureCatalog::find_item(""), nullptr);
}

// A position needs both x and z as usable numbers. rot is read on its own, so the entry with x
// alone still turns by 45. Text of -90 wraps to 270, and a rot that is null or infinite falls back
// to 0.
TEST(FurnitureEntry, ReadsEveryKeyLeniently) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    struct Case {
        const char* what;
        Value entry;
        bool has_position;
        double rot;
    };
    Value full = Value::object();
    full["x"] = 1.25;
    full["z"] = Value(-3);
    full["rot"] = 90.0;
    Value x_only = Value::object();
    x_only["x"] = 1.0;
    x_only["rot"] = 45.0;
    Value as_text = Value::object();
    as_text["x"] = " 2.5 ";
    as_text["z"] = "nonsense";  // text that is no number reads as 0, as everywhere in the save
    as_text["rot"] = "-90";
    Value mistyped = Value::object();
    mistyped["x"] = Value::array();
    mistyped["z"] = true;
    mistyped["rot"] = Value();
    Value not_finite = Value::object();
    not_finite["x"] = nan;
    not_finite["z"] = 1.0;
    not_finite["rot"] = inf;
    const Case cases[] = {
        {"full", full, true, 90.0},
        {"x without z", x_only, false, 45.0},
        {"numbers as text", as_text, true, 270.0},
        {"mistyped", mistyped, false, 0.0},
        {"not finite", not_finite, false, 0.0},
        {"not a dictionary", Value(5), false, 0.0},
    };
    for (const Case& c : cases) {
        const FurnitureEntry e = FurnitureEntry::from_dict(c.entry);
        EXPECT_EQ(e.has_position(), c.has_position) << c.what;
        EXPECT_DOUBLE_EQ(e.rot, c.rot) << c.what;
    }
    EXPECT_DOUBLE_EQ(*FurnitureEntry::from_dict(full).z, -3.0);
    EXPECT_DOUBLE_EQ(*FurnitureEntry::from_dict(as_text).x, 2.5);
    EXPECT_DOUBLE_EQ(*FurnitureEntry::from_dict(as_text).z, 0.0);

    // Only text values survive in colors: the number 12 is dropped, but empty text is kept as a
    // value.
    Value colours = Value::object();
    colours["colors"]["SofaFabric"] = "5b8fd1";
    colours["colors"]["SofaPillow"] = "";
    colours["colors"]["Broken"] = 12;
    colours["name_tag"] = "Brumo";
    const FurnitureEntry e = FurnitureEntry::from_dict(colours);
    EXPECT_EQ(e.colors, (std::map<std::string, std::string, std::less<>>{{"SofaFabric", "5b8fd1"}, {"SofaPillow", ""}}));
    EXPECT_EQ(e.name_tag, "Brumo");
    Value bad_tag = Value::object();
    bad_tag["name_tag"] = 3;
    bad_tag["colors"] = "red";
    EXPECT_EQ(FurnitureEntry::from_dict(bad_tag).name_tag, "");
    EXPECT_TRUE(FurnitureEntry::from_dict(bad_tag).colors.empty());
}

TEST(FurnitureCatalog, PlacementsAreStoredRoundedAndWrapped) {
    struct Case {
        const char* what;
        double rot_in;
        double rot_out;
    };
    const Case cases[] = {
        {"plain", 45.04, 45.0},
        {"negative", -90.0, 270.0},
        {"beyond a full turn", 765.0, 45.0},
        // Rounding 359.96 gives 360, which is 0 again.
        {"just under a full turn", 359.96, 0.0},
    };
    for (const Case& c : cases) {
        Value entry = Value::object();
        entry["colors"]["Denim"] = "3a3a3f";
        // The height follows z in the arguments, so 0.7504 ends up under y.
        FurnitureCatalog::store_placement(entry, 1.23449, -0.0006, 0.7504, c.rot_in);
        // The fallback of 99 matches no expected value, so a key that was not written fails the
        // check. Lengths keep three decimals: 1.23449 gives 1.234 and -0.0006 gives -0.001.
        EXPECT_NEAR(real_at(entry, "x", 99), 1.234, 1e-12) << c.what;
        EXPECT_NEAR(real_at(entry, "z", 99), -0.001, 1e-12) << c.what;
        EXPECT_NEAR(real_at(entry, "y", 99), 0.750, 1e-12) << c.what;
        EXPECT_NEAR(real_at(entry, "rot", 99), c.rot_out, 1e-9) << c.what;
        EXPECT_EQ(text_at(*entry.find("colors"), "Denim"), "3a3a3f") << c.what << ": other keys stay";
    }

    // Large pieces keep no height; NaN never reaches the save file, the old place stays.
    Value entry = Value::object();
    FurnitureCatalog::store_placement(entry, 1.0, 2.0, std::nullopt, 0.0);
    EXPECT_EQ(entry.find("y"), nullptr);
    // x and z are stored together or not at all: the finite 5.0 does not replace the old z of 2
    // because its x is NaN.
    FurnitureCatalog::store_placement(entry, std::nan(""), 5.0, std::nan(""), std::nan(""));
    EXPECT_DOUBLE_EQ(real_at(entry, "x", 99), 1.0);
    EXPECT_DOUBLE_EQ(real_at(entry, "z", 99), 2.0);
    EXPECT_EQ(entry.find("y"), nullptr);
    EXPECT_DOUBLE_EQ(real_at(entry, "rot", 99), 0.0);

    Value not_a_dict(3);
    FurnitureCatalog::store_placement(not_a_dict, 0.5, 0.5, std::nullopt, 90.0);
    EXPECT_TRUE(not_a_dict.is_object());
    EXPECT_DOUBLE_EQ(real_at(not_a_dict, "rot", 0), 90.0);
}

}  // namespace
}  // namespace fellnest
