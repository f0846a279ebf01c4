// Off-screen targets: colour and depth attachments, multisampled ones that are resolved into
// single-sampled textures, and the faces of a point light's shadow cube.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/render/gl/gl_texture.h"
#include "engine/render/gl/gl_types.h"

namespace fellnest {

class GlDevice;

enum class DepthAttachment { None, Renderbuffer, Texture };

struct FramebufferDesc {
    int width = 0;
    int height = 0;
    // One colour attachment per entry (none for a shadow map).
    std::vector<TextureFormat> color{TextureFormat::Rgba8};
    DepthAttachment depth = DepthAttachment::Renderbuffer;
    // 0 or 1: the attachments are textures that can be sampled. 2, 4, ...: multisampled render
    // buffers, whose picture is read through resolve_into() a single-sampled target; the depth
    // must then be a render buffer.
    int samples = 0;
    TextureFilter filter = TextureFilter::Linear;  // of the colour textures
    bool depth_compare = false;                    // of a depth texture: sampled as a shadow map
};

class GlFramebuffer {
public:
    GlFramebuffer() = default;
    // An empty framebuffer with a readable reason in `error` when the description is
    // impossible or the driver calls the result incomplete.
    static GlFramebuffer create(GlDevice& device, const FramebufferDesc& desc, std::string& error);
    // Draws depth into one face (0..5: +x, -x, +y, -y, +z, -z) of a cube from
    // GlTexture::create_cube_depth, which must outlive the framebuffer.
    static GlFramebuffer for_cube_face(GlDevice& device, const GlTexture& cube, int face,
                                       std::string& error);
    ~GlFramebuffer();
    GlFramebuffer(GlFramebuffer&& other) noexcept;
    GlFramebuffer& operator=(GlFramebuffer&& other) noexcept;
    GlFramebuffer(const GlFramebuffer&) = delete;
    GlFramebuffer& operator=(const GlFramebuffer&) = delete;

    // Copies each colour attachment (and the depth, when asked) into the matching attachment of
    // `target`, averaging the samples. Both must be the same size, and both have a depth when it
    // is asked for; false, copying nothing, otherwise.
    bool resolve_into(GlFramebuffer& target, bool depth = false) const;
    // Copies colour attachment 0 onto the whole window, scaled (a lower 3D render scale). False
    // for a multisampled framebuffer: resolve it into a single-sampled one first.
    bool blit_to_screen(int screen_width, int screen_height, TextureFilter filter) const;
    // A colour attachment as 8-bit RGBA, rows from the top. False for a multisampled
    // framebuffer (resolve it first) or an attachment it does not have.
    bool read_pixels(std::vector<std::uint8_t>& rgba, int attachment = 0) const;

    // The texture behind a colour attachment, to be drawn on a mesh; nullptr when the
    // attachment is a render buffer.
    const GlTexture* color_texture(int index) const;
    const GlTexture* depth_texture() const { return _depth_texture.valid() ? &_depth_texture : nullptr; }

    bool valid() const { return _name != 0; }
    std::uint32_t name() const { return _name; }
    int width() const { return _width; }
    int height() const { return _height; }
    int samples() const { return _samples; }
    int color_count() const { return static_cast<int>(_color_formats.size()); }
    bool has_depth() const { return _has_depth; }
    bool srgb() const { return _srgb; }

private:
    void release();
    void set_draw_buffers(int only = -1) const;

    GlDevice* _device = nullptr;
    std::uint32_t _name = 0;
    int _width = 0;
    int _height = 0;
    int _samples = 0;
    bool _srgb = false;
    bool _has_depth = false;
    std::vector<TextureFormat> _color_formats;
    std::vector<GlTexture> _color_textures;
    GlTexture _depth_texture;
    std::vector<std::uint32_t> _renderbuffers;
    std::int64_t _renderbuffer_bytes = 0;
};

}  // namespace fellnest
