// fellnest_icons_sheet: a contact sheet of icons to look at while drawing them.
//
//   fellnest_icons_sheet OUT.png [--scale=N] [KEY...]
//
// Every key (all sources when none is given, in name order): at 22, 26 and 48 pixels on the
// display's card colour, the same on a dark ground (to see the edges), and the 22-pixel picture
// enlarged four times, pixel by pixel, on the button colour. --scale=N enlarges the whole sheet
// N times (pixel by pixel), for viewers that shrink what they show.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "content/icons/icon_raster.h"
#include "content/icons/icon_set.h"

namespace {

using namespace fellnest::icons;

struct Sheet {
    int width, height;
    std::vector<float> rgb;
    void fill(int x0, int y0, int w, int h, Colour c) {
        for (int y = y0; y < y0 + h; ++y)
            for (int x = x0; x < x0 + w; ++x) set(x, y, c.r, c.g, c.b, 1);
    }
    void set(int x, int y, float r, float g, float b, float a) {
        if (x < 0 || y < 0 || x >= width || y >= height) return;
        float* p = &rgb[(static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)) * 3];
        p[0] = r * a + p[0] * (1 - a), p[1] = g * a + p[1] * (1 - a), p[2] = b * a + p[2] * (1 - a);
    }
    void draw(const std::vector<std::uint8_t>& rgba, int size, int x0, int y0, int zoom) {
        for (int y = 0; y < size * zoom; ++y)
            for (int x = 0; x < size * zoom; ++x) {
                const std::uint8_t* p = &rgba[(static_cast<std::size_t>(y / zoom) * static_cast<std::size_t>(size) + static_cast<std::size_t>(x / zoom)) * 4];
                set(x0 + x, y0 + y, p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f, p[3] / 255.0f);
            }
    }
};

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s OUT.png [KEY...]\n", argv[0]);
        return 2;
    }
    const std::filesystem::path sources = FELLNEST_ICON_SOURCES;
    std::vector<std::string> keys;
    int scale = 1;
    for (int i = 2; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg.rfind("--scale=", 0) == 0) {
            scale = std::clamp(std::atoi(arg.c_str() + 8), 1, 8);
        } else {
            keys.push_back(arg);
        }
    }
    if (keys.empty()) {
        for (const auto& entry : std::filesystem::directory_iterator(sources))
            if (entry.path().extension() == ".icon") keys.push_back(entry.path().stem().string());
        std::sort(keys.begin(), keys.end());
    }
    // A block per icon, five to a row: the three sizes on the card colour over the same on dark,
    // and the 22-pixel picture four times enlarged beside them.
    const int sizes[] = {22, 26, 48};
    constexpr int PAD = 8, ZOOM = 4, COLS = 5;
    const int strip = 22 + 26 + 48 + 4 * PAD;  // one ground's three sizes
    const int block_w = strip + 22 * ZOOM + PAD, block_h = 2 * (48 + 2 * PAD);
    const int count = static_cast<int>(keys.size());
    const int rows = (count + COLS - 1) / COLS;
    Sheet sheet{std::min(count, COLS) * block_w + PAD, rows * (block_h + PAD) + PAD, {}};
    sheet.rgb.assign(static_cast<std::size_t>(sheet.width) * static_cast<std::size_t>(sheet.height) * 3, 0.0f);
    const Colour gap{0.55f, 0.5f, 0.46f, 1}, card{0.99f, 0.96f, 0.91f, 1}, dark{0.17f, 0.14f, 0.12f, 1}, button{1.0f, 0.97f, 0.92f, 1};
    sheet.fill(0, 0, sheet.width, sheet.height, gap);

    int failures = 0;
    for (int i = 0; i < count; ++i) {
        Icon icon;
        std::string error;
        if (!load_icon(sources, keys[static_cast<std::size_t>(i)], icon, error)) {
            std::fprintf(stderr, "%s\n", error.c_str());
            ++failures;
            continue;
        }
        const int x0 = PAD + (i % COLS) * block_w, y0 = PAD + (i / COLS) * (block_h + PAD);
        sheet.fill(x0, y0, strip, block_h / 2, card);
        sheet.fill(x0, y0 + block_h / 2, strip, block_h / 2, dark);
        sheet.fill(x0 + strip, y0, block_w - strip - PAD, block_h, button);
        int x = x0 + PAD;
        for (int size : sizes) {
            const std::vector<std::uint8_t> px = rasterise(icon, size);
            const int dy = PAD + (48 - size) / 2;
            sheet.draw(px, size, x, y0 + dy, 1);
            sheet.draw(px, size, x, y0 + block_h / 2 + dy, 1);
            x += size + PAD;
        }
        sheet.draw(rasterise(icon, 22), 22, x0 + strip + (block_w - strip - PAD - 22 * ZOOM) / 2, y0 + (block_h - 22 * ZOOM) / 2, ZOOM);
    }
    const int out_w = sheet.width * scale, out_h = sheet.height * scale;
    std::vector<std::uint8_t> rgba(static_cast<std::size_t>(out_w) * static_cast<std::size_t>(out_h) * 4);
    for (int y = 0; y < out_h; ++y)
        for (int x = 0; x < out_w; ++x) {
            const float* p = &sheet.rgb[(static_cast<std::size_t>(y / scale) * static_cast<std::size_t>(sheet.width) + static_cast<std::size_t>(x / scale)) * 3];
            std::uint8_t* o = &rgba[(static_cast<std::size_t>(y) * static_cast<std::size_t>(out_w) + static_cast<std::size_t>(x)) * 4];
            for (int c = 0; c < 3; ++c) o[c] = static_cast<std::uint8_t>(std::clamp(p[c], 0.0f, 1.0f) * 255.0f + 0.5f);
            o[3] = 255;
        }
    const std::vector<std::uint8_t> png = encode_png(rgba, out_w, out_h);
    std::ofstream(argv[1], std::ios::binary).write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
    return failures == 0 ? 0 : 1;
}
