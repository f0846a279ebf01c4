// The generated cat drawn with its fur on a real offscreen context (Mesa's software renderer):
// the shaders compile, a black cat comes out dark and a red one warm, and the fur reaches past
// the skin.
#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/camera_3d.h"
#include "engine/render/environment.h"
#include "engine/render/light_3d.h"
#include "engine/render/scene_renderer.h"
#include "tests/engine/render/gl/renderer_fixture.h"
#include "tests/game/cat/cat_body_fixture.h"

namespace fellnest::test {
namespace {

constexpr int W = 160;
constexpr int H = 120;
const glm::vec3 BACKGROUND{0.1f, 0.55f, 0.25f};  // a green no coat has

struct Look {
    double r = 0, g = 0, b = 0;
    int pixels = 0;
    double luma() const { return 0.2126 * r + 0.7152 * g + 0.0722 * b; }
};

class FurRenderTest : public RendererTest {
protected:
    void SetUp() override {
        GlTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        ASSERT_NO_FATAL_FAILURE(start_renderer(FELLNEST_BUILT_RES, W, H));
    }

    // The cat seen from its left side in daylight; the mean colour of what is not background.
    Look draw(const char* family_id, int shells = 16, float detail = 1.0f) {
        Node root("Root");
        auto& camera = root.add<Camera3D>("Camera");
        camera.fov = 40.0f;
        camera.current = true;
        camera.look_at_from_position({0.9f, 0.3f, 0.0f}, {0.0f, 0.17f, -0.02f});
        Environment& env = root.add<WorldEnvironment>("Environment").environment;
        env.background_color = BACKGROUND;
        env.ambient_color = {1.0f, 1.0f, 1.0f};
        env.ambient_energy = 0.3f;
        env.ssao_enabled = false;
        auto& sun = root.add<DirectionalLight3D>("Sun");
        sun.energy = 1.0f;
        sun.set_euler(0.9f, -0.8f);

        BuiltCat cat(FELLNEST_BUILT_RES, create_family_member(family_id, "p", 0.0));
        cat.shells = shells;
        cat.body.apply_fur_quality();
        cat.body.set_fur_detail(detail);
        EXPECT_NE(cat.body.fur_mesh(), nullptr);
        root.add_child(cat.view.remove_child(*cat.body.rig()));

        EXPECT_TRUE(renderer->render_to(root, target));
        std::vector<std::uint8_t> px;
        EXPECT_TRUE(target.read_pixels(px));
        Look look;
        // The background comes out in exactly its own colour.
        const glm::ivec3 bg = glm::ivec3(glm::round(BACKGROUND * 255.0f));
        for (int i = 0; i < W * H; ++i) {
            const glm::ivec3 c(px[std::size_t(i) * 4], px[std::size_t(i) * 4 + 1], px[std::size_t(i) * 4 + 2]);
            if (std::abs(c.r - bg.r) + std::abs(c.g - bg.g) + std::abs(c.b - bg.b) < 24) continue;
            look.r += c.r / 255.0;
            look.g += c.g / 255.0;
            look.b += c.b / 255.0;
            ++look.pixels;
        }
        if (look.pixels > 0) {
            look.r /= look.pixels;
            look.g /= look.pixels;
            look.b /= look.pixels;
        }
        return look;
    }

};

TEST_F(FurRenderTest, ABlackCatIsDarkAndARedOneWarm) {
    const Look black = draw("brumo");
    const Look red = draw("moffel");
    ASSERT_GT(black.pixels, W * H / 20);  // the cat fills a good part of the picture
    ASSERT_GT(red.pixels, W * H / 20);
    EXPECT_LT(black.luma(), 0.2);  // sRGB: a dark grey at most, in full sun
    EXPECT_GT(red.luma(), black.luma() + 0.15);
    EXPECT_GT(red.r, red.g * 1.3);
    EXPECT_GT(red.g, red.b * 1.2);
}

TEST_F(FurRenderTest, TheFurStandsOutFromTheSkin) {
    // With all shells drawn the cat covers more of the picture than with the skin alone.
    const Look skin = draw("moffel", 1);
    const Look fur = draw("moffel", 16);
    ASSERT_GT(skin.pixels, 0);
    EXPECT_GT(fur.pixels, skin.pixels * 1.05);
}

}  // namespace
}  // namespace fellnest::test
