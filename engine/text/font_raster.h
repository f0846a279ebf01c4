// Inside the text library only: turning one glyph of a Font into coverage bitmaps for the atlas.
// Kept out of font.h so that users of Font see neither FreeType nor this scratch-buffer contract.
#pragma once

#include <cstdint>

#include "engine/text/font.h"

namespace fellnest {

inline constexpr float MAX_OUTLINE_WIDTH = 64.0f;  // pixels

// One rasterised glyph. Both bitmaps are width x height bytes of coverage, rows from the top, and
// share one cell placed `left` pixels right of the pen and `top` pixels above the baseline. The
// outline bitmap is the glyph grown by the outline width, interior included, so a renderer paints
// the outline colour with it and the fill on top; it is null when no outline was asked for.
// The pointers stay valid until the Font rasterises or shapes again.
struct GlyphRaster {
    int width = 0;
    int height = 0;
    int left = 0;
    int top = 0;
    const std::uint8_t* fill = nullptr;
    const std::uint8_t* outline = nullptr;
};

struct FontAccess {
    // outline_64: the outline width in 1/64 pixel, 0 for none. False if the face or glyph does not
    // exist or FreeType fails; an empty glyph (a space) succeeds with a 0 x 0 cell.
    static bool rasterise(const Font& font, int face, std::uint32_t glyph, int pixel_size, int outline_64,
                          GlyphRaster& out);
};

}  // namespace fellnest
