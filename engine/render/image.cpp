/*
 * Loads picture files into RGBA memory and writes them back as PNG through the stb libraries,
 * handing failures back as text. Pixels take four bytes each with no padding between rows, which
 * the pixel lookup, the row flip and the writer all rely on.
 */
#include "engine/render/image.h"

#include <stb_image.h>
#include <stb_image_write.h>

#include <algorithm>
#include <cassert>
#include <cerrno>
#include <cstring>

namespace fellnest {

std::uint32_t Image::pixel(int x, int y) const {
    assert(x >= 0 && x < width && y >= 0 && y < height);
    // In an image 10 pixels wide, pixel (3, 2) starts at byte (2 * 10 + 3) * 4 = 92.
    const std::uint8_t* p = &rgba[(static_cast<std::size_t>(y) * width + x) * 4];
    return (std::uint32_t(p[0]) << 24) | (std::uint32_t(p[1]) << 16) | (std::uint32_t(p[2]) << 8) | p[3];
}

void flip_rows(Image& image) {
    const std::size_t stride = static_cast<std::size_t>(image.width) * 4;
    // The middle row of an odd height stays put: of 5 rows, 0 swaps with 4 and 1 with 3.
    for (int top = 0, bottom = image.height - 1; top < bottom; ++top, --bottom) {
        std::swap_ranges(image.rgba.begin() + top * stride, image.rgba.begin() + (top + 1) * stride,
                         image.rgba.begin() + bottom * stride);
    }
}

bool read_image(const std::string& path, Image& out, std::string& error) {
    out = Image();
    int w = 0;
    int h = 0;
    int channels = 0;
    unsigned char* data = stbi_load(path.c_str(), &w, &h, &channels, 4);
    if (data == nullptr) {
        const char* reason = stbi_failure_reason();
        error = path + ": " + (reason != nullptr ? reason : "nicht lesbar");
        return false;
    }
    out.width = w;
    out.height = h;
    out.rgba.assign(data, data + static_cast<std::size_t>(w) * h * 4);
    stbi_image_free(data);
    return true;
}

bool write_png(const Image& image, const std::string& path, std::string& error) {
    if (image.empty() || image.rgba.size() != static_cast<std::size_t>(image.width) * image.height * 4) {
        error = "leeres oder unvollständiges Bild";
        return false;
    }
    // Cleared so that a value left by an earlier call is not reported as the reason for this
    // failure.
    errno = 0;
    if (stbi_write_png(path.c_str(), image.width, image.height, 4, image.rgba.data(),
                       image.width * 4) == 0) {
        error = errno != 0 ? std::strerror(errno) : "PNG konnte nicht geschrieben werden";
        return false;
    }
    return true;
}

}  // namespace fellnest
