// The light for an hour of the day: the looks by the hour, and what applying one does to a
// small home scene (sun, environment, lamps, their shades, the views outside).
#include "game/home/home_light.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include <glm/geometric.hpp>

#include "engine/render/environment.h"
#include "engine/render/light_3d.h"
#include "engine/render/mesh.h"
#include "engine/render/mesh_builder.h"
#include "engine/render/mesh_instance.h"

namespace fellnest {
namespace {

TEST(HomeLook, NoonIsPlainDaylightWithTheLampsOff) {
    const HomeLook noon = home_look_at(12.0f);
    EXPECT_FLOAT_EQ(noon.sun_energy, 0.8f);
    EXPECT_FLOAT_EQ(noon.sun_pitch_deg, -50.0f);
    EXPECT_FLOAT_EQ(noon.sun_yaw_deg, 90.0f);
    EXPECT_FLOAT_EQ(noon.lamps, 0.0f);
    EXPECT_FLOAT_EQ(noon.view_energy, 1.0f);
}

TEST(HomeLook, TheHourBlendsItsKeyframesBySmoothstep) {
    // 07:00 lies a fifth of the way from dawn (6.75) to day (8.0): smoothstep(0.2) = 0.104.
    const HomeLook seven = home_look_at(7.0f);
    const float t = 0.2f * 0.2f * (3.0f - 2.0f * 0.2f);
    EXPECT_NEAR(seven.sun_energy, 0.5f + (0.8f - 0.5f) * t, 1e-5f);
    EXPECT_NEAR(seven.sun_yaw_deg, 108.0f + (90.0f - 108.0f) * t, 1e-4f);
    EXPECT_NEAR(seven.lamps, 0.5f * (1.0f - t), 1e-5f);
    // Night holds from dusk's end to past midnight, and nonsense hours are night too.
    for (float h : {22.0f, 0.0f, 3.0f, 24.0f, -1.0f, 30.0f, std::nanf("")}) {
        SCOPED_TRACE(h);
        const HomeLook n = home_look_at(h);
        EXPECT_FLOAT_EQ(n.lamps, 1.0f);
        EXPECT_FLOAT_EQ(n.sun_energy, 0.07f);
        EXPECT_FLOAT_EQ(n.view_energy, 0.26f);
    }
}

// Sun, environment, the bedroom's lamp with its lantern, a lamp without a shade, a view.
struct SmallHome {
    Node root{"Main"};
    DirectionalLight3D* sun = nullptr;
    WorldEnvironment* env = nullptr;
    OmniLight3D* lamp = nullptr;
    OmniLight3D* fill = nullptr;
    OmniLight3D* bath = nullptr;
    MeshInstance* lantern = nullptr;
    MeshInstance* view = nullptr;
    std::shared_ptr<StandardMaterial> shade, paper, sky;

    SmallHome() {
        sun = &root.add<DirectionalLight3D>("Sun");
        env = &root.add<WorldEnvironment>("Environment");
        lamp = &root.add<OmniLight3D>("Lamp");
        shade = std::make_shared<StandardMaterial>("LampShadeLantern");
        shade->emission = {1.0f, 0.8f, 0.5f};
        shade->emission_energy = 2.0f;
        paper = std::make_shared<StandardMaterial>("Cord");
        auto mesh = std::make_shared<Mesh>(make_sphere(0.2f, 0.3f), shade);
        mesh->add_surface(make_box({0.01f, 0.5f, 0.01f}), paper);
        lantern = &lamp->add<MeshInstance>("Lantern", mesh);
        Node& living = root.add("Living");
        fill = &living.add<OmniLight3D>("Fill");
        bath = &root.add("Bath").add<OmniLight3D>("CeilingLight");
        Node& shell = root.add("Room").add("Shell");
        sky = std::make_shared<StandardMaterial>("ViewSky");
        sky->albedo = {0.0f, 0.0f, 0.0f, 1.0f};
        sky->emission = {0.5f, 0.7f, 0.9f};
        sky->emission_energy = 1.2f;
        view = &shell.add<MeshInstance>("WallView", std::make_shared<Mesh>(make_quad({4.0f, 3.0f}), sky));
    }

    const StandardMaterial& shown(const MeshInstance& mi, std::size_t surface) const {
        return dynamic_cast<const StandardMaterial&>(*mi.active_material(surface));
    }
};

TEST(HomeLight, NoonLightsTheSunAndLeavesTheLampsDark) {
    SmallHome home;
    apply_home_light(home.root, 12.0f);
    EXPECT_FLOAT_EQ(home.sun->energy, 0.8f);
    // Pitch -50 about x, then yaw 90 about up: the light comes in from +x, down at 50 degrees.
    const glm::vec3 d = home.sun->direction();
    EXPECT_NEAR(d.x, -std::cos(glm::radians(50.0f)), 1e-5f);
    EXPECT_NEAR(d.y, -std::sin(glm::radians(50.0f)), 1e-5f);
    EXPECT_NEAR(d.z, 0.0f, 1e-5f);
    EXPECT_NEAR(home.env->environment.ambient_energy, 0.45f, 1e-6f);
    EXPECT_EQ(home.env->environment.background_color, glm::vec3(0.86f, 0.8f, 0.72f));
    EXPECT_FLOAT_EQ(home.lamp->energy, 0.0f);
    EXPECT_FLOAT_EQ(home.fill->energy, 0.0f);
    EXPECT_FLOAT_EQ(home.shown(*home.lantern, 0).emission_energy, 0.0f);
    // Only the windowless bathroom keeps its light on.
    EXPECT_FLOAT_EQ(home.bath->energy, 1.1f);
    EXPECT_FLOAT_EQ(home.shown(*home.view, 0).emission_energy, 1.2f);
}

TEST(HomeLight, NightLightsTheLampsAndTheirShadesAndDarkensTheView) {
    SmallHome home;
    apply_home_light(home.root, 22.0f);
    EXPECT_FLOAT_EQ(home.lamp->energy, 1.2f);
    EXPECT_FLOAT_EQ(home.fill->energy, 0.4f);
    const StandardMaterial& lit = home.shown(*home.lantern, 0);
    EXPECT_FLOAT_EQ(lit.emission_energy, 2.0f);
    EXPECT_EQ(lit.name, "LampShadeLantern");
    // Only the shade glows: the cord keeps its own material.
    EXPECT_EQ(home.lantern->active_material(1), home.paper);
    const StandardMaterial& sky = home.shown(*home.view, 0);
    EXPECT_NEAR(sky.emission_energy, 1.2f * 0.26f, 1e-6f);
    EXPECT_NEAR(sky.emission.b, 0.9f * 0.24f, 1e-6f);
}

TEST(HomeLight, AnotherHourStartsFromTheModelsOwnMaterials) {
    SmallHome home;
    apply_home_light(home.root, 22.0f);
    apply_home_light(home.root, 19.0f);
    apply_home_light(home.root, 22.0f);
    EXPECT_FLOAT_EQ(home.shown(*home.lantern, 0).emission_energy, 2.0f);
    EXPECT_NEAR(home.shown(*home.view, 0).emission_energy, 1.2f * 0.26f, 1e-6f);
    // The shared materials of the model are never changed.
    EXPECT_FLOAT_EQ(home.shade->emission_energy, 2.0f);
    EXPECT_FLOAT_EQ(home.sky->emission_energy, 1.2f);
}

TEST(HomeLight, AHomeWithoutLampsOrSunStillTakesItsLight) {
    Node bare("Main");
    auto& env = bare.add<WorldEnvironment>("Env");
    apply_home_light(bare, 22.0f);
    EXPECT_NEAR(env.environment.ambient_energy, 0.13f, 1e-6f);
}

}  // namespace
}  // namespace fellnest
