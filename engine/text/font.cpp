/*
 * Loads scalable fonts, shapes UTF-8 text into positioned glyphs and renders single glyphs to
 * 8-bit coverage, with an optional grown outline. Each face is opened in both FreeType and
 * HarfBuzz from the same bytes; HarfBuzz shapes, FreeType looks up characters and draws. Faces are
 * tried in the order they were added, and the face index and glyph index that shape puts out are
 * what rasterise takes in. The HarfBuzz buffer, the stroker and the scratch vectors are shared by
 * all calls on one Font, so calls must not overlap across threads, even const ones.
 */
#include "engine/text/font.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_GLYPH_H
#include FT_STROKER_H
#include <hb.h>

#include <algorithm>
#include <cassert>
#include <cmath>
#include <fstream>

#include "engine/text/font_raster.h"
#include "engine/text/utf8.h"

namespace fellnest {

namespace {

// One face: the file's bytes, which FreeType and HarfBuzz both read in place, and the two views.
struct Face {
    // Must not be resized once the face is open, since both libraries hold pointers into it. As a
    // member it is freed after the destructor body, when the handles are already gone.
    std::vector<unsigned char> bytes;
    FT_Face ft = nullptr;
    hb_blob_t* blob = nullptr;
    hb_face_t* hb_face = nullptr;
    hb_font_t* hb_font = nullptr;  // at the scale of the design units; positions are scaled after
    float units_per_em = 1000.0f;
    int ft_size = 0;  // the pixel size FreeType was last set to, to skip needless resizing

    Face() = default;
    // A copy would release the same handles twice.
    Face(const Face&) = delete;
    Face& operator=(const Face&) = delete;
    // Also runs for a face that add_face_data gives up on halfway: HarfBuzz's destroy functions
    // accept null, and the FreeType face is tested for it.
    ~Face() {
        hb_font_destroy(hb_font);
        hb_face_destroy(hb_face);
        hb_blob_destroy(blob);
        if (ft != nullptr) FT_Done_Face(ft);
    }
};

// metrics, shape and rasterise all clamp through here, so an out-of-range size means the same size
// to each of them; 0 becomes 1.
int clamp_size(int pixel_size) { return std::clamp(pixel_size, 1, MAX_PIXEL_SIZE); }

// Characters that belong with the one before them, so a fallback run is never split inside them.
bool attaches_to_previous(char32_t cp) {
    // The joiners are format characters, so the category test below would not catch them.
    if (cp == 0x200C || cp == 0x200D) return true;                    // zero-width (non-)joiner
    if ((cp >= 0xFE00 && cp <= 0xFE0F) || (cp >= 0xE0100 && cp <= 0xE01EF)) return true;  // variation selectors
    // For example U+0301, the combining acute, is a non-spacing mark and stays in the run of the
    // letter it sits on.
    switch (hb_unicode_general_category(hb_unicode_funcs_get_default(), cp)) {
        case HB_UNICODE_GENERAL_CATEGORY_NON_SPACING_MARK:
        case HB_UNICODE_GENERAL_CATEGORY_SPACING_MARK:
        case HB_UNICODE_GENERAL_CATEGORY_ENCLOSING_MARK:
            return true;
        default:
            return false;
    }
}

// Writes the bitmap with its top left corner at (x, y) of a top-down cell, one byte per pixel.
// Nothing is clipped: the caller sizes the cell to hold it and checks that the pixels are 8-bit.
void copy_bitmap(const FT_Bitmap& bitmap, std::uint8_t* cell, int cell_width, int x, int y) {
    const int rows = static_cast<int>(bitmap.rows);
    const int width = static_cast<int>(bitmap.width);
    // Rows may be padded, so the source steps by the stride while only `width` bytes are copied.
    const int stride = std::abs(bitmap.pitch);
    for (int row = 0; row < rows; ++row) {
        // An upward-flowing bitmap stores its bottom row first.
        const int stored_row = bitmap.pitch >= 0 ? row : rows - 1 - row;
        // With 3 rows and a pitch of -8, output row 0 reads stored row 2, which starts at byte 16.
        const unsigned char* src = bitmap.buffer + static_cast<std::ptrdiff_t>(stored_row) * stride;
        std::copy(src, src + width, cell + static_cast<std::ptrdiff_t>(y + row) * cell_width + x);
    }
}

}  // namespace

struct Font::Impl {
    FT_Library library = nullptr;
    FT_Stroker stroker = nullptr;
    // Faces are only appended, so an index handed out by shape keeps its meaning.
    std::vector<std::unique_ptr<Face>> faces;

    // Scratch, reused by every call so that steady shaping and rasterising allocate nothing.
    hb_buffer_t* buffer = nullptr;
    // This and the next two vectors run in parallel, with one entry per decoded character.
    std::vector<std::uint32_t> codepoints;
    std::vector<std::uint32_t> byte_offsets;  // of each code point in the text
    std::vector<std::uint16_t> face_of;       // the face each code point is shaped with
    std::vector<std::uint8_t> fill_cell;
    std::vector<std::uint8_t> outline_cell;

    // If FreeType fails to start, `library` stays null and add_face_data refuses every font;
    // without a stroker, glyphs are still drawn but get no outline.
    Impl() {
        FT_Init_FreeType(&library);
        if (library != nullptr) FT_Stroker_New(library, &stroker);
        buffer = hb_buffer_create();
    }
    Impl(const Impl&) = delete;
    Impl& operator=(const Impl&) = delete;
    ~Impl() {
        hb_buffer_destroy(buffer);
        faces.clear();  // before the library that owns their FreeType faces
        // The stroker was allocated through the library, so it has to go first.
        if (stroker != nullptr) FT_Stroker_Done(stroker);
        if (library != nullptr) FT_Done_FreeType(library);
    }

    int face_for(char32_t cp) const {
        for (std::size_t i = 0; i < faces.size(); ++i) {
            // Glyph index 0 stands for a missing character, so the first face with any other index
            // wins.
            if (FT_Get_Char_Index(faces[i]->ft, cp) != 0) return static_cast<int>(i);
        }
        return -1;
    }

    void set_ft_size(Face& face, int pixel_size) {
        if (face.ft_size == pixel_size) return;
        // A width of 0 tells FreeType to use the height for both.
        FT_Set_Pixel_Sizes(face.ft, 0, static_cast<FT_UInt>(pixel_size));
        face.ft_size = pixel_size;
    }
};

Font::Font() : _impl(std::make_unique<Impl>()) {}
// Defaulted here rather than in the header because unique_ptr needs the complete Impl to destroy
// it.
Font::~Font() = default;
// Leaves the source without an `_impl`; the public methods test for that and then act as a font
// with no faces.
Font::Font(Font&&) noexcept = default;
Font& Font::operator=(Font&&) noexcept = default;

bool Font::add_face(const std::string& path, std::string* error) {
    std::ifstream in(path, std::ios::binary | std::ios::ate);
    if (!in) {
        if (error != nullptr) *error = "Schriftdatei " + path + " lässt sich nicht öffnen";
        return false;
    }
    // The stream was opened at its end, so the position is the file size.
    const std::streamoff size = in.tellg();
    std::vector<unsigned char> bytes(size > 0 ? static_cast<std::size_t>(size) : 0);
    in.seekg(0);
    // An empty file passes this read of zero bytes and is turned down by add_face_data instead.
    if (size < 0 || !in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()))) {
        if (error != nullptr) *error = "Schriftdatei " + path + " lässt sich nicht lesen";
        return false;
    }
    std::string reason;
    if (!add_face_data(std::move(bytes), &reason)) {
        if (error != nullptr) *error = "Schriftdatei " + path + ": " + reason;
        return false;
    }
    return true;
}

// Takes over the bytes and adds the face only after every check has passed; on failure the
// half-built Face cleans up after itself and the list is unchanged.
bool Font::add_face_data(std::vector<unsigned char> bytes, std::string* error) {
    const auto fail = [&](const char* reason) {
        if (error != nullptr) *error = reason;
        return false;
    };
    if (!_impl || _impl->library == nullptr) return fail("FreeType ließ sich nicht starten");
    if (bytes.empty()) return fail("leere Datei");

    auto face = std::make_unique<Face>();
    face->bytes = std::move(bytes);
    if (FT_New_Memory_Face(_impl->library, face->bytes.data(), static_cast<FT_Long>(face->bytes.size()), 0,
                           &face->ft) != 0) {
        face->ft = nullptr;
        return fail("keine lesbare Schrift");
    }
    // units_per_EM divides every scale later on, so it must not be zero.
    if (!FT_IS_SCALABLE(face->ft) || face->ft->units_per_EM == 0) return fail("keine skalierbare Schrift");
    // Without a Unicode character map no character of ours could be found in the face.
    if (FT_Select_Charmap(face->ft, FT_ENCODING_UNICODE) != 0) return fail("keine Unicode-Zeichentabelle");

    face->units_per_em = static_cast<float>(face->ft->units_per_EM);
    // Read-only mode without a destroy callback makes the blob point at our bytes, neither copying
    // nor freeing them.
    face->blob = hb_blob_create(reinterpret_cast<const char*>(face->bytes.data()),
                                static_cast<unsigned>(face->bytes.size()), HB_MEMORY_MODE_READONLY, nullptr,
                                nullptr);
    // Index 0 as in the FreeType call, so glyph indices mean the same in both views.
    face->hb_face = hb_face_create(face->blob, 0);
    face->hb_font = hb_font_create(face->hb_face);
    // HarfBuzz returns an empty object rather than null when creation fails, so the glyph count is
    // what reveals it.
    if (hb_face_get_glyph_count(face->hb_face) == 0) return fail("HarfBuzz findet keine Glyphen");
    _impl->faces.push_back(std::move(face));
    return true;
}

int Font::face_count() const { return _impl ? static_cast<int>(_impl->faces.size()) : 0; }

int Font::face_for(char32_t character) const { return _impl ? _impl->face_for(character) : -1; }

// Only the first face counts, so fallback characters do not change the line height. With 1000
// units per em, ascender 905, descender -212 and height 1149, size 16 gives ascent 15, descent 4
// and a height of 18, raised to 19 so that both fit.
FontMetrics Font::metrics(int pixel_size) const {
    if (face_count() == 0) return {};
    const Face& face = *_impl->faces.front();
    const float scale = static_cast<float>(clamp_size(pixel_size)) / face.units_per_em;
    FontMetrics m;
    m.ascent = std::ceil(static_cast<float>(face.ft->ascender) * scale);
    m.descent = std::ceil(static_cast<float>(-face.ft->descender) * scale);
    m.line_height = std::max(std::round(static_cast<float>(face.ft->height) * scale), m.ascent + m.descent);
    return m;
}

// Picks a face for each character, cuts the text into runs of one face, then shapes run by run and
// appends to `out`.
void Font::shape(std::string_view text, int pixel_size, ShapedText& out) const {
    // Cleared before the early return, so a reused `out` holds no old glyphs when the text is
    // empty.
    out.glyphs.clear();
    out.advance = 0.0f;
    if (face_count() == 0 || text.empty()) return;
    Impl& impl = *_impl;
    const int size = clamp_size(pixel_size);

    impl.codepoints.clear();
    impl.byte_offsets.clear();
    impl.face_of.clear();
    std::uint16_t previous_face = 0;
    for (std::size_t pos = 0; pos < text.size();) {
        // Taken before decode_utf8 moves `pos` on, so it is the character's first byte.
        const auto offset = static_cast<std::uint32_t>(pos);
        char32_t cp = decode_utf8(text, pos);
        // Tabs and line breaks turn into spaces too: the result is a single line, and byte offsets
        // still match the original text.
        if (cp < 0x20 || cp == 0x7F) cp = U' ';
        std::uint16_t face = 0;
        if (cp == U' ') {
            face = 0;
        } else if (attaches_to_previous(cp)) {
            // The mark follows its base even if that face lacks it; at the start of the text that
            // means face 0.
            face = previous_face;
        } else {
            const int found = impl.face_for(cp);
            // A character no face has is kept and shown as face 0's missing glyph.
            face = static_cast<std::uint16_t>(found < 0 ? 0 : found);
        }
        impl.codepoints.push_back(cp);
        impl.byte_offsets.push_back(offset);
        impl.face_of.push_back(face);
        previous_face = face;
    }

    const auto count = static_cast<unsigned>(impl.codepoints.size());
    // If only face 1 has the middle character of three, the faces are 0, 1, 0 and three runs are
    // shaped.
    for (unsigned start = 0; start < count;) {
        unsigned end = start + 1;
        while (end < count && impl.face_of[end] == impl.face_of[start]) ++end;
        const std::uint16_t face_index = impl.face_of[start];
        const Face& face = *impl.faces[face_index];

        hb_buffer_clear_contents(impl.buffer);
        // The whole text goes in as context, so shaping at a run's edges sees its neighbours.
        hb_buffer_add_codepoints(impl.buffer, impl.codepoints.data(), static_cast<int>(count), start,
                                 static_cast<int>(end - start));
        // Set again for each run, since clearing the buffer drops it. The guess that follows fills
        // in only what is unset, so it picks the script but keeps this direction.
        hb_buffer_set_direction(impl.buffer, HB_DIRECTION_LTR);
        hb_buffer_guess_segment_properties(impl.buffer);
        hb_shape(face.hb_font, impl.buffer, nullptr, 0);

        unsigned glyph_count = 0;
        const hb_glyph_info_t* infos = hb_buffer_get_glyph_infos(impl.buffer, &glyph_count);
        const hb_glyph_position_t* positions = hb_buffer_get_glyph_positions(impl.buffer, &glyph_count);
        const float scale = static_cast<float>(size) / face.units_per_em;
        for (unsigned i = 0; i < glyph_count; ++i) {
            ShapedGlyph g;
            // After shaping, this field holds a glyph index and no longer a character.
            g.glyph = infos[i].codepoint;
            g.face = face_index;
            // Clusters count from the start of the whole text, not of the run, so they index
            // byte_offsets directly. A ligature made of the characters at bytes 4 and 5 reports 4.
            g.cluster = impl.byte_offsets[infos[i].cluster];
            // Design units to pixels, left fractional: 500 units of 1000 at size 16 are 8 pixels.
            g.x_advance = static_cast<float>(positions[i].x_advance) * scale;
            g.x_offset = static_cast<float>(positions[i].x_offset) * scale;
            // HarfBuzz's y grows upward; the sign is flipped so that positive means down.
            g.y_offset = -static_cast<float>(positions[i].y_offset) * scale;
            out.advance += g.x_advance;
            out.glyphs.push_back(g);
        }
        start = end;
    }
}

bool FontAccess::rasterise(const Font& font, int face_index, std::uint32_t glyph, int pixel_size, int outline_64,
                           GlyphRaster& out) {
    // The pixels handed out live in the font's scratch cells, so they hold only until the next
    // call on the same font.
    out = {};
    if (face_index < 0 || face_index >= font.face_count()) return false;
    Font::Impl& impl = *font._impl;
    Face& face = *impl.faces[face_index];
    if (glyph >= static_cast<std::uint32_t>(face.ft->num_glyphs)) return false;
    impl.set_ft_size(face, clamp_size(pixel_size));
    // Light hinting snaps only vertically, so the shapes agree with the unhinted advances the
    // layout uses; embedded bitmaps are skipped because they cannot be stroked.
    if (FT_Load_Glyph(face.ft, glyph, FT_LOAD_NO_BITMAP | FT_LOAD_TARGET_LIGHT) != 0) return false;

    // Taken out of the face's slot as an object of its own, because the fill and the grown shape
    // are rendered separately.
    FT_Glyph fill = nullptr;
    if (FT_Get_Glyph(face.ft->glyph, &fill) != 0) return false;
    FT_Glyph grown = nullptr;
    bool ok = true;
    // The radius is in 1/64 pixel, so 64 grows the glyph by one pixel on each side. Where no
    // outline can be made the call still succeeds with the fill alone.
    if (outline_64 > 0 && fill->format == FT_GLYPH_FORMAT_OUTLINE && impl.stroker != nullptr) {
        // Stroking replaces the glyph it is given, so it works on a copy and the fill survives.
        ok = FT_Glyph_Copy(fill, &grown) == 0;
        if (ok) {
            FT_Stroker_Set(impl.stroker, outline_64, FT_STROKER_LINECAP_ROUND, FT_STROKER_LINEJOIN_ROUND, 0);
            // The outside border alone, filled, is the glyph grown by the radius; holes shrink.
            ok = FT_Glyph_StrokeBorder(&grown, impl.stroker, false, true) == 0 &&
                 FT_Glyph_To_Bitmap(&grown, FT_RENDER_MODE_NORMAL, nullptr, true) == 0;
        }
    }
    // Conversion frees the old glyph and swaps in the bitmap, but leaves the handle alone on
    // failure; either way one FT_Done_Glyph at the end is right.
    ok = ok && FT_Glyph_To_Bitmap(&fill, FT_RENDER_MODE_NORMAL, nullptr, true) == 0;
    const FT_BitmapGlyph fill_bitmap = ok ? reinterpret_cast<FT_BitmapGlyph>(fill) : nullptr;
    const FT_BitmapGlyph grown_bitmap = ok && grown != nullptr ? reinterpret_cast<FT_BitmapGlyph>(grown) : nullptr;
    // Only 8-bit coverage is copied; an empty bitmap (a space) may carry no pixel mode at all.
    const auto gray_or_empty = [](const FT_BitmapGlyph g) {
        return g == nullptr || g->bitmap.width == 0 || g->bitmap.rows == 0 ||
               g->bitmap.pixel_mode == FT_PIXEL_MODE_GRAY;
    };
    if (ok && (!gray_or_empty(fill_bitmap) || !gray_or_empty(grown_bitmap))) ok = false;
    if (ok) {
        // One cell around both bitmaps, in pixels right of the pen and up from the baseline.
        int left = fill_bitmap->left;
        int top = fill_bitmap->top;
        int right = left + static_cast<int>(fill_bitmap->bitmap.width);
        int bottom = top - static_cast<int>(fill_bitmap->bitmap.rows);
        if (grown_bitmap != nullptr) {
            // A fill at left 1, top 10 sized 8x10 and a grown one at left -1, top 12 sized 12x14
            // give a 12x14 cell, with the fill copied to x 2, y 2.
            left = std::min(left, grown_bitmap->left);
            top = std::max(top, grown_bitmap->top);
            right = std::max(right, grown_bitmap->left + static_cast<int>(grown_bitmap->bitmap.width));
            bottom = std::min(bottom, grown_bitmap->top - static_cast<int>(grown_bitmap->bitmap.rows));
        }
        out.left = left;
        out.top = top;
        out.width = right - left;
        out.height = top - bottom;
        const auto area = static_cast<std::size_t>(out.width) * static_cast<std::size_t>(out.height);
        // Zeroed because the fill may not cover the whole cell. A space has area 0 and still
        // counts as success.
        impl.fill_cell.assign(area, 0);
        copy_bitmap(fill_bitmap->bitmap, impl.fill_cell.data(), out.width, fill_bitmap->left - left,
                    top - fill_bitmap->top);
        out.fill = impl.fill_cell.data();
        if (grown_bitmap != nullptr) {
            // Same size as the fill cell, so one position and one set of dimensions serve both.
            impl.outline_cell.assign(area, 0);
            copy_bitmap(grown_bitmap->bitmap, impl.outline_cell.data(), out.width, grown_bitmap->left - left,
                        top - grown_bitmap->top);
            out.outline = impl.outline_cell.data();
        }
    }
    // Reached on success and failure alike: once `fill` exists, nothing above returns early.
    if (grown != nullptr) FT_Done_Glyph(grown);
    FT_Done_Glyph(fill);
    if (!ok) out = {};
    return ok;
}

}  // namespace fellnest
