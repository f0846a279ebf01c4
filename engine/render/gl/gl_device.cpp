/*
 * Wraps the current GL context: create checks its version, reads its limits and sets context-wide
 * defaults, and the other methods bind targets, clear, draw and read back. Framebuffer, viewport,
 * program, vertex array and texture bindings and write masks go through one state object, while
 * buffer bindings, debug output and transform feedback call GL directly. Draws that pass their
 * checks are counted in the statistics, and resources report their creation, growth and release
 * through note_resource. The context must be current for the calls that reach GL, including the
 * destructor when a debug callback is set.
 */
#include "engine/render/gl/gl_device.h"

#include <cassert>
#include <cstring>

#include "engine/render/gl/gl_buffer.h"
#include "engine/render/gl/gl_framebuffer.h"
#include "engine/render/gl/gl_internal.h"
#include "engine/render/gl/gl_program.h"
#include "engine/render/gl/gl_texture.h"
#include "engine/render/gl/gl_vertex_array.h"

namespace fellnest {

namespace {

// A failed query answers null, which a std::string must not be built from, so it becomes an empty
// text.
std::string gl_string(GLenum name) {
    const GLubyte* s = glGetString(name);
    return s != nullptr ? reinterpret_cast<const char*>(s) : "";
}

int gl_int(GLenum name) {
    // GL leaves the value untouched when it rejects a query, so an unknown limit reads as 0.
    GLint v = 0;
    glGetIntegerv(name, &v);
    return v;
}

DebugSeverity severity_of(GLenum s) {
    switch (s) {
        case GL_DEBUG_SEVERITY_HIGH: return DebugSeverity::High;
        case GL_DEBUG_SEVERITY_MEDIUM: return DebugSeverity::Medium;
        case GL_DEBUG_SEVERITY_LOW: return DebugSeverity::Low;
        default: return DebugSeverity::Notification;
    }
}

// The user pointer is the DebugCallback held by the device and registered in set_debug_callback;
// it must stay alive as long as the driver may call.
void GLAPIENTRY on_debug_message(GLenum, GLenum, GLuint, GLenum severity, GLsizei length,
                                 const GLchar* message, const void* user) {
    const auto* callback = static_cast<const DebugCallback*>(user);
    if (callback == nullptr || !*callback || message == nullptr) return;
    // A negative length means the text ends at its null character.
    const std::size_t n = length >= 0 ? static_cast<std::size_t>(length) : std::strlen(message);
    // The driver called us; an exception must not unwind through it.
    try {
        (*callback)(severity_of(severity), std::string_view(message, n));
    } catch (...) {
    }
}

// Counts what one instance draws and multiplies by the instances. Leftover vertices are dropped by
// the integer division: 7 vertices make 2 triangles in a list, but 5 in a strip.
int primitives_of(Primitive p, int count, int instances) {
    int per = 0;
    switch (p) {
        case Primitive::Triangles: per = count / 3; break;
        case Primitive::TriangleStrip: per = count >= 3 ? count - 2 : 0; break;
        case Primitive::Lines: per = count / 2; break;
        case Primitive::LineStrip: per = count >= 2 ? count - 1 : 0; break;
        case Primitive::Points: per = count; break;
    }
    return per * instances;
}

}  // namespace

GlDevice::GlDevice(const GlStateCalls& calls, bool es) : _state(calls, !es) {}

std::unique_ptr<GlDevice> GlDevice::create(std::string& error, const GlStateCalls& calls) {
    // glGetString answers null without a current context, where any other call would be
    // undefined; it is the one safe question to ask first.
    if (glGetString(GL_VERSION) == nullptr) {
        error = "kein aktueller OpenGL-Kontext";
        return nullptr;
    }
    const bool es = !epoxy_is_desktop_gl();
    const int version = epoxy_gl_version();
    // The version is ten times the major number plus the minor one, so 3.3 reads as 33. ES has its
    // own numbering and therefore its own minimum.
    if (version < (es ? 30 : 33)) {
        error = "OpenGL " + gl_string(GL_VERSION) + " ist zu alt (gebraucht: " +
                (es ? "ES 3.0" : "3.3") + ")";
        return nullptr;
    }
    std::unique_ptr<GlDevice> d(new GlDevice(calls, es));
    GlCaps& c = d->_caps;
    c.es = es;
    c.version = version;
    c.vendor = gl_string(GL_VENDOR);
    c.renderer = gl_string(GL_RENDERER);
    c.version_text = gl_string(GL_VERSION);
    c.max_samples = gl_int(GL_MAX_SAMPLES);
    c.max_texture_size = gl_int(GL_MAX_TEXTURE_SIZE);
    c.max_texture_units = gl_int(GL_MAX_TEXTURE_IMAGE_UNITS);
    c.max_uniform_block_size = gl_int(GL_MAX_UNIFORM_BLOCK_SIZE);
    // Debug output is core from desktop 4.3 on; elsewhere the extension has to offer it. The debug
    // methods check this flag before calling entry points that may not exist.
    c.debug_output = (!es && version >= 43) || epoxy_has_gl_extension("GL_KHR_debug");
    // Desktop GL can render to float textures from 3.0 on, while ES 3.0 needs the extension.
    c.float_color_buffers = !es || epoxy_has_gl_extension("GL_EXT_color_buffer_float");
    c.es3_shaders = es || version >= 43 || epoxy_has_gl_extension("GL_ARB_ES3_compatibility");

    // What a shader reads from an attribute the mesh does not have (see gl_vertex_array.h).
    glVertexAttrib4f(static_cast<GLuint>(VertexAttribute::Color), 1.0f, 1.0f, 1.0f, 1.0f);
    // Full weight on joint 0 together with the joint indices below, so the weights still add up to
    // 1 for a mesh without skin data. These values belong to the context, not to a vertex array,
    // so setting them once is enough.
    glVertexAttrib4f(static_cast<GLuint>(VertexAttribute::Weights), 1.0f, 0.0f, 0.0f, 0.0f);
    glVertexAttribI4ui(static_cast<GLuint>(VertexAttribute::Joints), 0, 0, 0, 0);
    return d;
}

GlDevice::~GlDevice() {
    // Resources keep a pointer to their device; one outliving it would later call into freed
    // memory.
    assert(_live_resources == 0 && "a GL resource outlives its device");
    // The driver holds a raw pointer to the callback, so it is unhooked before the member is
    // freed.
    if (_debug) set_debug_callback(nullptr);
}

// An empty callback switches debug output off. False means the context has no debug output and
// nothing was changed.
bool GlDevice::set_debug_callback(DebugCallback callback) {
    if (!_caps.debug_output) return false;
    if (!callback) {
        // Unhooked before the reset below, so no message can arrive with a pointer to a freed
        // callback.
        glDebugMessageCallback(nullptr, nullptr);
        glDisable(GL_DEBUG_OUTPUT);
        _debug.reset();
        return true;
    }
    // Kept on the heap and reused when the callback is replaced, so the address given to the
    // driver stays the same.
    if (!_debug) _debug = std::make_unique<DebugCallback>();
    *_debug = std::move(callback);
    glEnable(GL_DEBUG_OUTPUT);
    // Makes the driver report inside the GL call that caused the message and on the same thread,
    // so a breakpoint in the callback shows the culprit and the callback needs no locking against
    // this thread.
    glEnable(GL_DEBUG_OUTPUT_SYNCHRONOUS);
    // Turns on messages of every source, type and severity, as some are off by default; filtering
    // is left to the callback.
    glDebugMessageControl(GL_DONT_CARE, GL_DONT_CARE, GL_DONT_CARE, 0, nullptr, GL_TRUE);
    glDebugMessageCallback(on_debug_message, _debug.get());
    return true;
}

void GlDevice::insert_debug_message(std::string_view text) {
    if (!_caps.debug_output) return;
    // The length is passed along because a string_view need not end in a null character.
    glDebugMessageInsert(GL_DEBUG_SOURCE_APPLICATION, GL_DEBUG_TYPE_MARKER, 0,
                         GL_DEBUG_SEVERITY_NOTIFICATION, static_cast<GLsizei>(text.size()),
                         text.data());
}

std::string GlDevice::take_errors() {
    std::string names;
    // Bounded: a lost context keeps reporting itself.
    for (int i = 0; i < 16; ++i) {
        // Each call returns one error and clears it, so reading goes on until none is left. The
        // result is empty when nothing went wrong, and a second call does not repeat the names.
        const GLenum e = glGetError();
        if (e == GL_NO_ERROR) break;
        if (!names.empty()) names += ", ";
        names += gl::enum_name(e);
    }
    return names;
}

void GlDevice::bind_screen(int width, int height) {
    // Framebuffer 0 is the window's own. The viewport is set along with it because GL keeps the
    // old one when the target changes.
    _state.bind_framebuffer(0, false);
    _state.set_viewport({0, 0, width, height});
}

void GlDevice::bind_framebuffer(const GlFramebuffer& target) {
    _state.bind_framebuffer(target.name(), target.srgb());
    _state.set_viewport({0, 0, target.width(), target.height()});
}

void GlDevice::clear(std::optional<glm::vec4> color, std::optional<float> depth) {
    GLbitfield bits = 0;
    if (color) {
        // glClear obeys the write masks: after a draw with colour writes off, the clear would do
        // nothing. The mask stays on afterwards, and the same goes for depth below.
        _state.set_color_write(true);
        glClearColor(color->r, color->g, color->b, color->a);
        bits |= GL_COLOR_BUFFER_BIT;
    }
    if (depth) {
        _state.set_depth_write(true);
        // glClearDepthf is ES and GL 4.1; a desktop 3.3 driver may lack it.
        if (_caps.es) {
            glClearDepthf(*depth);
        } else {
            glClearDepth(*depth);
        }
        bits |= GL_DEPTH_BUFFER_BIT;
    }
    // With neither value given, no GL call is made and the masks stay as they were.
    if (bits != 0) glClear(bits);
}

bool GlDevice::read_screen(int width, int height, std::vector<std::uint8_t>& rgba) {
    if (width <= 0 || height <= 0) return false;
    // The frame is in the back buffer until it is presented.
    gl::read_rgba8(_state, 0, GL_BACK, width, height, false, rgba);
    return true;
}

void GlDevice::bind_texture(int unit, const GlTexture& texture) {
    _state.bind_texture(unit, texture.target(), texture.name());
}

void GlDevice::bind_uniform_buffer(int binding, const GlBuffer& buffer) {
    // An invalid buffer or negative binding is skipped, which leaves whatever was bound there
    // before.
    if (binding < 0 || !buffer.valid()) return;
    glBindBufferBase(GL_UNIFORM_BUFFER, static_cast<GLuint>(binding), buffer.name());
}

bool GlDevice::draw(const GlProgram& program, const GlVertexArray& vertices, Primitive primitive) {
    return draw_range(program, vertices, primitive, 0, vertices.count());
}

bool GlDevice::draw_range(const GlProgram& program, const GlVertexArray& vertices,
                          Primitive primitive, int first, int count, int instances) {
    if (!program.valid() || !vertices.valid()) return false;
    // Subtracting first instead of adding it to count avoids integer overflow. With 36 elements,
    // first 30 and count 6 pass, while count 7 is refused.
    if (first < 0 || count <= 0 || instances <= 0 || count > vertices.count() - first) {
        return false;
    }
    _state.use_program(program.name());
    _state.bind_vertex_array(vertices.name());
    const GLenum mode = gl::primitive_mode(primitive);
    if (vertices.indexed()) {
        const bool small = vertices.index_type() == IndexType::UInt16;
        const GLenum type = small ? GL_UNSIGNED_SHORT : GL_UNSIGNED_INT;
        // With an index buffer in the vertex array, GL takes this pointer as a byte offset into
        // it: first 6 is 12 bytes for 16-bit indices and 24 for 32-bit ones.
        const void* offset =
            reinterpret_cast<const void*>(static_cast<std::uintptr_t>(first) * (small ? 2 : 4));
        if (instances == 1) {
            glDrawElements(mode, count, type, offset);
        } else {
            glDrawElementsInstanced(mode, count, type, offset, instances);
        }
    } else if (instances == 1) {
        glDrawArrays(mode, first, count);
    } else {
        glDrawArraysInstanced(mode, first, count, instances);
    }
    ++_stats.draw_calls;
    // 36 vertices as triangles with 10 instances add 120.
    _stats.primitives += primitives_of(primitive, count, instances);
    return true;
}

// Runs the vertex shader over count vertices and stores its outputs in a buffer instead of
// drawing. The program must have been built with captured outputs, and the buffer must hold them
// all: 100 vertices of 24 bytes need 2400. The index buffer is not used, so shared vertices are
// written once.
bool GlDevice::capture(const GlProgram& program, const GlVertexArray& vertices, int count, GlBuffer& out,
                       std::size_t bytes_per_vertex) {
    if (!program.valid() || !program.captures() || !vertices.valid() || !out.valid() || count <= 0 ||
        bytes_per_vertex == 0 || out.size() < static_cast<std::size_t>(count) * bytes_per_vertex) {
        return false;
    }
    // Points in vertex order: each vertex's outputs land in the buffer at its own place.
    _state.use_program(program.name());
    _state.bind_vertex_array(vertices.name());
    // Stops everything after the vertex stage, so no pixel is touched. It has to be switched off
    // again below, or later draws would show nothing.
    glEnable(GL_RASTERIZER_DISCARD);
    // The buffer must be bound before feedback begins, as the binding may not change while it is
    // active.
    glBindBufferBase(GL_TRANSFORM_FEEDBACK_BUFFER, 0, out.name());
    // The mode has to match that of the draw call, otherwise GL refuses the draw.
    glBeginTransformFeedback(GL_POINTS);
    glDrawArrays(GL_POINTS, 0, count);
    glEndTransformFeedback();
    // Releases the binding so that the buffer can serve as a vertex source without still being a
    // feedback target.
    glBindBufferBase(GL_TRANSFORM_FEEDBACK_BUFFER, 0, 0);
    glDisable(GL_RASTERIZER_DISCARD);
    // Counts as a draw call but adds no primitives, since nothing is rasterized.
    ++_stats.draw_calls;
    return true;
}

// Both values are differences and may be negative. A buffer growing from 100 to 160 bytes reports
// 0 and 60, and its release reports -1 and -160, which brings the totals back.
void GlDevice::note_resource(int count, std::int64_t bytes) {
    _live_resources += count;
    _memory_bytes += bytes;
}

}  // namespace fellnest
