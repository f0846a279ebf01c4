// The GL device: what the context can do, its state cache, draws, clears, targets and the debug
// hook. Every GL resource (buffer, vertex array, texture, framebuffer, program) is made for one
// device and keeps a pointer to it, so the device must be created on the current context and
// outlive all of its resources; it must also be destroyed while that context is still current.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <glm/vec4.hpp>

#include "engine/render/gl/gl_state.h"
#include "engine/render/gl/gl_types.h"

namespace fellnest {

class GlBuffer;
class GlFramebuffer;
class GlProgram;
class GlTexture;
class GlVertexArray;

struct GlCaps {
    bool es = false;
    int version = 0;  // 33 for 3.3, 30 for ES 3.0
    std::string vendor;
    std::string renderer;
    std::string version_text;
    int max_samples = 0;
    int max_texture_size = 0;
    int max_texture_units = 0;  // per shader stage
    int max_uniform_block_size = 0;
    bool debug_output = false;       // KHR_debug: the debug hook can be set
    bool float_color_buffers = false;  // Rgba16f can be rendered into
    bool es3_shaders = false;        // "#version 300 es" compiles here (ES, or a desktop GL 4.3+)
};

// Counted since the last reset_stats(), for the performance line.
struct GlStats {
    int draw_calls = 0;
    std::int64_t primitives = 0;
};

using DebugCallback = std::function<void(DebugSeverity severity, std::string_view text)>;

class GlDevice {
public:
    // The device of the current context, or nullptr with the reason in `error` when there is
    // no context or it is older than GL 3.3 / ES 3.0. `calls` must outlive the device.
    static std::unique_ptr<GlDevice> create(std::string& error,
                                            const GlStateCalls& calls = real_gl_state_calls());
    ~GlDevice();
    GlDevice(const GlDevice&) = delete;
    GlDevice& operator=(const GlDevice&) = delete;

    const GlCaps& caps() const { return _caps; }
    GlslDialect dialect() const { return _caps.es ? GlslDialect::Es300 : GlslDialect::Desktop330; }
    GlState& state() { return _state; }

    // Routes the driver's debug messages to `callback` (nullptr switches them off again). The
    // messages arrive on this thread, during the call that caused them. False when the context
    // has no debug output.
    bool set_debug_callback(DebugCallback callback);
    // Puts a marker into the message stream and into GL traces.
    void insert_debug_message(std::string_view text);
    // The names of the GL errors raised since the last call, joined by ", "; empty when none.
    std::string take_errors();

    // Draws into the window's own framebuffer; the viewport covers all of it.
    void bind_screen(int width, int height);
    // Draws into `target`; the viewport covers all of it.
    void bind_framebuffer(const GlFramebuffer& target);
    // Clears the bound target inside the scissor rectangle, if one is set. Writes are switched
    // on for the clear: a clear must not silently keep the old depth because the last draw
    // left depth writes off.
    void clear(std::optional<glm::vec4> color, std::optional<float> depth = 1.0f);
    // The window's framebuffer as 8-bit RGBA, rows from the top; false when it cannot be read.
    bool read_screen(int width, int height, std::vector<std::uint8_t>& rgba);

    void bind_texture(int unit, const GlTexture& texture);
    void bind_uniform_buffer(int binding, const GlBuffer& buffer);

    // Draws all of the vertex array's vertices (or indices). False, drawing nothing, when the
    // program or the vertex array is empty.
    bool draw(const GlProgram& program, const GlVertexArray& vertices,
              Primitive primitive = Primitive::Triangles);
    // Draws `count` vertices (or indices) from `first`; a range past the end draws nothing.
    bool draw_range(const GlProgram& program, const GlVertexArray& vertices, Primitive primitive,
                    int first, int count, int instances = 1);

    // Runs the vertex stage of `program` over the first `count` vertices of `vertices` (in order;
    // an index buffer is not used) and writes the outputs its source captures into `out`, from
    // its start, nothing being drawn. False, writing nothing, for a program that captures
    // nothing, an empty array, a count past its vertices or a buffer too small for the outputs
    // of `bytes_per_vertex` each.
    bool capture(const GlProgram& program, const GlVertexArray& vertices, int count, GlBuffer& out,
                 std::size_t bytes_per_vertex);

    const GlStats& stats() const { return _stats; }
    void reset_stats() { _stats = {}; }
    // Bytes held by this device's buffers, textures and render buffers (an estimate: what the
    // driver adds for alignment and mipmap padding is not known).
    std::int64_t memory_bytes() const { return _memory_bytes; }
    int live_resources() const { return _live_resources; }

    // For the library's resources: a resource was made (+1) or destroyed (-1), memory changed.
    void note_resource(int count, std::int64_t bytes);

private:
    explicit GlDevice(const GlStateCalls& calls, bool es);

    GlState _state;
    GlCaps _caps;
    GlStats _stats;
    std::int64_t _memory_bytes = 0;
    int _live_resources = 0;
    // On the heap so the driver's pointer to it stays put.
    std::unique_ptr<DebugCallback> _debug;
};

}  // namespace fellnest
