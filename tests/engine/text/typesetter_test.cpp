/*
 * Checks line breaking, wrapping, quad placement, alignment, outlines and ellipsis with real
 * fonts, mostly by measuring a piece of text again instead of expecting fixed pixel numbers. A
 * layout fills a TextBlock, whose lines hold byte ranges of the source text and index ranges into
 * one quad array shared by the lines; small helpers cut those ranges back out of the text. Several
 * tests hand the same block to one layout after another, so a layout has to replace what the last
 * one left there.
 */
#include "engine/text/typesetter.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "engine/text/utf8.h"
#include "text_fixture.h"

namespace fellnest {
namespace {

using TypesetterTest = testing::TextTest;

constexpr int SIZE = 20;
const std::string SENTENCE =
    "Brumo schläft am liebsten auf der warmen Fensterbank, wenn draußen der Regen fällt und "
    "„niemand“ ihn stört – außer vielleicht die Vögel…";

// Splits at whitespace, so a sentence and its wrapped lines give the same list as long as no word
// was split, lost or moved.
std::vector<std::string> words_of(const std::string& text) {
    std::istringstream in(text);
    std::vector<std::string> words;
    for (std::string w; in >> w;) words.push_back(w);
    return words;
}

// The range is in bytes and half open: in "eins\nzwei" the second line runs from 5 to 9. The text
// must be the one that was laid out, or the offsets mean nothing.
std::string line_text(std::string_view text, const TextLine& line) {
    return std::string(text.substr(line.begin, line.end - line.begin));
}

// The next character of the text after byte `pos`, as bytes.
std::string next_character(std::string_view text, std::size_t pos) {
    // decode_utf8 moves end past what it read, so "ä" comes back as two bytes and "…" as three.
    std::size_t end = pos;
    decode_utf8(text, end);
    return std::string(text.substr(pos, end - pos));
}

TEST_F(TypesetterTest, MeasureGrowsWithSize) {
    TextMetrics previous;
    for (int size : {10, 14, 20, 32, 48, 72}) {
        const TextMetrics m = typesetter.measure("Schnurrhaare", size);
        EXPECT_GT(m.width, previous.width) << size;
        EXPECT_GT(m.height, previous.height) << size;
        EXPECT_GT(m.ascent, previous.ascent) << size;
        // Descent may stay the same from one size to the next; width, height and ascent must grow
        // at each step.
        EXPECT_GE(m.descent, previous.descent) << size;
        EXPECT_GE(m.line_height, m.ascent + m.descent) << size;
        EXPECT_EQ(m.line_count, 1);
        previous = m;
    }
}

TEST_F(TypesetterTest, LineBreaksMakeLinesAndEmptyLinesStay) {
    struct Case {
        const char* text;
        std::vector<std::string> lines;
    };
    // "\r\n" is one break and a lone "\r" is one too. Empty text still has one line, and a break
    // at the very end opens an empty last line.
    const Case cases[] = {
        {"", {""}},
        {"eins", {"eins"}},
        {"eins\nzwei", {"eins", "zwei"}},
        {"eins\r\nzwei", {"eins", "zwei"}},
        {"eins\rzwei", {"eins", "zwei"}},
        {"eins\n\nzwei", {"eins", "", "zwei"}},
        {"eins\n", {"eins", ""}},
    };
    TextBlock block;
    for (const Case& c : cases) {
        typesetter.layout(c.text, {.size = SIZE}, block);
        ASSERT_EQ(block.lines.size(), c.lines.size()) << c.text;
        for (std::size_t i = 0; i < c.lines.size(); ++i) EXPECT_EQ(line_text(c.text, block.lines[i]), c.lines[i]) << c.text;
        const TextMetrics m = typesetter.measure(c.text, SIZE);
        EXPECT_EQ(m.line_count, static_cast<int>(c.lines.size())) << c.text;
        // Empty lines count in full: "eins\n" is two line heights tall.
        EXPECT_FLOAT_EQ(m.height, m.line_height * static_cast<float>(c.lines.size())) << c.text;
    }
}

TEST_F(TypesetterTest, WrappingKeepsEveryLineWithinTheWidthAndEveryWordInOrder) {
    // The widest word in pixels, not the one with the most bytes. Each wrap width below must hold
    // it, since a split word would spoil the comparison of the word lists.
    std::string longest;
    for (const std::string& w : words_of(SENTENCE)) {
        if (typesetter.measure(w, SIZE).width > typesetter.measure(longest, SIZE).width) longest = w;
    }
    TextBlock block;
    for (float wrap : {140.0f, 220.0f, 500.0f}) {
        ASSERT_LE(typesetter.measure(longest, SIZE).width, wrap) << "every word fits on a line of its own";
        typesetter.layout(SENTENCE, {.size = SIZE, .wrap_width = wrap}, block);
        ASSERT_GT(block.lines.size(), 1u) << wrap;

        std::vector<std::string> words;
        for (std::size_t i = 0; i < block.lines.size(); ++i) {
            const TextLine& line = block.lines[i];
            const std::string text = line_text(SENTENCE, line);
            EXPECT_LE(line.width, wrap) << text;
            // The width of a line leaves out the space it was broken at, so it agrees with
            // measuring the trimmed text alone.
            EXPECT_NEAR(line.width, typesetter.measure(text, SIZE).width, 0.5f) << text;
            EXPECT_NE(text.front(), ' ');
            EXPECT_NE(text.back(), ' ');
            for (const std::string& w : words_of(text)) words.push_back(w);
            if (i + 1 < block.lines.size()) {
                // Greedy: the next line's first word would not have fitted here.
                const std::string pulled_up = text + " " + words_of(line_text(SENTENCE, block.lines[i + 1])).front();
                EXPECT_GT(typesetter.measure(pulled_up, SIZE).width, wrap) << pulled_up;
            }
            // Clusters are byte offsets into the whole sentence, not into the line, so they are
            // compared with the line's own range.
            for (std::uint32_t q = line.first_quad; q < line.first_quad + line.quad_count; ++q) {
                EXPECT_GE(block.quads[q].cluster, line.begin);
                EXPECT_LT(block.quads[q].cluster, line.end);
            }
        }
        EXPECT_EQ(words, words_of(SENTENCE)) << wrap;
        EXPECT_EQ(block.metrics.line_count, static_cast<int>(block.lines.size()));
        // Measuring breaks lines too and must come to the same count as the layout, though it
        // fills no block.
        EXPECT_EQ(typesetter.measure(SENTENCE, SIZE, wrap).line_count, block.metrics.line_count);
    }
}

TEST_F(TypesetterTest, AWordLongerThanTheLineBreaksAsLateAsItFits) {
    const std::string word = "Donaudampfschifffahrtsgesellschaftskapitän";
    const float wrap = 90.0f;
    TextBlock block;
    typesetter.layout(word, {.size = SIZE, .wrap_width = wrap}, block);
    ASSERT_GT(block.lines.size(), 2u);
    std::string joined;
    for (std::size_t i = 0; i < block.lines.size(); ++i) {
        const TextLine& line = block.lines[i];
        const std::string text = line_text(word, line);
        ASSERT_FALSE(text.empty());
        EXPECT_LE(line.width, wrap) << text;
        if (i + 1 < block.lines.size()) {
            const std::string longer = text + next_character(word, line.end);
            // With the next character added the piece must pass 89 pixels, one less than the wrap
            // width, so a break up to a pixel early is accepted.
            EXPECT_GT(typesetter.measure(longer, SIZE).width, wrap - 1.0f) << longer;
        }
        joined += text;
    }
    // The pieces join without a gap: no hyphen goes in and no byte is dropped at a break.
    EXPECT_EQ(joined, word);
}

// A width that no letter fits still makes progress, one character to a line, so the wrapping
// cannot stall or give empty lines.
TEST_F(TypesetterTest, NarrowWidthStillPlacesOneCharacterPerLine) {
    TextBlock block;
    typesetter.layout("Maus", {.size = SIZE, .wrap_width = 1.0f}, block);
    ASSERT_EQ(block.lines.size(), 4u);
    EXPECT_EQ(line_text("Maus", block.lines[3]), "s");
}

TEST_F(TypesetterTest, QuadsSitOnTheirBaselinesAndShowTheirAtlasCells) {
    const std::string text = "Brumo\nMia";
    TextBlock block;
    typesetter.layout(text, {.size = 32}, block);
    ASSERT_EQ(block.lines.size(), 2u);
    // Five quads for "Brumo" and three for "Mia"; the line break makes none.
    ASSERT_EQ(block.quads.size(), 8u);
    EXPECT_FLOAT_EQ(block.lines[1].baseline - block.lines[0].baseline, block.metrics.line_height);
    EXPECT_GE(block.lines[0].baseline, block.metrics.ascent);
    for (const TextLine& line : block.lines) {
        float previous_x = -1.0f;
        for (std::uint32_t q = line.first_quad; q < line.first_quad + line.quad_count; ++q) {
            const GlyphQuad& quad = block.quads[q];
            const AtlasPage& page = atlas.page(quad.page);
            EXPECT_GT(quad.x0, previous_x);
            previous_x = quad.x0;
            EXPECT_LT(quad.y0, line.baseline);
            EXPECT_GE(quad.y0, line.baseline - block.metrics.ascent - 1.0f);
            EXPECT_LE(quad.y1, line.baseline + block.metrics.descent + 1.0f);
            // Texture coordinates are shares of the page, so times the page's size they give
            // texels. Equal sizes mean one texel to one pixel, with no stretching.
            EXPECT_FLOAT_EQ((quad.u1 - quad.u0) * page.width, quad.x1 - quad.x0);
            EXPECT_FLOAT_EQ((quad.v1 - quad.v0) * page.height, quad.y1 - quad.y0);
        }
    }
}

TEST_F(TypesetterTest, AlignmentShiftsEachLineWithinTheWrapWidth) {
    struct Case {
        TextAlign align;
        float share;
    };
    TextBlock left;
    typesetter.layout("Mia", {.size = SIZE, .wrap_width = 300.0f}, left);
    for (const Case c : {Case{TextAlign::Center, 0.5f}, Case{TextAlign::Right, 1.0f}}) {
        TextBlock block;
        typesetter.layout("Mia", {.size = SIZE, .wrap_width = 300.0f, .align = c.align}, block);
        const TextLine& line = block.lines.at(0);
        EXPECT_NEAR(line.x, (300.0f - line.width) * c.share, 0.5f);
        // The quads already contain the shift, so whoever draws them must not add line.x again.
        EXPECT_FLOAT_EQ(block.quads.at(0).x0, left.quads.at(0).x0 + line.x);
    }
}

TEST_F(TypesetterTest, OutlineGrowsTheQuadsButNotTheLayout) {
    TextBlock plain, outlined;
    typesetter.layout("Mia", {.size = SIZE}, plain);
    typesetter.layout("Mia", {.size = SIZE, .outline = 2.0f}, outlined);
    ASSERT_EQ(plain.quads.size(), outlined.quads.size());
    EXPECT_FLOAT_EQ(plain.metrics.width, outlined.metrics.width);
    for (std::size_t i = 0; i < plain.quads.size(); ++i) {
        // The outline has to fit on each side, so 2 pixels is the least a quad grows there; more
        // is allowed.
        EXPECT_LE(outlined.quads[i].x0, plain.quads[i].x0 - 2.0f);
        EXPECT_GE(outlined.quads[i].x1, plain.quads[i].x1 + 2.0f);
        EXPECT_LE(outlined.quads[i].y0, plain.quads[i].y0 - 2.0f);
    }
}

TEST_F(TypesetterTest, EllipsisCutsAsLateAsFitsAndNeverOverflows) {
    const std::string text = "Brumo schläft auf der Fensterbank";
    const float full = typesetter.measure(text, SIZE).width;
    const float dots = typesetter.measure("…", SIZE).width;
    // A text that fits exactly is returned whole, and one that has no room even for the dots
    // becomes empty instead of sticking out.
    EXPECT_EQ(typesetter.ellipsize(text, SIZE, full), text);
    EXPECT_EQ(typesetter.ellipsize(text, SIZE, dots - 0.5f), "");
    EXPECT_EQ(typesetter.ellipsize(text, SIZE, dots), "…");

    for (float width : {30.0f, 60.0f, 75.0f, 110.0f, 180.0f, full - 1.0f}) {
        const std::string cut = typesetter.ellipsize(text, SIZE, width);
        // The "…" is three bytes in UTF-8, which is why three are taken off below to get the kept
        // part.
        ASSERT_GE(cut.size(), 3u) << width;
        EXPECT_LE(typesetter.measure(cut, SIZE).width, width) << cut;
        const std::string kept = cut.substr(0, cut.size() - 3);
        ASSERT_EQ(cut.substr(kept.size()), "…") << cut;
        EXPECT_EQ(text.compare(0, kept.size(), kept), 0) << cut;
        ASSERT_FALSE(kept.empty()) << width;
        EXPECT_NE(kept.back(), ' ') << cut;
        // One more character would not have fitted.
        std::size_t next = kept.size();
        while (text[next] == ' ') ++next;
        // Spaces skipped above come back here: after a cut at "Brumo" the next candidate is "Brumo
        // s…", because a cut never leaves a space before the dots.
        const std::string longer = text.substr(0, next) + next_character(text, next) + "…";
        EXPECT_GT(typesetter.measure(longer, SIZE).width, width - 1.0f) << longer;
    }
}

TEST_F(TypesetterTest, EllipsisEndsTheFirstLineAndMayWriteOverItsOwnText) {
    // There is room for the whole first line; the dots stand for the second one that was left out.
    EXPECT_EQ(typesetter.ellipsize("Zeile eins\nZeile zwei", SIZE, 1000.0f), "Zeile eins…");
    std::string label = "Brumo schläft auf der Fensterbank";
    const std::string expected = typesetter.ellipsize(label, SIZE, 90.0f);
    // Here the output is the input string itself, so its text must not be overwritten while it is
    // still being read.
    typesetter.ellipsize(label, SIZE, 90.0f, label);
    EXPECT_EQ(label, expected);
}

}  // namespace
}  // namespace fellnest
