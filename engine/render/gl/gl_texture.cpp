/*
 * Creates, fills, re-samples and deletes GL textures, each owned by one movable object. Both
 * create functions follow the same path: check the description, obtain a name, fill in the
 * object's fields, report the size to the device, then bind and upload. Binding goes through the
 * device's GlState on the upload unit, so textures bound for drawing stay where they are. Sampling
 * parameters are derived from the stored fields in one place, which the setters reuse. The device
 * pointer is used until release, so the device must outlive its textures.
 */
#include "engine/render/gl/gl_texture.h"

#include <utility>

#include "engine/render/gl/gl_device.h"
#include "engine/render/gl/gl_internal.h"

namespace fellnest {

namespace {

// Returns the reason a description cannot be met, or an empty string, which the create functions
// take as permission to go on. It runs before a GL name exists, so a refusal leaves nothing to
// clean up.
std::string check_desc(const GlDevice& device, const TextureDesc& d) {
    const int max = device.caps().max_texture_size;
    if (d.width <= 0 || d.height <= 0 || d.width > max || d.height > max) {
        return "Texturgröße " + std::to_string(d.width) + "x" + std::to_string(d.height) +
               " geht nicht (höchstens " + std::to_string(max) + ")";
    }
    if (gl::is_depth(d.format) && d.mipmaps) return "Tiefen-Texturen haben keine Mipmaps";
    if (d.depth_compare && !gl::is_depth(d.format)) {
        return "nur Tiefen-Texturen können vergleichen";
    }
    // glGenerateMipmap on ES needs a format that can be rendered to as well as filtered, and for
    // half floats that depends on the device.
    if (d.format == TextureFormat::Rgba16f && d.mipmaps && !device.caps().float_color_buffers) {
        return "Mipmaps für Rgba16f gehen auf diesem Gerät nicht";
    }
    return {};
}

// Estimates the memory for the device's accounting. The product is widened to 64 bits before
// multiplying, so large sizes do not overflow int. At 4 stored bytes, 256x256 gives 262144, and
// with mipmaps 262144 + 87381 = 349525.
std::int64_t texel_bytes(int w, int h, TextureFormat f, bool mipmaps, int faces) {
    std::int64_t bytes = static_cast<std::int64_t>(w) * h * gl::texture_format_info(f).stored_bytes;
    if (mipmaps) bytes += bytes / 3;  // the chain below level 0 adds a third
    return bytes * faces;
}

GLenum gl_target(TextureTarget t) { return t == TextureTarget::Cube ? GL_TEXTURE_CUBE_MAP : GL_TEXTURE_2D; }

}  // namespace

GlTexture GlTexture::create_2d(GlDevice& device, const TextureDesc& desc, const void* pixels,
                               std::string& error) {
    GlTexture t;
    error = check_desc(device, desc);
    if (!error.empty()) return t;
    GLuint name = 0;
    glGenTextures(1, &name);
    if (name == 0) {
        error = "keine Textur zu bekommen";
        return t;
    }
    // Device and name are set before bind(), which reads both. From here on the destructor deletes
    // the name and takes back the amount reported below, so `_bytes` must not change afterwards.
    t._device = &device;
    t._name = name;
    t._width = desc.width;
    t._height = desc.height;
    t._format = desc.format;
    t._mipmaps = desc.mipmaps;
    t._bytes = texel_bytes(desc.width, desc.height, desc.format, desc.mipmaps, 1);
    device.note_resource(1, t._bytes);

    t.bind();
    const gl::TextureFormatInfo f = gl::texture_format_info(desc.format);
    // Rows arrive without padding. GL's default alignment of 4 would read a 3-texel row of
    // one-byte texels as 4 bytes and shear the picture.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, static_cast<GLint>(f.internal_format), desc.width, desc.height,
                 0, f.format, f.type, pixels);
    // Without this a texture with no mipmaps is incomplete and samples as black.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, desc.mipmaps ? 1000 : 0);
    // With the compare mode set, a lookup yields whether the reference depth is less than or equal
    // to the stored one, instead of the depth itself.
    if (desc.depth_compare) {
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
    }
    // apply_sampling() works from these fields, so they have to be set before it runs.
    t._filter = desc.filter;
    t._wrap = desc.wrap;
    t._compare = desc.depth_compare;
    t.apply_sampling();
    // Without pixels there is nothing to reduce yet; the caller runs generate_mipmaps() once level
    // 0 has been filled.
    if (desc.mipmaps && pixels != nullptr) glGenerateMipmap(GL_TEXTURE_2D);
    return t;
}

GlTexture GlTexture::create_cube_depth(GlDevice& device, int size, std::string& error) {
    GlTexture t;
    TextureDesc desc;
    desc.width = size;
    desc.height = size;
    desc.format = TextureFormat::Depth24;
    desc.depth_compare = true;
    error = check_desc(device, desc);
    if (!error.empty()) return t;
    GLuint name = 0;
    glGenTextures(1, &name);
    if (name == 0) {
        error = "keine Textur zu bekommen";
        return t;
    }
    t._device = &device;
    t._name = name;
    // Must be set before bind(): a GL name takes on the target it is first bound to and keeps it.
    t._target = TextureTarget::Cube;
    t._width = size;
    t._height = size;
    t._format = TextureFormat::Depth24;
    t._bytes = texel_bytes(size, size, TextureFormat::Depth24, false, 6);
    device.note_resource(1, t._bytes);

    t.bind();
    const gl::TextureFormatInfo f = gl::texture_format_info(TextureFormat::Depth24);
    // The six face targets are consecutive values starting at positive X, so adding the index
    // reaches each one. All need the same size and format for the cube to be complete.
    for (GLenum face = 0; face < 6; ++face) {
        glTexImage2D(GL_TEXTURE_CUBE_MAP_POSITIVE_X + face, 0,
                     static_cast<GLint>(f.internal_format), size, size, 0, f.format, f.type,
                     nullptr);
    }
    glTexParameteri(GL_TEXTURE_CUBE_MAP, GL_TEXTURE_MAX_LEVEL, 0);
    glTexParameteri(GL_TEXTURE_CUBE_MAP, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
    glTexParameteri(GL_TEXTURE_CUBE_MAP, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
    // Set before apply_sampling(), which would otherwise fall back to Nearest for a depth format.
    t._compare = true;
    t.apply_sampling();
    return t;
}

GlTexture::~GlTexture() { release(); }

// The source is left with name 0, so its destructor does nothing and the GL texture keeps exactly
// one owner.
GlTexture::GlTexture(GlTexture&& o) noexcept
    : _device(std::exchange(o._device, nullptr)),
      _name(std::exchange(o._name, 0)),
      _target(o._target),
      _width(std::exchange(o._width, 0)),
      _height(std::exchange(o._height, 0)),
      _format(o._format),
      _mipmaps(o._mipmaps),
      _compare(o._compare),
      _filter(o._filter),
      _wrap(o._wrap),
      _bytes(std::exchange(o._bytes, 0)) {}

GlTexture& GlTexture::operator=(GlTexture&& o) noexcept {
    // Moving onto itself must be skipped, since release() would delete the very texture about to
    // be taken over.
    if (this != &o) {
        release();
        _device = std::exchange(o._device, nullptr);
        _name = std::exchange(o._name, 0);
        _target = o._target;
        _width = std::exchange(o._width, 0);
        _height = std::exchange(o._height, 0);
        _format = o._format;
        _mipmaps = o._mipmaps;
        _compare = o._compare;
        _filter = o._filter;
        _wrap = o._wrap;
        _bytes = std::exchange(o._bytes, 0);
    }
    return *this;
}

// Safe to repeat, because name 0 returns at once. The cache entry is dropped and the accounting
// reversed while `_device` and `_name` still hold their values.
void GlTexture::release() {
    if (_name == 0) return;
    glDeleteTextures(1, &_name);
    _device->state().forget_texture(_name);
    _device->note_resource(-1, -_bytes);
    _name = 0;
    _device = nullptr;
}

void GlTexture::bind() { _device->state().bind_texture_for_upload(_target, _name); }

void GlTexture::apply_sampling() {
    const GLenum target = gl_target(_target);
    // Depth is filtered linearly only when it is compared; a plain depth texture gets Nearest even
    // if `_filter` says Linear.
    const bool linear = _filter == TextureFilter::Linear && (!gl::is_depth(_format) || _compare);
    GLenum min = linear ? GL_LINEAR : GL_NEAREST;
    // Only minification uses the chain: Linear blends within and between levels, Nearest picks one
    // texel of one level. Magnification has no mipmap variants.
    if (_mipmaps) min = linear ? GL_LINEAR_MIPMAP_LINEAR : GL_NEAREST_MIPMAP_NEAREST;
    glTexParameteri(target, GL_TEXTURE_MIN_FILTER, static_cast<GLint>(min));
    glTexParameteri(target, GL_TEXTURE_MAG_FILTER, linear ? GL_LINEAR : GL_NEAREST);
    const auto w = static_cast<GLint>(gl::wrap_mode(_wrap));
    glTexParameteri(target, GL_TEXTURE_WRAP_S, w);
    glTexParameteri(target, GL_TEXTURE_WRAP_T, w);
    if (_target == TextureTarget::Cube) glTexParameteri(target, GL_TEXTURE_WRAP_R, w);
}

bool GlTexture::update(const GlRect& r, const void* pixels, int row_length) {
    if (_name == 0 || _target != TextureTarget::Tex2D || pixels == nullptr) return false;
    // Comparing with `_width - r.x` avoids the overflow that `r.x + r.width` could have. In a
    // texture 256 wide, x = 200 leaves 56, so a width of 57 is refused. A row length shorter than
    // the rectangle would make rows overlap and is refused too.
    if (r.x < 0 || r.y < 0 || r.width <= 0 || r.height <= 0 || r.width > _width - r.x ||
        r.height > _height - r.y || row_length < 0 || (row_length > 0 && row_length < r.width)) {
        return false;
    }
    bind();
    const gl::TextureFormatInfo f = gl::texture_format_info(_format);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glPixelStorei(GL_UNPACK_ROW_LENGTH, row_length);
    glTexSubImage2D(GL_TEXTURE_2D, 0, r.x, r.y, r.width, r.height, f.format, f.type, pixels);
    // Pixel-store settings belong to the context, not the texture. The create functions do not set
    // the row length, so a value left here would skew their uploads. Lower mipmap levels keep
    // their old content until generate_mipmaps() is called.
    glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
    return true;
}

void GlTexture::generate_mipmaps() {
    if (_name == 0 || !_mipmaps) return;
    bind();
    glGenerateMipmap(gl_target(_target));
}

void GlTexture::set_filter(TextureFilter filter) {
    // An unchanged value costs no GL call. Otherwise the field is stored first, because
    // apply_sampling() reads it.
    if (_name == 0 || _filter == filter) return;
    _filter = filter;
    bind();
    apply_sampling();
}

void GlTexture::set_wrap(TextureWrap wrap) {
    if (_name == 0 || _wrap == wrap) return;
    _wrap = wrap;
    bind();
    apply_sampling();
}

}  // namespace fellnest
