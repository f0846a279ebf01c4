/*
 * Checks the atlas that draws glyphs into shared pages and remembers where each one went. Glyph
 * indices come from shaping a character; the atlas then returns a cell with its page, pixel
 * rectangle, texture coordinates and offsets, and the tests read the page's pixels back through
 * that rectangle. Channel 0 holds the fill and channel 1 the outline. The dirty rectangle of a
 * page gathers what has been drawn since mark_clean, and clear drops all pages and cells at once.
 */
#include "engine/text/glyph_atlas.h"

#include <gtest/gtest.h>

#include <vector>

#include "text_fixture.h"

namespace fellnest {
namespace {

using AtlasTest = testing::TextTest;

// Returns just the first glyph, so pass a single character. If nothing was shaped, `at` throws
// instead of reading past the end.
std::uint32_t glyph_of(const Font& font, const char* character) {
    ShapedText shaped;
    font.shape(character, 32, shaped);
    return shaped.glyphs.at(0).glyph;
}

// The sum of one channel over the glyph's cell.
long coverage(const GlyphAtlas& atlas, const AtlasGlyph& g, int channel) {
    const AtlasPage& page = atlas.page(g.page);
    long sum = 0;
    for (int y = g.rect.y; y < g.rect.y + g.rect.height; ++y) {
        for (int x = g.rect.x; x < g.rect.x + g.rect.width; ++x) {
            // Rows follow each other and the channels of a pixel lie side by side: in a page 64
            // wide, x = 3 and y = 2 is pixel 2 * 64 + 3 = 131. The cast makes the whole product
            // std::size_t, so it cannot overflow int.
            sum += page.pixels[(static_cast<std::size_t>(y) * page.width + x) * ATLAS_CHANNELS + channel];
        }
    }
    return sum;
}

// Shared edges count as inside.
bool contains(const PixelRect& outer, const PixelRect& inner) {
    return inner.x >= outer.x && inner.y >= outer.y && inner.x + inner.width <= outer.x + outer.width &&
           inner.y + inner.height <= outer.y + outer.height;
}

// Right and bottom edges are exclusive: a cell at x = 0 of width 4 and one at x = 4 touch without
// overlapping.
bool overlap(const PixelRect& a, const PixelRect& b) {
    return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
}

TEST_F(AtlasTest, OutlineGrowsTheGlyphAroundItsWholeFill) {
    const std::uint32_t o = glyph_of(font, "O");
    // Large enough that the letter's stroke is much wider than the outline.
    const AtlasGlyph plain = atlas.glyph(0, o, 96);
    const AtlasGlyph outlined = atlas.glyph(0, o, 96, 2.0f);
    ASSERT_TRUE(plain.drawable());
    ASSERT_TRUE(outlined.drawable());
    // An outline of 2 pixels adds up to 4 across both sides; asking for 3 leaves room for rounding
    // to whole pixels.
    EXPECT_GE(outlined.rect.width, plain.rect.width + 3);
    EXPECT_GE(outlined.rect.height, plain.rect.height + 3);
    EXPECT_LE(outlined.left, plain.left - 1);
    // `top` grows upwards, unlike the y of the rectangle, so a taller glyph has the larger value.
    EXPECT_GE(outlined.top, plain.top + 1);

    EXPECT_EQ(coverage(atlas, plain, 1), 0) << "no outline asked for, none stored";
    const long fill = coverage(atlas, outlined, 0);
    // Two percent of slack, since a shifted cell may spread the smoothed edge over its pixels
    // differently.
    EXPECT_NEAR(fill, coverage(atlas, plain, 0), fill / 50) << "the fill is the same glyph";
    EXPECT_GT(coverage(atlas, outlined, 1), fill * 5 / 4);

    // The outline channel covers the fill too, so the outline colour drawn under it leaves no gap.
    const AtlasPage& page = atlas.page(outlined.page);
    int uncovered = 0;
    for (int y = outlined.rect.y; y < outlined.rect.y + outlined.rect.height; ++y) {
        for (int x = outlined.rect.x; x < outlined.rect.x + outlined.rect.width; ++x) {
            const std::uint8_t* p = &page.pixels[(static_cast<std::size_t>(y) * page.width + x) * ATLAS_CHANNELS];
            // Looks at pixels more than half filled and wants the outline nearly opaque there;
            // fainter edge pixels are left out.
            if (p[0] > 128 && p[1] < 250) ++uncovered;
        }
    }
    EXPECT_EQ(uncovered, 0);
}

TEST_F(AtlasTest, ACachedGlyphIsNotDrawnAgainAndNewOnesMarkTheirRectangle) {
    const AtlasGlyph first = atlas.glyph(0, glyph_of(font, "A"), 24);
    ASSERT_EQ(atlas.page_count(), 1);
    EXPECT_TRUE(contains(atlas.page(0).dirty, first.rect));
    // Empties the dirty rectangle, so that whatever shows up in it later was drawn after this
    // point.
    atlas.mark_clean(0);

    const AtlasGlyph again = atlas.glyph(0, glyph_of(font, "A"), 24);
    EXPECT_EQ(again.rect.x, first.rect.x);
    EXPECT_EQ(again.rect.y, first.rect.y);
    // Drawing the glyph a second time would have marked its cell, even in the same place.
    EXPECT_TRUE(atlas.page(0).dirty.empty());
    EXPECT_EQ(atlas.glyph_count(), 1u);

    std::vector<AtlasGlyph> added;
    for (const char* c : {"ä", "ß", "„"}) added.push_back(atlas.glyph(0, glyph_of(font, c), 24));
    // Checked after the last glyph is added, so the dirty rectangle must have grown around the
    // three of them, not just moved to the newest.
    for (const AtlasGlyph& g : added) {
        EXPECT_TRUE(contains(atlas.page(0).dirty, g.rect));
        EXPECT_GT(coverage(atlas, g, 0), 0);
    }
}

TEST_F(AtlasTest, GlyphsFillPagesWithoutOverlapAndSpillOntoNewOnes) {
    // Sixteen glyphs at size 28 cannot share a page of 64 by 64, which forces a second one.
    GlyphAtlas small(font, 64);
    std::vector<AtlasGlyph> glyphs;
    for (const char* c : {"A", "B", "C", "D", "E", "F", "G", "H", "K", "M", "W", "ä", "ö", "ü", "ß", "Q"}) {
        glyphs.push_back(small.glyph(0, glyph_of(font, c), 28));
    }
    EXPECT_GT(small.page_count(), 1);
    for (std::size_t i = 0; i < glyphs.size(); ++i) {
        const AtlasGlyph& g = glyphs[i];
        ASSERT_TRUE(g.drawable());
        const AtlasPage& page = small.page(g.page);
        EXPECT_TRUE(contains({0, 0, page.width, page.height}, g.rect));
        // Texture coordinates are fractions of the page, so scaling them back must give the
        // rectangle's left edge and, for v1, its bottom edge.
        EXPECT_FLOAT_EQ(g.u0 * page.width, g.rect.x);
        EXPECT_FLOAT_EQ(g.v1 * page.height, g.rect.y + g.rect.height);
        // Comparing with earlier glyphs covers each pair once. Cells on different pages may have
        // the same position.
        for (std::size_t j = 0; j < i; ++j) {
            if (glyphs[j].page == g.page) {
                EXPECT_FALSE(overlap(glyphs[j].rect, g.rect)) << i << " and " << j;
            }
        }
    }
}

TEST_F(AtlasTest, AGlyphLargerThanAPageGetsAPageOfItsOwn) {
    GlyphAtlas small(font, 64);
    const AtlasGlyph big = small.glyph(0, glyph_of(font, "W"), 300);
    ASSERT_TRUE(big.drawable());
    const AtlasPage& page = small.page(big.page);
    // The page's own size is used, as this one has to be larger than the 64 the atlas was made
    // with.
    EXPECT_TRUE(contains({0, 0, page.width, page.height}, big.rect));
    EXPECT_GT(big.rect.width, 64);
}

TEST_F(AtlasTest, SpacesAndBadIndicesGiveNothingToDraw) {
    EXPECT_FALSE(atlas.glyph(0, glyph_of(font, " "), 24).drawable());
    EXPECT_FALSE(atlas.glyph(7, 1, 24).drawable());
    ASSERT_TRUE(atlas.glyph(0, glyph_of(font, "A"), 24).drawable());
    // The same glyph of face 0 was cached just before, so a cache key that kept eight bits of the
    // face index would wrongly find it here.
    EXPECT_FALSE(atlas.glyph(256, glyph_of(font, "A"), 24).drawable()) << "face 256 is not face 0";
    // Far beyond the 65535 glyphs that a TrueType or OpenType font can hold.
    EXPECT_FALSE(atlas.glyph(0, 0xFFFFFF, 24).drawable());
}

TEST_F(AtlasTest, ClearForgetsEverythingAndStartsANewGeneration) {
    atlas.glyph(0, glyph_of(font, "A"), 24);
    // Cells are handed out as copies, so a holder can compare this number to notice that its
    // copies no longer match the pages.
    const auto generation = atlas.generation();
    atlas.clear();
    EXPECT_EQ(atlas.page_count(), 0);
    EXPECT_EQ(atlas.glyph_count(), 0u);
    EXPECT_NE(atlas.generation(), generation);
    // Clearing does not end the atlas's use: a glyph asked for again is simply drawn anew.
    EXPECT_TRUE(atlas.glyph(0, glyph_of(font, "A"), 24).drawable());
}

}  // namespace
}  // namespace fellnest
