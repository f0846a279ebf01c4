// What the GL context is set to, remembered on our side so a frame of many draws issues only
// the calls that change something. GL itself answers such questions only by stalling.
//
// Everything that binds or enables goes through one GlState, including the library's own
// uploads, so the cache never drifts from the context. Code outside the library that touches GL
// directly must call invalidate() afterwards.
#pragma once

#include <array>
#include <cstdint>
#include <optional>

#include "engine/render/gl/gl_types.h"

namespace fellnest {

// The GL entry points the cache issues, as a table: the real one forwards to GL; a test wraps it
// to count what reaches the driver. Values are GL's own enums, passed through untouched.
struct GlStateCalls {
    void (*enable)(std::uint32_t cap, bool on);
    void (*blend_func)(std::uint32_t src_rgb, std::uint32_t dst_rgb, std::uint32_t src_alpha,
                       std::uint32_t dst_alpha);
    void (*depth_func)(std::uint32_t func);
    void (*depth_mask)(bool on);
    void (*color_mask)(bool on);
    void (*cull_face)(std::uint32_t face);
    void (*viewport)(int x, int y, int width, int height);
    void (*scissor)(int x, int y, int width, int height);
    void (*use_program)(std::uint32_t program);
    void (*bind_vertex_array)(std::uint32_t vao);
    void (*active_texture)(int unit);
    void (*bind_texture)(std::uint32_t target, std::uint32_t texture);
    void (*bind_framebuffer)(std::uint32_t target, std::uint32_t framebuffer);
};

const GlStateCalls& real_gl_state_calls();

enum class TextureTarget { Tex2D, Cube };

class GlState {
public:
    // The texture units the cache follows; GL 3.3 and ES 3.0 both guarantee at least 16 per stage.
    static constexpr int MAX_UNITS = 16;
    // The last one is kept for uploads, so creating or updating a texture never moves a texture
    // bound for drawing. Samplers use the units below it.
    static constexpr int UPLOAD_UNIT = MAX_UNITS - 1;

    // `calls` must outlive the state. `srgb_control` is false on ES, where writes to an sRGB
    // attachment always convert and there is no switch for it.
    explicit GlState(const GlStateCalls& calls = real_gl_state_calls(), bool srgb_control = true);

    void apply(const DrawState& s);
    void set_blend(BlendMode mode);
    void set_depth_test(DepthTest test);
    void set_depth_write(bool on);
    void set_color_write(bool on);
    void set_cull(CullMode mode);
    void set_viewport(const GlRect& r);
    // Clips drawing and clearing to the rectangle; nullopt switches clipping off.
    void set_scissor(std::optional<GlRect> r);

    void use_program(std::uint32_t program);
    void bind_vertex_array(std::uint32_t vao);
    // Binds on `unit` (0 .. MAX_UNITS-1), making that unit the active one.
    void bind_texture(int unit, TextureTarget target, std::uint32_t texture);
    // For uploads: binds on UPLOAD_UNIT.
    void bind_texture_for_upload(TextureTarget target, std::uint32_t texture);
    // Both the read and the draw framebuffer; `srgb` converts writes to sRGB attachments.
    void bind_framebuffer(std::uint32_t framebuffer, bool srgb);
    void bind_read_framebuffer(std::uint32_t framebuffer);
    void bind_draw_framebuffer(std::uint32_t framebuffer, bool srgb);

    std::uint32_t program() const { return _program.value_or(0); }
    std::uint32_t vertex_array() const { return _vao.value_or(0); }
    std::uint32_t draw_framebuffer() const { return _draw_fb.value_or(0); }
    std::uint32_t texture(int unit, TextureTarget target) const;
    std::optional<GlRect> viewport() const { return _viewport; }

    // GL unbinds a deleted object by itself and may hand its name out again; the cache must
    // forget it too, or a new object under the old name would be taken as already bound.
    // (A deleted program stays in use until another is, so programs are unbound, not forgotten.)
    void forget_texture(std::uint32_t texture);
    void forget_vertex_array(std::uint32_t vao);
    void forget_framebuffer(std::uint32_t framebuffer);

    // Forgets everything: the next setting of each state reaches GL again.
    void invalidate();

private:
    void set_enabled(std::optional<bool>& cached, std::uint32_t cap, bool on);
    void set_srgb(bool on);
    void activate_unit(int unit);

    const GlStateCalls* _calls;
    bool _srgb_control;

    std::optional<bool> _blend_on;
    std::optional<BlendMode> _blend_func;
    std::optional<bool> _depth_on;
    std::optional<DepthTest> _depth_func;
    std::optional<bool> _depth_write;
    std::optional<bool> _color_write;
    std::optional<bool> _cull_on;
    std::optional<CullMode> _cull_face;
    std::optional<GlRect> _viewport;
    std::optional<bool> _scissor_on;
    std::optional<GlRect> _scissor;
    std::optional<bool> _srgb_on;
    std::optional<std::uint32_t> _program;
    std::optional<std::uint32_t> _vao;
    std::optional<std::uint32_t> _read_fb;
    std::optional<std::uint32_t> _draw_fb;
    std::optional<int> _active_unit;
    std::array<std::optional<std::uint32_t>, MAX_UNITS> _tex_2d;
    std::array<std::optional<std::uint32_t>, MAX_UNITS> _tex_cube;
};

}  // namespace fellnest
