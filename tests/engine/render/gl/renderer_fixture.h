// The scene renderer on a GL test's device, drawing into an off-screen target: what the pixel
// tests of the renderer, the skinned meshes, the fur and the petting hand all stand on. Warnings
// the renderer gives and GL errors left at the end fail the test.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "engine/render/scene_renderer.h"
#include "tests/engine/render/gl/gl_fixture.h"

namespace fellnest::test {

class RendererTest : public GlTest {
protected:
    // The renderer reading its shaders from `res_dir` and a `width`×`height` target. Call it from
    // SetUp after GlTest::SetUp, through ASSERT_NO_FATAL_FAILURE.
    void start_renderer(const char* res_dir, int width, int height, bool skin_on_cpu = false) {
        SceneRendererConfig config;
        config.res_dir = res_dir;
        config.warn = [this](std::string_view w) { warnings += std::string(w) + "\n"; };
        config.skin_on_cpu = skin_on_cpu;
        std::string error;
        renderer = SceneRenderer::create(*device, config, error);
        ASSERT_TRUE(renderer) << error;
        FramebufferDesc desc;
        desc.width = width;
        desc.height = height;
        target = GlFramebuffer::create(*device, desc, error);
        ASSERT_TRUE(target.valid()) << error;
    }

    void TearDown() override {
        EXPECT_EQ(warnings, "");
        if (device) {
            EXPECT_EQ(device->take_errors(), "");
        }
        target = GlFramebuffer();
        renderer.reset();
        GlTest::TearDown();
    }

    std::unique_ptr<SceneRenderer> renderer;
    GlFramebuffer target;
    std::string warnings;
};

}  // namespace fellnest::test
