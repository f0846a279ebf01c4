/*
 * Carries a picture tool from its command line to its PNG files. The option readers fill a
 * ShotOptions, from which ShotWindow::open builds the window, the GL device and the renderer. A
 * tool then draws with that renderer, calls read to copy the screen into an Image, and hands it to
 * save_png or ContactSheets. Failures are told on stderr where they happen and passed up as false,
 * Bad or an empty optional, so callers need only choose an exit code.
 */
#include "tools/shot_support/shot_support.h"

#include <cstdint>
#include <cstdio>
#include <utility>

namespace fellnest::shot {

// The key carries its own "=", as in "--out=". An option with nothing after it looks the same as
// no match, so callers that test for empty treat a bare "--out=" as an argument they do not know.
std::string_view option_value(std::string_view arg, std::string_view key) {
    return arg.substr(0, key.size()) == key ? arg.substr(key.size()) : std::string_view();
}

// Numbers are stored as they are read, before the check, so after a false the two sizes may
// already have changed: "0x720" stores both and is then refused.
bool parse_size(std::string_view text, int& width, int& height) {
    if (std::sscanf(std::string(text).c_str(), "%dx%d", &width, &height) != 2 || width <= 0 || height <= 0) {
        std::fprintf(stderr, "--size=WxH expected\n");
        return false;
    }
    return true;
}

Taken take_option(std::string_view arg, ShotOptions& options) {
    if (auto o = option_value(arg, "--out="); !o.empty()) {
        options.out = std::string(o);
    } else if (auto r = option_value(arg, "--res="); !r.empty()) {
        options.res = std::string(r);
    } else if (auto s = option_value(arg, "--size="); !s.empty()) {
        if (!parse_size(s, options.width, options.height)) return Taken::Bad;
    } else {
        return Taken::No;
    }
    return Taken::Yes;
}

// The parts are made in the order they depend on each other, and an early return releases those
// already made. The members are destroyed in reverse order, so the renderer goes before the device
// it was built on, and the window goes last.
std::optional<ShotWindow> ShotWindow::open(const std::string& title, int width, int height,
                                           const std::filesystem::path& res) {
    WindowConfig config;
    config.title = title;
    config.width = width;
    config.height = height;
    config.vsync = false;
    std::string error;
    ShotWindow w;
    w.platform = SdlPlatform::create(config, error);
    if (!w.platform) {
        std::fprintf(stderr, "no window: %s\n", error.c_str());
        return std::nullopt;
    }
    w.device = GlDevice::create(error);
    if (!w.device) {
        std::fprintf(stderr, "no GL device: %s\n", error.c_str());
        return std::nullopt;
    }
    SceneRendererConfig rc;
    rc.res_dir = res;
    rc.warn = [](std::string_view text) { std::fprintf(stderr, "warning: %.*s\n", int(text.size()), text.data()); };
    w.renderer = SceneRenderer::create(*w.device, rc, error);
    if (!w.renderer) {
        std::fprintf(stderr, "no renderer: %s\n", error.c_str());
        return std::nullopt;
    }
    return w;
}

std::optional<ShotWindow> ShotWindow::open(const std::string& title, const ShotOptions& options) {
    std::optional<ShotWindow> w = open(title, options.width, options.height, options.res);
    if (w) std::filesystem::create_directories(options.out);
    return w;
}

bool ShotWindow::read(Image& image) const {
    // The size is the drawable one, which on a high-density display can differ from the size asked
    // for.
    const Size s = size();
    image.width = s.width;
    image.height = s.height;
    if (!device->read_screen(s.width, s.height, image.rgba)) return false;
    // Pixels are four bytes each with alpha last, so this touches bytes 3, 7, 11 and so on.
    for (std::size_t i = 3; i < image.rgba.size(); i += 4) image.rgba[i] = 255;
    return true;
}

// Each call makes a new material, so a tool may change its copy without altering another's.
std::shared_ptr<StandardMaterial> preview_floor_look() {
    auto look = std::make_shared<StandardMaterial>("PreviewFloor");
    look->albedo = {0.80f, 0.66f, 0.48f, 1.0f};
    look->roughness = 0.6f;
    return look;
}

std::shared_ptr<StandardMaterial> preview_wall_look() {
    auto look = std::make_shared<StandardMaterial>("PreviewWall");
    look->albedo = {0.90f, 0.87f, 0.80f, 1.0f};
    look->roughness = 0.95f;
    return look;
}

bool save_png(const Image& image, const std::filesystem::path& path) {
    std::string error;
    if (write_png(image, path.string(), error)) return true;
    std::fprintf(stderr, "%s: %s\n", path.string().c_str(), error.c_str());
    return false;
}

namespace {

// Halves a picture (2 x 2 pixels to one) into cell (cx, cy) of the sheet.
void paste_half(const Image& src, Image& sheet, int cx, int cy) {
    // Integer division drops the last column or row of a picture with an odd size, which keeps
    // every 2 x 2 block inside the source.
    const int w = src.width / 2;
    const int h = src.height / 2;
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            for (int c = 0; c < 4; ++c) {
                int sum = 0;
                for (int dy = 0; dy < 2; ++dy) {
                    for (int dx = 0; dx < 2; ++dx) sum += src.rgba[std::size_t(((2 * y + dy) * src.width + 2 * x + dx) * 4 + c)];
                }
                // Each channel is the mean of four pixels, rounded down: 10, 11, 11 and 11 add up
                // to 43 and give 10.
                sheet.rgba[std::size_t(((cy * h + y) * sheet.width + cx * w + x) * 4 + c)] = std::uint8_t(sum / 4);
            }
        }
    }
}

}  // namespace

bool ContactSheets::add(const Image& picture) {
    // The first picture of a sheet sets its cell size, so the rest must match it. At 1280 x 720 a
    // cell is 640 x 360 and the sheet 2560 x 1080.
    if (_in_sheet == 0) {
        _sheet.width = (picture.width / 2) * COLUMNS;
        _sheet.height = (picture.height / 2) * (PER_SHEET / COLUMNS);
        _sheet.rgba.assign(std::size_t(_sheet.width) * std::size_t(_sheet.height) * 4, 40);
    }
    // Cells fill row by row: the sixth picture has index 5 and lands in column 1 of row 1, both
    // counted from 0.
    paste_half(picture, _sheet, _in_sheet % COLUMNS, _in_sheet / COLUMNS);
    return ++_in_sheet == PER_SHEET ? finish() : true;
}

bool ContactSheets::finish() {
    if (_in_sheet == 0) return true;
    // Reset before saving, so the next picture begins a new sheet even if this one could not be
    // written, and a second call with nothing added writes nothing.
    _in_sheet = 0;
    return save_png(_sheet, _dir / ("sheet_" + std::to_string(++_written) + ".png"));
}

}  // namespace fellnest::shot
