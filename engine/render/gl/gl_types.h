// The words the GL device speaks in its public headers. No GL header is needed to use the
// device: these enums are mapped to GL's own values inside the library, so one place knows GL.
#pragma once

#include <cstdint>

namespace fellnest {

// A rectangle in pixels with GL's origin: x to the right, y up from the bottom row.
struct GlRect {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;

    friend bool operator==(const GlRect&, const GlRect&) = default;
};

enum class BufferKind { Vertex, Index, Uniform };

// Static: written once (meshes). Dynamic: rewritten now and then (rebuilt triangle lists).
// Stream: rewritten every frame (labels, sprites); these are orphaned before each write.
enum class BufferUsage { Static, Dynamic, Stream };

enum class IndexType { UInt16, UInt32 };

enum class Primitive { Triangles, TriangleStrip, Lines, LineStrip, Points };

enum class TextureFormat {
    R8,          // glyph coverage, masks
    Rg8,
    Rgba8,
    Srgb8Alpha8, // colour pictures, decoded to linear when sampled
    Rgba16f,     // lit scene before tone mapping
    Depth24,     // depth attachments and shadow maps
};

enum class TextureFilter { Nearest, Linear };
enum class TextureWrap { ClampToEdge, Repeat, MirroredRepeat };

// Opaque writes the colour as it is; Alpha blends by the source alpha; Premultiplied expects
// colour already multiplied by alpha (text and render targets drawn over transparency);
// Additive adds light (glows, sparkles).
enum class BlendMode { Opaque, Alpha, Premultiplied, Additive };

enum class DepthTest { Off, Less, LessEqual, Equal, Always };

enum class CullMode { None, Back, Front };

// One draw's fixed-function state, so a material can say it in one value.
struct DrawState {
    BlendMode blend = BlendMode::Opaque;
    DepthTest depth_test = DepthTest::LessEqual;
    bool depth_write = true;
    CullMode cull = CullMode::Back;
    bool color_write = true;
};

// The GLSL a shader is compiled as: desktop GL 3.3 core, or OpenGL ES 3.0 on phones.
enum class GlslDialect { Desktop330, Es300 };

enum class DebugSeverity { Notification, Low, Medium, High };

}  // namespace fellnest
