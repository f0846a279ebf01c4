/*
 * Checks how text becomes glyphs: which face supplies a character, which byte it came from, and
 * how far the pen advances. The fixture provides a font with a main face at index 0 and a fallback
 * at index 1, while tests about failure build their own Font. A ShapedText can be passed to shape
 * repeatedly, as each call replaces its contents. Glyph 0 stands for a character that no face
 * could supply.
 */
#include "engine/text/font.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "text_fixture.h"

namespace fellnest {
namespace {

using FontTest = testing::TextTest;

TEST_F(FontTest, GermanLettersAndPunctuationShapeToRealGlyphsOfTheMainFace) {
    const char* texts[] = {"äöü ÄÖÜ ß", "„Hallo“", "‚Brumo‘", "Tag – Nacht — Morgen…", "~ · 0123456789"};
    ShapedText shaped;
    for (const char* text : texts) {
        font.shape(text, 24, shaped);
        ASSERT_FALSE(shaped.glyphs.empty()) << text;
        for (const ShapedGlyph& g : shaped.glyphs) {
            EXPECT_NE(g.glyph, 0u) << text << " at byte " << g.cluster;
            // Had the fallback stepped in, the glyph would be valid but drawn in a different style
            // from its neighbours.
            EXPECT_EQ(g.face, 0) << text << " at byte " << g.cluster;
        }
    }
}

TEST_F(FontTest, FallbackFaceSuppliesWhatTheMainFaceLacks) {
    ShapedText shaped;
    font.shape("a\u2665b", 24, shaped);  // the heart is not in the rounded face
    ASSERT_EQ(shaped.glyphs.size(), 3u);
    EXPECT_EQ(shaped.glyphs[0].face, 0);
    EXPECT_EQ(shaped.glyphs[1].face, 1);
    EXPECT_NE(shaped.glyphs[1].glyph, 0u);
    EXPECT_EQ(shaped.glyphs[2].face, 0);
    // Clusters are byte offsets, not character counts: the heart takes three bytes in UTF-8, so
    // `b` starts at 1 + 3 = 4.
    EXPECT_EQ(shaped.glyphs[0].cluster, 0u);
    EXPECT_EQ(shaped.glyphs[1].cluster, 1u);
    EXPECT_EQ(shaped.glyphs[2].cluster, 4u);

    Font alone;
    ASSERT_TRUE(alone.add_face(testing::res_path(FONT_REGULAR)));
    alone.shape("\u2665", 24, shaped);
    ASSERT_EQ(shaped.glyphs.size(), 1u);
    EXPECT_EQ(shaped.glyphs[0].glyph, 0u) << "without a fallback the character is .notdef";
}

TEST_F(FontTest, KerningPullsAVTogether) {
    ShapedText pair, a, v;
    font.shape("AV", 48, pair);
    font.shape("A", 48, a);
    font.shape("V", 48, v);
    // The margin of one unit rules out a difference that comes from rounding alone.
    EXPECT_LT(pair.advance, a.advance + v.advance - 1.0f);
}

TEST_F(FontTest, LigatureJoinsFi) {
    ShapedText shaped;
    font.shape("fi", 32, shaped);
    ASSERT_EQ(shaped.glyphs.size(), 1u);
    EXPECT_NE(shaped.glyphs[0].glyph, 0u);
}

TEST_F(FontTest, AdvancesScaleWithSize) {
    ShapedText small, large;
    font.shape("Brumo", 20, small);
    font.shape("Brumo", 40, large);
    // The tight tolerance rules out advances rounded to whole pixels, whose error would be doubled
    // here.
    EXPECT_NEAR(large.advance, 2.0f * small.advance, 0.01f);
}

TEST_F(FontTest, MalformedBytesAndControlsStillShapeOnePerCharacter) {
    ShapedText shaped;
    // Four characters of one byte each, so cluster and index agree. The invalid byte must keep its
    // own glyph, or later offsets would no longer match the text.
    font.shape("a\xFF\tb", 24, shaped);
    ASSERT_EQ(shaped.glyphs.size(), 4u);
    for (std::uint32_t i = 0; i < 4; ++i) EXPECT_EQ(shaped.glyphs[i].cluster, i);
    ShapedText space;
    font.shape(" ", 24, space);
    EXPECT_EQ(shaped.glyphs[2].glyph, space.glyphs[0].glyph) << "a tab shapes as a space";
}

TEST(FontFiles, UnreadableOrForeignFilesAreRefusedAndLeaveTheFontUnchanged) {
    Font font;
    std::string error;
    EXPECT_FALSE(font.add_face("/nonexistent/font.ttf", &error));
    EXPECT_NE(error.find("/nonexistent/font.ttf"), std::string::npos) << error;
    // Cleared so that the message of the first failure cannot satisfy the check on the second.
    error.clear();
    EXPECT_FALSE(font.add_face_data(std::vector<unsigned char>{'n', 'o', 't', ' ', 'a', ' ', 'f', 'o', 'n', 't'}, &error));
    EXPECT_FALSE(error.empty());
    EXPECT_FALSE(font.add_face_data({}, &error));
    EXPECT_EQ(font.face_count(), 0);

    ShapedText shaped;
    // Without a face, shaping yields no glyphs and the metrics are zero, so neither needs a check
    // by the caller first.
    font.shape("Hallo", 24, shaped);
    EXPECT_TRUE(shaped.glyphs.empty());
    EXPECT_EQ(font.metrics(24).line_height, 0.0f);
}

}  // namespace
}  // namespace fellnest
