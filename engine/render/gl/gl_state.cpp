/*
 * Remembers the GL state it last set and passes a call on only when the wanted value differs. Each
 * setter compares, calls through a table of functions and then stores the new value. This holds
 * only while the state tracked here is changed through this class; after direct GL calls to the
 * same state, invalidate() has to run. Code that deletes a texture, vertex array or framebuffer
 * must report it with the matching forget method, since GL may hand the same name out again.
 */
#include "engine/render/gl/gl_state.h"

#include <cassert>

#include "engine/render/gl/gl_internal.h"

namespace fellnest {

// The entries are matched to the members of GlStateCalls by position alone. Several share a
// signature, such as viewport and scissor or program and vertex array, so swapping two of them
// would still compile.
const GlStateCalls& real_gl_state_calls() {
    static const GlStateCalls calls{
        [](std::uint32_t cap, bool on) { on ? glEnable(cap) : glDisable(cap); },
        [](std::uint32_t sr, std::uint32_t dr, std::uint32_t sa, std::uint32_t da) {
            glBlendFuncSeparate(sr, dr, sa, da);
        },
        [](std::uint32_t func) { glDepthFunc(func); },
        [](bool on) { glDepthMask(on ? GL_TRUE : GL_FALSE); },
        [](bool on) {
            const GLboolean b = on ? GL_TRUE : GL_FALSE;
            glColorMask(b, b, b, b);
        },
        [](std::uint32_t face) { glCullFace(face); },
        [](int x, int y, int w, int h) { glViewport(x, y, w, h); },
        [](int x, int y, int w, int h) { glScissor(x, y, w, h); },
        [](std::uint32_t program) { glUseProgram(program); },
        [](std::uint32_t vao) { glBindVertexArray(vao); },
        [](int unit) { glActiveTexture(GL_TEXTURE0 + static_cast<GLenum>(unit)); },
        [](std::uint32_t target, std::uint32_t texture) { glBindTexture(target, texture); },
        [](std::uint32_t target, std::uint32_t fb) { glBindFramebuffer(target, fb); },
    };
    return calls;
}

// Only the address of the table is kept, so the table must outlive this object; the static one
// above does.
GlState::GlState(const GlStateCalls& calls, bool srgb_control)
    : _calls(&calls), _srgb_control(srgb_control) {}

void GlState::set_enabled(std::optional<bool>& cached, std::uint32_t cap, bool on) {
    // An empty optional equals neither true nor false, so the first call for a switch always
    // reaches GL.
    if (cached == on) return;
    _calls->enable(cap, on);
    cached = on;
}

void GlState::apply(const DrawState& s) {
    set_blend(s.blend);
    set_depth_test(s.depth_test);
    set_depth_write(s.depth_write);
    set_cull(s.cull);
    set_color_write(s.color_write);
}

void GlState::set_blend(BlendMode mode) {
    set_enabled(_blend_on, GL_BLEND, mode != BlendMode::Opaque);
    // The function of an opaque draw does not matter; keeping the last one saves a call when
    // a blended draw with the same function follows.
    if (mode == BlendMode::Opaque || _blend_func == mode) return;
    // Alpha keeps the destination's alpha meaningful (coverage accumulates), so a transparent
    // render target read back as a picture has the right alpha where panes were drawn.
    switch (mode) {
        // With source and destination alpha both 0.5, the stored alpha becomes 0.5 + 0.5 * 0.5 =
        // 0.75.
        case BlendMode::Alpha:
            _calls->blend_func(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
            break;
        case BlendMode::Premultiplied:
            // The colour already contains its alpha, so it is added unscaled.
            _calls->blend_func(GL_ONE, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
            break;
        case BlendMode::Additive:
            // The alpha factors zero and one leave the destination's alpha as it was.
            _calls->blend_func(GL_SRC_ALPHA, GL_ONE, GL_ZERO, GL_ONE);
            break;
        case BlendMode::Opaque: break;
    }
    _blend_func = mode;
}

// Off is not the same as Always: with the test disabled GL writes no depth either, whatever the
// depth mask says. A draw that should fill the depth buffer unconditionally needs Always.
void GlState::set_depth_test(DepthTest test) {
    set_enabled(_depth_on, GL_DEPTH_TEST, test != DepthTest::Off);
    if (test == DepthTest::Off || _depth_func == test) return;
    GLenum func = GL_LESS;
    switch (test) {
        case DepthTest::Less: func = GL_LESS; break;
        case DepthTest::LessEqual: func = GL_LEQUAL; break;
        case DepthTest::Equal: func = GL_EQUAL; break;
        case DepthTest::Always: func = GL_ALWAYS; break;
        case DepthTest::Off: break;
    }
    _calls->depth_func(func);
    _depth_func = test;
}

// The mask also applies to glClear, so depth has to be writable when the depth buffer is cleared.
void GlState::set_depth_write(bool on) {
    if (_depth_write == on) return;
    _calls->depth_mask(on);
    _depth_write = on;
}

void GlState::set_color_write(bool on) {
    if (_color_write == on) return;
    _calls->color_mask(on);
    _color_write = on;
}

void GlState::set_cull(CullMode mode) {
    set_enabled(_cull_on, GL_CULL_FACE, mode != CullMode::None);
    if (mode == CullMode::None || _cull_face == mode) return;
    _calls->cull_face(mode == CullMode::Back ? GL_BACK : GL_FRONT);
    _cull_face = mode;
}

void GlState::set_viewport(const GlRect& r) {
    if (_viewport == r) return;
    _calls->viewport(r.x, r.y, r.width, r.height);
    _viewport = r;
}

// Without a rectangle only the test is switched off. The last one stays cached, so turning the
// same scissor on again costs just the enable.
void GlState::set_scissor(std::optional<GlRect> r) {
    set_enabled(_scissor_on, GL_SCISSOR_TEST, r.has_value());
    if (!r || _scissor == *r) return;
    _calls->scissor(r->x, r->y, r->width, r->height);
    _scissor = *r;
}

void GlState::set_srgb(bool on) {
    // Without this control the request is dropped silently and nothing is cached.
    if (!_srgb_control) return;
    set_enabled(_srgb_on, GL_FRAMEBUFFER_SRGB, on);
}

void GlState::use_program(std::uint32_t program) {
    if (_program == program) return;
    _calls->use_program(program);
    _program = program;
}

void GlState::bind_vertex_array(std::uint32_t vao) {
    if (_vao == vao) return;
    _calls->bind_vertex_array(vao);
    _vao = vao;
}

void GlState::activate_unit(int unit) {
    if (_active_unit == unit) return;
    _calls->active_texture(unit);
    _active_unit = unit;
}

void GlState::bind_texture(int unit, TextureTarget target, std::uint32_t texture) {
    assert(unit >= 0 && unit < MAX_UNITS);
    // Where asserts are compiled out, a unit out of range is ignored and does not index past the
    // arrays.
    if (unit < 0 || unit >= MAX_UNITS) return;
    // A unit holds a 2D and a cube binding side by side, so each target has its own slot.
    auto& slot = target == TextureTarget::Tex2D ? _tex_2d[unit] : _tex_cube[unit];
    if (slot == texture) return;
    activate_unit(unit);
    _calls->bind_texture(target == TextureTarget::Tex2D ? GL_TEXTURE_2D : GL_TEXTURE_CUBE_MAP,
                         texture);
    slot = texture;
}

void GlState::bind_texture_for_upload(TextureTarget target, std::uint32_t texture) {
    bind_texture(UPLOAD_UNIT, target, texture);
}

// Answers from the cache without asking GL; 0 can mean no texture or a binding not known yet.
std::uint32_t GlState::texture(int unit, TextureTarget target) const {
    if (unit < 0 || unit >= MAX_UNITS) return 0;
    const auto& slot = target == TextureTarget::Tex2D ? _tex_2d[unit] : _tex_cube[unit];
    return slot.value_or(0);
}

void GlState::bind_framebuffer(std::uint32_t framebuffer, bool srgb) {
    // GL_FRAMEBUFFER sets the read and the draw binding together, so one of them differing is
    // enough to need the call.
    if (_read_fb != framebuffer || _draw_fb != framebuffer) {
        _calls->bind_framebuffer(GL_FRAMEBUFFER, framebuffer);
        _read_fb = framebuffer;
        _draw_fb = framebuffer;
    }
    // Outside the condition, because the same framebuffer may be wanted with the other sRGB
    // setting.
    set_srgb(srgb);
}

void GlState::bind_read_framebuffer(std::uint32_t framebuffer) {
    if (_read_fb == framebuffer) return;
    _calls->bind_framebuffer(GL_READ_FRAMEBUFFER, framebuffer);
    _read_fb = framebuffer;
}

void GlState::bind_draw_framebuffer(std::uint32_t framebuffer, bool srgb) {
    if (_draw_fb != framebuffer) {
        _calls->bind_framebuffer(GL_DRAW_FRAMEBUFFER, framebuffer);
        _draw_fb = framebuffer;
    }
    set_srgb(srgb);
}

// Deleting a bound texture makes GL fall back to 0 in the current context, and the slots follow.
// Otherwise a new texture given the same name would look bound already and its bind would be
// skipped.
void GlState::forget_texture(std::uint32_t texture) {
    if (texture == 0) return;
    for (auto* units : {&_tex_2d, &_tex_cube}) {
        for (auto& slot : *units) {
            if (slot == texture) slot = 0u;
        }
    }
}

void GlState::forget_vertex_array(std::uint32_t vao) {
    if (vao != 0 && _vao == vao) _vao = 0u;
}

void GlState::forget_framebuffer(std::uint32_t framebuffer) {
    if (framebuffer == 0) return;
    if (_read_fb == framebuffer) _read_fb = 0u;
    if (_draw_fb == framebuffer) _draw_fb = 0u;
}

// Starts over with the cache of a newly built state, keeping the call table and the sRGB flag.
void GlState::invalidate() { *this = GlState(*_calls, _srgb_control); }

}  // namespace fellnest
