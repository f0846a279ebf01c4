/*
 * Each frame begin_frame records the size and either renders the scene root or clears the screen,
 * and read_frame later reads back a picture of that recorded size. The scene renderer exists only
 * once load_resources has succeeded, so the methods that use it test for null first, and until
 * then a frame is a plain clear.
 */
#include "engine/render/gl_renderer.h"

#include <glm/vec4.hpp>

#include "engine/render/gl/gl_device.h"
#include "engine/render/scene_renderer.h"
#include "engine/render/text_draw.h"

namespace fellnest {

// Both are defined here because the header only forward-declares what its unique_ptrs hold;
// destroying them needs the complete classes.
GlRenderer::GlRenderer() = default;
GlRenderer::~GlRenderer() = default;

std::unique_ptr<GlRenderer> GlRenderer::create(std::string& error) {
    std::unique_ptr<GlDevice> device = GlDevice::create(error);
    if (!device) return nullptr;
    std::unique_ptr<GlRenderer> r(new GlRenderer());
    const GlCaps& caps = device->caps();
    r->_adapter = caps.renderer;
    r->_method = (caps.es ? "OpenGL ES " : "OpenGL ") + caps.version_text;
    r->_device = std::move(device);
    return r;
}

bool GlRenderer::load_resources(const std::filesystem::path& res_dir, std::string& error,
                                std::function<void(std::string_view)> warn) {
    SceneRendererConfig config;
    config.res_dir = res_dir;
    config.warn = warn;
    std::unique_ptr<SceneRenderer> scene = SceneRenderer::create(*_device, config, error);
    // No member has been assigned yet, so a failed reload leaves the earlier scene renderer and
    // fonts in use.
    if (!scene) return false;
    std::string text_error;
    _text = TextRenderer::create(*_device, res_dir, text_error);
    if (!_text && warn) warn("Ohne Schrift: " + text_error);
    scene->set_text_renderer(_text.get());
    // A reload keeps the quality set before; the first load starts from the defaults.
    scene->set_quality(_scene_renderer ? _scene_renderer->quality() : RenderQuality{});
    _scene_renderer = std::move(scene);
    return true;
}

void GlRenderer::set_render_quality(double scale, int msaa) {
    if (!_scene_renderer) return;
    RenderQuality q = _scene_renderer->quality();
    q.scale = static_cast<float>(scale);
    q.msaa = msaa;
    _scene_renderer->set_quality(q);
}

// The flag changes only when a render is attempted, so the last figures stay available after
// set_scene(nullptr).
const RenderStats* GlRenderer::scene_stats() const {
    return _scene_renderer && _drew_scene ? &_scene_renderer->stats() : nullptr;
}

void GlRenderer::begin_frame(int width, int height) {
    _width = width;
    _height = height;
    _device->reset_stats();
    if (_scene != nullptr && _scene_renderer && width > 0 && height > 0) {
        _drew_scene = _scene_renderer->render(*_scene, {width, height});
        if (_drew_scene) return;
    }
    _device->bind_screen(width, height);
    // A scissor rectangle left over from earlier drawing would limit the clear to its area.
    _device->state().set_scissor(std::nullopt);
    _device->clear(glm::vec4(_clear.r, _clear.g, _clear.b, _clear.a), 1.0f);
}

void GlRenderer::end_frame() {}

bool GlRenderer::read_frame(Image& out) {
    if (_width <= 0 || _height <= 0) return false;
    // An error left over from drawing must not be taken for a failed read.
    _device->take_errors();
    if (!_device->read_screen(_width, _height, out.rgba) || !_device->take_errors().empty()) {
        out = Image();
        return false;
    }
    out.width = _width;
    out.height = _height;
    // What the player sees is opaque, whatever alpha the blending left in the frame buffer.
    for (std::size_t i = 3; i < out.rgba.size(); i += 4) out.rgba[i] = 255;
    return true;
}

}  // namespace fellnest
