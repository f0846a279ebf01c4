/*
 * Loads the primary faces of both weights, which must succeed, then the fallback faces, which may
 * fail.
 */
#include "engine/ui/ui_fonts.h"

#include "engine/text/font_files.h"

namespace fellnest {

std::unique_ptr<OwnedFonts> OwnedFonts::load(const std::filesystem::path& res_dir, std::string& error) {
    std::unique_ptr<OwnedFonts> fonts(new OwnedFonts());
    if (!fonts->_regular.font.add_face((res_dir / FONT_REGULAR).string(), &error)) return nullptr;
    if (!fonts->_bold.font.add_face((res_dir / FONT_BOLD).string(), &error)) return nullptr;
    // Fallback failures go here instead of into the caller's error, which is cleared on success.
    std::string ignored;
    fonts->_regular.font.add_face((res_dir / FONT_FALLBACK_REGULAR).string(), &ignored);
    fonts->_bold.font.add_face((res_dir / FONT_FALLBACK_BOLD).string(), &ignored);
    error.clear();
    return fonts;
}

}  // namespace fellnest
