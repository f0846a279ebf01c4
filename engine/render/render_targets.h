// The GPU memory a frame draws into besides its output: the lit scene at the render scale (a
// multisampled target and the single-sampled one it resolves into), the ambient occlusion
// targets, the sun's shadow maps and the lamps' shadow cubes.
//
// A frame often draws more than one picture (the room, and a monitor's little world in a render
// target), each of its own size. Each size keeps its own targets, so drawing both every frame
// recreates nothing; a set that has not been used for a while is freed.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/render/frame_plan.h"
#include "engine/render/gl/gl_framebuffer.h"
#include "engine/render/gl/gl_texture.h"

namespace fellnest {

class GlDevice;

struct SceneTargets {
    glm::ivec2 size{0, 0};
    int samples = 0;
    GlFramebuffer multisampled;  // drawn into when samples > 1, then resolved into `scene`
    GlFramebuffer scene;         // colour and a depth texture
    GlFramebuffer ao;            // half size
    GlFramebuffer ao_blur;
    // The opaque picture copied aside when nothing multisampled holds it apart from `scene`:
    // occlusion is applied to it while `scene` keeps its depth for the see-through surfaces.
    GlFramebuffer opaque_copy;
    std::uint64_t last_used = 0;

    GlFramebuffer& draw_target() { return multisampled.valid() ? multisampled : scene; }
};

class RenderTargets {
public:
    // Sets unused for this many passes are freed.
    static constexpr std::uint64_t KEEP_PASSES = 240;

    // `device` must outlive this.
    explicit RenderTargets(GlDevice& device);
    RenderTargets(const RenderTargets&) = delete;
    RenderTargets& operator=(const RenderTargets&) = delete;

    // The scene targets for a pass of `size` pixels with `samples` (0, 2, 4), made on first
    // use; nullptr with the reason in `error` when even the single-sampled scene target cannot
    // be made. A multisampled or occlusion target that fails is left out (and reported).
    SceneTargets* scene(glm::ivec2 size, int samples, std::uint64_t pass, std::string& error);
    // `set`'s opaque_copy, made on first use like its scene colour; nullptr with the reason in
    // `error` when it cannot be made.
    GlFramebuffer* opaque_copy(SceneTargets& set, std::string& error);
    // The sun's shadow map of `size` texels on a side; nullptr with the reason in `error`.
    GlFramebuffer* sun_map(int size, std::uint64_t pass, std::string& error);
    // Cube maps for `count` shadowed lamps of `size` texels a face; false with the reason when
    // one cannot be made (those made stay usable).
    bool ensure_cubes(int size, int count, std::string& error);
    int cube_count() const { return _cube_count; }
    int cube_size() const { return _cube_size; }
    const GlTexture& cube(int slot) const { return _cubes[static_cast<std::size_t>(slot)]; }
    GlFramebuffer& cube_face(int slot, int face) {
        return _faces[static_cast<std::size_t>(slot)][static_cast<std::size_t>(face)];
    }

    // Frees what has not been used within KEEP_PASSES passes before `pass`.
    void trim(std::uint64_t pass);

private:
    TextureFormat scene_color_format() const;

    struct SunMap {
        int size = 0;
        GlFramebuffer map;
        std::uint64_t last_used = 0;
    };

    GlDevice* _device;
    std::vector<std::unique_ptr<SceneTargets>> _scenes;
    std::vector<std::unique_ptr<SunMap>> _suns;  // on the heap: handed-out pointers stay put
    std::array<GlTexture, MAX_POINT_SHADOWS> _cubes;
    std::array<std::array<GlFramebuffer, 6>, MAX_POINT_SHADOWS> _faces;
    int _cube_count = 0;
    int _cube_size = 0;
};

}  // namespace fellnest
