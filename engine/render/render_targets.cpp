/*
 * Finds framebuffers by size and makes them on a miss, so a caller can ask in every pass and pays
 * for creation once. Scene sets and sun maps are stamped with the pass that last asked for them,
 * and trim compares that stamp with the current pass to decide what to free. The shadow cubes
 * carry no stamp: they share one face size, grow slot by slot and are dropped when that size
 * changes.
 */
#include "engine/render/render_targets.h"

#include <algorithm>

#include "engine/render/gl/gl_device.h"

namespace fellnest {

RenderTargets::RenderTargets(GlDevice& device) : _device(&device) {}

// Half floats hold the light where the device can draw into them; elsewhere eight bits still
// work, as the light is stored squeezed into 0..1.
TextureFormat RenderTargets::scene_color_format() const {
    return _device->caps().float_color_buffers ? TextureFormat::Rgba16f : TextureFormat::Rgba8;
}

SceneTargets* RenderTargets::scene(glm::ivec2 size, int samples, std::uint64_t pass,
                                   std::string& error) {
    // A set whose multisampled or occlusion target failed still matches here, so the failed part
    // is not tried again until trim has freed the whole set.
    for (auto& s : _scenes) {
        if (s->size == size && s->samples == samples) {
            s->last_used = pass;
            return s.get();
        }
    }
    auto set = std::make_unique<SceneTargets>();
    set->size = size;
    set->samples = samples;
    set->last_used = pass;
    const TextureFormat color = scene_color_format();
    FramebufferDesc desc;
    desc.width = size.x;
    desc.height = size.y;
    desc.color = {color};
    desc.depth = DepthAttachment::Texture;
    set->scene = GlFramebuffer::create(*_device, desc, error);
    if (!set->scene.valid()) return nullptr;
    // Every later create call writes to `error`, so failures are gathered here. The caller gets an
    // empty `error` when all went well, else the last failure.
    std::string problems;
    if (samples > 1) {
        desc.samples = samples;
        desc.depth = DepthAttachment::Renderbuffer;
        set->multisampled = GlFramebuffer::create(*_device, desc, error);
        if (!set->multisampled.valid()) problems = error;
    }
    FramebufferDesc ao;
    // Rounded down, but never to nothing: 1281 pixels give 640, and a side of 1 stays 1.
    ao.width = std::max(size.x / 2, 1);
    ao.height = std::max(size.y / 2, 1);
    ao.color = {TextureFormat::R8};
    ao.depth = DepthAttachment::None;
    set->ao = GlFramebuffer::create(*_device, ao, error);
    if (!set->ao.valid()) problems = error;
    set->ao_blur = GlFramebuffer::create(*_device, ao, error);
    if (!set->ao_blur.valid()) problems = error;
    error = problems;
    _scenes.push_back(std::move(set));
    return _scenes.back().get();
}

GlFramebuffer* RenderTargets::opaque_copy(SceneTargets& set, std::string& error) {
    if (!set.opaque_copy.valid()) {
        FramebufferDesc desc;
        desc.width = set.size.x;
        desc.height = set.size.y;
        desc.color = {scene_color_format()};
        desc.depth = DepthAttachment::None;
        set.opaque_copy = GlFramebuffer::create(*_device, desc, error);
        if (!set.opaque_copy.valid()) return nullptr;
    }
    return &set.opaque_copy;
}

GlFramebuffer* RenderTargets::sun_map(int size, std::uint64_t pass, std::string& error) {
    for (auto& s : _suns) {
        if (s->size == size) {
            s->last_used = pass;
            return &s->map;
        }
    }
    FramebufferDesc desc;
    desc.width = size;
    desc.height = size;
    desc.color.clear();
    desc.depth = DepthAttachment::Texture;
    desc.depth_compare = true;
    GlFramebuffer map = GlFramebuffer::create(*_device, desc, error);
    if (!map.valid()) return nullptr;
    _suns.push_back(std::make_unique<SunMap>(SunMap{size, std::move(map), pass}));
    return &_suns.back()->map;
}

bool RenderTargets::ensure_cubes(int size, int count, std::string& error) {
    count = std::clamp(count, 0, MAX_POINT_SHADOWS);
    if (size != _cube_size) {
        for (int s = 0; s < _cube_count; ++s) {
            for (GlFramebuffer& f : _faces[static_cast<std::size_t>(s)]) f = GlFramebuffer();
            _cubes[static_cast<std::size_t>(s)] = GlTexture();
        }
        _cube_count = 0;
        _cube_size = size;
    }
    // Made as they are first needed and then kept: a lamp switched off keeps its cube for later.
    bool ok = true;
    // The count goes up even when a slot's cube could not be made, so that slot is not retried
    // until the size changes. A slot below cube_count may therefore be invalid and has to be
    // checked.
    for (int s = _cube_count; s < count; ++s) {
        auto& cube = _cubes[static_cast<std::size_t>(s)];
        cube = GlTexture::create_cube_depth(*_device, size, error);
        for (int f = 0; f < 6 && cube.valid(); ++f) {
            cube_face(s, f) = GlFramebuffer::for_cube_face(*_device, cube, f, error);
            ok = ok && cube_face(s, f).valid();
        }
        ok = ok && cube.valid();
        _cube_count = s + 1;
    }
    return ok;
}

void RenderTargets::trim(std::uint64_t pass) {
    // A set last used in pass 10 survives pass 250 and goes in pass 251. The sum stands on the
    // right because `pass - KEEP_PASSES` would wrap around in the first 240 passes.
    const auto stale = [&](std::uint64_t last) { return pass > last + KEEP_PASSES; };
    std::erase_if(_scenes, [&](const auto& s) { return stale(s->last_used); });
    std::erase_if(_suns, [&](const auto& s) { return stale(s->last_used); });
}

}  // namespace fellnest
