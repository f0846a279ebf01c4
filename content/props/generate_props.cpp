// fellnest_props_gen: writes every prop of the flat as a glTF binary file.
//
//   fellnest_props_gen OUT_DIR [NAME...]
//
// The names, when given, are the files the build expects (without ".glb"); a maker the build
// does not know of, or a name no maker makes, fails the run, so the two lists cannot drift
// apart. The output is the same byte for byte on every run.
#include <cstdio>
#include <exception>
#include <filesystem>
#include <set>
#include <string>

#include "content/props/props.h"
#include "engine/render/gltf/gltf.h"

int main(int argc, char** argv) {
    using namespace fellnest;
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s OUT_DIR [NAME...]\n", argv[0]);
        return 2;
    }
    const std::filesystem::path out = argv[1];
    std::error_code ec;
    std::filesystem::create_directories(out, ec);
    if (ec) {
        std::fprintf(stderr, "cannot create %s: %s\n", out.string().c_str(), ec.message().c_str());
        return 1;
    }
    std::set<std::string> expected;
    for (int i = 2; i < argc; ++i) expected.insert(argv[i]);

    int failures = 0;
    std::set<std::string> made;
    for (const props::PropMaker& maker : props::all_props()) {
        const std::string name(maker.file);
        made.insert(name);
        if (!expected.empty() && expected.count(name) == 0) {
            std::fprintf(stderr, "prop %s is made but the build does not list it\n", name.c_str());
            ++failures;
            continue;
        }
        try {
            const auto root = maker.make();
            std::string error;
            if (!save_glb(*root, out / (name + ".glb"), error)) {
                std::fprintf(stderr, "prop %s: %s\n", name.c_str(), error.c_str());
                ++failures;
            }
        } catch (const std::exception& e) {
            std::fprintf(stderr, "prop %s: %s\n", name.c_str(), e.what());
            ++failures;
        }
    }
    for (const std::string& name : expected) {
        if (made.count(name) == 0) {
            std::fprintf(stderr, "the build lists prop %s, but nothing makes it\n", name.c_str());
            ++failures;
        }
    }
    return failures == 0 ? 0 : 1;
}
