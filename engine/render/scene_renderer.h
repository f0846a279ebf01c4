// Draws the engine's scene tree with the GL device.
//
// A frame: the scene is gathered and planned (frame_plan.h); the sun's shadow map and the cube
// maps of shadowed lamps are drawn; the lit scene is drawn into a linear half-float target at
// the 3D render scale, multisampled as the quality asks, opaque surfaces front to back and then
// blended ones back to front; ambient occlusion is worked out from its depth at a quarter of the
// pixels; the composite applies it, the exposure and the filmic curve, writes sRGB into the
// output at the output's own size (upscaling a reduced render scale on the way) and carries
// the scene's depth along; labels and sprites follow on the output, sharp at full size and
// hidden behind what stands before them.
//
// Colour: every colour of the data is sRGB; lighting happens in linear light. Unshaded surfaces
// and the background come out in exactly their own colour, the tone curve undone for them.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/render/frame_plan.h"
#include "engine/render/texture_cache.h"

namespace fellnest {

class GlDevice;
class GlFramebuffer;
class GlTexture;
class Node;
class TextRenderer;

// The picture quality of the 3D view (the settings' quality levels choose these).
struct RenderQuality {
    // The 3D scene is drawn at this fraction of the output's size and scaled up; 2D on top is
    // always drawn at full size. Held within 0.25..1.
    float scale = 1.0f;
    // Samples per pixel of the 3D scene: 0 (off), 2 or 4; capped at what the device offers.
    int msaa = 0;
    int sun_shadow_size = 2048;   // texels on a side
    int point_shadow_size = 512;  // texels on a side of each cube face
    int max_point_shadows = MAX_POINT_SHADOWS;
};

// What the last frame cost, for the performance line.
struct RenderStats {
    int draw_calls = 0;
    std::int64_t primitives = 0;
    int surfaces = 0;         // surface passes drawn in the view
    int shadow_surfaces = 0;  // surfaces drawn into shadow maps
    int skinned_surfaces = 0;  // skinned surfaces posed anew (once each, however many passes)
    int skinned_on_cpu = 0;    // of them, those the CPU posed
    int lights = 0;           // point lights used
    std::int64_t video_memory_bytes = 0;  // held by the device (buffers, textures, targets)
};

struct SceneRendererConfig {
    // The resource tree: shaders/ and the pictures materials name.
    std::filesystem::path res_dir;
    // Where pictures come from; reads files below res_dir when empty.
    ImageLoader images;
    // Hears of each missing picture or broken shader, once.
    std::function<void(std::string_view)> warn;
    // Skinned meshes are posed by the CPU instead of the GPU (gpu_skin_cache.h): for tests of
    // that path, and for drivers whose transform feedback misbehaves.
    bool skin_on_cpu = false;
};

class SceneRenderer {
public:
    // Needs the device's context current. nullptr with the reason in `error` when the renderer's
    // own shaders are missing or do not compile.
    static std::unique_ptr<SceneRenderer> create(GlDevice& device, SceneRendererConfig config,
                                                 std::string& error);
    ~SceneRenderer();
    SceneRenderer(const SceneRenderer&) = delete;
    SceneRenderer& operator=(const SceneRenderer&) = delete;

    void set_quality(const RenderQuality& quality);
    const RenderQuality& quality() const { return _quality; }
    // Labels and sprites are drawn through it; without one they are left out. Must outlive
    // this renderer or be unset first.
    void set_text_renderer(TextRenderer* text) { _text = text; }
    // Seconds handed to shader materials as u_time (rain running down the glass).
    void set_time(float seconds) { _time = seconds; }

    // A texture drawn by someone else (a render target's picture) that materials name by
    // `path` in place of a file. `rows_up`: its first row is the bottom one, as GL draws.
    // nullptr forgets it. The texture must stay alive while registered.
    void set_external_texture(const std::string& path, const GlTexture* texture, bool rows_up = true);

    // Draws the scene under `root` into the window's framebuffer of `viewport` pixels. Without a
    // camera in the scene the window shows the background colour. False when nothing could be
    // drawn at all (a viewport without pixels).
    bool render(const Node& root, glm::ivec2 viewport);
    // Draws into `target` (RGBA8 or sRGB, with or without depth). With `transparent`, what
    // nothing covers stays fully transparent and the picture has straight alpha, for pictures
    // read back as PNG files and for targets shown over something else.
    bool render_to(const Node& root, GlFramebuffer& target, bool transparent = false);

    // The CPU half alone (gathering, culling, sorting), as render() does it first.
    const FramePlan& plan(const Node& root, glm::ivec2 viewport);

    const RenderStats& stats() const { return _stats; }
    GlDevice& device() { return *_device; }

private:
    struct Impl;
    SceneRenderer(GlDevice& device, SceneRendererConfig config);
    bool draw_frame(const Node& root, glm::ivec2 output_size, GlFramebuffer* target,
                    bool transparent);

    GlDevice* _device;
    SceneRendererConfig _config;
    RenderQuality _quality;
    TextRenderer* _text = nullptr;
    float _time = 0.0f;
    RenderStats _stats;
    std::unique_ptr<Impl> _impl;
};

}  // namespace fellnest
