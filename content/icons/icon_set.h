// The icon set on disk: sources read from content/icons/sources/<key>.icon, written as
// <key>.png (MASTER_SIZE pixels), <key>.svg and <size>/<key>.png for each of SIZES.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "content/icons/icon_art.h"

namespace fellnest::icons {

// Large enough to stay sharp at twice the largest size the display draws.
constexpr int MASTER_SIZE = 96;
// The sizes the display draws icons at (22 to 26 pixels), and twice those for a UI scale of 2;
// drawn straight at each size, so none depends on the renderer's minification.
inline constexpr int SIZES[] = {22, 24, 26, 44, 48, 52};

// Reads and parses sources/<key>.icon; false with the reason in `error`.
bool load_icon(const std::filesystem::path& sources, std::string_view key, Icon& out, std::string& error);

// The RGBA pixels as PNG file bytes (the same bytes for the same pixels).
std::vector<std::uint8_t> encode_png(const std::vector<std::uint8_t>& rgba, int width, int height);

// Writes every file of one icon into `out`; false with the reason in `error`.
bool write_icon(const Icon& icon, std::string_view key, const std::filesystem::path& out, std::string& error);

}  // namespace fellnest::icons
