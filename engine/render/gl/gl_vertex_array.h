// Vertex arrays: which buffer feeds which shader input, in what layout, and the index buffer.
#pragma once

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <vector>

#include "engine/render/gl/gl_types.h"

namespace fellnest {

class GlBuffer;
class GlDevice;

// The shader inputs a mesh can feed. Every program binds the names below to these locations
// before linking, so shaders declare plain `in vec3 a_position;` and need no layout numbers.
// A mesh without colours reads white, without weights (1, 0, 0, 0), without joints 0.
enum class VertexAttribute { Position, Normal, Uv, Color, Joints, Weights };
constexpr int VERTEX_ATTRIBUTE_COUNT = 6;

// "a_position", "a_normal", "a_uv", "a_color", "a_joints", "a_weights".
const char* vertex_attribute_name(VertexAttribute a);

// UByte and UShort reach the shader as integers (`in uvec4 a_joints;`), the Normalized ones as
// floats in 0..1.
enum class ComponentType { Float, UByteNormalized, UShortNormalized, UByte, UShort };

std::size_t component_size(ComponentType t);

struct VertexElement {
    VertexAttribute attribute = VertexAttribute::Position;
    int components = 3;  // 1..4
    ComponentType type = ComponentType::Float;
    std::size_t offset = 0;  // bytes from the start of the vertex
};

struct VertexLayout {
    std::vector<VertexElement> elements;
    std::size_t stride = 0;  // bytes from one vertex to the next

    struct Entry {
        VertexAttribute attribute;
        int components;
        ComponentType type = ComponentType::Float;
    };
    // The entries packed one after another in the given order. Offsets are rounded up to four
    // bytes, which GL asks of every attribute on some phones.
    static VertexLayout interleaved(std::initializer_list<Entry> entries);
};

// One vertex buffer and how its vertices are laid out. A mesh may split its attributes over
// several buffers (positions apart from the skinning data, say).
struct VertexStream {
    const GlBuffer* buffer = nullptr;
    VertexLayout layout;
};

class GlVertexArray {
public:
    GlVertexArray() = default;
    // The buffers must stay alive as long as the vertex array draws from them. The vertex count
    // is taken from the first stream (its used bytes / stride), the index count from the index
    // buffer. An empty array with the reason in `error` for a layout that does not fit.
    static GlVertexArray create(GlDevice& device, const std::vector<VertexStream>& streams,
                                const GlBuffer* indices, IndexType index_type, std::string& error);
    ~GlVertexArray();
    GlVertexArray(GlVertexArray&& other) noexcept;
    GlVertexArray& operator=(GlVertexArray&& other) noexcept;
    GlVertexArray(const GlVertexArray&) = delete;
    GlVertexArray& operator=(const GlVertexArray&) = delete;

    bool valid() const { return _name != 0; }
    std::uint32_t name() const { return _name; }
    bool indexed() const { return _indexed; }
    IndexType index_type() const { return _index_type; }
    // Vertices, or indices when indexed: what draw() draws.
    int count() const { return _count; }
    // After a rebuilt triangle list was streamed into the buffers.
    void set_count(int count) { _count = count < 0 ? 0 : count; }

private:
    void release();

    GlDevice* _device = nullptr;
    std::uint32_t _name = 0;
    bool _indexed = false;
    IndexType _index_type = IndexType::UInt32;
    int _count = 0;
};

}  // namespace fellnest
