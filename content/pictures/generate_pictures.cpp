// fellnest_pictures_gen: draws the small pictures the scene shows, made from formulas.
//
//   fellnest_pictures_gen OUT_DIR
//
// Writes OUT_DIR/heart.png (heart_picture.h). The output is the same byte for byte on every run.
#include <cstdio>
#include <filesystem>
#include <string>

#include <stb_image_write.h>

#include "content/generator_cli.h"
#include "content/pictures/heart_picture.h"

int main(int argc, char** argv) {
    using namespace fellnest::pictures;
    int exit_code = 0;
    const auto out = fellnest::content::output_folder(argc, argv, nullptr, exit_code);
    if (!out) return exit_code;
    const std::string path = (*out / "heart.png").string();
    if (stbi_write_png(path.c_str(), HEART_SIZE, HEART_SIZE, 4, heart_rgba().data(), HEART_SIZE * 4) == 0) {
        std::fprintf(stderr, "cannot write %s\n", path.c_str());
        return 1;
    }
    return 0;
}
