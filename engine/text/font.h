// Font: one typeface read through FreeType and shaped through HarfBuzz, with fallback faces.
//
// The first face added is the primary one; every later face only supplies the characters the
// faces before it lack (a rounded display face rarely has every symbol a translation may use).
// Each character goes to the first face that has it; spaces take the primary face, combining
// marks and joiners stay with the character before them. A character no face has is shaped with
// the primary face and comes out as its .notdef glyph (glyph 0), so it shows as a box instead of
// vanishing.
//
// Shaping runs HarfBuzz's default features, so kerning and ligatures come out as the font
// designer made them. Positions are unhinted, in pixels, scaled from the font's design units, so
// a measure taken at one size is exact for that size. Text runs left to right (the game's
// languages need nothing else).
//
// Rules:
// - Sizes are pixels per em, clamped to 1..MAX_PIXEL_SIZE.
// - Control characters (tab, a stray newline, ...) shape as spaces; splitting text into lines
//   is the Typesetter's job. Malformed UTF-8 shapes as U+FFFD per bad byte.
// - A Font keeps scratch buffers so that shaping again allocates nothing; it is therefore not to
//   be used from two threads at once. GlyphAtlas and Typesetter keep a reference to the Font:
//   it must outlive them and must not be moved while they exist.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace fellnest {

inline constexpr int MAX_PIXEL_SIZE = 1024;

// Vertical metrics of the primary face at one size, in whole pixels.
struct FontMetrics {
    float ascent = 0.0f;       // baseline to the top of the tallest letters, positive
    float descent = 0.0f;      // baseline to the bottom of the deepest descenders, positive
    float line_height = 0.0f;  // baseline to baseline; at least ascent + descent
};

struct ShapedGlyph {
    std::uint32_t glyph = 0;    // glyph index in its face; 0 is .notdef
    std::uint16_t face = 0;     // which face of the Font (0 = primary)
    std::uint32_t cluster = 0;  // byte offset in the shaped text of the first character it shows
    float x_advance = 0.0f;     // pixels to move the pen after this glyph (kerning included)
    float x_offset = 0.0f;      // pixels from the pen to the glyph origin, x to the right
    float y_offset = 0.0f;      // ... and y downwards
};

// The output of one shaping call; kept by the caller and reused, so steady use allocates nothing.
struct ShapedText {
    std::vector<ShapedGlyph> glyphs;  // in visual order, clusters never decreasing
    float advance = 0.0f;             // the sum of every glyph's x_advance
};

class Font {
public:
    Font();
    ~Font();
    Font(Font&&) noexcept;
    Font& operator=(Font&&) noexcept;
    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;

    // Adds a face read from a TrueType or OpenType file (the first face of a collection). False,
    // with the reason in *error when given, if the file cannot be read or holds no scalable font;
    // the Font is unchanged then.
    bool add_face(const std::string& path, std::string* error = nullptr);
    // The same from the bytes of such a file, for fonts that do not come from a file of their own.
    bool add_face_data(std::vector<unsigned char> bytes, std::string* error = nullptr);

    int face_count() const;
    // The first face that has a glyph for the character, or -1 if none has.
    int face_for(char32_t character) const;
    bool has_glyph(char32_t character) const { return face_for(character) >= 0; }

    FontMetrics metrics(int pixel_size) const;

    // Shapes one line of UTF-8 text at the given size into `out` (its previous content is
    // replaced). A Font without faces gives no glyphs.
    void shape(std::string_view text, int pixel_size, ShapedText& out) const;

private:
    struct Impl;
    friend struct FontAccess;
    std::unique_ptr<Impl> _impl;
};

}  // namespace fellnest
