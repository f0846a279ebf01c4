// The petting hand drawn on a real offscreen context (Mesa's software renderer): where one part
// of the see-through hand lies over another, only the nearer skin shows, so the hand has the same
// shade all over instead of brighter patches where its parts overlap; and it lets what lies
// behind it show through.
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/camera_3d.h"
#include "engine/render/environment.h"
#include "engine/render/mesh_builder.h"
#include "engine/render/mesh_instance.h"
#include "engine/render/scene_renderer.h"
#include "game/ui/pet_hand.h"
#include "tests/engine/render/gl/renderer_fixture.h"

namespace fellnest::test {
namespace {

constexpr int W = 96;
constexpr int H = 96;

class PetHandDrawTest : public RendererTest {
protected:
    void SetUp() override {
        GlTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        ASSERT_NO_FATAL_FAILURE(start_renderer(FELLNEST_BUILT_RES, W, H));
    }

    // Seen from straight above: a wide flat palm with a post standing up through its middle, in
    // plain unlit grey, hovering (three quarters opaque) over a black floor, or a red one.
    std::vector<std::uint8_t> draw(bool red_floor) {
        Node root("Root");
        auto& camera = root.add<Camera3D>("Camera");
        camera.fov = 40.0f;
        camera.current = true;
        camera.look_at_from_position({0.0f, 1.0f, 0.0f}, {0.0f, 0.0f, 0.0f}, {0.0f, 0.0f, -1.0f});
        Environment& env = root.add<WorldEnvironment>("Environment").environment;
        env.background_color = {0.0f, 0.0f, 0.0f};
        env.ssao_enabled = false;
        if (red_floor) {
            auto red = std::make_shared<StandardMaterial>("Red");
            red->albedo = {1.0f, 0.0f, 0.0f, 1.0f};
            red->unshaded = true;
            root.add<MeshInstance>("Floor", std::make_shared<fellnest::Mesh>(make_plane({2.0f, 2.0f}), red))
                .set_position({0.0f, -0.3f, 0.0f});
        }

        auto grey = std::make_shared<StandardMaterial>("Grey");
        grey->albedo = {0.5f, 0.5f, 0.5f, 1.0f};
        grey->unshaded = true;
        auto model = std::make_unique<Node>("Scene");
        Node& hand_model = model->add("Hand");
        hand_model.add<MeshInstance>("Palm", std::make_shared<fellnest::Mesh>(make_box({0.5f, 0.05f, 0.5f}), grey));
        hand_model.add<MeshInstance>("Finger0", std::make_shared<fellnest::Mesh>(make_box({0.12f, 0.4f, 0.12f}), grey));
        auto& hand = root.add_child(std::make_unique<PetHand>(std::move(model)));
        hand.show_at({0.0f, 0.0f, 0.0f}, {0.0f, 1.0f, 0.0f}, {0.0f, 0.0f, -1.0f}, false);
        for (int i = 0; i < 60; ++i) hand.step(1.0 / 60.0);
        EXPECT_NEAR(hand.opacity(), PetHand::OPACITY_HOVERING, 1e-3f);

        EXPECT_TRUE(renderer->render_to(root, target));
        std::vector<std::uint8_t> px;
        EXPECT_TRUE(target.read_pixels(px));
        return px;
    }

    static glm::ivec3 at(const std::vector<std::uint8_t>& px, int x, int y) {
        const std::size_t i = (std::size_t(y) * W + std::size_t(x)) * 4;
        return {px[i], px[i + 1], px[i + 2]};
    }

};

TEST_F(PetHandDrawTest, OverlappingPartsShowOneLayerOfSkin) {
    const std::vector<std::uint8_t> px = draw(false);
    // The middle pixel looks at the post over the palm, one off the middle at the palm alone,
    // a corner at the floor.
    const glm::ivec3 post = at(px, W / 2, H / 2);
    const glm::ivec3 palm = at(px, W / 2 + W / 6, H / 2 + H / 6);
    const glm::ivec3 floor = at(px, 2, 2);
    EXPECT_LT(floor.r + floor.g + floor.b, 6);
    // Three quarters of a mid grey over black: clearly there, darker than the grey itself.
    EXPECT_GT(palm.g, 60);
    EXPECT_LT(palm.g, 125);
    // Over the palm the post is the same shade: the palm below it is not seen through it.
    EXPECT_NEAR(post.r, palm.r, 3);
    EXPECT_NEAR(post.g, palm.g, 3);
    EXPECT_NEAR(post.b, palm.b, 3);
}

TEST_F(PetHandDrawTest, WhatLiesBehindShowsThroughTheHand) {
    const glm::ivec3 over_black = at(draw(false), W / 2 + W / 6, H / 2 + H / 6);
    const glm::ivec3 over_red = at(draw(true), W / 2 + W / 6, H / 2 + H / 6);
    EXPECT_GT(over_red.r - over_red.g, over_black.r - over_black.g + 20);
}

}  // namespace
}  // namespace fellnest::test
