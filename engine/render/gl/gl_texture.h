// GL textures: 2D pictures, atlases, render-target attachments, shadow maps, and depth cubes for
// the shadows of point lights.
#pragma once

#include <cstdint>
#include <string>

#include "engine/render/gl/gl_state.h"
#include "engine/render/gl/gl_types.h"

namespace fellnest {

class GlDevice;

struct TextureDesc {
    int width = 0;
    int height = 0;
    TextureFormat format = TextureFormat::Rgba8;
    TextureFilter filter = TextureFilter::Linear;
    TextureWrap wrap = TextureWrap::ClampToEdge;
    // Sampled through a mipmap chain, which generate_mipmaps() rebuilds from level 0.
    bool mipmaps = false;
    // Depth24 only: sampled by a shadow sampler, which compares instead of returning depth
    // (and, with Linear, blends four comparisons). Depth without it is always sampled Nearest,
    // the only filter ES allows for plain depth.
    bool depth_compare = false;
};

class GlTexture {
public:
    GlTexture() = default;
    // `pixels` (may be null: contents undefined) holds width * height texels, rows packed
    // without padding, first row first, in the format's upload type: bytes for the 8-bit
    // formats, 32-bit floats for Rgba16f, 32-bit integers for Depth24. An empty texture with
    // the reason in `error` when the description is impossible here.
    static GlTexture create_2d(GlDevice& device, const TextureDesc& desc, const void* pixels,
                               std::string& error);
    // Six Depth24 faces of size x size for a point light's shadow, compared when sampled.
    static GlTexture create_cube_depth(GlDevice& device, int size, std::string& error);
    ~GlTexture();
    GlTexture(GlTexture&& other) noexcept;
    GlTexture& operator=(GlTexture&& other) noexcept;
    GlTexture(const GlTexture&) = delete;
    GlTexture& operator=(const GlTexture&) = delete;

    // Replaces the texels of `rect` in level 0 (x, y counted from the first row). `pixels` is
    // read with rows of `row_length` texels (0: rect.width), so a dirty rectangle of a larger
    // picture in memory, such as a glyph atlas, is sent without copying it out first. False,
    // changing nothing, for a rectangle outside the texture or a cube texture.
    bool update(const GlRect& rect, const void* pixels, int row_length = 0);
    // Rebuilds the mipmap chain from level 0; nothing for a texture without mipmaps.
    void generate_mipmaps();
    void set_filter(TextureFilter filter);
    void set_wrap(TextureWrap wrap);

    bool valid() const { return _name != 0; }
    std::uint32_t name() const { return _name; }
    TextureTarget target() const { return _target; }
    int width() const { return _width; }
    int height() const { return _height; }
    TextureFormat format() const { return _format; }
    bool has_mipmaps() const { return _mipmaps; }

private:
    void release();
    void bind();
    void apply_sampling();

    GlDevice* _device = nullptr;
    std::uint32_t _name = 0;
    TextureTarget _target = TextureTarget::Tex2D;
    int _width = 0;
    int _height = 0;
    TextureFormat _format = TextureFormat::Rgba8;
    bool _mipmaps = false;
    bool _compare = false;
    TextureFilter _filter = TextureFilter::Linear;
    TextureWrap _wrap = TextureWrap::ClampToEdge;
    std::int64_t _bytes = 0;
};

}  // namespace fellnest
