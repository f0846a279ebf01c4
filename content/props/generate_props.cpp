// fellnest_props_gen: writes every prop of the flat as a glTF binary file.
//
//   fellnest_props_gen OUT_DIR [NAME...]
//
// The names, when given, are the files the build expects (without ".glb"); a maker the build
// does not know of, or a name no maker makes, fails the run, so the two lists cannot drift
// apart. The output is the same byte for byte on every run.
#include <cstdio>
#include <exception>
#include <string>

#include "content/generator_cli.h"
#include "content/props/props.h"
#include "engine/render/gltf/gltf.h"

int main(int argc, char** argv) {
    using namespace fellnest;
    int exit_code = 0;
    const auto out = content::output_folder(argc, argv, " [NAME...]", exit_code);
    if (!out) return exit_code;
    content::ExpectedFiles files(argc, argv, "prop");
    for (const props::PropMaker& maker : props::all_props()) {
        const std::string name(maker.file);
        if (!files.take(name)) continue;
        try {
            const auto root = maker.make();
            std::string error;
            if (!save_glb(*root, *out / (name + ".glb"), error)) {
                std::fprintf(stderr, "prop %s: %s\n", name.c_str(), error.c_str());
                ++files.failures;
            }
        } catch (const std::exception& e) {
            std::fprintf(stderr, "prop %s: %s\n", name.c_str(), e.what());
            ++files.failures;
        }
    }
    return files.finish();
}
