// The typeface the build copies into the resource tree (engine/text/CMakeLists.txt lists the
// same files): Quicksand, rounded and friendly, from Debian's fonts-quicksand, and DejaVu Sans
// from fonts-dejavu-core for the symbols Quicksand lacks. Paths are relative to the resource tree.
#pragma once

namespace fellnest {

inline constexpr const char* FONT_REGULAR = "fonts/Quicksand-Regular.ttf";
inline constexpr const char* FONT_BOLD = "fonts/Quicksand-Bold.ttf";
inline constexpr const char* FONT_FALLBACK_REGULAR = "fonts/DejaVuSans.ttf";
inline constexpr const char* FONT_FALLBACK_BOLD = "fonts/DejaVuSans-Bold.ttf";

}  // namespace fellnest
