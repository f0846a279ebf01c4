// A real GL context for the device's tests: an offscreen SDL window on Mesa's software renderer.
// Tests skip only where no context can be made at all.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "engine/platform/sdl_platform.h"
#include "engine/render/gl/gl_buffer.h"
#include "engine/render/gl/gl_device.h"
#include "engine/render/gl/gl_framebuffer.h"
#include "engine/render/gl/gl_program.h"
#include "engine/render/gl/gl_vertex_array.h"

namespace fellnest::test {

class GlTest : public ::testing::Test {
protected:
    void SetUp() override {
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        WindowConfig config;
        config.width = 64;
        config.height = 64;
        config.vsync = false;
        std::string error;
        platform = SdlPlatform::create(config, error);
        if (!platform) GTEST_SKIP() << "no GL context here: " << error;
        device = GlDevice::create(error, state_calls());
        ASSERT_TRUE(device) << error;
    }
    void TearDown() override {
        device.reset();
        platform.reset();
    }
    virtual const GlStateCalls& state_calls() { return real_gl_state_calls(); }

    // An RGBA8 target with a depth buffer, bound and cleared to `clear`.
    GlFramebuffer target(int w, int h, glm::vec4 clear, int samples = 0) {
        FramebufferDesc desc;
        desc.width = w;
        desc.height = h;
        desc.samples = samples;
        std::string error;
        GlFramebuffer fb = GlFramebuffer::create(*device, desc, error);
        EXPECT_TRUE(fb.valid()) << error;
        device->bind_framebuffer(fb);
        device->clear(clear);
        return fb;
    }

    GlProgram program(const std::string& vertex, const std::string& fragment) {
        std::string error;
        GlProgram p = GlProgram::compile(*device, {"test", vertex, fragment}, error);
        EXPECT_TRUE(error.empty()) << error;
        EXPECT_FALSE(p.is_fallback());
        return p;
    }

    // Vertices of 2D positions in clip space, drawn as they are.
    struct Mesh {
        GlBuffer buffer;
        GlVertexArray array;
    };
    Mesh positions(const std::vector<float>& xy) {
        Mesh m;
        m.buffer = GlBuffer::create(*device, BufferKind::Vertex, BufferUsage::Static,
                                    xy.size() * sizeof(float), xy.data());
        std::string error;
        m.array = GlVertexArray::create(
            *device, {{&m.buffer, VertexLayout::interleaved({{VertexAttribute::Position, 2}})}},
            nullptr, IndexType::UInt16, error);
        EXPECT_TRUE(m.array.valid()) << error;
        return m;
    }

    std::unique_ptr<SdlPlatform> platform;
    std::unique_ptr<GlDevice> device;
};

// A triangle around the centre of the target that leaves every corner free.
inline const std::vector<float> CENTRE_TRIANGLE{-0.8f, -0.8f, 0.8f, -0.8f, 0.0f, 0.8f};

// The pixel at column x, row y (from the top) of an RGBA8 picture as 0xRRGGBBAA.
inline std::uint32_t pixel(const std::vector<std::uint8_t>& rgba, int width, int x, int y) {
    const std::size_t i = (static_cast<std::size_t>(y) * width + x) * 4;
    return (std::uint32_t{rgba[i]} << 24) | (std::uint32_t{rgba[i + 1]} << 16) |
           (std::uint32_t{rgba[i + 2]} << 8) | rgba[i + 3];
}

inline std::uint32_t rgba8(glm::vec4 c) {
    auto b = [](float f) { return static_cast<std::uint32_t>(f * 255.0f + 0.5f); };
    return (b(c.r) << 24) | (b(c.g) << 16) | (b(c.b) << 8) | b(c.a);
}

// Two colours within one step of rounding in every channel.
inline ::testing::AssertionResult near_color(std::uint32_t got, std::uint32_t want) {
    for (int shift = 0; shift < 32; shift += 8) {
        const int a = static_cast<int>((got >> shift) & 255u);
        const int b = static_cast<int>((want >> shift) & 255u);
        if (a - b > 1 || b - a > 1) {
            char text[64];
            std::snprintf(text, sizeof text, "got %08X, want %08X", got, want);
            return ::testing::AssertionFailure() << text;
        }
    }
    return ::testing::AssertionSuccess();
}

}  // namespace fellnest::test
