/*
 * Moves icons between disk and memory. load_icon reads a source and hands its text to the parser;
 * write_icon draws the icon afresh for each picture size, encodes it and saves it, then adds the
 * SVG. Failures travel up as false with a message in `error`, and the first one ends the work.
 */
#include "content/icons/icon_set.h"

#include <fstream>
#include <iterator>
#include <sstream>

#include <stb_image_write.h>

#include "content/icons/icon_raster.h"
#include "content/icons/icon_svg.h"

namespace fellnest::icons {

namespace {

bool write_file(const std::filesystem::path& path, const void* data, std::size_t size, std::string& error) {
    std::ofstream f(path, std::ios::binary | std::ios::trunc);
    f.write(static_cast<const char*>(data), static_cast<std::streamsize>(size));
    // Closing flushes the buffer, so the single test below catches a failed open, write or flush
    // alike.
    f.close();
    if (!f) {
        error = "cannot write " + path.string();
        return false;
    }
    return true;
}

}  // namespace

bool load_icon(const std::filesystem::path& sources, std::string_view key, Icon& out, std::string& error) {
    const std::filesystem::path path = sources / (std::string(key) + ".icon");
    std::ifstream f(path, std::ios::binary);
    if (!f) {
        error = "cannot read " + path.string();
        return false;
    }
    std::ostringstream text;
    text << f.rdbuf();
    if (!parse_icon(text.str(), out, error)) {
        // The parser's reason gets the path in front, giving "path: line N: reason".
        error = path.string() + ": " + error;
        return false;
    }
    return true;
}

std::vector<std::uint8_t> encode_png(const std::vector<std::uint8_t>& rgba, int width, int height) {
    std::vector<std::uint8_t> bytes;
    // The encoder passes its output to the callback, which appends it. If encoding fails, the
    // vector stays empty, and write_icon takes that as the failure.
    stbi_write_png_to_func(
        [](void* context, void* data, int size) {
            auto* out = static_cast<std::vector<std::uint8_t>*>(context);
            const auto* p = static_cast<const std::uint8_t*>(data);
            out->insert(out->end(), p, p + size);
        },
        &bytes, width, height, 4, rgba.data(), width * 4);
    return bytes;
}

// Files written before a failure stay in place, so `out` can hold part of an icon's set after
// false.
bool write_icon(const Icon& icon, std::string_view key, const std::filesystem::path& out, std::string& error) {
    const std::string name(key);
    std::error_code ec;
    std::filesystem::create_directories(out, ec);
    if (ec) {
        error = "cannot create " + out.string() + ": " + ec.message();
        return false;
    }
    auto png = [&](int size, const std::filesystem::path& path) {
        const std::vector<std::uint8_t> bytes = encode_png(rasterise(icon, size), size, size);
        if (bytes.empty()) {
            error = "cannot encode " + path.string();
            return false;
        }
        return write_file(path, bytes.data(), bytes.size(), error);
    };
    if (!png(MASTER_SIZE, out / (name + ".png"))) return false;
    for (int size : SIZES) {
        const std::filesystem::path dir = out / std::to_string(size);
        // A folder that already exists is no error here, so writing over an earlier set works.
        std::filesystem::create_directories(dir, ec);
        if (ec) {
            error = "cannot create " + dir.string() + ": " + ec.message();
            return false;
        }
        if (!png(size, dir / (name + ".png"))) return false;
    }
    const std::string svg = to_svg(icon);
    return write_file(out / (name + ".svg"), svg.data(), svg.size(), error);
}

}  // namespace fellnest::icons
