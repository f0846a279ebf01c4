// Inside the GL library only: the GL header and the mapping from the device's enums to GL's.
// No header outside engine/render/gl includes this one.
#pragma once

#include <epoxy/gl.h>

#include <cstdint>
#include <string>
#include <vector>

#include "engine/render/gl/gl_types.h"

namespace fellnest {
class GlState;
}

namespace fellnest::gl {

// "GL_INVALID_OPERATION" and the like; the number for codes without a name here.
std::string enum_name(GLenum e);

// Internal format, pixel format and component type of a texture format.
struct TextureFormatInfo {
    GLenum internal_format;
    GLenum format;
    GLenum type;
    int bytes_per_pixel;  // of the upload data, as the caller passes it
    int stored_bytes;     // per texel on the card, for the memory estimate
};
TextureFormatInfo texture_format_info(TextureFormat f);
inline bool is_depth(TextureFormat f) { return f == TextureFormat::Depth24; }

GLenum buffer_usage(BufferUsage u);
GLenum primitive_mode(Primitive p);
GLenum wrap_mode(TextureWrap w);

// Reads `buffer` (GL_BACK or a colour attachment) of framebuffer `fbo` as 8-bit RGBA with rows
// from the top. `float_source` reads floats and clamps them, as ES asks for float attachments.
void read_rgba8(GlState& state, GLuint fbo, GLenum buffer, int width, int height,
                bool float_source, std::vector<std::uint8_t>& out);

}  // namespace fellnest::gl
