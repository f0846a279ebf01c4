// UiRenderer: the draw list of an interface drawn with the GL device, into the window or into
// an off-screen render target (a screen inside the 3D scene).
//
// Every command goes through one program (shaders/ui_box.glsl): a box is a quad whose fragment
// shader cuts the rounded shape, its border and its soft shadow from distances to the box; a
// picture is a quad of its texture, rounded the same way; text is its glyph quads on the atlas
// pages of its weight, the outlines of a text before its fills. Consecutive commands share a
// draw as long as they need no other picture or atlas page than the draw already binds, so a
// screen of controls takes a handful of draws (one more per change of picture). Clipping is done
// on the quads on the CPU, which needs no scissor and never breaks a batch.
//
// Colours: the list's colours are sRGB with straight alpha. They are written as they are into a
// target that stores sRGB values (the window after tone mapping, a plain Rgba8 target) and
// decoded to linear light for one that stores linear light (Rgba16f, or Srgb8Alpha8, which GL
// encodes on write). Everything is blended premultiplied, so drawing into a transparent target
// leaves it transparent around the controls.
//
// What a list becomes is kept on the card: drawing the same list again (same identity, same
// version) only issues its draws, so a frame in which nothing changed costs a few GL calls. A
// few lists are kept at a time (the window's and a screen in the scene, say), the one unused
// longest making way.
//
// Pictures (UiImage) are uploaded the first time they are drawn and again when their version
// changes; textures of pictures nobody holds any more are freed. The atlas pages of OwnedFonts
// are uploaded as they grow, only their dirty rectangles.
//
// GL state: the framebuffer and viewport are the caller's; draw() sets blending, switches depth
// and culling off through the device's state cache and leaves them so. A steady frame allocates
// nothing.
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/render/gl/gl_buffer.h"
#include "engine/render/gl/gl_program.h"
#include "engine/render/gl/gl_texture.h"
#include "engine/render/gl/gl_vertex_array.h"
#include "engine/render/text_draw.h"
#include "engine/ui/draw_list.h"

namespace fellnest {

class GlDevice;
class GlFramebuffer;
class OwnedFonts;
class UiImage;

// Where a draw list goes: the bound target's size in pixels and what it stores.
struct UiCanvas {
    glm::ivec2 size{0, 0};
    ColorEncoding encoding = ColorEncoding::Srgb;
};

// What the last draw() did.
struct UiDrawStats {
    int draw_calls = 0;
    int quads = 0;
    int texture_uploads = 0;  // pictures and atlas pages (or their dirty rectangles) sent
    bool rebuilt = false;     // the list's quads were built and sent anew
};

class UiRenderer {
public:
    // The program from `res_dir`/shaders/ui_box.glsl on the device's current context; nullptr
    // with the reason in `error` when it is missing or does not compile. The device and the
    // fonts must outlive the renderer.
    static std::unique_ptr<UiRenderer> create(GlDevice& device, const std::filesystem::path& res_dir,
                                              OwnedFonts& fonts, std::string& error);
    ~UiRenderer();
    UiRenderer(const UiRenderer&) = delete;
    UiRenderer& operator=(const UiRenderer&) = delete;

    // Draws the list over what the bound target holds. The list refers to its texts and pictures
    // by pointer: take it from UiRoot::draw_list() just before, not from an earlier frame.
    void draw(const DrawList& list, const UiCanvas& canvas);
    // Binds the framebuffer and draws the list into all of it. `linear` for a target that stores
    // linear light (Rgba16f, Srgb8Alpha8).
    void draw_into(GlFramebuffer& target, const DrawList& list, bool linear = false);

    const UiDrawStats& stats() const { return _stats; }
    // Pictures with a texture on the card.
    std::size_t picture_count() const { return _pictures.size(); }

private:
    struct Vertex;
    struct Picture;
    struct Pages;
    struct Batch {
        int first_quad = 0;
        int quad_count = 0;
        int regular_page = -1;
        int bold_page = -1;
        const UiImage* image = nullptr;
    };
    // What one list became: its quads on the card and the draws over them.
    struct Slot {
        std::weak_ptr<const void> list;
        std::uint64_t version = 0;
        std::uint64_t last_used = 0;
        GlBuffer vertices;
        GlVertexArray array;
        std::vector<Batch> batches;
        int quads = 0;
    };
    static constexpr int SLOTS = 4;

    UiRenderer(GlDevice& device, OwnedFonts& fonts);
    void upload_pages(Pages& pages, bool bold);
    const GlTexture* picture_texture(const UiImage& image);
    void forget_dead_pictures();
    Slot& slot_for(const DrawList& list, bool& fresh);
    bool make_slot(Slot& slot, std::string& error);
    void build(const DrawList& list, Slot& slot);
    // Puts the command's quads into the vertex list, in the batch that can take them.
    void add_box(const DrawCmd& cmd);
    void add_image(const DrawCmd& cmd);
    void add_text(const DrawCmd& cmd);
    Batch& batch_for(int regular_page, int bold_page, const UiImage* image);
    void ensure_indices(int quads);

    GlDevice& _device;
    OwnedFonts& _fonts;
    GlProgram _program;
    GlBuffer _indices;
    int _index_quads = 0;  // quads the index buffer covers
    Slot _slots[SLOTS];
    std::uint64_t _frame = 0;
    std::unique_ptr<Pages> _regular;
    std::unique_ptr<Pages> _bold;
    std::unordered_map<const UiImage*, std::unique_ptr<Picture>> _pictures;
    int _draws_since_trim = 0;
    // Scratch kept between frames.
    std::vector<Vertex> _vertices;
    std::vector<Batch>* _batches = nullptr;  // the slot being built
    std::vector<std::uint8_t> _premultiplied;
    std::vector<std::uint32_t> _index_scratch;
    UiDrawStats _stats;
};

}  // namespace fellnest
