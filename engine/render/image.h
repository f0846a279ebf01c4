// A picture in memory: 8-bit RGBA, rows from the top, as PNG files and most tools expect.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace fellnest {

struct Image {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba;  // width * height * 4 bytes, top row first

    bool empty() const { return width <= 0 || height <= 0; }
    // The pixel at column x, row y (from the top) as 0xRRGGBBAA.
    std::uint32_t pixel(int x, int y) const;
};

// Reverses the order of the rows (GL reads the bottom row first).
void flip_rows(Image& image);

// Reads a PNG (or JPEG, TGA, BMP) file as 8-bit RGBA; on failure returns false with the reason
// in `error` and leaves `out` empty.
bool read_image(const std::string& path, Image& out, std::string& error);

// Writes the image as a PNG file; on failure returns false with the reason in `error`.
bool write_png(const Image& image, const std::string& path, std::string& error);

}  // namespace fellnest
