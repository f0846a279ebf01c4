// The OpenGL renderer of the main loop: it owns the GL device, draws the scene root it is given
// with the scene renderer, and reads frames back for screenshots. Without a scene (or before its
// shaders are loaded) each frame is cleared to the clear colour. It needs a current GL context
// (the platform makes one) and knows nothing of windows.
#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "engine/render/renderer.h"

namespace fellnest {

class GlDevice;
class Node;
class SceneRenderer;
class TextRenderer;
struct RenderStats;

// A warm dusk: the apartment's walls in the last sun of the day.
constexpr Color EVENING_COLOR{0.85f, 0.55f, 0.40f, 1.0f};

class GlRenderer final : public Renderer {
public:
    // A renderer on the current context, or nullptr with the reason in `error` when there is
    // no usable context (none at all, or older than GL 3.3 / ES 3.0).
    static std::unique_ptr<GlRenderer> create(std::string& error);
    ~GlRenderer() override;

    // Compiles the scene renderer's shaders and reads the fonts from the resource tree. False
    // with the reason in `error` when the shaders are unusable; frames are then only cleared.
    // Missing fonts leave labels and text out (reported through `warn`), the 3D scene is drawn.
    bool load_resources(const std::filesystem::path& res_dir, std::string& error,
                        std::function<void(std::string_view)> warn = nullptr);
    // The scene drawn at the start of every frame; nullptr draws none. The root must stay alive
    // while set.
    void set_scene(const Node* root) { _scene = root; }
    // The settings' render_quality output: 3D render scale and multisample count (0 = off).
    void set_render_quality(double scale, int msaa);

    void set_clear_color(Color c) { _clear = c; }
    Color clear_color() const { return _clear; }

    GlDevice& device() { return *_device; }
    // Null until load_resources succeeded (text also when the fonts are missing).
    SceneRenderer* scene_renderer() { return _scene_renderer.get(); }
    TextRenderer* text_renderer() { return _text.get(); }
    // What the last drawn scene cost; null before one was drawn.
    const RenderStats* scene_stats() const;

    bool draws() const override { return true; }
    // Draws the scene (or clears): whatever the frame hooks draw afterwards lies on top.
    void begin_frame(int width, int height) override;
    void end_frame() override;
    bool read_frame(Image& out) override;
    std::string adapter_name() const override { return _adapter; }
    std::string method_name() const override { return _method; }

private:
    GlRenderer();

    // Declared first: the scene and text renderers hold its resources and go before it.
    std::unique_ptr<GlDevice> _device;
    std::unique_ptr<SceneRenderer> _scene_renderer;
    std::unique_ptr<TextRenderer> _text;
    const Node* _scene = nullptr;
    bool _drew_scene = false;
    Color _clear = EVENING_COLOR;
    int _width = 0;
    int _height = 0;
    std::string _adapter;
    std::string _method;
};

}  // namespace fellnest
