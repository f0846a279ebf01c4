// Skinned meshes on a real offscreen context: a bent arm read back from the picture, in every
// pass and in the shadows, skinned once per frame and only when its pose moved. Each test runs
// with the pose made on the GPU and on the CPU.
#include <memory>
#include <string>
#include <vector>

#include "engine/render/camera_3d.h"
#include "engine/render/environment.h"
#include "engine/render/light_3d.h"
#include "engine/render/scene_renderer.h"
#include "engine/render/shader_material.h"
#include "gl/renderer_fixture.h"
#include "tests/engine/render/two_bone_arm.h"

namespace fellnest::test {
namespace {

constexpr int SIZE = 64;

std::shared_ptr<StandardMaterial> flat(glm::vec4 color, bool unshaded = true) {
    auto m = std::make_shared<StandardMaterial>("Flat");
    m->albedo = color;
    m->unshaded = unshaded;
    return m;
}

class SkinnedRenderTest : public RendererTest, public ::testing::WithParamInterface<bool> {
protected:
    bool on_cpu() const { return GetParam(); }

    void SetUp() override {
        GlTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        ASSERT_NO_FATAL_FAILURE(start_renderer(FELLNEST_RES_DIR, SIZE, SIZE, on_cpu()));
        camera = &root.add<Camera3D>("Camera");
        camera->fov = 60.0f;
        env = &root.add<WorldEnvironment>("Environment").environment;
        env->background_color = {0.0f, 0.0f, 0.0f};
        env->ambient_energy = 0.0f;
    }

    TwoBoneArm& add_arm(std::shared_ptr<Material> material) {
        arm = std::make_unique<TwoBoneArm>(std::move(material));
        root.add_child(std::move(arm->owner));
        return *arm;
    }

    std::vector<std::uint8_t> draw() {
        EXPECT_TRUE(renderer->render_to(root, target));
        // Posed where the test asks for it, and nowhere else.
        EXPECT_EQ(renderer->stats().skinned_on_cpu, on_cpu() ? renderer->stats().skinned_surfaces : 0);
        std::vector<std::uint8_t> px;
        EXPECT_TRUE(target.read_pixels(px));
        return px;
    }

    // Red, green and blue of the pixel a world point lands on.
    glm::ivec3 at_world(const std::vector<std::uint8_t>& px, glm::vec3 p) {
        const glm::vec2 s = camera->world_to_screen(p, {SIZE, SIZE});
        const int x = std::clamp(static_cast<int>(s.x), 0, SIZE - 1);
        const int y = std::clamp(static_cast<int>(s.y), 0, SIZE - 1);
        const std::size_t i = (static_cast<std::size_t>(y) * SIZE + x) * 4;
        return {px[i], px[i + 1], px[i + 2]};
    }

    Node root{"Root"};
    Camera3D* camera = nullptr;
    Environment* env = nullptr;
    std::unique_ptr<TwoBoneArm> arm;
};

TEST_P(SkinnedRenderTest, AnArmBentUpShowsAboveWhereItWas) {
    camera->look_at_from_position({1.0f, 0.5f, 4.0f}, {1.0f, 0.5f, 0.0f});
    // Two passes: red, then green over it. The green pass shows only where it draws the posed
    // copy too; drawn from the mesh at rest it would stay on the forearm's old place.
    auto red = flat({1, 0, 0, 1});
    auto green = std::make_shared<ShaderMaterial>("shaders/unlit.glsl");
    green->parameters.set("u_color", glm::vec4(0, 1, 0, 1));
    red->set_next_pass(green);
    TwoBoneArm& a = add_arm(red);

    const glm::vec3 forearm_at_rest(1.6f, 0.0f, 0.1f);
    const glm::vec3 forearm_bent(1.0f, 0.6f, 0.1f);
    std::vector<std::uint8_t> px = draw();
    EXPECT_GT(at_world(px, forearm_at_rest).g, 200);
    EXPECT_LT(at_world(px, forearm_bent).g + at_world(px, forearm_bent).r, 20);

    a.bend_up();
    px = draw();
    EXPECT_LT(at_world(px, forearm_at_rest).g + at_world(px, forearm_at_rest).r, 20);
    EXPECT_GT(at_world(px, forearm_bent).g, 200);
    EXPECT_GT(at_world(px, {0.4f, 0.0f, 0.1f}).g, 200);  // the upper arm stays
}

TEST_P(SkinnedRenderTest, LightFallsOnThePosedNormals) {
    // Light from +x and a camera on that side. At rest the forearm's end shows, facing the
    // light; bent up, the face that looked down at rest faces it instead, and must be lit alike:
    // it is only if its normal turned with it.
    camera->look_at_from_position({4.0f, 0.5f, 0.0f}, {1.0f, 0.5f, 0.0f});
    auto& sun = root.add<DirectionalLight3D>("Sun");
    sun.look_at({-1.0f, 0.0f, 0.0f});
    sun.energy = 2.0f;
    TwoBoneArm& a = add_arm(flat({0.8f, 0.8f, 0.8f, 1.0f}, false));
    const int end_at_rest = at_world(draw(), {2.0f, 0.0f, 0.0f}).g;
    a.bend_up();
    const int turned_face = at_world(draw(), {1.1f, 0.6f, 0.0f}).g;
    EXPECT_GT(end_at_rest, 150);
    EXPECT_NEAR(turned_face, end_at_rest, 12);
}

TEST_P(SkinnedRenderTest, ShadowsFallFromThePosedArm) {
    camera->look_at_from_position({1.0f, 5.0f, 0.01f}, {1.0f, 0.0f, 0.0f});
    root.add<MeshInstance>("Floor", std::make_shared<fellnest::Mesh>(make_plane({8.0f, 8.0f}), flat({0.8f, 0.8f, 0.8f, 1.0f}, false)));
    env->ambient_energy = 0.1f;
    auto& sun = root.add<DirectionalLight3D>("Sun");
    sun.set_euler(0.0f, glm::radians(-90.0f));
    sun.energy = 2.0f;
    sun.shadow_enabled = true;
    TwoBoneArm& a = add_arm(flat({1, 0, 0, 1}));
    a.skeleton.set_position({0.0f, 1.0f, 0.0f});
    a.mesh->set_cast_shadow(CastShadow::ShadowsOnly);  // seen from above only by its shadow

    const glm::vec3 under_forearm(1.6f, 0.0f, 0.0f);
    const glm::vec3 under_upper_arm(0.5f, 0.0f, 0.0f);
    const glm::vec3 open_floor(1.6f, 0.0f, 1.0f);
    std::vector<std::uint8_t> px = draw();
    const int lit = at_world(px, open_floor).g;
    EXPECT_LT(at_world(px, under_forearm).g * 2, lit);
    EXPECT_LT(at_world(px, under_upper_arm).g * 2, lit);

    // Bent up, the forearm stands straight under the sun and its shadow shrinks to a point.
    a.bend_up();
    px = draw();
    EXPECT_GT(at_world(px, under_forearm).g, lit * 9 / 10);
    EXPECT_LT(at_world(px, under_upper_arm).g * 2, lit);
}

TEST_P(SkinnedRenderTest, EachFrameSkinsOnceForAllPassesAndOnlyWhenThePoseMoved) {
    camera->look_at_from_position({1.0f, 2.0f, 4.0f}, {1.0f, 0.0f, 0.0f});
    root.add<DirectionalLight3D>("Sun").shadow_enabled = true;
    auto first = flat({1, 0, 0, 1});
    auto second = std::make_shared<ShaderMaterial>("shaders/unlit.glsl");
    auto third = std::make_shared<ShaderMaterial>("shaders/unlit.glsl");
    second->set_next_pass(third);
    first->set_next_pass(second);
    TwoBoneArm& a = add_arm(first);

    draw();
    EXPECT_EQ(renderer->stats().skinned_surfaces, 1);
    EXPECT_GE(renderer->stats().surfaces, 3);
    EXPECT_GE(renderer->stats().shadow_surfaces, 1);
    draw();
    EXPECT_EQ(renderer->stats().skinned_surfaces, 0) << "nothing moved";
    a.bend_up();
    draw();
    EXPECT_EQ(renderer->stats().skinned_surfaces, 1);
    a.skeleton.set_position({0.0f, 0.0f, 0.5f});  // the piece is where its skeleton is: no new pose
    draw();
    EXPECT_EQ(renderer->stats().skinned_surfaces, 0);

    // Out of view and out of the shadows: not skinned at all, however it moves.
    a.mesh->set_cast_shadow(CastShadow::Off);
    a.skeleton.set_position({0.0f, 0.0f, 50.0f});
    a.bend_up();
    a.skeleton.set_bone_pose_rotation(a.shoulder, quarter_about_z());
    draw();
    EXPECT_EQ(renderer->stats().skinned_surfaces, 0);
}

INSTANTIATE_TEST_SUITE_P(Skins, SkinnedRenderTest, ::testing::Values(false, true),
                         [](const auto& info) { return std::string(info.param ? "PosedOnTheCpu" : "PosedOnTheGpu"); });

}  // namespace
}  // namespace fellnest::test
