// fellnest_cat_gen: writes the cat model and its clips as glTF binary files.
//
//   fellnest_cat_gen OUT_DIR
//
// Writes OUT_DIR/brumo.glb and OUT_DIR/brumo_anims.glb. The output is the same byte for byte on
// every run.
#include <cstdio>
#include <exception>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "content/cat/cat_clips.h"
#include "content/cat/cat_glb.h"
#include "content/cat/cat_model.h"
#include "content/generator_cli.h"

namespace {

// A failed open leaves the stream in a failed state and the write then does nothing, so the one
// check at the end covers both.
bool write_file(const std::filesystem::path& path, const std::vector<std::uint8_t>& bytes) {
    std::ofstream f(path, std::ios::binary | std::ios::trunc);
    f.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    return bool(f);
}

}  // namespace

int main(int argc, char** argv) {
    using namespace fellnest::catgen;
    int exit_code = 0;
    const auto folder = fellnest::content::output_folder(argc, argv, nullptr, exit_code);
    // Without a folder the run ends with the code that output_folder left in exit_code.
    if (!folder) return exit_code;
    const std::filesystem::path& out = *folder;
    try {
        const CatModel model = build_cat_model();
        std::vector<std::uint8_t> bytes;
        std::string error;
        // The file is written only after the bytes were built. write_file sets no error text, so
        // an empty error is reported as "cannot write".
        if (!write_cat_model(model, bytes, error) || !write_file(out / "brumo.glb", bytes)) {
            std::fprintf(stderr, "brumo.glb: %s\n", error.empty() ? "cannot write" : error.c_str());
            return 1;
        }
        // The clips are built from the same model, and bytes is used again for the second file. A
        // failure from here on leaves the finished brumo.glb in the folder.
        const std::vector<Clip> clips = build_cat_clips(model);
        if (!write_cat_clips(clips, bytes, error) || !write_file(out / "brumo_anims.glb", bytes)) {
            std::fprintf(stderr, "brumo_anims.glb: %s\n", error.empty() ? "cannot write" : error.c_str());
            return 1;
        }
        std::printf("brumo.glb: %zu vertices; brumo_anims.glb: %zu clips\n", model.vertex_count(), clips.size());
    } catch (const std::exception& e) {
        std::fprintf(stderr, "cat: %s\n", e.what());
        return 1;
    }
    return 0;
}
