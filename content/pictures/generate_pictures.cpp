// fellnest_pictures_gen: draws the small pictures the scene shows, made from formulas.
//
//   fellnest_pictures_gen OUT_DIR
//
// Writes OUT_DIR/heart.png (heart_picture.h). The output is the same byte for byte on every run.
#include <cstdio>
#include <filesystem>
#include <string>

#include <stb_image_write.h>

#include "content/pictures/heart_picture.h"

int main(int argc, char** argv) {
    using namespace fellnest::pictures;
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s OUT_DIR\n", argv[0]);
        return 2;
    }
    const std::filesystem::path out = argv[1];
    std::error_code ec;
    std::filesystem::create_directories(out, ec);
    if (ec) {
        std::fprintf(stderr, "cannot create %s: %s\n", out.string().c_str(), ec.message().c_str());
        return 1;
    }
    const std::string path = (out / "heart.png").string();
    if (stbi_write_png(path.c_str(), HEART_SIZE, HEART_SIZE, 4, heart_rgba().data(), HEART_SIZE * 4) == 0) {
        std::fprintf(stderr, "cannot write %s\n", path.c_str());
        return 1;
    }
    return 0;
}
