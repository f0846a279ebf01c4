// Text and pictures drawn with OpenGL: labels and sprites standing in the 3D scene, and text on
// 2D screens. The scene renderer calls draw_labels and draw_sprites at its transparent stage,
// after the opaque geometry and with its depth buffer still bound; the interface calls
// draw_text_2d for every piece of text on a screen.
//
// Colours:
// - Every colour handed in (Label3D::modulate, TextPaint, Sprite3D::tint) is sRGB, as a painter
//   picks it. It is decoded to linear light when the target stores linear light (an Rgba16f
//   scene target, or an sRGB target that GL encodes on write), and kept as it is when the target
//   stores sRGB values itself (a plain Rgba8 target, the screen after tone mapping). The caller
//   says which with ColorEncoding.
// - Everything is drawn premultiplied (BlendMode::Premultiplied): a pixel nothing covered keeps
//   its colour and alpha exactly, so text drawn into a transparent target stays transparent
//   around the letters and carries no dark fringe when that target is composited later.
// - The outline is painted from the atlas's second channel under the fill: first the outlines
//   of every glyph of a text, then every fill over them, so that the outline of a letter never
//   cuts into its neighbour. Both are scaled by the opacity; while a label fades, its outline
//   therefore shows faintly through the letters (opacity o lets o * (1 - o) of it through).
//
// Sizes: a label is pixel_size * font_size metres per em, laid out in its node's x-y plane
// facing +z and centred on its origin, several lines centred on each other. A label smaller on
// the screen than its font size is rasterised at about its screen size instead (on a ladder of
// sizes, so a label moving in depth comes back to the same few), still pixel_size * font_size
// metres per em: glyphs squeezed several texels into a pixel would flicker. 2D text is in
// pixels, y downwards from the viewport's top-left corner, its position rounded to whole pixels
// so that every glyph texel lands on one screen pixel.
//
// GL state: each draw sets what it needs through the device's state cache (program, textures,
// blend, depth test, depth writes off, culling) and leaves it so; the framebuffer and viewport
// are the caller's. A label that is not double-sided is culled from behind.
//
// Glyph pages are uploaded as Rg8 textures. A page is sent whole when it is new and afterwards
// only the rectangle its atlas marked dirty, once, before the first draw that needs it.
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "engine/render/atlas_textures.h"
#include "engine/render/gl/gl_buffer.h"
#include "engine/render/gl/gl_program.h"
#include "engine/render/gl/gl_texture.h"
#include "engine/render/gl/gl_vertex_array.h"
#include "engine/render/scene_frame.h"
#include "engine/text/font.h"
#include "engine/text/glyph_atlas.h"
#include "engine/text/typesetter.h"

namespace fellnest {

class GlDevice;
class Label3D;
class Sprite3D;

// What the bound target stores: linear light (Rgba16f, or Srgb8Alpha8 encoded by GL on write),
// or sRGB values written as they are (Rgba8, the window after tone mapping).
enum class ColorEncoding { Linear, Srgb };

// The camera a 3D draw looks through, as the renderer set it up for the frame.
struct FrameView {
    glm::mat4 view{1.0f};
    glm::mat4 projection{1.0f};
    glm::ivec2 viewport{0, 0};  // pixels of the bound target; billboards snap to its pixel grid
    glm::vec3 camera_position{0.0f};
    ColorEncoding encoding = ColorEncoding::Linear;
};

enum class FontWeight { Regular, Bold };

// How one piece of 2D text is painted. Colours are sRGB with straight alpha.
struct TextPaint {
    glm::vec4 color{1.0f, 1.0f, 1.0f, 1.0f};
    glm::vec4 outline_color{0.0f, 0.0f, 0.0f, 1.0f};  // shown only where the layout has an outline
    float opacity = 1.0f;  // of the whole text, outline included
};

// Where 2D text goes: the bound target's size in pixels and what it stores.
struct Canvas2D {
    glm::ivec2 viewport{0, 0};
    ColorEncoding encoding = ColorEncoding::Srgb;
};

class TextRenderer {
public:
    // Reads the fonts (font_files.h) and the shaders text.glsl and sprite.glsl from the resource
    // tree `res_dir` on the device's current context. nullptr with the reason in `error` when a
    // font or shader is missing or a shader does not compile. The device must outlive this.
    static std::unique_ptr<TextRenderer> create(GlDevice& device, const std::filesystem::path& res_dir,
                                                std::string& error);
    ~TextRenderer();
    TextRenderer(const TextRenderer&) = delete;
    TextRenderer& operator=(const TextRenderer&) = delete;

    // The layout of each weight, for measuring, wrapping and cutting text short. Blocks laid out
    // here are drawn with draw_text_2d of the same weight; they stay valid until the atlas is
    // cleared.
    Typesetter& typesetter(FontWeight weight = FontWeight::Regular);
    GlyphAtlas& atlas(FontWeight weight = FontWeight::Regular);

    // Labels in the scene (Regular weight), labels[i] at its global transform world[i]. Hidden
    // labels are the caller's to leave out. They are drawn back to front by the depth of their
    // origins, the ones with no_depth_test last and over everything. `light` (linear, labels[i]
    // at light[i]; empty for none) is the light a shaded label receives where it stands; an
    // unshaded label, or one without an entry, is shown at full colour.
    void draw_labels(const FrameView& view, std::span<const Label3D* const> labels,
                     std::span<const glm::mat4> world, std::span<const glm::vec3> light = {});
    // The same for the labels a SceneFrame gathered.
    void draw_labels(const FrameView& view, std::span<const LabelDraw> labels,
                     std::span<const glm::vec3> light = {});

    // Sprites in the scene, sprites[i] at world[i] showing textures[i] (nullptr draws nothing), as
    // wide and high as the texture's texels times pixel_size. The renderer owns the pictures
    // (its TextureCache); a picture is expected as Srgb8Alpha8 with straight alpha, so that
    // sampling gives linear light. Ordered and lit like labels.
    void draw_sprites(const FrameView& view, std::span<const Sprite3D* const> sprites,
                      std::span<const glm::mat4> world, std::span<const GlTexture* const> textures,
                      std::span<const glm::vec3> light = {});
    void draw_sprites(const FrameView& view, std::span<const SpriteDraw> sprites,
                      std::span<const GlTexture* const> textures, std::span<const glm::vec3> light = {});

    // A laid-out block (from typesetter(weight)) with its top-left corner at `position`.
    void draw_text_2d(const TextBlock& block, FontWeight weight, glm::vec2 position, const TextPaint& paint,
                      const Canvas2D& canvas);
    // Lays the text out with `style` and draws it.
    void draw_text_2d(std::string_view text, const TextStyle& style, FontWeight weight, glm::vec2 position,
                      const TextPaint& paint, const Canvas2D& canvas);

    // Counted since reset_upload_stats(): what reached the card for the glyph pages.
    const AtlasUploadStats& upload_stats() const { return _uploads; }
    void reset_upload_stats() { _uploads = {}; }

private:
    struct Face;
    struct Segment;
    struct Item;
    struct QuadVertex {
        float x, y, u, v;
    };

    explicit TextRenderer(GlDevice& device);
    Face& face(FontWeight weight);
    // Brings the face's textures up to date with its atlas: new pages whole, dirty rectangles.
    void upload(Face& face);
    void begin_batch();
    void add_label(const FrameView& view, const Label3D* label, const glm::mat4& world, glm::vec3 light);
    void add_sprite(const FrameView& view, const Sprite3D* sprite, const glm::mat4& world,
                    const GlTexture* texture, glm::vec3 light);
    void append_quads(const TextBlock& block, int page);
    void add_block_segments(const TextBlock& block, Item& item);
    void stream_vertices();
    // Draws the batch's items back to front; text when `text_face` is given, else sprites.
    void draw_items(const FrameView& view, GlProgram& program, Face* text_face);

    GlDevice& _device;
    std::unique_ptr<Face> _regular;
    std::unique_ptr<Face> _bold;
    GlProgram _text_program;
    GlProgram _sprite_program;
    GlBuffer _vertex_buffer;
    GlVertexArray _vertex_array;
    // Scratch kept between frames, so a steady frame allocates nothing.
    std::vector<QuadVertex> _vertices;
    std::vector<Segment> _segments;
    std::vector<Item> _items;
    std::vector<std::uint32_t> _order;
    TextBlock _block;
    AtlasUploadStats _uploads;
};

}  // namespace fellnest
