// The OpenGL device: for now it clears each frame to the evening colour and reads frames back.
// It needs a current GL context (the platform makes one) and knows nothing of windows.
#pragma once

#include <memory>
#include <string>

#include "engine/render/renderer.h"

namespace fellnest {

// A warm dusk: the apartment's walls in the last sun of the day.
constexpr Color EVENING_COLOR{0.85f, 0.55f, 0.40f, 1.0f};

class GlRenderer final : public Renderer {
public:
    // A renderer on the current context, or nullptr with the reason in `error` when there is
    // no usable context.
    static std::unique_ptr<GlRenderer> create(std::string& error);

    void set_clear_color(Color c) { _clear = c; }
    Color clear_color() const { return _clear; }

    bool draws() const override { return true; }
    void begin_frame(int width, int height) override;
    void end_frame() override;
    bool read_frame(Image& out) override;
    std::string adapter_name() const override { return _adapter; }
    std::string method_name() const override { return _method; }

private:
    GlRenderer() = default;

    Color _clear = EVENING_COLOR;
    int _width = 0;
    int _height = 0;
    std::string _adapter;
    std::string _method;
};

}  // namespace fellnest
