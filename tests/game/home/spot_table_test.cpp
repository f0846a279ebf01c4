#include "game/home/spot_table.h"

#include <gtest/gtest.h>

#include <memory>
#include <numbers>
#include <string>
#include <vector>

#include <glm/ext/matrix_transform.hpp>
#include <glm/geometric.hpp>
#include <glm/vec4.hpp>

#include "engine/render/aabb.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/mesh_builder.h"
#include "engine/render/mesh_instance.h"
#include "game/cat/cat_view.h"
#include "game/data/cat_data.h"
#include "game/home/furniture_scene.h"
#include "game/home/placed_item.h"
#include "game/home/rooms.h"
#include "game/home/spot_table_actions.h"
#include "game/home/spot_table_grid.h"
#include "game/home/spot_table_layout.h"
#include "game/home/wall_rects.h"
#include "tests/game/home/spot_flat.h"

namespace fellnest {
namespace {

constexpr float PI = std::numbers::pi_v<float>;

// A point of a piece's frame carried into the scene, worked out from the rotation matrix rather
// than the table's own arithmetic.
glm::vec3 carried(const glm::vec3& position, float yaw, const glm::vec3& offset) {
    const glm::vec4 turned = glm::rotate(glm::mat4(1.0f), yaw, glm::vec3(0.0f, 1.0f, 0.0f)) * glm::vec4(offset, 0.0f);
    return position + glm::vec3(turned);
}

void expect_near(const glm::vec3& actual, const glm::vec3& expected, float eps = 1e-4f) {
    EXPECT_NEAR(actual.x, expected.x, eps);
    EXPECT_NEAR(actual.y, expected.y, eps);
    EXPECT_NEAR(actual.z, expected.z, eps);
}

void expect_rect(const FloorRect& actual, const FloorRect& expected, float eps = 1e-4f) {
    EXPECT_NEAR(actual.min.x, expected.min.x, eps);
    EXPECT_NEAR(actual.min.y, expected.min.y, eps);
    EXPECT_NEAR(actual.max.x, expected.max.x, eps);
    EXPECT_NEAR(actual.max.y, expected.max.y, eps);
}

class SpotTableTest : public ::testing::Test {
protected:
    testing::SpotFlat flat = testing::load_spot_flat(FELLNEST_TEST_FIXTURES);
    SpotTable table;

    void SetUp() override {
        ASSERT_EQ(flat.errors, 0) << flat.messages;
        ASSERT_EQ(flat.warnings, 0) << flat.messages;
    }

    Node& root() { return *flat.root; }
    Node& piece(std::string_view path) {
        Node* node = root().get_node(path);
        EXPECT_NE(node, nullptr) << path;
        return *node;
    }
    void place(std::string_view path, const glm::vec3& position, float yaw = 0.0f) {
        Node& node = piece(path);
        node.set_position(position);
        node.set_euler(yaw, 0.0f);
    }
    void rebuild(std::string_view room = "bedroom") { table.rebuild(root(), room); }

    // A bought piece under "Placed" as the home scene makes one: a holder with the record as
    // its "entry" mark and a model of `size` standing on the floor.
    Node& add_placed(std::string_view uid, std::string_view id, const glm::vec3& at, float yaw,
                     const glm::vec3& size = {0.3f, 0.1f, 0.3f}) {
        Node& holder = piece(PLACED_GROUP).add<Node>("Placed_" + std::string(uid));
        Value entry = Value::object();
        entry["uid"] = Value(std::string(uid));
        entry["id"] = Value(std::string(id));
        holder.add_mark(PLACED_ENTRY_MARK, entry);
        holder.set_position(at);
        holder.set_euler(yaw, 0.0f);
        auto& model = holder.add<MeshInstance>(
            "Model", std::make_shared<Mesh>(make_box(size), std::make_shared<StandardMaterial>("Felt")));
        model.set_position({0.0f, size.y / 2.0f, 0.0f});
        return holder;
    }
};

// ---- Named points ------------------------------------------------------------------------------

TEST_F(SpotTableTest, EveryPointExistsAndSitsOnItsPiece) {
    rebuild("kitchen");
    for (std::string_view key : SPOT_KEY_NAMES) EXPECT_TRUE(table.has(key)) << key;

    struct Case {
        std::string_view key;
        std::string_view node;  // "" for a fixed point
        glm::vec3 offset;
    };
    const Case cases[] = {
        {"tree_top", "Room/CatTree", {-0.08f, TREE_TOP, -0.08f}},
        {"bed_nudge", "Room/HumanBed", {0.1f, 0.48f, -0.72f}},
        {"sofa", "Living/Sofa", {0.35f, SOFA_SEAT, 0.08f}},
        {"counter_top", "Kitchen/Counter", {-1.12f, COUNTER_TOP, 0.34f}},
        {"basin", "Bath/Vanity", {0.0f, BASIN_TOP, 0.25f}},  // the vanity stands turned round
        {"door", "Room/Door", {0.0f, 0.0f, 0.24f}},
        {"sill", "", {2.79f, SILL_TOP, -6.55f}},
        {"bath_floor", "", {-4.6f, 0.0f, 1.3f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        if (c.node.empty()) {
            expect_near(table.point(c.key), c.offset);
        } else {
            const Node& n = piece(c.node);
            expect_near(table.point(c.key), carried(n.position(), n.yaw(), c.offset));
        }
    }
    expect_near(table.point("front"), find_room("kitchen")->front);
    expect_near(table.point(SpotKey::Front), find_room("kitchen")->front);
    // A room change replaces only "front".
    table.set_front(find_room("bathroom")->front);
    expect_near(table.point("front"), find_room("bathroom")->front);
    expect_near(table.point("bath_floor"), {-4.6f, 0.0f, 1.3f});
    // Nothing by that name: the origin, and has() says so.
    EXPECT_FALSE(table.has("no_such_spot"));
    expect_near(table.point("no_such_spot"), glm::vec3(0.0f));
}

TEST_F(SpotTableTest, PointsFollowAMovedPieceAndTurnWithIt) {
    rebuild();
    const glm::vec3 tree_at{-1.2f, 0.0f, -0.6f};
    place("Room/CatTree", tree_at, PI / 2.0f);
    // The bowls go through two placements: the group's and each bowl's own.
    place("Room/Bowls", {0.0f, 0.0f, 0.0f}, PI);
    piece("Room/Bowls/Water").set_euler(PI / 2.0f, 0.0f);
    rebuild();

    expect_near(table.point("tree_top"), carried(tree_at, PI / 2.0f, {-0.08f, TREE_TOP, -0.08f}));
    expect_near(table.point("tree_post"), carried(tree_at, PI / 2.0f, {0.18f, 0.0f, 0.18f}));
    // The cat tree's top, x -0.32..0.16 and z -0.32..0.16 in its frame, turned a quarter.
    const SpotSurface* top = table.surface("cat_tree");
    ASSERT_NE(top, nullptr);
    expect_rect(top->bounds, {{tree_at.x - 0.32f, tree_at.z - 0.16f}, {tree_at.x + 0.16f, tree_at.z + 0.32f}});
    expect_near(top->path()[3].to, carried(tree_at, PI / 2.0f, {-0.08f, TREE_TOP, -0.08f}));

    // Water stands at (0.25, 0, 0) in the group, so at (-0.25, 0, 0) in the scene; its front
    // turns with the bowl and then with the group.
    expect_near(table.point("bowl_water"), {-0.25f, 0.0f, 0.0f});
    expect_near(table.point("bowl_water_front"), {-0.55f, 0.0f, 0.0f});
}

TEST_F(SpotTableTest, ABowlPushedAgainstTheDresserGetsAFreeFrontSpot) {
    rebuild();
    // Where the flat stands them, the fronts are free and stay exactly where the bowls say.
    const Node& bowls = piece("Room/Bowls");
    expect_near(table.point("bowl_dry_front"), bowls.position() + glm::vec3(0.0f, 0.0f, 0.3f));

    // Turned towards the dresser and pushed up to it: the fronts land in its margin.
    place("Room/Bowls", {-1.43f, 0.0f, -2.05f}, PI);
    rebuild();
    for (std::string_view key : {"bowl_wet_front", "bowl_dry_front", "bowl_water_front"}) {
        SCOPED_TRACE(key);
        const std::string_view bowl = key.substr(0, key.size() - std::string_view("_front").size());
        const glm::vec3 raw = table.point(bowl) + glm::vec3(0.0f, 0.0f, -0.3f);
        ASSERT_FALSE(table.paths().is_free(raw));
        const glm::vec3 front = table.point(key);
        EXPECT_TRUE(table.paths().is_free(front));
        EXPECT_LT(glm::distance(front, raw), 0.5f);
        EXPECT_EQ(front.y, 0.0f);
    }
}

TEST_F(SpotTableTest, MovableThingsKeepARaisedSpotOnlyOnASurface) {
    struct Case {
        const char* what;
        std::string_view node;
        std::string_view key;
        glm::vec3 at;
        glm::vec3 offset;
        bool stays;
    };
    const Case cases[] = {
        // On the floor a spot stays even inside the thing's own footprint.
        {"laptop on the floor", "Room/Laptop", "laptop", {1.75f, 0.0f, 0.6f}, {0.0f, 0.0f, 0.04f}, true},
        {"laptop on the desk", "Room/Laptop", "laptop", {0.2f, DESK_TOP, -7.6f}, {0.0f, 0.0f, 0.04f}, true},
        {"laptop floating above the desk", "Room/Laptop", "laptop", {0.2f, 0.6f, -7.6f}, {0.0f, 0.0f, 0.04f}, false},
        {"laptop floating in the room", "Room/Laptop", "laptop", {1.0f, 0.5f, 0.5f}, {0.0f, 0.0f, 0.04f}, false},
        {"dustpan on the sofa", "Room/Dustpan", "dustpan", {-1.5f, SOFA_SEAT, -7.4f}, {0.0f, 0.0f, 0.03f}, true},
        {"jeans on the coffee table", "Room/Jeans", "jeans", {-1.85f, COFFEE_TABLE_TOP - 0.045f, -6.1f},
         {0.0f, 0.045f, 0.25f}, true},
        {"jeans on a chair back that is too high", "Room/Jeans", "jeans", {0.06f, 1.0f, -7.15f},
         {0.0f, 0.045f, 0.25f}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        place(c.node, c.at);
        rebuild();
        const glm::vec3 raw = c.at + c.offset;
        const glm::vec3 spot = table.point(c.key);
        if (c.stays) {
            expect_near(spot, raw);
        } else {
            // Straight down to the floor, then off any furniture standing there.
            EXPECT_EQ(spot.y, 0.0f);
            EXPECT_TRUE(table.paths().is_free(spot));
            expect_near(spot, table.paths().nearest_free({raw.x, 0.0f, raw.z}));
        }
    }
}

TEST_F(SpotTableTest, ShoesOnTheFloorGetAFreeSpotAndOnTheBedKeepTheirs) {
    // The flat's shoes face the wall, so their spot lies outside the walkable floor.
    rebuild();
    const Node& shoes = piece("Room/Shoes");
    const glm::vec3 raw = carried(shoes.position(), shoes.yaw(), {0.02f, 0.0f, 0.3f});
    ASSERT_FALSE(table.paths().is_free(raw));
    EXPECT_TRUE(table.paths().is_free(table.point("shoes")));
    EXPECT_LT(glm::distance(table.point("shoes"), raw), 0.5f);

    // On the bed the floor beneath is blocked by the bed, but the spot is on its top.
    place("Room/Shoes", {1.6f, HUMAN_BED_TOP, -1.0f});
    rebuild();
    expect_near(table.point("shoes"), {1.62f, HUMAN_BED_TOP, -0.7f});
}

// ---- Surfaces ----------------------------------------------------------------------------------

TEST_F(SpotTableTest, SurfacesComeInTableOrderWithTheirWaysUp) {
    rebuild();
    const char* names[] = {"human_bed", "box", "sofa", "sill", "coffee_table", "kitchen_table", "dresser",
                           "desk", "chair", "tub", "vanity", "washer", "shower_top", "counter", "kitchen_chair",
                           "tree_cave", "tree_low", "tree_hammock", "tree_mid", "tree_high", "chair_back",
                           "cat_tree"};
    ASSERT_EQ(table.surfaces().size(), std::size(names));
    for (std::size_t i = 0; i < std::size(names); ++i) EXPECT_EQ(table.surfaces()[i].name, names[i]);

    for (const SpotSurface& s : table.surfaces()) {
        SCOPED_TRACE(s.name);
        const bool enclosure = s.name == "box" || s.name == "tub" || s.name == "tree_cave";
        EXPECT_EQ(s.enclosure, enclosure);
        EXPECT_EQ(s.rect() != nullptr, enclosure);
        EXPECT_EQ(s.area() != nullptr, !enclosure);
        ASSERT_GE(s.path().size(), 2u);
        // Walked up to on free floor, then jumped.
        EXPECT_FALSE(s.path()[0].jump);
        EXPECT_TRUE(table.paths().is_free(s.path()[0].to));
        for (std::size_t i = 1; i < s.path().size(); ++i) EXPECT_TRUE(s.path()[i].jump);
        // The last leg lands on the surface itself.
        EXPECT_EQ(table.surface_at(s.path().back().to), &s);
    }

    // The shower is climbed by way of the washer.
    const SpotSurface* shower = table.surface("shower_top");
    ASSERT_NE(shower, nullptr);
    ASSERT_EQ(shower->path().size(), 3u);
    const Node& washer = piece("Bath/Washer");
    expect_near(shower->path()[1].to, carried(washer.position(), washer.yaw(), {0.0f, WASHER_TOP, 0.05f}));
    EXPECT_EQ(shower->path()[2].arc, 0.25f);
    // A jump without a height of its own takes the default one.
    EXPECT_FALSE(table.surface("human_bed")->path()[1].arc.has_value());
    // The vanity's top lies in front of its back, turned round with it.
    expect_rect(table.surface("vanity")->bounds, {{-4.8f - 0.42f, 2.95f - 0.5f}, {-4.8f + 0.42f, 2.95f}});
    // The sill is fixed in the scene.
    expect_rect(table.surface("sill")->bounds, {{2.55f, -7.4f}, {3.05f, -5.7f}});
}

TEST_F(SpotTableTest, TheBoxIsEnteredFromItsFirstFreeSide) {
    rebuild();
    const Node& box = piece("Room/Box");
    expect_near(table.surface("box")->path()[0].to, carried(box.position(), box.yaw(), BOX_ENTRIES[0]));

    // The dustpan in front of the box blocks the first way in; the next one is taken.
    place("Room/Dustpan", carried(box.position(), box.yaw(), BOX_ENTRIES[0]));
    rebuild();
    expect_near(table.surface("box")->path()[0].to, carried(box.position(), box.yaw(), BOX_ENTRIES[1]));
}

TEST_F(SpotTableTest, AMissingPieceLeavesOutItsPointsAndSurfaces) {
    root().get_node("Living")->remove_child(piece("Living/Chair"));
    rebuild();
    EXPECT_FALSE(table.has("chair_seat"));
    expect_near(table.point("chair_seat"), glm::vec3(0.0f));
    EXPECT_EQ(table.surface("chair"), nullptr);
    EXPECT_EQ(table.surface("chair_back"), nullptr);
    EXPECT_EQ(table.surfaces().size(), 20u);
}

// ---- Hiding places -----------------------------------------------------------------------------

TEST_F(SpotTableTest, HidingPlacesAroundTheBedAndNoHeadboardAgainstAWall) {
    rebuild();
    ASSERT_EQ(table.hide_spots().size(), 4u);
    const char* ids[] = {"box", "blanket", "under_bed", "headboard"};
    for (std::size_t i = 0; i < 4; ++i) EXPECT_EQ(table.hide_spots()[i].kind, ids[i]);

    struct Case {
        const char* what;
        glm::vec3 at;
        float yaw;
    };
    const Case against_walls[] = {
        // The point behind lies in the wall's margin.
        {"head a little off the wall", {1.6f, 0.0f, -1.6f}, 0.0f},
        // It lies past the wall, on the living room's free floor.
        {"head at the wall", {1.6f, 0.0f, -1.87f}, 0.0f},
        // It lies outside the flat.
        {"turned to the outer wall", {1.85f, 0.0f, 0.3f}, -PI / 2.0f},
    };
    for (const Case& c : against_walls) {
        SCOPED_TRACE(c.what);
        place("Room/HumanBed", c.at, c.yaw);
        rebuild();
        EXPECT_EQ(table.hide_spots().size(), 3u);
        EXPECT_EQ(table.hide_spot("headboard"), nullptr);
    }
    const glm::vec3 bed_at = against_walls[2].at;
    const float yaw = against_walls[2].yaw;

    const HideSpot* under = table.hide_spot("under_bed");
    ASSERT_NE(under, nullptr);
    EXPECT_EQ(under->label, "unter dem Bett");
    expect_near(under->pos, carried(bed_at, yaw, {0.42f, 0.0f, 0.3f}));
    EXPECT_NEAR(under->yaw, yaw - PI / 2.0f, 1e-5f);
    expect_near(under->peek, carried(glm::vec3(0.0f), yaw, {0.3f, 0.0f, 0.0f}));
    expect_near(glm::vec3(under->area[3]), carried(bed_at, yaw, {0.35f, 0.15f, 0.3f}));
    expect_near(glm::vec3(under->area[2]), carried(glm::vec3(0.0f), yaw, {0.0f, 0.0f, 1.0f}));
    expect_near(under->area_size, {0.85f, 0.3f, 1.3f});

    // The blanket's tap area stands on the lump, not turned with the bed.
    const HideSpot* blanket = table.hide_spot("blanket");
    ASSERT_NE(blanket, nullptr);
    expect_near(glm::vec3(blanket->area[3]), carried(bed_at, yaw, {0.12f, 0.55f, -0.37f}));
    expect_near(glm::vec3(blanket->area[0]), {1.0f, 0.0f, 0.0f});
    expect_near(blanket->pos, carried(bed_at, yaw, {0.12f, HUMAN_BED_TOP, -0.37f}));
}

// ---- Placed items ------------------------------------------------------------------------------

TEST_F(SpotTableTest, APlacedCushionAndTunnelOfferSurfacesAndPlaces) {
    const glm::vec3 cushion_at{-0.5f, 0.0f, -1.6f};
    const float cushion_yaw = PI / 6.0f;
    add_placed("a1b2c3", "cushion", cushion_at, cushion_yaw, {0.4f, 0.1f, 0.4f});
    add_placed("ffee01", "mystery_lamp", {0.5f, 0.0f, 1.0f}, 0.0f);  // no use cats know
    const glm::vec3 tunnel_at{-0.3f, 0.0f, 0.3f};
    add_placed("00beef", "cat_tunnel", tunnel_at, 0.0f, {0.2f, 0.2f, 0.56f});
    rebuild();

    ASSERT_EQ(table.surfaces().size(), 24u);
    const SpotSurface& cushion = table.surfaces()[22];
    EXPECT_EQ(cushion.name, "placed_a1b2c3");
    EXPECT_FLOAT_EQ(cushion.height, 0.09f);
    ASSERT_NE(cushion.area(), nullptr);
    const FloorRect turned_top = FurnitureCatalog::world_rect(
        Aabb::from_corners({-0.22f, 0.0f, -0.22f}, {0.22f, 0.0f, 0.22f}),
        glm::rotate(glm::translate(glm::mat4(1.0f), cushion_at), cushion_yaw, glm::vec3(0.0f, 1.0f, 0.0f)));
    expect_rect(cushion.bounds, turned_top);
    ASSERT_EQ(cushion.path().size(), 2u);
    // Walked to 0.42 in front (moved off the cushion's own margin if it lies there), then a jump.
    const glm::vec3 front = carried(cushion_at, cushion_yaw, {0.0f, 0.0f, 0.42f});
    EXPECT_FALSE(cushion.path()[0].jump);
    expect_near(cushion.path()[0].to, table.paths().nearest_free(front));
    EXPECT_TRUE(cushion.path()[1].jump);
    EXPECT_EQ(cushion.path()[1].arc, 0.14f);
    expect_near(cushion.path()[1].to, cushion_at + glm::vec3(0.0f, 0.09f, 0.0f));

    const SpotSurface& tunnel = table.surfaces()[23];
    EXPECT_EQ(tunnel.name, "placed_00beef");
    ASSERT_NE(tunnel.rect(), nullptr);
    expect_rect(tunnel.bounds, {{-0.4f, 0.02f}, {-0.2f, 0.58f}});
    expect_near(tunnel.path()[0].to, tunnel_at + glm::vec3(0.0f, 0.0f, 0.5f));
    EXPECT_FALSE(tunnel.path()[1].jump);
    EXPECT_EQ(tunnel.path()[1].arc, 0.04f);

    ASSERT_EQ(table.placed_spots().size(), 2u);
    expect_near(table.placed_spots()[0].spot, cushion_at + glm::vec3(0.0f, 0.09f, 0.0f));
    EXPECT_EQ(table.placed_spots()[0].state, "LOUNGE");
    EXPECT_EQ(table.placed_spots()[0].text, "*macht es sich auf dem Kissen gemütlich*");
    EXPECT_EQ(table.placed_spots()[1].state, "LOAF");
    EXPECT_EQ(table.placed_spots()[1].text, "*verschwindet im Tunnel*");

    // Every placed piece blocks the floor, the one without a use too.
    EXPECT_FALSE(table.paths().is_free(cushion_at));
    EXPECT_FALSE(table.paths().is_free({0.5f, 0.0f, 1.0f}));
}

TEST_F(SpotTableTest, APlacedItemPutAwayLeavesNothingBehind) {
    const glm::vec3 cave_at{-0.5f, 0.0f, -1.6f};
    Node& cave = add_placed("c0ffee", "cat_cave", cave_at, 0.0f, {0.4f, 0.3f, 0.4f});
    add_placed("00beef", "cat_tunnel", {-0.3f, 0.0f, 0.3f}, 0.0f, {0.2f, 0.2f, 0.56f});
    rebuild();
    ASSERT_NE(table.surface("placed_c0ffee"), nullptr);
    ASSERT_EQ(table.placed_spots().size(), 2u);
    ASSERT_FALSE(table.paths().is_free(cave_at));

    piece(PLACED_GROUP).remove_child(cave);
    rebuild();
    EXPECT_EQ(table.surface("placed_c0ffee"), nullptr);
    EXPECT_NE(table.surface("placed_00beef"), nullptr);
    ASSERT_EQ(table.placed_spots().size(), 1u);
    EXPECT_EQ(table.placed_spots()[0].text, "*verschwindet im Tunnel*");
    EXPECT_TRUE(table.paths().is_free(cave_at));
}

// ---- Entries written by others -----------------------------------------------------------------

TEST_F(SpotTableTest, ToysDaytimeAndWeatherSurviveEveryRebuild) {
    EXPECT_FALSE(table.has("toys"));
    EXPECT_FALSE(table.has("daytime"));
    EXPECT_FALSE(table.has("weather"));
    EXPECT_FALSE(table.has("paths"));
    ToyList toys;
    table.set_toys(&toys);
    table.set_daytime("evening");
    table.set_weather("rain");
    rebuild();
    place("Living/Sofa", {-1.0f, 0.0f, -7.4f});
    rebuild("living");
    EXPECT_EQ(table.toys(), &toys);
    EXPECT_EQ(table.daytime(), "evening");
    EXPECT_EQ(table.weather(), "rain");
    for (std::string_view key : {"toys", "daytime", "weather", "paths", "surfaces", "hide_spots", "placed_spots",
                                 "toilet_paper"}) {
        EXPECT_TRUE(table.has(key)) << key;
    }
    EXPECT_EQ(table.toilet_paper(), &piece("Room/ToiletPaper"));
}

// ---- The floor grid ----------------------------------------------------------------------------

TEST_F(SpotTableTest, TheGridBlocksWallsAndGroundFootprintsOnly) {
    // A shelf hung over the sideboard and a hidden mat in front of it block nothing.
    Node& sideboard = piece("Living/Sideboard");
    auto material = std::make_shared<StandardMaterial>("Wood");
    auto& shelf = sideboard.add<MeshInstance>("Shelf", std::make_shared<Mesh>(make_box({0.3f, 0.04f, 1.5f}), material));
    shelf.set_position({-0.5f, 1.2f, 0.0f});
    auto& mat = sideboard.add<MeshInstance>("Mat", std::make_shared<Mesh>(make_box({0.3f, 0.01f, 1.5f}), material));
    mat.set_position({-0.9f, 0.005f, 0.0f});
    mat.set_visible(false);
    // A lamp on the sideboard's top is above the limit too.
    auto& lamp = sideboard.add<MeshInstance>("Lamp", std::make_shared<Mesh>(make_box({0.6f, 0.3f, 0.6f}), material));
    lamp.set_position({0.0f, 0.95f, 0.0f});

    expect_rect(ground_footprint(sideboard, root()), {{2.72f - 0.225f, -4.75f - 0.75f}, {2.72f + 0.225f, -4.75f + 0.75f}});
    // A hidden piece has no footprint at all.
    piece("Room/Plant").set_visible(false);
    EXPECT_TRUE(ground_footprint(piece("Room/Plant"), root()).empty());

    std::vector<FloorRect> obstacles;
    collect_obstacles(root(), obstacles);
    // The walls, then the 29 pieces but the hidden plant.
    ASSERT_EQ(obstacles.size(), WALL_RECTS.size() + OBSTACLES.size() - 1);
    for (std::size_t i = 0; i < WALL_RECTS.size(); ++i) expect_rect(obstacles[i], WALL_RECTS[i]);
    expect_rect(obstacles[WALL_RECTS.size()], {{-1.9f - 0.22f, 0.85f - 0.33f}, {-1.9f + 0.22f, 0.85f + 0.33f}});

    rebuild();
    EXPECT_TRUE(table.paths().is_free({2.72f - 0.5f, 0.0f, -4.75f}));  // under the shelf
    EXPECT_FALSE(table.paths().is_free({2.72f, 0.0f, -4.75f}));
    EXPECT_TRUE(table.paths().is_free({2.75f, 0.0f, 0.2f}));  // where the hidden plant stands
    // The wall between bedroom and living room, and its doorway.
    EXPECT_FALSE(table.paths().is_free({-1.0f, 0.0f, -3.0f}));
    EXPECT_TRUE(table.paths().is_free({0.6f, 0.0f, -3.0f}));
    // The outside corner beside the bathroom belongs to no room.
    EXPECT_FALSE(table.paths().is_free({-5.0f, 0.0f, -5.0f}));
}

// ---- Around the table ----------------------------------------------------------------------------

class SpotCatsTest : public SpotTableTest {
protected:
    std::vector<std::unique_ptr<CatData>> records;
    std::vector<CatView*> views;

    CatView& add_cat(std::string_view id, std::string_view name, const glm::vec3& at) {
        auto record = std::make_unique<CatData>();
        record->id = id;
        record->name = name;
        auto& view = piece("Cats").add<CatView>("Cat");
        view.setup(*record);
        view.set_position(at);
        records.push_back(std::move(record));
        views.push_back(&view);
        return view;
    }
};

TEST_F(SpotCatsTest, CatAtNamesTheCatOnAPieceByItsId) {
    // A cat still without a name (one just made in the cat builder) is a cat all the same.
    add_cat("cat_18c3f0a9b2e", "", {-1.5f, SOFA_SEAT, -7.3f});
    add_cat("pirko", "Pirko", {0.5f, 0.0f, 0.5f});
    const Node& sofa = piece("Living/Sofa");
    EXPECT_EQ(cat_at(sofa, views), "cat_18c3f0a9b2e");
    EXPECT_EQ(cat_at(piece("Living/Desk"), views), "");

    // The sofa reaches x -2.9 .. -0.8; a cat counts up to 0.05 past its edge.
    struct Case {
        float x;
        bool on;
    };
    for (const Case c : {Case{-0.77f, true}, Case{-0.74f, false}, Case{-2.94f, true}, Case{-2.96f, false}}) {
        views[0]->set_position({c.x, 0.0f, -7.45f});
        EXPECT_EQ(cat_at(sofa, views), c.on ? "cat_18c3f0a9b2e" : "") << c.x;
    }
    // The first cat in the list wins.
    views[0]->set_position({-1.5f, 0.0f, -7.4f});
    views[1]->set_position({-1.0f, 0.0f, -7.4f});
    EXPECT_EQ(cat_at(sofa, std::span<CatView* const>(views.data() + 1, 1)), "pirko");
    EXPECT_EQ(cat_at(sofa, views), "cat_18c3f0a9b2e");
}

TEST_F(SpotCatsTest, UpdatesMoveTheRollHomeAndMakeEveryCatReplanAndInspectorsLook) {
    add_cat("brumo", "Brumo", {0.0f, 0.0f, 0.0f});
    add_cat("pirko", "Pirko", {1.0f, 0.0f, 0.0f});
    std::vector<Node*> homed;
    std::vector<CatView*> replanned;
    struct Look {
        CatView* view;
        glm::vec3 point;
        std::string text;
    };
    std::vector<Look> looks;
    const SpotHooks hooks{
        [&](Node& roll) { homed.push_back(&roll); },
        [&](CatView& view) { replanned.push_back(&view); },
        [&](CatView& view, const glm::vec3& point, std::string_view text) {
            looks.push_back({&view, point, std::string(text)});
        },
    };

    place("Room/ToiletPaper", {-2.0f, 0.0f, 2.4f});
    update_spots(table, root(), "bedroom", views, hooks, "ToiletPaper");
    ASSERT_EQ(homed.size(), 1u);
    EXPECT_EQ(homed[0], &piece("Room/ToiletPaper"));
    EXPECT_EQ(replanned, views);
    EXPECT_TRUE(table.has("surfaces"));

    place("Living/Sofa", {-1.0f, 0.0f, -7.4f});
    update_spots(table, root(), "living", views, hooks, "Living/Sofa");
    EXPECT_EQ(homed.size(), 1u);
    EXPECT_EQ(replanned.size(), 4u);
    expect_near(table.point("sofa"), {-0.65f, SOFA_SEAT, -7.32f});

    furniture_moved(piece("Living/Sofa"), views, hooks);
    ASSERT_EQ(looks.size(), 1u);  // only Pirko inspects
    EXPECT_EQ(looks[0].view, views[1]);
    expect_near(looks[0].point, {-1.0f, 0.0f, -7.4f});
    EXPECT_EQ(looks[0].text, "*prüft, ob alles fest ist*");

    // Missing hooks are skipped.
    update_spots(table, root(), "bedroom", views, SpotHooks{}, "ToiletPaper");
    furniture_moved(piece("Living/Sofa"), views, SpotHooks{});
}

}  // namespace
}  // namespace fellnest
