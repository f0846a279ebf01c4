#include "game/home/furniture_scene.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <numbers>
#include <string>

#include <glm/ext/matrix_transform.hpp>
#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/render/label_3d.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/mesh_builder.h"
#include "engine/render/mesh_instance.h"

namespace fellnest {
namespace {

namespace FC = FurnitureCatalog;

constexpr float PI = std::numbers::pi_v<float>;

std::shared_ptr<StandardMaterial> material(const char* name, glm::vec4 albedo = {0.6f, 0.5f, 0.4f, 1.0f}) {
    auto m = std::make_shared<StandardMaterial>(name);
    m->albedo = albedo;
    return m;
}

// A box standing on its instance's origin, `size` metres, with one material.
std::shared_ptr<Mesh> standing_box(glm::vec3 size, std::shared_ptr<Material> mat) {
    Geometry g;
    append_geometry(g, make_box(size), glm::translate(glm::mat4(1.0f), {0.0f, size.y * 0.5f, 0.0f}));
    return std::make_shared<Mesh>(std::move(g), std::move(mat));
}

const StandardMaterial& shown(const MeshInstance& mi, std::size_t surface) {
    return dynamic_cast<const StandardMaterial&>(*mi.active_material(surface));
}

void expect_vec(glm::vec3 got, glm::vec3 want, const std::string& what) {
    EXPECT_NEAR(got.x, want.x, 1e-4f) << what;
    EXPECT_NEAR(got.y, want.y, 1e-4f) << what;
    EXPECT_NEAR(got.z, want.z, 1e-4f) << what;
}

// Main
//   Room
//     Bowls at (1, 0, 1)
//       Wet  bowl, material Ceramic_bowl_wet
//       Dry  bowl, material Ceramic_bowl_dry
//       Mat  mat, material Silicone
//     Laptop at (0, 0.75, 0), small
//       Body
//     Rug  a flat plane 2 x 1.4 lying 5 mm above the floor
//   Living
//     Sofa  one mesh with SofaFabric and SofaPillow
//     Sideboard  body 1.2 x 0.8 x 0.4 standing on the floor
//       Body
//       Lamp at 0.9 up (standing on the top)
//   Kitchen
//     ChairA, ChairB  one shared chair mesh, material ChairPad
struct HomeScene : ::testing::Test {
    std::shared_ptr<StandardMaterial> wet_glaze = material("Ceramic_bowl_wet", {0.9f, 0.9f, 0.85f, 1.0f});
    std::shared_ptr<StandardMaterial> fabric = material("SofaFabric");
    std::shared_ptr<StandardMaterial> pad = material("ChairPad", {0.3f, 0.3f, 0.6f, 0.8f});
    std::shared_ptr<Mesh> chair = standing_box({0.4f, 0.9f, 0.4f}, pad);

    Node main{"Main"};
    Node& room = main.add("Room");
    Node& bowls = room.add("Bowls");
    MeshInstance& wet = bowls.add<MeshInstance>("Wet", standing_box({0.15f, 0.05f, 0.15f}, wet_glaze));
    MeshInstance& dry = bowls.add<MeshInstance>("Dry", standing_box({0.15f, 0.05f, 0.15f}, material("Ceramic_bowl_dry")));
    MeshInstance& mat = bowls.add<MeshInstance>("Mat", standing_box({0.5f, 0.01f, 0.3f}, material("Silicone")));
    Node& laptop = room.add("Laptop");
    MeshInstance& laptop_body = laptop.add<MeshInstance>("Body", standing_box({0.3f, 0.02f, 0.2f}, material("Plastic")));
    MeshInstance& rug = room.add<MeshInstance>("Rug", std::make_shared<Mesh>(make_plane({2.0f, 1.4f}), material("Wool")));
    Node& living = main.add("Living");
    MeshInstance& sofa = living.add<MeshInstance>("Sofa", std::make_shared<Mesh>());
    Node& sideboard = living.add("Sideboard");
    MeshInstance& body = sideboard.add<MeshInstance>("Body", standing_box({1.2f, 0.8f, 0.4f}, material("SideboardWood")));
    MeshInstance& lamp = sideboard.add<MeshInstance>("Lamp", standing_box({0.2f, 0.4f, 0.2f}, material("LampShade")));
    Node& kitchen = main.add("Kitchen");
    MeshInstance& chair_a = kitchen.add<MeshInstance>("ChairA", chair);
    MeshInstance& chair_b = kitchen.add<MeshInstance>("ChairB", chair);

    HomeScene() {
        bowls.set_position({1.0f, 0.0f, 1.0f});
        laptop.set_position({0.0f, 0.75f, 0.0f});
        rug.set_position({0.0f, 0.005f, 0.0f});
        lamp.set_position({0.3f, 0.9f, 0.0f});
        dry.set_position({0.2f, 0.0f, 0.0f});
        sofa.mesh()->add_surface(make_box({2.0f, 0.8f, 0.9f}), fabric);
        sofa.mesh()->add_surface(make_box({0.4f, 0.4f, 0.1f}), material("SofaPillow"));
    }
};

TEST(WorldRect, EveryRotationStepOfAOneByHalfFootprint) {
    const Aabb footprint = Aabb::from_corners({-0.5f, 0.0f, -0.25f}, {0.5f, 0.7f, 0.25f});
    const float diagonal = 1.5f / std::sqrt(2.0f);  // 45 degrees: both sides see (1 + 0.5) / sqrt 2
    struct Case {
        int degrees;
        glm::vec2 size;
    };
    const Case cases[] = {{0, {1.0f, 0.5f}},        {45, {diagonal, diagonal}}, {90, {0.5f, 1.0f}},
                          {135, {diagonal, diagonal}}, {180, {1.0f, 0.5f}},        {225, {diagonal, diagonal}},
                          {270, {0.5f, 1.0f}},        {315, {diagonal, diagonal}}, {360, {1.0f, 0.5f}}};
    for (const Case& c : cases) {
        const glm::mat4 at = glm::rotate(glm::translate(glm::mat4(1.0f), {2.0f, 0.0f, -3.0f}),
                                         glm::radians(static_cast<float>(c.degrees)), {0, 1, 0});
        const FloorRect r = FC::world_rect(footprint, at);
        EXPECT_NEAR(r.size().x, c.size.x, 1e-5f) << c.degrees << " degrees";
        EXPECT_NEAR(r.size().y, c.size.y, 1e-5f) << c.degrees << " degrees";
        // Centred footprints stay centred on the piece.
        EXPECT_NEAR((r.min.x + r.max.x) * 0.5f, 2.0f, 1e-5f) << c.degrees << " degrees";
        EXPECT_NEAR((r.min.y + r.max.y) * 0.5f, -3.0f, 1e-5f) << c.degrees << " degrees";
    }

    // A footprint off the piece's origin swings round with it: a quarter turn carries +x to -z.
    const Aabb to_the_right = Aabb::from_corners({0.0f, 0.0f, -0.25f}, {1.0f, 0.3f, 0.25f});
    const FloorRect r = FC::world_rect(to_the_right, glm::rotate(glm::mat4(1.0f), PI / 2, {0, 1, 0}));
    EXPECT_NEAR(r.min.x, -0.25f, 1e-5f);
    EXPECT_NEAR(r.max.x, 0.25f, 1e-5f);
    EXPECT_NEAR(r.min.y, -1.0f, 1e-5f);
    EXPECT_NEAR(r.max.y, 0.0f, 1e-5f);

    EXPECT_TRUE(FC::world_rect(Aabb(), glm::mat4(1.0f)).empty());
}

TEST_F(HomeScene, StoredEntriesPlaceAndRecolourTheirPieces) {
    Value::Object furniture;
    Value& b = furniture["Bowls"];
    b["x"] = 2.5;
    b["z"] = -1.0;
    b["rot"] = 90.0;
    b["y"] = 3.0;  // the bowls are no small piece: a stored height is not theirs to take
    b["colors"]["Ceramic_bowl_wet"] = "c7453f";
    b["name_tag"] = "Brumo";
    Value& l = furniture["Laptop"];
    l["x"] = 0.4;
    l["y"] = 0.72;
    l["z"] = 0.1;
    Value& s = furniture["Living/Sofa"];
    s["x"] = -1.0;
    s["z"] = -5.0;
    s["colors"]["SofaFabric"] = "5b8fd1";
    // Not in the catalog (though a node lies at that path), and in the catalog without a node
    // here: both ignored.
    furniture["Room/Rug"]["x"] = 9.0;
    furniture["Room/Rug"]["z"] = 9.0;
    furniture["Bed"]["x"] = 9.0;
    furniture["Bed"]["z"] = 9.0;
    furniture["Kitchen/ChairA"]["colors"]["ChairPad"] = "f2c14e";

    FC::apply_all(main, furniture);

    expect_vec(bowls.position(), {2.5f, 0.0f, -1.0f}, "bowls");
    EXPECT_NEAR(bowls.yaw(), PI / 2, 1e-5f);
    EXPECT_EQ(shown(wet, 0).albedo, glm::vec4(0xc7 / 255.0f, 0x45 / 255.0f, 0x3f / 255.0f, 1.0f));
    EXPECT_EQ(dry.surface_override_material(0), nullptr);
    ASSERT_NE(wet.get_node_as<Label3D>("NameTag"), nullptr);
    EXPECT_EQ(wet.get_node_as<Label3D>("NameTag")->text, "Brumo");

    expect_vec(laptop.position(), {0.4f, 0.72f, 0.1f}, "laptop");
    EXPECT_NEAR(laptop.yaw(), 0.0f, 1e-6f);
    expect_vec(sofa.position(), {-1.0f, 0.0f, -5.0f}, "sofa");
    EXPECT_NEAR(shown(sofa, 0).albedo.b, 0xd1 / 255.0f, 1e-6f);
    EXPECT_EQ(sofa.surface_override_material(1), nullptr);

    // One chair took the colour; the other and the shared material are untouched.
    EXPECT_NEAR(shown(chair_a, 0).albedo.g, 0xc1 / 255.0f, 1e-6f);
    EXPECT_FLOAT_EQ(shown(chair_a, 0).albedo.a, 0.8f);  // the material's own opacity stays
    EXPECT_EQ(chair_b.active_material(0), pad);
    EXPECT_EQ(pad->albedo, glm::vec4(0.3f, 0.3f, 0.6f, 0.8f));

    expect_vec(rug.position(), {0.0f, 0.005f, 0.0f}, "rug");
}

TEST_F(HomeScene, AnXWithoutAZMovesNothingButColoursAndTagsStillApply) {
    bowls.set_euler(0.3f, 0.0f);
    Value entry = Value::object();
    entry["x"] = 4.0;
    entry["rot"] = 180.0;
    entry["colors"]["Silicone"] = "7fbf8a";
    entry["name_tag"] = "Nelka";
    FC::apply(bowls, "Bowls", entry);
    expect_vec(bowls.position(), {1.0f, 0.0f, 1.0f}, "bowls");
    EXPECT_NEAR(bowls.yaw(), 0.3f, 1e-5f);
    EXPECT_NEAR(shown(mat, 0).albedo.r, 0x7f / 255.0f, 1e-6f);
    ASSERT_NE(dry.get_node_as<Label3D>("NameTag"), nullptr);
    EXPECT_EQ(dry.get_node_as<Label3D>("NameTag")->text, "Nelka");
}

TEST_F(HomeScene, TurningReplacesTheYawAndKeepsATilt) {
    // A plant pot tipped a little (decoration) keeps its tilt when the stored turn is applied.
    laptop.set_euler(1.0f, 0.2f);
    Value entry = Value::object();
    entry["x"] = 0.0;
    entry["z"] = 0.0;
    entry["rot"] = 270.0;
    FC::apply(laptop, "Laptop", entry);
    EXPECT_NEAR(laptop.yaw(), -PI / 2, 1e-5f);
    EXPECT_NEAR(laptop.pitch(), 0.2f, 1e-5f);
    expect_vec(laptop.position(), {0.0f, 0.75f, 0.0f}, "a small piece without y keeps its height");
}

TEST_F(HomeScene, AnEmptyColourShowsTheModelsMaterialAgain) {
    FC::recolor(sofa, "SofaFabric", "e89ab0");
    ASSERT_NE(sofa.surface_override_material(0), nullptr);
    EXPECT_NE(sofa.active_material(0), fabric);
    EXPECT_EQ(sofa.active_material(0)->name, "SofaFabric");  // the copy can be found by name too

    // Recolouring again starts from the model's material, not from the last copy.
    FC::recolor(sofa, "SofaFabric", "not a colour");
    EXPECT_EQ(shown(sofa, 0).albedo, fabric->albedo);

    FC::recolor(sofa, "SofaFabric", "");
    EXPECT_EQ(sofa.surface_override_material(0), nullptr);
    EXPECT_EQ(sofa.active_material(0), fabric);

    // Names must match exactly; other surfaces and pieces are left alone.
    FC::recolor(main, "sofafabric", "c7453f");
    EXPECT_EQ(sofa.surface_override_material(0), nullptr);
    FC::recolor(living, "SofaFabric", "#c7453f");
    EXPECT_NEAR(shown(sofa, 0).albedo.r, 0xc7 / 255.0f, 1e-6f);
    EXPECT_EQ(sofa.surface_override_material(1), nullptr);
    EXPECT_EQ(fabric->albedo, glm::vec4(0.6f, 0.5f, 0.4f, 1.0f));
}

TEST_F(HomeScene, NameTagsLieFlatOnEachBowlAndHideWhenEmpty) {
    FC::set_name_tag(bowls, "Pirko");
    for (MeshInstance* bowl : {&wet, &dry}) {
        auto* tag = bowl->get_node_as<Label3D>("NameTag");
        ASSERT_NE(tag, nullptr) << bowl->name();
        EXPECT_EQ(tag->text, "Pirko");
        EXPECT_TRUE(tag->visible());
        EXPECT_FLOAT_EQ(tag->pixel_size, 0.00048f);
        EXPECT_EQ(tag->font_size, 72);
        EXPECT_EQ(tag->outline_size, 0);
        EXPECT_EQ(tag->modulate, glm::vec4(0.25f, 0.38f, 0.33f, 1.0f));
        EXPECT_TRUE(tag->shaded);
        EXPECT_TRUE(tag->double_sided);
        EXPECT_FALSE(tag->billboard);
        expect_vec(tag->position(), {0.0f, 0.0135f, 0.145f}, "offset");
        // The text's face (+z) looks up, and it reads along the bowl's x axis.
        expect_vec(tag->rotation() * glm::vec3(0, 0, 1), {0, 1, 0}, "face");
        expect_vec(tag->rotation() * glm::vec3(1, 0, 0), {1, 0, 0}, "reading direction");
    }
    EXPECT_EQ(mat.child_count(), 0u);

    FC::set_name_tag(bowls, "Moffel");
    EXPECT_EQ(wet.child_count(), 1u);  // the same tag, not a second one
    EXPECT_EQ(wet.get_node_as<Label3D>("NameTag")->text, "Moffel");

    FC::set_name_tag(bowls, "");
    EXPECT_FALSE(wet.get_node_as<Label3D>("NameTag")->visible());
    EXPECT_FALSE(dry.get_node_as<Label3D>("NameTag")->visible());

    // A model part that happens to carry the name is no tag: it is kept, and a label is added.
    Node lone("Bowls");
    Node& lone_wet = lone.add("Wet");
    lone_wet.add("NameTag");
    FC::set_name_tag(lone, "Sakri");
    FC::set_name_tag(lone, "Sakri");
    EXPECT_EQ(lone_wet.child_count(), 2u);
    EXPECT_EQ(lone.get_node("Dry"), nullptr);
}

TEST_F(HomeScene, FootprintsCountWhatStandsOnTheFloor) {
    auto expect_box = [](const Aabb& got, glm::vec3 lo, glm::vec3 hi, const char* what) {
        ASSERT_FALSE(got.empty()) << what;
        expect_vec(got.min, lo, std::string(what) + " min");
        expect_vec(got.max, hi, std::string(what) + " max");
    };
    // The lamp on top stands 0.9 up: the sideboard's footprint is its body alone.
    expect_box(FC::local_footprint(sideboard), {-0.6f, 0.0f, -0.2f}, {0.6f, 0.8f, 0.2f}, "sideboard");
    // A flat rug is a footprint without height; it is the node itself.
    expect_box(FC::local_footprint(rug), {-1.0f, 0.0f, -0.7f}, {1.0f, 0.0f, 0.7f}, "rug");
    // In the piece's own frame: moving and turning the piece changes nothing.
    sideboard.set_position({3.0f, 0.0f, -5.0f});
    sideboard.set_euler(PI / 2, 0.0f);
    expect_box(FC::local_footprint(sideboard), {-0.6f, 0.0f, -0.2f}, {0.6f, 0.8f, 0.2f}, "moved sideboard");
    // Carried into the room it turns: 1.2 x 0.4 becomes 0.4 x 1.2.
    const FloorRect r = FC::world_rect(FC::local_footprint(sideboard), sideboard.global_transform());
    EXPECT_NEAR(r.size().x, 0.4f, 1e-5f);
    EXPECT_NEAR(r.size().y, 1.2f, 1e-5f);
    EXPECT_NEAR(r.min.x, 2.8f, 1e-5f);

    // The limit is 0.25 above the origin, inclusive; hidden parts do not count.
    lamp.set_position({1.0f, 0.25f, 0.0f});
    expect_box(FC::local_footprint(sideboard), {-0.6f, 0.0f, -0.2f}, {1.1f, 0.8f, 0.2f}, "lamp at the limit");
    lamp.set_position({1.0f, 0.26f, 0.0f});
    expect_box(FC::local_footprint(sideboard), {-0.6f, 0.0f, -0.2f}, {0.6f, 0.8f, 0.2f}, "lamp above the limit");
    lamp.set_position({1.0f, 0.0f, 0.0f});
    lamp.set_visible(false);
    expect_box(FC::local_footprint(sideboard), {-0.6f, 0.0f, -0.2f}, {0.6f, 0.8f, 0.2f}, "hidden lamp");

    // Lifted as a whole (a laptop on a desk), the parts count from the piece's own origin.
    expect_box(FC::local_footprint(laptop), {-0.15f, 0.0f, -0.1f}, {0.15f, 0.02f, 0.1f}, "laptop");
    body.set_visible(false);
    EXPECT_TRUE(FC::local_footprint(sideboard).empty());
    EXPECT_TRUE(FC::local_footprint(kitchen.add("EmptyCorner")).empty());
}

TEST(HexColor, ReadsSixDigitsOnly) {
    struct Case {
        const char* text;
        bool ok;
        glm::vec3 rgb;
    };
    const Case cases[] = {
        {"c7453f", true, {0xc7 / 255.0f, 0x45 / 255.0f, 0x3f / 255.0f}},
        {"#FFFFFF", true, {1, 1, 1}},
        {"3a3a3", false, {}},
        {"3a3a3g", false, {}},
        {"c7453f00", false, {}},
        {"", false, {}},
    };
    for (const Case& c : cases) {
        glm::vec3 out{-1.0f};
        EXPECT_EQ(FC::parse_hex_color(c.text, out), c.ok) << c.text;
        if (c.ok) expect_vec(out, c.rgb, c.text);
        else EXPECT_EQ(out, glm::vec3(-1.0f)) << c.text;
    }
}

}  // namespace
}  // namespace fellnest
