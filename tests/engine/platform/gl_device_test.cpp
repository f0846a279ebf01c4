// The window, its GL context and the GL device, drawn offscreen with Mesa.
#include <gtest/gtest.h>

#include <epoxy/gl.h>
#include <stb_image.h>

#include <cstdlib>
#include <filesystem>

#include "engine/platform/sdl_platform.h"
#include "engine/render/gl_renderer.h"

namespace fellnest {
namespace {

// Adding 0.5 before the cast cuts off the fraction rounds to the nearest byte: 0.2 gives 51.5 and
// so 51. The input must lie in 0 to 1 to fit a byte.
std::uint8_t to_byte(float f) { return static_cast<std::uint8_t>(f * 255.0f + 0.5f); }

// Allows one step of rounding between the float colour and the frame buffer's bytes.
void expect_color(std::uint32_t rgba, Color c) {
    // Red sits in the highest byte and alpha in the lowest.
    const int r = (rgba >> 24) & 255, g = (rgba >> 16) & 255, b = (rgba >> 8) & 255, a = rgba & 255;
    EXPECT_NEAR(r, to_byte(c.r), 1);
    EXPECT_NEAR(g, to_byte(c.g), 1);
    EXPECT_NEAR(b, to_byte(c.b), 1);
    EXPECT_EQ(a, 255);
}

class GlDevice : public ::testing::Test {
protected:
    void SetUp() override {
        // Must be set before the platform is created, because SDL picks its video driver when its
        // video subsystem starts.
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        WindowConfig config;
        config.width = 64;
        config.height = 48;
        std::string error;
        platform = SdlPlatform::create(config, error);
        // A skip here also keeps the test body from running, so the tests can use both pointers
        // unchecked. TearDown still runs, and resetting null pointers does nothing.
        if (!platform) GTEST_SKIP() << "no GL context here: " << error;
        renderer = GlRenderer::create(error);
        ASSERT_TRUE(renderer) << error;
    }
    void TearDown() override {
        // The renderer goes first, while the platform and its GL context still exist.
        renderer.reset();
        platform.reset();
    }

    std::unique_ptr<SdlPlatform> platform;
    std::unique_ptr<GlRenderer> renderer;
};

TEST_F(GlDevice, WindowHasCoreContextOfTheAskedSize) {
    EXPECT_TRUE(platform->has_gl());
    const Size s = platform->drawable_size();
    EXPECT_EQ(s.width, 64);
    EXPECT_EQ(s.height, 48);
    // epoxy reports ten times the major version plus the minor one, so 33 means OpenGL 3.3.
    EXPECT_GE(epoxy_gl_version(), 33);
    EXPECT_FALSE(renderer->adapter_name().empty());
    EXPECT_EQ(renderer->method_name().rfind("OpenGL", 0), 0u);
}

TEST_F(GlDevice, FrameReadsBackTopRowFirst) {
    renderer->begin_frame(64, 48);
    // GL's origin is the bottom left: paint the lowest 8 rows blue.
    const Color blue{0.1f, 0.2f, 0.9f, 1.0f};
    // The scissor box limits glClear to the band; without it the whole frame would turn blue.
    glEnable(GL_SCISSOR_TEST);
    glScissor(0, 0, 64, 8);
    glClearColor(blue.r, blue.g, blue.b, 0.3f);
    glClear(GL_COLOR_BUFFER_BIT);
    glDisable(GL_SCISSOR_TEST);
    renderer->end_frame();

    Image image;
    ASSERT_TRUE(renderer->read_frame(image));
    ASSERT_EQ(image.width, 64);
    ASSERT_EQ(image.height, 48);
    expect_color(image.pixel(0, 0), EVENING_COLOR);
    // Row 39 is the last one above the band: 48 rows less the 8 blue ones leaves 0 to 39.
    expect_color(image.pixel(63, 39), EVENING_COLOR);
    // Bottom rows blue, and opaque although they were cleared with alpha 0.3.
    expect_color(image.pixel(0, 40), blue);
    expect_color(image.pixel(63, 47), blue);
}

TEST_F(GlDevice, PngHoldsTheFrame) {
    renderer->set_clear_color({0.2f, 0.6f, 0.3f, 1.0f});
    renderer->begin_frame(64, 48);
    renderer->end_frame();
    Image image;
    ASSERT_TRUE(renderer->read_frame(image));

    const auto path = std::filesystem::path(::testing::TempDir()) / "gl_device_frame.png";
    std::string error;
    ASSERT_TRUE(write_png(image, path.string(), error)) << error;
    int w = 0, h = 0, channels = 0;
    // Asking for 4 channels yields 64 * 48 * 4 = 12288 bytes in the layout of image.rgba, whatever
    // the file stores.
    unsigned char* data = stbi_load(path.string().c_str(), &w, &h, &channels, 4);
    ASSERT_NE(data, nullptr);
    EXPECT_EQ(w, 64);
    EXPECT_EQ(h, 48);
    EXPECT_TRUE(std::equal(image.rgba.begin(), image.rgba.end(), data));
    stbi_image_free(data);
    std::filesystem::remove(path);
}

// A plain TEST without the fixture, so no window or context is made for it.
TEST(GlRendererWithoutContext, RefusesToStart) {
    std::string error;
    EXPECT_EQ(GlRenderer::create(error), nullptr);
    EXPECT_FALSE(error.empty());
}

TEST(Png, WriteFailuresAreReported) {
    std::string error;
    Image empty;
    EXPECT_FALSE(write_png(empty, ::testing::TempDir() + "/empty.png", error));
    EXPECT_FALSE(error.empty());

    Image one{1, 1, {1, 2, 3, 255}};
    // Cleared so that the text left by the first failure cannot satisfy the second check.
    error.clear();
    EXPECT_FALSE(write_png(one, ::testing::TempDir() + "/no/such/folder/one.png", error));
    EXPECT_FALSE(error.empty());
}

}  // namespace
}  // namespace fellnest
