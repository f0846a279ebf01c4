/*
 * Answers a request for a face, glyph, size and outline width with a cell in a two-channel page,
 * and caches the answer under one packed key. On a miss the glyph is rasterised, given a spot by
 * shelf packing, and copied with its fill and outline bytes interleaved, after which the page's
 * dirty rectangle grows to cover it. The copy must finish before the Font is used again, because
 * the raster points into the Font's own buffers. Pages sit behind unique_ptr, so opening another
 * leaves references to earlier ones intact.
 */
#include "engine/text/glyph_atlas.h"

#include <algorithm>
#include <cassert>
#include <cmath>

#include "engine/text/font.h"
#include "engine/text/font_raster.h"

namespace fellnest {

namespace {

constexpr int PADDING = 1;  // empty pixels around every glyph
constexpr int MIN_PAGE_SIZE = 64;

// face 8 bits | glyph 24 bits | size 11 bits | outline in 1/64 px 21 bits
std::uint64_t glyph_key(int face, std::uint32_t glyph, int size, int outline_64) {
    // The masks drop nothing as long as the caller has clamped first: the size is at most 1024 (11
    // bits hold 2047) and the outline at most 64 * 64 = 4096.
    return (static_cast<std::uint64_t>(face & 0xFF) << 56) | (static_cast<std::uint64_t>(glyph & 0xFFFFFF) << 32) |
           (static_cast<std::uint64_t>(size & 0x7FF) << 21) | static_cast<std::uint64_t>(outline_64 & 0x1FFFFF);
}

// Becomes the bounding box of both rectangles: {0, 0, 10, 10} grown by a 4 x 4 cell at (20, 5)
// gives {0, 0, 24, 10}. An empty rect is replaced, since merging would drag in its stale origin.
void grow(PixelRect& rect, int x, int y, int width, int height) {
    if (rect.empty()) {
        rect = {x, y, width, height};
        return;
    }
    // The far edges are taken before x and y change, because they depend on the old origin.
    const int right = std::max(rect.x + rect.width, x + width);
    const int bottom = std::max(rect.y + rect.height, y + height);
    rect.x = std::min(rect.x, x);
    rect.y = std::min(rect.y, y);
    rect.width = right - rect.x;
    rect.height = bottom - rect.y;
}

int power_of_two_at_least(int value) {
    int size = MIN_PAGE_SIZE;
    while (size < value) size *= 2;
    return size;
}

}  // namespace

GlyphAtlas::GlyphAtlas(const Font& font, int page_size)
    : _font(font), _page_size(std::clamp(page_size, MIN_PAGE_SIZE, 8192)) {}

GlyphAtlas::~GlyphAtlas() = default;

const AtlasPage& GlyphAtlas::page(int index) const {
    assert(index >= 0 && index < page_count());
    return _pages[static_cast<std::size_t>(index)]->image;
}

void GlyphAtlas::mark_clean(int index) {
    assert(index >= 0 && index < page_count());
    _pages[static_cast<std::size_t>(index)]->image.dirty = {};
}

void GlyphAtlas::clear() {
    _pages.clear();
    _glyphs.clear();
    // Page indices start from 0 again after this, so the generation is what tells a new page 0
    // from the old one.
    ++_generation;
}

const AtlasGlyph& GlyphAtlas::glyph(int face, std::uint32_t glyph_id, int pixel_size, float outline) {
    const int size = std::clamp(pixel_size, 1, MAX_PIXEL_SIZE);
    // NaN would pass through clamp and has no meaningful integer value, so any non-finite width
    // counts as no outline.
    const float width = std::isfinite(outline) ? std::clamp(outline, 0.0f, MAX_OUTLINE_WIDTH) : 0.0f;
    // Key and rasteriser share this rounded value, so widths that round alike share one entry: 1.5
    // becomes 96.
    const int outline_64 = static_cast<int>(std::lround(width * 64.0f));
    // Indices the key cannot hold exist in no font; they must not alias a real glyph's entry.
    if (face < 0 || face > 0xFF || glyph_id > 0xFFFFFF) return _nothing;
    const std::uint64_t key = glyph_key(face, glyph_id, size, outline_64);
    if (auto found = _glyphs.find(key); found != _glyphs.end()) return found->second;

    AtlasGlyph entry;
    GlyphRaster raster;
    int page_index = -1;
    int x = 0;
    int y = 0;
    // place comes last so that a failed or empty raster takes no room and opens no page; the entry
    // then keeps page -1.
    if (FontAccess::rasterise(_font, face, glyph_id, size, outline_64, raster) && raster.width > 0 &&
        raster.height > 0 && place(raster.width, raster.height, page_index, x, y)) {
        AtlasPage& image = _pages[static_cast<std::size_t>(page_index)]->image;
        for (int row = 0; row < raster.height; ++row) {
            const std::size_t src = static_cast<std::size_t>(row) * raster.width;
            std::uint8_t* dst =
                &image.pixels[(static_cast<std::size_t>(y + row) * image.width + x) * ATLAS_CHANNELS];
            for (int col = 0; col < raster.width; ++col) {
                dst[col * ATLAS_CHANNELS] = raster.fill[src + col];
                dst[col * ATLAS_CHANNELS + 1] = raster.outline != nullptr ? raster.outline[src + col] : 0;
            }
        }
        grow(image.dirty, x, y, raster.width, raster.height);
        entry.page = page_index;
        entry.rect = {x, y, raster.width, raster.height};
        entry.left = raster.left;
        entry.top = raster.top;
        // Divided by this page's own size, as an oversized glyph's page differs from the rest.
        entry.u0 = static_cast<float>(x) / static_cast<float>(image.width);
        entry.v0 = static_cast<float>(y) / static_cast<float>(image.height);
        entry.u1 = static_cast<float>(x + raster.width) / static_cast<float>(image.width);
        entry.v1 = static_cast<float>(y + raster.height) / static_cast<float>(image.height);
    }
    // Failures are remembered too, so a broken glyph costs FreeType only once.
    return _glyphs.emplace(key, entry).first->second;
}

bool GlyphAtlas::place(int width, int height, int& page, int& x, int& y) {
    for (std::size_t i = 0; i < _pages.size(); ++i) {
        if (place_on(*_pages[i], width, height, x, y)) {
            page = static_cast<int>(i);
            return true;
        }
    }
    const int needed = std::max(width, height) + 2 * PADDING;
    // A 1022 pixel glyph needs 1024 and still fits a default page; one of 1100 needs 1102 and gets
    // a page of 2048.
    const int side = needed <= _page_size ? _page_size : power_of_two_at_least(needed);
    Page& fresh = add_page(side, side);
    page = page_count() - 1;
    return place_on(fresh, width, height, x, y);
}

// Shelf packing: glyphs of one size run are much alike in height, so rows of near-equal height
// waste little and placing is a short scan.
bool GlyphAtlas::place_on(Page& page, int width, int height, int& x, int& y) {
    // Each cell carries its gap on the right and below; the left and top margins come from shelves
    // and rows starting at PADDING.
    const int w = width + PADDING;
    const int h = height + PADDING;
    Shelf* best = nullptr;
    for (Shelf& shelf : page.shelves) {
        if (shelf.height < h || shelf.next_x + w > page.image.width) continue;
        // A much taller shelf would waste most of its height on this glyph.
        if (shelf.height > h + h / 2 + 2) continue;
        if (best == nullptr || shelf.height < best->height) best = &shelf;
    }
    if (best == nullptr) {
        if (page.next_y + h > page.image.height || PADDING + w > page.image.width) return false;
        // The first glyph fixes the shelf's height for good, so a taller one later has to go
        // elsewhere.
        page.shelves.push_back({page.next_y, h, PADDING});
        page.next_y += h;
        best = &page.shelves.back();
    }
    x = best->next_x;
    y = best->y;
    best->next_x += w;
    return true;
}

GlyphAtlas::Page& GlyphAtlas::add_page(int width, int height) {
    auto page = std::make_unique<Page>();
    page->image.width = width;
    page->image.height = height;
    page->image.pixels.assign(static_cast<std::size_t>(width) * height * ATLAS_CHANNELS, 0);
    page->image.dirty = {0, 0, width, height};
    page->next_y = PADDING;
    _pages.push_back(std::move(page));
    return *_pages.back();
}

}  // namespace fellnest
