// Screens drawn on a real offscreen context (Mesa's software renderer) and read back: the game's
// fonts and the interface renderer on the GL test's device, a draw list rendered over
// black into a target the size of a shot, the ink counted where a control lies, and every picture
// also written to FELLNEST_SHOTS=DIR when that is set, to be looked at. Tests skip where there is
// no GL context or the font packages are not installed, and only then.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include <glm/common.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>
#include <glm/vector_relational.hpp>

#include "engine/render/gl/gl_framebuffer.h"
#include "engine/render/image.h"
#include "engine/ui/control.h"
#include "engine/ui/draw_list.h"
#include "engine/ui/painter.h"
#include "engine/ui/ui_fonts.h"
#include "engine/ui/ui_renderer.h"
#include "tests/engine/render/gl/gl_fixture.h"
#include "tests/engine/ui/ui_fixture.h"

namespace fellnest::testing {

// A room behind the screens: a wall over a floor, the wall taking `wall_share` of the height, so
// the translucent parts show what they do to a scene.
class Backdrop : public Control {
public:
    Backdrop(glm::vec4 wall, glm::vec4 floor, float wall_share) : _wall(wall), _floor(floor), _share(wall_share) {}

protected:
    void paint(Painter& painter) override {
        const UiRect& r = rect();
        BoxStyle wall;
        wall.fill = _wall;
        painter.box({r.x, r.y, r.w, r.h * _share}, wall);
        BoxStyle floor;
        floor.fill = _floor;
        painter.box({r.x, r.y + r.h * _share, r.w, r.h * (1.0f - _share)}, floor);
    }

private:
    glm::vec4 _wall;
    glm::vec4 _floor;
    float _share;
};

class UiDrawTest : public test::GlTest {
protected:
    void SetUp() override {
        GlTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        if (!ui_fonts_installed()) GTEST_SKIP() << "fonts missing in " << FELLNEST_TEST_RES_DIR;
        std::string error;
        fonts = OwnedFonts::load(FELLNEST_TEST_RES_DIR, error);
        ASSERT_TRUE(fonts) << error;
        ui = UiRenderer::create(*device, FELLNEST_TEST_RES_DIR, *fonts, error);
        ASSERT_TRUE(ui) << error;
    }
    void TearDown() override {
        ui.reset();
        fonts.reset();
        GlTest::TearDown();
    }

    // The list drawn over black into a target of `width` x `height` pixels, read back into
    // `image`, and kept as <FELLNEST_SHOTS>/<name>.png when that is set.
    void render(const DrawList& list, int width, int height, const std::string& name, Image& image) {
        FramebufferDesc desc;
        desc.width = width;
        desc.height = height;
        desc.color = {TextureFormat::Rgba8};
        desc.depth = DepthAttachment::None;
        std::string error;
        GlFramebuffer target = GlFramebuffer::create(*device, desc, error);
        ASSERT_TRUE(target.valid()) << error;
        device->bind_framebuffer(target);
        device->clear(glm::vec4(0.0f, 0.0f, 0.0f, 1.0f));
        ui->draw_into(target, list);
        image.width = width;
        image.height = height;
        ASSERT_TRUE(target.read_pixels(image.rgba));

        if (const char* dir = std::getenv("FELLNEST_SHOTS"); dir != nullptr && *dir != '\0') {
            std::filesystem::create_directories(dir);
            const std::string file = std::string(dir) + "/" + name + ".png";
            EXPECT_TRUE(write_png(image, file, error)) << error;
        }
    }

    // How many pixels of a rectangle in logical pixels (`scale` pixels of the picture each) lie
    // within `tolerance` of `want` in every channel.
    static int count_near(const Image& image, const UiRect& logical, float scale, glm::vec3 want, float tolerance) {
        int n = 0;
        const int x0 = static_cast<int>(logical.x * scale), y0 = static_cast<int>(logical.y * scale);
        const int x1 = std::min(image.width, static_cast<int>(logical.right() * scale));
        const int y1 = std::min(image.height, static_cast<int>(logical.bottom() * scale));
        for (int y = std::max(0, y0); y < y1; ++y) {
            for (int x = std::max(0, x0); x < x1; ++x) {
                const std::uint8_t* p = &image.rgba[(static_cast<std::size_t>(y) * image.width + x) * 4];
                const glm::vec3 got{p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f};
                if (glm::all(glm::lessThanEqual(glm::abs(got - want), glm::vec3(tolerance)))) ++n;
            }
        }
        return n;
    }

    std::unique_ptr<OwnedFonts> fonts;
    std::unique_ptr<UiRenderer> ui;
};

}  // namespace fellnest::testing
