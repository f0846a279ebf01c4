// What the main loop needs of a renderer: draw a frame into a surface of a given size and read
// the frame back. NullRenderer stands in for headless runs, GlRenderer draws with OpenGL.
#pragma once

#include <string>

#include "engine/render/image.h"

namespace fellnest {

struct Color {
    float r = 0.0f;
    float g = 0.0f;
    float b = 0.0f;
    float a = 1.0f;
};

class Renderer {
public:
    virtual ~Renderer() = default;

    // False for a renderer that draws nothing.
    virtual bool draws() const = 0;
    // Starts a frame for a surface of width x height pixels.
    virtual void begin_frame(int width, int height) = 0;
    virtual void end_frame() = 0;
    // The frame drawn since begin_frame, rows from the top. False when there is none to read.
    virtual bool read_frame(Image& out) = 0;
    // The graphics adapter and the method that draws, for reports ("llvmpipe ...", "OpenGL 4.5").
    virtual std::string adapter_name() const = 0;
    virtual std::string method_name() const = 0;
};

class NullRenderer final : public Renderer {
public:
    bool draws() const override { return false; }
    void begin_frame(int, int) override {}
    void end_frame() override {}
    bool read_frame(Image&) override { return false; }
    std::string adapter_name() const override { return "none"; }
    std::string method_name() const override { return "headless"; }
};

}  // namespace fellnest
