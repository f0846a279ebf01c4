// The typesetters the interface measures and lays out its text with, one per weight.
//
// OwnedFonts reads the game's fonts into a Font, a GlyphAtlas and a Typesetter per weight. The
// interface keeps atlases of its own rather than sharing the 3D labels' (TextRenderer's): an
// atlas page has one dirty rectangle, which only one uploader may clear. With a window, one
// UiRenderer uploads these atlases; without one (headless runs, layout tests) nothing does, and
// layout comes out the same either way.
#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "engine/text/font.h"
#include "engine/text/glyph_atlas.h"
#include "engine/text/typesetter.h"

namespace fellnest {

struct UiFonts {
    Typesetter* regular = nullptr;
    Typesetter* bold = nullptr;

    // The bold typesetter falls back to the regular one, and both may be missing: text then
    // measures as nothing and the layout still works.
    Typesetter* get(bool want_bold) const { return (want_bold && bold != nullptr) ? bold : regular; }
};

class OwnedFonts {
public:
    // The primary and fallback faces of both weights from the resource tree (font_files.h).
    // nullptr with the reason in `error` when a primary face cannot be read; a missing fallback
    // only leaves its characters as boxes.
    static std::unique_ptr<OwnedFonts> load(const std::filesystem::path& res_dir, std::string& error);

    UiFonts fonts() { return {&_regular.typesetter, &_bold.typesetter}; }
    // The glyphs the typesetters placed, for the one UiRenderer that uploads them.
    GlyphAtlas& atlas(bool bold) { return bold ? _bold.atlas : _regular.atlas; }

private:
    struct Weight {
        Font font;
        GlyphAtlas atlas{font};
        Typesetter typesetter{atlas};
    };
    OwnedFonts() = default;

    Weight _regular;
    Weight _bold;
};

}  // namespace fellnest
