/*
 * Turns a description of vertex streams into a GL vertex array and owns the resulting name. The
 * layout helpers compute offsets and strides, and everything is validated before GL is called, so
 * a rejected layout creates no object. Creation then binds the new array, records each attribute
 * together with its source buffer, attaches the index buffer and derives the draw count. The
 * vertex array binding goes through GlState, while the buffer bindings are made directly. Buffers
 * are referenced, not owned.
 */
#include "engine/render/gl/gl_vertex_array.h"

#include <utility>

#include "engine/render/gl/gl_buffer.h"
#include "engine/render/gl/gl_device.h"
#include "engine/render/gl/gl_internal.h"

namespace fellnest {

// The switch covers every enumerator; the empty string is reached only by a value cast from
// outside the enum.
const char* vertex_attribute_name(VertexAttribute a) {
    switch (a) {
        case VertexAttribute::Position: return "a_position";
        case VertexAttribute::Normal: return "a_normal";
        case VertexAttribute::Uv: return "a_uv";
        case VertexAttribute::Color: return "a_color";
        case VertexAttribute::Joints: return "a_joints";
        case VertexAttribute::Weights: return "a_weights";
    }
    return "";
}

std::size_t component_size(ComponentType t) {
    switch (t) {
        case ComponentType::Float: return 4;
        case ComponentType::UByteNormalized:
        case ComponentType::UByte: return 1;
        case ComponentType::UShortNormalized:
        case ComponentType::UShort: return 2;
    }
    return 4;
}

// Each attribute starts on a multiple of four, and the stride is rounded the same way. Three
// floats, four normalized bytes and three bytes get offsets 0, 12 and 16; the end at 19 becomes
// (19 + 3) / 4 * 4 = 20, so the next vertex starts aligned as well.
VertexLayout VertexLayout::interleaved(std::initializer_list<Entry> entries) {
    VertexLayout layout;
    std::size_t offset = 0;
    for (const Entry& e : entries) {
        layout.elements.push_back({e.attribute, e.components, e.type, offset});
        offset += component_size(e.type) * static_cast<std::size_t>(e.components);
        offset = (offset + 3) / 4 * 4;
    }
    layout.stride = offset;
    return layout;
}

namespace {

GLenum component_gl_type(ComponentType t) {
    switch (t) {
        case ComponentType::Float: return GL_FLOAT;
        case ComponentType::UByteNormalized:
        case ComponentType::UByte: return GL_UNSIGNED_BYTE;
        case ComponentType::UShortNormalized:
        case ComponentType::UShort: return GL_UNSIGNED_SHORT;
    }
    return GL_FLOAT;
}

// Picks the types that must reach the shader unconverted; create() sends them through the integer
// variant of the pointer call.
bool is_integer(ComponentType t) { return t == ComponentType::UByte || t == ComponentType::UShort; }

// Why the streams cannot feed a vertex array, or an empty text.
std::string check_streams(const std::vector<VertexStream>& streams, const GlBuffer* indices) {
    if (streams.empty()) return "Vertex-Array ohne Vertex-Puffer";
    // Shared by all streams, so an attribute supplied by two different buffers is caught as well
    // as one repeated within a layout. Both would write to the same location, and the later would
    // silently win.
    bool seen[VERTEX_ATTRIBUTE_COUNT] = {};
    for (const VertexStream& s : streams) {
        if (s.buffer == nullptr || !s.buffer->valid()) return "Vertex-Puffer fehlt";
        if (s.buffer->kind() != BufferKind::Vertex) return "Puffer ist kein Vertex-Puffer";
        // GL reads a stride of 0 as "tightly packed", and create() divides by the stride to count
        // vertices.
        if (s.layout.stride == 0) return "Vertex-Layout ohne Schrittweite";
        for (const VertexElement& e : s.layout.elements) {
            const int index = static_cast<int>(e.attribute);
            // This range check has to come before `seen` is indexed.
            if (index < 0 || index >= VERTEX_ATTRIBUTE_COUNT) return "unbekanntes Vertex-Attribut";
            if (seen[index]) {
                return std::string("Vertex-Attribut doppelt: ") + vertex_attribute_name(e.attribute);
            }
            seen[index] = true;
            if (e.components < 1 || e.components > 4) {
                return std::string("Vertex-Attribut mit ") + std::to_string(e.components) +
                       " Komponenten: " + vertex_attribute_name(e.attribute);
            }
            // The component count is known to be 1 to 4 here, so converting it to an unsigned size
            // cannot wrap. Three floats at offset 12 end at 24: a stride of 24 is accepted, one of
            // 20 refused.
            const std::size_t end = e.offset + component_size(e.type) * e.components;
            if (end > s.layout.stride) {
                return std::string("Vertex-Attribut ragt über die Schrittweite hinaus: ") +
                       vertex_attribute_name(e.attribute);
            }
        }
    }
    if (indices != nullptr && (!indices->valid() || indices->kind() != BufferKind::Index)) {
        return "Index-Puffer fehlt oder ist keiner";
    }
    return {};
}

}  // namespace

GlVertexArray GlVertexArray::create(GlDevice& device, const std::vector<VertexStream>& streams,
                                    const GlBuffer* indices, IndexType index_type,
                                    std::string& error) {
    GlVertexArray va;
    error = check_streams(streams, indices);
    if (!error.empty()) return va;
    GLuint name = 0;
    glGenVertexArrays(1, &name);
    if (name == 0) {
        error = "kein Vertex-Array zu bekommen";
        return va;
    }
    va._device = &device;
    va._name = name;
    device.note_resource(1, 0);

    // The attribute and index-buffer calls below write into whichever vertex array is bound, so
    // this has to come first.
    device.state().bind_vertex_array(name);
    for (const VertexStream& s : streams) {
        // The array-buffer binding is not part of the vertex array; glVertexAttribPointer copies
        // it into the attribute, so it may be left as it is.
        glBindBuffer(GL_ARRAY_BUFFER, s.buffer->name());
        for (const VertexElement& e : s.layout.elements) {
            // The enumerator's value is the attribute location, Position 0 through Weights 5.
            // Reordering the enum moves the locations, and programs have to bind their inputs to
            // match.
            const GLuint loc = static_cast<GLuint>(e.attribute);
            const auto stride = static_cast<GLsizei>(s.layout.stride);
            // With a buffer bound, GL takes this pointer argument as a byte offset into that
            // buffer, not as an address.
            const void* offset = reinterpret_cast<const void*>(e.offset);
            glEnableVertexAttribArray(loc);
            // The integer call hands a joint index of 7 to the shader as 7. The other call
            // converts to float, which an integer input cannot read; there a normalized byte of
            // 255 arrives as 1.0.
            if (is_integer(e.type)) {
                glVertexAttribIPointer(loc, e.components, component_gl_type(e.type), stride, offset);
            } else {
                const GLboolean normalized = e.type == ComponentType::Float ? GL_FALSE : GL_TRUE;
                glVertexAttribPointer(loc, e.components, component_gl_type(e.type), normalized,
                                      stride, offset);
            }
        }
    }
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    const VertexStream& first = streams.front();
    // Whole vertices only, as the division drops a remainder: 100 used bytes at a stride of 24
    // count as 4. `front()` is valid because check_streams() refuses an empty list.
    va._count = static_cast<int>(first.buffer->used() / first.layout.stride);
    if (indices != nullptr) {
        // The element-array binding is part of the vertex array: it stays bound here.
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indices->name());
        va._indexed = true;
        va._index_type = index_type;
        // Indices replace the vertex count as what is drawn: 72 used bytes are 36 indices at 16
        // bits, or 18 at 32 bits.
        va._count = static_cast<int>(indices->used() / (index_type == IndexType::UInt16 ? 2 : 4));
    }
    // Unbinding keeps a later index-buffer bind elsewhere from replacing the one recorded in this
    // array.
    device.state().bind_vertex_array(0);
    return va;
}

GlVertexArray::~GlVertexArray() { release(); }

// Name and count are taken from the source, leaving it invalid with nothing to draw or delete.
GlVertexArray::GlVertexArray(GlVertexArray&& other) noexcept
    : _device(std::exchange(other._device, nullptr)),
      _name(std::exchange(other._name, 0)),
      _indexed(other._indexed),
      _index_type(other._index_type),
      _count(std::exchange(other._count, 0)) {}

GlVertexArray& GlVertexArray::operator=(GlVertexArray&& other) noexcept {
    if (this != &other) {
        // The array held so far is deleted first, as its name is about to be overwritten. The
        // self-assignment check above keeps this from destroying the array being moved.
        release();
        _device = std::exchange(other._device, nullptr);
        _name = std::exchange(other._name, 0);
        _indexed = other._indexed;
        _index_type = other._index_type;
        _count = std::exchange(other._count, 0);
    }
    return *this;
}

// The name must still be set when the cache is told to forget it. Zeroing it afterwards makes a
// second call harmless.
void GlVertexArray::release() {
    if (_name == 0) return;
    glDeleteVertexArrays(1, &_name);
    _device->state().forget_vertex_array(_name);
    _device->note_resource(-1, 0);
    _name = 0;
    _device = nullptr;
}

}  // namespace fellnest
