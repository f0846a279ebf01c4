/*
 * Builds off-screen framebuffers, copies their pictures into other targets, the window or memory,
 * and frees them. Creation binds the new framebuffer through the device's GlState, and the
 * attachment calls that follow act on that binding, so their order matters. A multisampled picture
 * goes through resolve_into() before blit_to_screen() or read_pixels() will take it. Methods that
 * switch the read buffer or draw buffers put them back to attachment 0 and to all attachments,
 * because GL stores both in the framebuffer and later calls count on them. A non-zero _name means
 * there are GL objects to free.
 */
#include "engine/render/gl/gl_framebuffer.h"

#include <algorithm>
#include <utility>

#include "engine/render/gl/gl_device.h"
#include "engine/render/gl/gl_internal.h"

namespace fellnest {

namespace {

// Returns the reason a description is refused, or an empty string. It runs before any GL object
// exists, so a refusal has nothing to undo.
std::string check_desc(const GlDevice& device, const FramebufferDesc& d) {
    const GlCaps& caps = device.caps();
    if (d.width <= 0 || d.height <= 0 || d.width > caps.max_texture_size ||
        d.height > caps.max_texture_size) {
        return "Framebuffer-Größe " + std::to_string(d.width) + "x" + std::to_string(d.height) +
               " geht nicht";
    }
    if (d.samples < 0 || d.samples > caps.max_samples) {
        return std::to_string(d.samples) + "-fach Multisampling geht hier nicht (höchstens " +
               std::to_string(caps.max_samples) + ")";
    }
    // Only counts above 1 are multisampled here; 0 and 1 both give attachments that may be
    // textures.
    if (d.samples > 1 && d.depth == DepthAttachment::Texture) {
        return "eine multigesampelte Tiefe muss ein Renderbuffer sein";
    }
    // set_draw_buffers() fills a fixed array of four entries, so raising this limit means
    // enlarging that array too.
    if (d.color.size() > 4) return "mehr als vier Farbanhänge";
    for (TextureFormat f : d.color) {
        if (gl::is_depth(f)) return "ein Farbanhang kann keine Tiefe sein";
        if (f == TextureFormat::Rgba16f && !caps.float_color_buffers) {
            return "in Rgba16f kann dieses Gerät nicht zeichnen";
        }
    }
    if (d.depth_compare && d.depth != DepthAttachment::Texture) {
        return "vergleichen kann nur eine Tiefen-Textur";
    }
    return {};
}

// The cast comes first so the product is 64-bit: 16384 x 16384 at 8 bytes is 2147483648, one more
// than a 32-bit int holds. Single-sampled storage arrives with samples 0 and counts once; 1280 x
// 720 at 4 bytes with 4 samples gives 14745600.
std::int64_t renderbuffer_bytes(int w, int h, TextureFormat f, int samples) {
    return static_cast<std::int64_t>(w) * h * gl::texture_format_info(f).stored_bytes *
           std::max(samples, 1);
}

// The driver's verdict on the bound framebuffer, as a sentence; empty when complete.
std::string completeness_error() {
    // Asks about the draw binding, so the framebuffer in question must still be bound. If the
    // query itself fails GL returns 0, which comes out as "0x0000".
    const GLenum status = glCheckFramebufferStatus(GL_FRAMEBUFFER);
    if (status == GL_FRAMEBUFFER_COMPLETE) return {};
    return "Framebuffer unvollständig: " + gl::enum_name(status);
}

}  // namespace

// Later steps run only while `error` is empty, so the assignment from check_desc() also wipes any
// message left in it by an earlier call.
GlFramebuffer GlFramebuffer::create(GlDevice& device, const FramebufferDesc& desc,
                                    std::string& error) {
    GlFramebuffer fb;
    error = check_desc(device, desc);
    if (!error.empty()) return fb;
    GLuint name = 0;
    glGenFramebuffers(1, &name);
    if (name == 0) {
        error = "kein Framebuffer zu bekommen";
        return fb;
    }
    fb._device = &device;
    fb._name = name;
    fb._width = desc.width;
    fb._height = desc.height;
    // A request for 1 sample is stored as 0, so samples() is either 0 or at least 2.
    fb._samples = desc.samples > 1 ? desc.samples : 0;
    fb._color_formats = desc.color;
    fb._has_depth = desc.depth != DepthAttachment::None;
    // One sRGB attachment is enough to set the flag, which covers the framebuffer as a whole and
    // is handed to GlState with each draw binding.
    fb._srgb = std::find(desc.color.begin(), desc.color.end(), TextureFormat::Srgb8Alpha8) !=
               desc.color.end();
    // Counted once _device and _name are set, because from here on release() will run and take the
    // 1 back, even if a later step fails.
    device.note_resource(1, 0);
    device.state().bind_framebuffer(name, fb._srgb);

    // Makes one render buffer and attaches it to the framebuffer bound above. The name is stored
    // in _renderbuffers for release() to delete, and its size is added to the sum reported to the
    // device afterwards.
    auto add_renderbuffer = [&](TextureFormat format, GLenum attachment) {
        GLuint rb = 0;
        glGenRenderbuffers(1, &rb);
        glBindRenderbuffer(GL_RENDERBUFFER, rb);
        // With 0 samples this allocates ordinary single-sampled storage, so the same call serves a
        // plain depth buffer.
        glRenderbufferStorageMultisample(GL_RENDERBUFFER, fb._samples,
                                         gl::texture_format_info(format).internal_format,
                                         desc.width, desc.height);
        glBindRenderbuffer(GL_RENDERBUFFER, 0);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, attachment, GL_RENDERBUFFER, rb);
        fb._renderbuffers.push_back(rb);
        fb._renderbuffer_bytes += renderbuffer_bytes(desc.width, desc.height, format, fb._samples);
    };

    for (std::size_t i = 0; i < desc.color.size() && error.empty(); ++i) {
        const GLenum attachment = GL_COLOR_ATTACHMENT0 + static_cast<GLenum>(i);
        if (fb._samples > 1) {
            add_renderbuffer(desc.color[i], attachment);
            continue;
        }
        TextureDesc td;
        td.width = desc.width;
        td.height = desc.height;
        td.format = desc.color[i];
        td.filter = desc.filter;
        GlTexture t = GlTexture::create_2d(device, td, nullptr, error);
        if (!t.valid()) break;
        // Attaches mip level 0, the level that is drawn into. The texture object then moves into
        // the framebuffer, which owns it from here on.
        glFramebufferTexture2D(GL_FRAMEBUFFER, attachment, GL_TEXTURE_2D, t.name(), 0);
        fb._color_textures.push_back(std::move(t));
    }
    if (error.empty() && desc.depth == DepthAttachment::Renderbuffer) {
        add_renderbuffer(TextureFormat::Depth24, GL_DEPTH_ATTACHMENT);
    } else if (error.empty() && desc.depth == DepthAttachment::Texture) {
        TextureDesc td;
        td.width = desc.width;
        td.height = desc.height;
        td.format = TextureFormat::Depth24;
        td.depth_compare = desc.depth_compare;
        fb._depth_texture = GlTexture::create_2d(device, td, nullptr, error);
        if (fb._depth_texture.valid()) {
            glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D,
                                   fb._depth_texture.name(), 0);
        }
    }
    // Reported even when a step above failed: release() subtracts the same _renderbuffer_bytes, so
    // skipping this would push the device's total below the truth.
    device.note_resource(0, fb._renderbuffer_bytes);
    if (error.empty()) {
        // Set before the completeness check, since desktop GL 3.3 counts a draw or read buffer
        // that names a missing attachment as incomplete. A depth-only target would fail with the
        // default of colour attachment 0.
        fb.set_draw_buffers();
        glReadBuffer(desc.color.empty() ? GL_NONE : GL_COLOR_ATTACHMENT0);
        error = completeness_error();
    }
    // Assigning an empty framebuffer runs release(), which deletes what was built so far and
    // reverses the counts. The caller gets valid() == false and keeps the message.
    if (!error.empty()) fb = GlFramebuffer();
    return fb;
}

// The cube is only borrowed: its name is attached, but _depth_texture stays empty, so
// depth_texture() returns nullptr although has_depth() is true. With no colour formats,
// blit_to_screen() and read_pixels() return false.
GlFramebuffer GlFramebuffer::for_cube_face(GlDevice& device, const GlTexture& cube, int face,
                                           std::string& error) {
    GlFramebuffer fb;
    if (!cube.valid() || cube.target() != TextureTarget::Cube ||
        !gl::is_depth(cube.format())) {
        error = "keine Tiefen-Würfeltextur";
        return fb;
    }
    if (face < 0 || face > 5) {
        error = "Würfelseite " + std::to_string(face) + " gibt es nicht";
        return fb;
    }
    GLuint name = 0;
    glGenFramebuffers(1, &name);
    if (name == 0) {
        error = "kein Framebuffer zu bekommen";
        return fb;
    }
    fb._device = &device;
    fb._name = name;
    fb._width = cube.width();
    fb._height = cube.height();
    fb._has_depth = true;
    device.note_resource(1, 0);
    device.state().bind_framebuffer(name, false);
    // GL numbers the six face targets consecutively from +x, so face 3 becomes
    // GL_TEXTURE_CUBE_MAP_NEGATIVE_Y.
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT,
                           GL_TEXTURE_CUBE_MAP_POSITIVE_X + static_cast<GLenum>(face), cube.name(),
                           0);
    fb.set_draw_buffers();
    glReadBuffer(GL_NONE);
    error = completeness_error();
    if (!error.empty()) fb = GlFramebuffer();
    return fb;
}

GlFramebuffer::~GlFramebuffer() { release(); }

// Takes over the GL names and leaves `o` with _name 0, so its destructor deletes nothing. _srgb
// and _has_depth keep their values in `o` and mean something only while valid() is true.
GlFramebuffer::GlFramebuffer(GlFramebuffer&& o) noexcept
    : _device(std::exchange(o._device, nullptr)),
      _name(std::exchange(o._name, 0)),
      _width(std::exchange(o._width, 0)),
      _height(std::exchange(o._height, 0)),
      _samples(std::exchange(o._samples, 0)),
      _srgb(o._srgb),
      _has_depth(o._has_depth),
      _color_formats(std::move(o._color_formats)),
      _color_textures(std::move(o._color_textures)),
      _depth_texture(std::move(o._depth_texture)),
      _renderbuffers(std::move(o._renderbuffers)),
      _renderbuffer_bytes(std::exchange(o._renderbuffer_bytes, 0)) {
    o._color_formats.clear();
    o._color_textures.clear();
    o._renderbuffers.clear();
}

GlFramebuffer& GlFramebuffer::operator=(GlFramebuffer&& o) noexcept {
    // Without this test a self-assignment would release the very objects it is about to take over.
    if (this != &o) {
        release();
        _device = std::exchange(o._device, nullptr);
        _name = std::exchange(o._name, 0);
        _width = std::exchange(o._width, 0);
        _height = std::exchange(o._height, 0);
        _samples = std::exchange(o._samples, 0);
        _srgb = o._srgb;
        _has_depth = o._has_depth;
        _color_formats = std::move(o._color_formats);
        _color_textures = std::move(o._color_textures);
        _depth_texture = std::move(o._depth_texture);
        _renderbuffers = std::move(o._renderbuffers);
        _renderbuffer_bytes = std::exchange(o._renderbuffer_bytes, 0);
        o._color_formats.clear();
        o._color_textures.clear();
        o._renderbuffers.clear();
    }
    return *this;
}

// Safe to call repeatedly, as _name 0 ends it at once. Size and flags are not reset, because the
// callers either destroy the object or overwrite them. _device is cleared last, since the steps
// before need it.
void GlFramebuffer::release() {
    if (_name == 0) return;
    glDeleteFramebuffers(1, &_name);
    // GL may hand a deleted name out again, so the state cache must not go on taking it for the
    // old framebuffer.
    _device->state().forget_framebuffer(_name);
    if (!_renderbuffers.empty()) {
        glDeleteRenderbuffers(static_cast<GLsizei>(_renderbuffers.size()), _renderbuffers.data());
    }
    _device->note_resource(-1, -_renderbuffer_bytes);
    _renderbuffers.clear();
    _color_textures.clear();
    _color_formats.clear();
    _depth_texture = GlTexture();
    _renderbuffer_bytes = 0;
    _name = 0;
    _device = nullptr;
}

// Draw buffers are part of the framebuffer: set on the bound one. `only` >= 0 leaves just that
// attachment drawn to, for copying one attachment at a time.
void GlFramebuffer::set_draw_buffers(int only) const {
    // Entry i is either GL_NONE or attachment i, the only form ES accepts. With three attachments
    // and `only` = 1 the list is none, attachment 1, none. Without colour, a single GL_NONE is
    // passed.
    GLenum buffers[4] = {GL_NONE, GL_NONE, GL_NONE, GL_NONE};
    const int n = color_count();
    for (int i = 0; i < n; ++i) {
        if (only < 0 || only == i) buffers[i] = GL_COLOR_ATTACHMENT0 + static_cast<GLenum>(i);
    }
    glDrawBuffers(n > 0 ? n : 1, buffers);
}

// The pointer leads into this framebuffer's own vector and must not be used after the framebuffer
// is released.
const GlTexture* GlFramebuffer::color_texture(int index) const {
    if (index < 0 || index >= static_cast<int>(_color_textures.size())) return nullptr;
    return &_color_textures[static_cast<std::size_t>(index)];
}

bool GlFramebuffer::resolve_into(GlFramebuffer& target, bool depth) const {
    if (_name == 0 || !target.valid() || &target == this || target._samples > 1 ||
        target._width != _width || target._height != _height) {
        return false;
    }
    // Checked ahead of the colour copies, so a false result never leaves the target half written.
    if (depth && !(_has_depth && target._has_depth)) return false;
    GlState& state = _device->state();
    // A blit is clipped by the scissor rectangle like any drawing.
    state.set_scissor(std::nullopt);
    state.bind_read_framebuffer(_name);
    state.bind_draw_framebuffer(target._name, target._srgb);
    const int n = std::min(color_count(), target.color_count());
    // A colour blit writes the one read buffer into every enabled draw buffer, so each round
    // enables just attachment i. With three attachments here and two in the target, 0 and 1 are
    // copied.
    for (int i = 0; i < n; ++i) {
        glReadBuffer(GL_COLOR_ATTACHMENT0 + static_cast<GLenum>(i));
        target.set_draw_buffers(i);
        glBlitFramebuffer(0, 0, _width, _height, 0, 0, _width, _height, GL_COLOR_BUFFER_BIT,
                          GL_NEAREST);
    }
    if (n > 0) {
        glReadBuffer(GL_COLOR_ATTACHMENT0);
        target.set_draw_buffers();
    }
    if (depth) {
        // GL allows only GL_NEAREST for depth, and the blit takes no notice of the colour read and
        // draw buffers.
        glBlitFramebuffer(0, 0, _width, _height, 0, 0, _width, _height, GL_DEPTH_BUFFER_BIT,
                          GL_NEAREST);
    }
    return n > 0 || depth;
}

bool GlFramebuffer::blit_to_screen(int screen_width, int screen_height,
                                   TextureFilter filter) const {
    if (_name == 0 || color_count() == 0 || screen_width <= 0 || screen_height <= 0) return false;
    // ES copies samples only between framebuffers of one format and size, which the window's
    // rarely is; resolving first works everywhere.
    if (_samples > 1) return false;
    GlState& state = _device->state();
    state.set_scissor(std::nullopt);
    state.bind_read_framebuffer(_name);
    state.bind_draw_framebuffer(0, false);
    // Reads attachment 0 without selecting it, relying on the other methods to restore it. A 960 x
    // 540 picture on a 1920 x 1080 window is doubled in each direction.
    glBlitFramebuffer(0, 0, _width, _height, 0, 0, screen_width, screen_height,
                      GL_COLOR_BUFFER_BIT,
                      filter == TextureFilter::Linear ? GL_LINEAR : GL_NEAREST);
    return true;
}

bool GlFramebuffer::read_pixels(std::vector<std::uint8_t>& rgba, int attachment) const {
    if (_name == 0 || _samples > 1 || attachment < 0 || attachment >= color_count()) return false;
    const bool is_float =
        _color_formats[static_cast<std::size_t>(attachment)] == TextureFormat::Rgba16f;
    gl::read_rgba8(_device->state(), _name, GL_COLOR_ATTACHMENT0 + static_cast<GLenum>(attachment),
                   _width, _height, is_float, rgba);
    // read_rgba8() leaves this framebuffer bound for reading with the requested attachment
    // selected, so this call resets the right one.
    if (attachment != 0) glReadBuffer(GL_COLOR_ATTACHMENT0);
    return true;
}

}  // namespace fellnest
