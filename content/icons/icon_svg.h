// The icon as an SVG document: the same layers and paths in a 24-unit view box, for editing in
// a drawing program.
#pragma once

#include <string>

#include "content/icons/icon_art.h"

namespace fellnest::icons {

std::string to_svg(const Icon& icon);

}  // namespace fellnest::icons
