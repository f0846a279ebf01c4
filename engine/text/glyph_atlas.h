// GlyphAtlas: the rasterised glyphs of one Font, packed into pages that a renderer uploads as
// textures.
//
// A glyph is rasterised the first time it is asked for at a given size and outline width and kept
// from then on, so drawing the same text again costs a lookup per glyph. Each page pixel has two
// channels, ATLAS_CHANNELS bytes side by side: the fill coverage, then the outline coverage (the
// glyph grown by the outline width, interior included; zero for glyphs asked for without an
// outline). A shader draws the outline colour where the outline channel shows and the fill colour
// on top, with one texture sample per pixel.
//
// Rules:
// - Pages are page_size square; a glyph too big for that gets a page of its own, as large as it
//   needs. Glyphs are kept one pixel apart so that filtering never bleeds in a neighbour.
// - Every page records the rectangle written since the renderer last called mark_clean, so only
//   that rectangle needs uploading. A new page starts dirty in full.
// - clear() forgets every glyph and page and bumps generation(): a renderer that sees a new
//   generation drops its textures. Glyphs are never evicted otherwise; the game uses few sizes.
// - References returned by glyph() and page() stay valid until clear() (glyph() may add pages,
//   which leaves existing pages where they are).
#pragma once

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

namespace fellnest {

class Font;

inline constexpr int ATLAS_CHANNELS = 2;  // fill, outline

struct PixelRect {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;

    bool empty() const { return width <= 0 || height <= 0; }
};

struct AtlasPage {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> pixels;  // width * height * ATLAS_CHANNELS bytes, top row first
    PixelRect dirty;                   // written since the last mark_clean
};

// Where one glyph lies in the atlas and how it sits on the pen position.
struct AtlasGlyph {
    int page = -1;    // -1 for a glyph with nothing to draw (a space, or one that failed)
    PixelRect rect;   // in the page, in pixels
    int left = 0;     // from the pen to the cell's left edge, pixels to the right
    int top = 0;      // from the baseline to the cell's top edge, pixels upwards
    float u0 = 0.0f;  // texture coordinates of the cell, v from the top row
    float v0 = 0.0f;
    float u1 = 0.0f;
    float v1 = 0.0f;

    bool drawable() const { return page >= 0; }
};

class GlyphAtlas {
public:
    static constexpr int DEFAULT_PAGE_SIZE = 1024;

    explicit GlyphAtlas(const Font& font, int page_size = DEFAULT_PAGE_SIZE);
    GlyphAtlas(const GlyphAtlas&) = delete;
    GlyphAtlas& operator=(const GlyphAtlas&) = delete;
    ~GlyphAtlas();

    const Font& font() const { return _font; }

    // The glyph of the Font's face at the size (pixels per em, clamped to 1..MAX_PIXEL_SIZE) with
    // an outline of the given width in pixels (0 for none; kept to 1/64 pixel, at most 64 pixels),
    // rasterised now if it is not in the atlas yet.
    const AtlasGlyph& glyph(int face, std::uint32_t glyph_id, int pixel_size, float outline = 0.0f);

    int page_count() const { return static_cast<int>(_pages.size()); }
    const AtlasPage& page(int index) const;
    // Called by the renderer after uploading the page's dirty rectangle.
    void mark_clean(int index);

    std::size_t glyph_count() const { return _glyphs.size(); }
    std::uint64_t generation() const { return _generation; }
    void clear();

private:
    struct Shelf {
        int y = 0;
        int height = 0;
        int next_x = 0;
    };
    struct Page {
        AtlasPage image;
        std::vector<Shelf> shelves;
        int next_y = 0;
    };

    // A free spot of the given size on some page, opening a page if none has room.
    bool place(int width, int height, int& page, int& x, int& y);
    static bool place_on(Page& page, int width, int height, int& x, int& y);
    Page& add_page(int width, int height);

    const Font& _font;
    int _page_size;
    std::vector<std::unique_ptr<Page>> _pages;
    std::unordered_map<std::uint64_t, AtlasGlyph> _glyphs;
    const AtlasGlyph _nothing;
    std::uint64_t _generation = 0;
};

}  // namespace fellnest
