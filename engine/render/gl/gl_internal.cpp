/*
 * Translates the engine's enums into GL constants and reads framebuffers back as 8-bit RGBA. The
 * translations are plain switches that touch no GL state and end in a usable fallback for a value
 * outside the enum. read_rgba8() does change state: it leaves the framebuffer bound for reading,
 * the chosen read buffer selected and the pack alignment at 1.
 */
#include "engine/render/gl/gl_internal.h"

#include <algorithm>
#include <cstdio>

#include "engine/render/gl/gl_state.h"

namespace fellnest::gl {

std::string enum_name(GLenum e) {
    switch (e) {
        case GL_NO_ERROR: return "GL_NO_ERROR";
        case GL_INVALID_ENUM: return "GL_INVALID_ENUM";
        case GL_INVALID_VALUE: return "GL_INVALID_VALUE";
        case GL_INVALID_OPERATION: return "GL_INVALID_OPERATION";
        case GL_INVALID_FRAMEBUFFER_OPERATION: return "GL_INVALID_FRAMEBUFFER_OPERATION";
        case GL_OUT_OF_MEMORY: return "GL_OUT_OF_MEMORY";
        case GL_FRAMEBUFFER_UNDEFINED: return "GL_FRAMEBUFFER_UNDEFINED";
        case GL_FRAMEBUFFER_INCOMPLETE_ATTACHMENT: return "GL_FRAMEBUFFER_INCOMPLETE_ATTACHMENT";
        case GL_FRAMEBUFFER_INCOMPLETE_MISSING_ATTACHMENT:
            return "GL_FRAMEBUFFER_INCOMPLETE_MISSING_ATTACHMENT";
        case GL_FRAMEBUFFER_INCOMPLETE_DRAW_BUFFER: return "GL_FRAMEBUFFER_INCOMPLETE_DRAW_BUFFER";
        case GL_FRAMEBUFFER_INCOMPLETE_READ_BUFFER: return "GL_FRAMEBUFFER_INCOMPLETE_READ_BUFFER";
        case GL_FRAMEBUFFER_UNSUPPORTED: return "GL_FRAMEBUFFER_UNSUPPORTED";
        case GL_FRAMEBUFFER_INCOMPLETE_MULTISAMPLE: return "GL_FRAMEBUFFER_INCOMPLETE_MULTISAMPLE";
        default: {
            // The longest result, "0xFFFFFFFF", takes 11 characters with its terminator, so 16 are
            // enough. Shorter values are padded to four digits: 0x503 prints as "0x0503".
            char text[16];
            std::snprintf(text, sizeof text, "0x%04X", static_cast<unsigned>(e));
            return text;
        }
    }
}

// Each row gives the internal format, the transfer format and type, then the bytes per pixel as
// handed over and as stored. The last two differ for Rgba16f: four 32-bit floats are 16 bytes,
// four half floats 8. The stored size feeds the memory estimate, so a wrong one skews the device's
// total.
TextureFormatInfo texture_format_info(TextureFormat f) {
    switch (f) {
        case TextureFormat::R8: return {GL_R8, GL_RED, GL_UNSIGNED_BYTE, 1, 1};
        case TextureFormat::Rg8: return {GL_RG8, GL_RG, GL_UNSIGNED_BYTE, 2, 2};
        case TextureFormat::Rgba8: return {GL_RGBA8, GL_RGBA, GL_UNSIGNED_BYTE, 4, 4};
        case TextureFormat::Srgb8Alpha8:
            return {GL_SRGB8_ALPHA8, GL_RGBA, GL_UNSIGNED_BYTE, 4, 4};
        // Callers hand over 32-bit floats; GL (and ES 3.0) converts them to half floats.
        case TextureFormat::Rgba16f: return {GL_RGBA16F, GL_RGBA, GL_FLOAT, 16, 8};
        case TextureFormat::Depth24:
            return {GL_DEPTH_COMPONENT24, GL_DEPTH_COMPONENT, GL_UNSIGNED_INT, 4, 4};
    }
    return {GL_RGBA8, GL_RGBA, GL_UNSIGNED_BYTE, 4, 4};
}

GLenum buffer_usage(BufferUsage u) {
    switch (u) {
        case BufferUsage::Static: return GL_STATIC_DRAW;
        case BufferUsage::Dynamic: return GL_DYNAMIC_DRAW;
        case BufferUsage::Stream: return GL_STREAM_DRAW;
    }
    return GL_STATIC_DRAW;
}

GLenum primitive_mode(Primitive p) {
    switch (p) {
        case Primitive::Triangles: return GL_TRIANGLES;
        case Primitive::TriangleStrip: return GL_TRIANGLE_STRIP;
        case Primitive::Lines: return GL_LINES;
        case Primitive::LineStrip: return GL_LINE_STRIP;
        case Primitive::Points: return GL_POINTS;
    }
    return GL_TRIANGLES;
}

GLenum wrap_mode(TextureWrap w) {
    switch (w) {
        case TextureWrap::ClampToEdge: return GL_CLAMP_TO_EDGE;
        case TextureWrap::Repeat: return GL_REPEAT;
        case TextureWrap::MirroredRepeat: return GL_MIRRORED_REPEAT;
    }
    return GL_CLAMP_TO_EDGE;
}

// `width` and `height` must not be negative, as they are cast to unsigned sizes. `float_source`
// has to match the attachment, because ES reads float colour buffers as GL_FLOAT and normalised
// ones as GL_UNSIGNED_BYTE.
void read_rgba8(GlState& state, GLuint fbo, GLenum buffer, int width, int height,
                bool float_source, std::vector<std::uint8_t>& out) {
    state.bind_read_framebuffer(fbo);
    glReadBuffer(buffer);
    // Rows are packed without padding, matching the `row` stride used for the flip below.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    const std::size_t row = static_cast<std::size_t>(width) * 4;
    // Any old contents are replaced by zeros, so a read that GL rejects yields transparent black
    // rather than stale pixels.
    out.assign(row * static_cast<std::size_t>(height), 0);
    if (float_source) {
        std::vector<float> f(out.size());
        glReadPixels(0, 0, width, height, GL_RGBA, GL_FLOAT, f.data());
        for (std::size_t i = 0; i < f.size(); ++i) {
            // Clamping keeps the cast in range, since HDR values can exceed 1: 3.2 becomes 255.
            // Adding 0.5 rounds to nearest, so 0.5 gives 127.5 + 0.5 = 128.
            out[i] = static_cast<std::uint8_t>(std::clamp(f[i], 0.0f, 1.0f) * 255.0f + 0.5f);
        }
    } else {
        glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, out.data());
    }
    // GL's first row is the bottom one.
    for (int y = 0; y < height / 2; ++y) {
        // Swaps rows pairwise from the outside in. With height 5, row 0 trades with 4 and 1 with
        // 3, while the middle row 2 stays put.
        std::swap_ranges(out.begin() + static_cast<std::ptrdiff_t>(y * row),
                         out.begin() + static_cast<std::ptrdiff_t>((y + 1) * row),
                         out.begin() + static_cast<std::ptrdiff_t>((height - 1 - y) * row));
    }
}

}  // namespace fellnest::gl
