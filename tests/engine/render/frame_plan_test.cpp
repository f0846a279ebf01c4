// The CPU half of a frame: which surfaces are drawn in which order, which cast shadows, and
// which lamps light what.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/render/camera_3d.h"
#include "engine/render/frame_plan.h"
#include "engine/render/light_3d.h"
#include "engine/render/mesh_builder.h"
#include "engine/render/mesh_instance.h"
#include "engine/render/shader_material.h"

namespace fellnest {
namespace {

// Builds a small scene tree, has plan_frame turn it into a FramePlan and checks the plan's lists,
// with no GPU involved. The camera stands at z = 10 and looks at the origin, so a larger z means
// nearer until a box passes behind it. The helpers add boxes and lamps under one root, and names()
// turns a draw list into a line of material names, which is why each box without a material gets
// one named after itself. Planning writes into the shared result, so the reference plan() returns
// shows the latest plan and a second call overwrites what the first one gave.
class FramePlanTest : public ::testing::Test {
protected:
    FramePlanTest() {
        auto& cam = root.add<Camera3D>("Camera");
        cam.look_at_from_position({0.0f, 0.0f, 10.0f}, {0.0f, 0.0f, 0.0f});
    }

    MeshInstance& box(const char* name, glm::vec3 at, std::shared_ptr<Material> material = nullptr) {
        if (!material) material = std::make_shared<StandardMaterial>(name);
        auto& mi = root.add<MeshInstance>(name, std::make_shared<Mesh>(make_box({1, 1, 1}), material));
        mi.set_position(at);
        return mi;
    }

    static std::shared_ptr<StandardMaterial> glass(const char* name, int priority = 0) {
        auto m = std::make_shared<StandardMaterial>(name);
        m->transparency = Transparency::AlphaBlend;
        m->render_priority = priority;
        return m;
    }

    OmniLight3D& lamp(glm::vec3 at, float range, bool shadow = false) {
        auto& l = root.add<OmniLight3D>("Lamp");
        l.set_position(at);
        l.range = range;
        l.shadow_enabled = shadow;
        return l;
    }

    const FramePlan& plan(int max_point_shadows = MAX_POINT_SHADOWS) {
        plan_frame(root, {640, 360}, fallback, max_point_shadows, result);
        return result;
    }

    std::string names(const std::vector<DrawItem>& items) {
        std::string out;
        for (const DrawItem& item : items) {
            if (!out.empty()) out += ' ';
            out += item.material->name;
        }
        return out;
    }

    Node root{"Root"};
    StandardMaterial fallback{"Fallback"};
    FramePlan result;
};

// The boxes are added far to near, so the order in which they were added cannot pass for the
// sorted one. Their centres are 5, 8 and 14 units from the camera, and the three passes of the
// middle box stay together between its neighbours.
TEST_F(FramePlanTest, OpaqueFrontToBackAndEveryPassOfAChainInOrder) {
    auto base = std::make_shared<StandardMaterial>("Base");
    auto shell = std::make_shared<ShaderMaterial>("shaders/x.glsl", "Shell");
    auto outline = std::make_shared<ShaderMaterial>("shaders/y.glsl", "Outline");
    ASSERT_TRUE(shell->set_next_pass(outline));
    ASSERT_TRUE(base->set_next_pass(shell));
    box("Far", {0, 0, -4});
    box("Chained", {0, 0, 2}, base);
    box("Near", {0, 0, 5});
    EXPECT_EQ(names(plan().opaque), "Near Base Shell Outline Far");

    // Relinked at run time: the next frame draws the shorter chain.
    base->set_next_pass(nullptr);
    EXPECT_EQ(names(plan().opaque), "Near Base Far");
}

// Overlay is the furthest box, 16 units away against 14 for FarGlass and 6 for NearGlass. By
// distance alone it would be drawn first; its priority of 1 puts it behind both surfaces of
// priority 0.
TEST_F(FramePlanTest, BlendedSurfacesComeLastByPriorityThenBackToFront) {
    box("Opaque", {0, 0, 0});
    box("NearGlass", {0, 0, 4}, glass("NearGlass"));
    box("FarGlass", {0, 0, -4}, glass("FarGlass"));
    box("Overlay", {0, 0, -6}, glass("Overlay", 1));
    const FramePlan& p = plan();
    EXPECT_EQ(names(p.opaque), "Opaque");
    EXPECT_EQ(names(p.transparent), "FarGlass NearGlass Overlay");
}

TEST_F(FramePlanTest, ShadowModesDecideWhatIsDrawnAndWhatCasts) {
    box("Casting", {0, 0, 0});
    box("NoShadow", {1, 0, 0}).set_cast_shadow(CastShadow::Off);
    box("StandIn", {2, 0, 0}).set_cast_shadow(CastShadow::ShadowsOnly);
    box("Glass", {3, 0, 0}, glass("Glass"));
    box("Behind", {0, 0, 20});  // behind the camera: not drawn, but its shadow may reach the view
    const FramePlan& p = plan();
    std::string drawn = names(p.opaque) + " | " + names(p.transparent);
    // StandIn is missing because it only casts, and Glass stands in the transparent list after the
    // bar.
    EXPECT_EQ(drawn, "Casting NoShadow | Glass");
    std::string casters;
    for (const ShadowItem& c : p.casters) casters += c.material->name + " ";
    // The blended box casts nothing. Each name is followed by a space, hence the one at the end of
    // the expected text.
    EXPECT_EQ(casters, "Casting StandIn Behind ");
}

TEST_F(FramePlanTest, SurfacesWithoutMaterialUseTheFallback) {
    box("Bare", {0, 0, 0}, nullptr);
    auto& mi = *root.get_node_as<MeshInstance>("Bare");
    // box() replaces a null material with a new one, so the surface has to be stripped afterwards
    // to get a mesh without any.
    mi.mesh()->set_surface_material(0, nullptr);
    EXPECT_EQ(names(plan().opaque), "Fallback");
}

TEST_F(FramePlanTest, LampsReachOnlyTheBoxesInTheirRange) {
    box("Near", {0, 0, 0});
    box("Far", {6, 0, 0});
    lamp({-1.5f, 0, 0}, 2.0f);
    // The centre of Far is 1.2 away from this lamp, beyond its range of 1. The lamp counts only
    // because the size of the box is taken into account, not just its centre.
    lamp({6, 0, 1.2f}, 1.0f);
    const FramePlan& p = plan();
    ASSERT_EQ(p.point_lights.size(), 2u);
    ASSERT_EQ(p.opaque.size(), 2u);
    for (const DrawItem& item : p.opaque) {
        const std::string& name = item.material->name;
        // Bit i of the mask stands for point_lights[i]: the lamp at x = -1.5 is bit 0, the one at
        // x = 6 is bit 1.
        EXPECT_EQ(item.lights, name == "Near" ? 0b01 : 0b10) << name;
    }
}

TEST_F(FramePlanTest, TooManyLampsKeepTheNearestAndShadowsGoToTheNearestShadowed) {
    box("Box", {0, 0, 0});
    // Lamps along the view axis, the first nearest to the camera.
    const int total = MAX_POINT_LIGHTS + 4;
    // Lamp i stands at z = 5 - i, which is 5 + i units from the camera. Every odd one asks for a
    // shadow, so the shadowed lamps are at z = 4, 2, 0 and so on.
    for (int i = 0; i < total; ++i) lamp({0.0f, 0.0f, 5.0f - static_cast<float>(i)}, 1.0f, i % 2 == 1);
    const FramePlan& p = plan(2);
    ASSERT_EQ(p.point_lights.size(), static_cast<std::size_t>(MAX_POINT_LIGHTS));
    float furthest = 1e9f;
    int slots = 0;
    for (const PointLightPlan& l : p.point_lights) {
        // The camera looks down the z axis, so the smallest z belongs to the furthest lamp that
        // was kept.
        furthest = std::min(furthest, l.position.z);
        if (l.shadow_slot >= 0) {
            ++slots;
            // The two nearest shadowed lamps stand at z = 4 and z = 2.
            EXPECT_TRUE(l.position.z == 4.0f || l.position.z == 2.0f) << l.position.z;
        }
    }
    // With the nearest MAX_POINT_LIGHTS lamps kept, the last has index MAX_POINT_LIGHTS - 1. Whole
    // numbers this small are exact as floats, so they can be compared directly.
    EXPECT_EQ(furthest, 5.0f - static_cast<float>(MAX_POINT_LIGHTS - 1));
    EXPECT_EQ(slots, 2);
}

TEST_F(FramePlanTest, NoCameraPlansNothing) {
    Node bare("Bare");
    auto& mi = bare.add<MeshInstance>("Box", std::make_shared<Mesh>(make_box({1, 1, 1}), nullptr));
    (void)mi;
    // Called directly, because plan() would use the fixture's root, which has a camera.
    plan_frame(bare, {640, 360}, fallback, MAX_POINT_SHADOWS, result);
    EXPECT_FALSE(result.has_camera);
    EXPECT_TRUE(result.opaque.empty());
}

}  // namespace
}  // namespace fellnest
