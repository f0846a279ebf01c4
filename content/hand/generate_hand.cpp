// fellnest_hand_gen: writes the petting hand as a glTF binary file.
//
//   fellnest_hand_gen OUT_FILE
//
// The output is the same byte for byte on every run.
#include <cstdio>
#include <exception>
#include <filesystem>
#include <string>

#include "content/hand/hand_model.h"
#include "engine/render/gltf/gltf.h"

int main(int argc, char** argv) {
    using namespace fellnest;
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s OUT_FILE\n", argv[0]);
        return 2;
    }
    const std::filesystem::path out = argv[1];
    std::error_code ec;
    if (out.has_parent_path()) std::filesystem::create_directories(out.parent_path(), ec);
    if (ec) {
        std::fprintf(stderr, "cannot create %s: %s\n", out.parent_path().string().c_str(), ec.message().c_str());
        return 1;
    }
    try {
        const auto hand = handgen::make_pet_hand();
        std::string error;
        if (!save_glb(*hand, out, error)) {
            std::fprintf(stderr, "%s: %s\n", out.string().c_str(), error.c_str());
            return 1;
        }
    } catch (const std::exception& e) {
        std::fprintf(stderr, "hand: %s\n", e.what());
        return 1;
    }
    return 0;
}
