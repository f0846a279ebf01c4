// Typesetter: measures text, wraps it to a width, cuts it short with an ellipsis, and lays it out
// as glyph quads a renderer draws as they are.
//
// Coordinates are pixels with y downwards from the top-left corner of the text block. Each line
// is a box of the font's line height with its baseline at the same place in every box, so a block
// of n lines is n line heights tall; empty text is one empty line.
//
// Wrapping, line by line:
// - explicit line breaks ("\n", "\r\n" or "\r") always start a new line; empty lines are kept;
// - lines break at spaces and tabs, and the spaces at a break belong to no line;
// - a word that fits on no line of its own is broken between two characters, as late as fits;
// - every line is then at most the wrap width wide, unless a single character alone is wider.
// Widths are advance widths, the same that measure() reports. An outline draws outside them by
// its width on every side; leave room for it where that matters.
//
// Every call replaces the content of its output and reuses its storage, and the Typesetter keeps
// scratch of its own, so laying out a label again allocates nothing once its glyphs are cached.
// Not to be used from two threads at once.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/text/font.h"

namespace fellnest {

class GlyphAtlas;

enum class TextAlign { Left, Center, Right };

struct TextStyle {
    int size = 16;             // pixels per em
    float outline = 0.0f;      // outline width in pixels; 0 for none
    float wrap_width = 0.0f;   // pixels; 0 or less keeps every line whole
    TextAlign align = TextAlign::Left;  // within the wrap width, or the widest line without one
};

struct TextMetrics {
    float width = 0.0f;   // the widest line
    float height = 0.0f;  // line_count * line_height
    float ascent = 0.0f;
    float descent = 0.0f;
    float line_height = 0.0f;
    int line_count = 0;
};

// One glyph to draw: a rectangle on screen and the same rectangle in an atlas page.
struct GlyphQuad {
    float x0 = 0.0f;  // top-left corner
    float y0 = 0.0f;
    float x1 = 0.0f;  // bottom-right corner
    float y1 = 0.0f;
    float u0 = 0.0f;  // texture coordinates of the corners, v from the page's top row
    float v0 = 0.0f;
    float u1 = 0.0f;
    float v1 = 0.0f;
    int page = 0;                // the atlas page
    std::uint32_t cluster = 0;  // byte offset in the text of the first character the glyph shows
};

struct TextLine {
    std::uint32_t begin = 0;       // bytes of the text on this line, spaces at a break excluded
    std::uint32_t end = 0;
    std::uint32_t first_quad = 0;  // the line's quads in TextBlock::quads
    std::uint32_t quad_count = 0;
    float x = 0.0f;         // left edge after alignment
    float baseline = 0.0f;  // y of the baseline
    float width = 0.0f;     // advance width of the line
};

struct TextBlock {
    std::vector<GlyphQuad> quads;
    std::vector<TextLine> lines;
    TextMetrics metrics;
};

class Typesetter {
public:
    // Lays out with the atlas's Font and puts glyphs into the atlas; both must outlive this.
    explicit Typesetter(GlyphAtlas& atlas);

    const Font& font() const { return _font; }

    // The size of the text wrapped to wrap_width (0: line breaks only).
    TextMetrics measure(std::string_view text, int size, float wrap_width = 0.0f);

    void layout(std::string_view text, const TextStyle& style, TextBlock& out);

    // The text as it fits on one line of the given width: unchanged if it fits, else cut after
    // the last character that leaves room for "…" (spaces before it dropped) with "…" appended;
    // empty if not even "…" fits. Text after a line break never fits on the line. `out` may be
    // the string the text views.
    void ellipsize(std::string_view text, int size, float width, std::string& out);
    std::string ellipsize(std::string_view text, int size, float width);

private:
    struct Line {
        std::size_t first_glyph = 0;  // in _shaped
        std::size_t end_glyph = 0;
        std::uint32_t paragraph = 0;  // where the paragraph starts in the text, in bytes
        std::uint32_t begin = 0;      // bytes of the line in the text
        std::uint32_t end = 0;
        float width = 0.0f;
    };

    // Calls emit(line) for every line of the wrapped text, with _shaped holding the line's
    // paragraph while it runs.
    template <class Emit>
    void for_each_line(std::string_view text, int size, float wrap_width, Emit&& emit);
    void break_paragraph(std::string_view paragraph, std::uint32_t offset, float wrap_width);
    std::string_view ellipsis_for() const;

    GlyphAtlas& _atlas;
    const Font& _font;
    ShapedText _shaped;
    ShapedText _trial;
    std::vector<Line> _lines;  // the lines of the current paragraph
    std::string _source;       // a copy of the text when the caller's output aliases it
};

}  // namespace fellnest
