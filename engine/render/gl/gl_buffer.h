// A GL buffer object holding vertices, indices or a uniform block.
#pragma once

#include <cstddef>
#include <cstdint>

#include "engine/render/gl/gl_types.h"

namespace fellnest {

class GlDevice;

class GlBuffer {
public:
    GlBuffer() = default;
    // A buffer of `bytes` bytes, filled from `data` when it is not null.
    static GlBuffer create(GlDevice& device, BufferKind kind, BufferUsage usage, std::size_t bytes,
                           const void* data = nullptr);
    ~GlBuffer();
    GlBuffer(GlBuffer&& other) noexcept;
    GlBuffer& operator=(GlBuffer&& other) noexcept;
    GlBuffer(const GlBuffer&) = delete;
    GlBuffer& operator=(const GlBuffer&) = delete;

    // Overwrites part of the buffer in place. False, changing nothing, for a range past the end.
    bool update(std::size_t offset, const void* data, std::size_t bytes);
    // Replaces the whole content, growing the buffer when `bytes` is larger. The old storage is
    // orphaned first, so a draw still reading last frame's data does not make us wait for it.
    void stream(const void* data, std::size_t bytes);

    bool valid() const { return _name != 0; }
    std::uint32_t name() const { return _name; }
    BufferKind kind() const { return _kind; }
    std::size_t size() const { return _size; }          // bytes of storage
    // Bytes of meaningful content: all of them after create(), as many as stream() wrote after it.
    std::size_t used() const { return _used; }

private:
    void release();

    GlDevice* _device = nullptr;
    std::uint32_t _name = 0;
    BufferKind _kind = BufferKind::Vertex;
    BufferUsage _usage = BufferUsage::Static;
    std::size_t _size = 0;
    std::size_t _used = 0;
};

}  // namespace fellnest
