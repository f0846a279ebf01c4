#include "engine/render/gl/gl_buffer.h"

#include <utility>

#include "engine/render/gl/gl_device.h"
#include "engine/render/gl/gl_internal.h"

namespace fellnest {

// Uploads go through the copy-write binding point: it belongs to no vertex array and no draw
// reads it, so filling a buffer never disturbs what is bound for drawing.

GlBuffer GlBuffer::create(GlDevice& device, BufferKind kind, BufferUsage usage, std::size_t bytes,
                          const void* data) {
    GlBuffer b;
    GLuint name = 0;
    glGenBuffers(1, &name);
    if (name == 0) return b;
    b._device = &device;
    b._name = name;
    b._kind = kind;
    b._usage = usage;
    b._size = bytes;
    b._used = bytes;
    glBindBuffer(GL_COPY_WRITE_BUFFER, name);
    glBufferData(GL_COPY_WRITE_BUFFER, static_cast<GLsizeiptr>(bytes), data,
                 gl::buffer_usage(usage));
    glBindBuffer(GL_COPY_WRITE_BUFFER, 0);
    device.note_resource(1, static_cast<std::int64_t>(bytes));
    return b;
}

GlBuffer::~GlBuffer() { release(); }

GlBuffer::GlBuffer(GlBuffer&& other) noexcept
    : _device(std::exchange(other._device, nullptr)),
      _name(std::exchange(other._name, 0)),
      _kind(other._kind),
      _usage(other._usage),
      _size(std::exchange(other._size, 0)),
      _used(std::exchange(other._used, 0)) {}

GlBuffer& GlBuffer::operator=(GlBuffer&& other) noexcept {
    if (this != &other) {
        release();
        _device = std::exchange(other._device, nullptr);
        _name = std::exchange(other._name, 0);
        _kind = other._kind;
        _usage = other._usage;
        _size = std::exchange(other._size, 0);
        _used = std::exchange(other._used, 0);
    }
    return *this;
}

void GlBuffer::release() {
    if (_name == 0) return;
    glDeleteBuffers(1, &_name);
    _device->note_resource(-1, -static_cast<std::int64_t>(_size));
    _name = 0;
    _device = nullptr;
}

bool GlBuffer::update(std::size_t offset, const void* data, std::size_t bytes) {
    if (_name == 0 || data == nullptr || offset > _size || bytes > _size - offset) return false;
    if (bytes == 0) return true;
    glBindBuffer(GL_COPY_WRITE_BUFFER, _name);
    glBufferSubData(GL_COPY_WRITE_BUFFER, static_cast<GLintptr>(offset),
                    static_cast<GLsizeiptr>(bytes), data);
    glBindBuffer(GL_COPY_WRITE_BUFFER, 0);
    return true;
}

void GlBuffer::stream(const void* data, std::size_t bytes) {
    if (_name == 0) return;
    glBindBuffer(GL_COPY_WRITE_BUFFER, _name);
    const std::size_t capacity = bytes > _size ? bytes : _size;
    // glBufferData with no data hands the old storage back to the driver, which keeps it alive
    // for draws still in flight and gives us fresh memory at once.
    glBufferData(GL_COPY_WRITE_BUFFER, static_cast<GLsizeiptr>(capacity), nullptr,
                 gl::buffer_usage(_usage));
    if (bytes > 0 && data != nullptr) {
        glBufferSubData(GL_COPY_WRITE_BUFFER, 0, static_cast<GLsizeiptr>(bytes), data);
    }
    glBindBuffer(GL_COPY_WRITE_BUFFER, 0);
    _device->note_resource(0, static_cast<std::int64_t>(capacity) - static_cast<std::int64_t>(_size));
    _size = capacity;
    _used = data != nullptr ? bytes : 0;
}

}  // namespace fellnest
