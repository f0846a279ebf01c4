// fellnest_icons_gen: draws the display's icons from their vector sources.
//
//   fellnest_icons_gen SOURCES_DIR OUT_DIR KEY...
//
// For each key it reads SOURCES_DIR/<key>.icon (the format is described in icon_art.h) and
// writes OUT_DIR/<key>.png at 96 pixels, OUT_DIR/<size>/<key>.png at each size the display draws
// (22, 24, 26 and their doubles), and OUT_DIR/<key>.svg with the same paths. A source without a
// key, or a key without a source, fails the run, so the build's list and the sources cannot
// drift apart. The output is the same byte for byte on every run.
//
// The style: full-colour icons meant for the light cream cards and buttons of the display. Each
// is a few soft fills from one small warm palette (icon_art.cpp) under an outline in the
// display's ink colour, 2 units wide (1.25 to 1.5 for inner details; the glyphs made of lines
// alone, menu and chevrons, a little bolder) with round caps and joins, rounded corners
// throughout, nothing within 1.5 units of the box's edge. The display draws them untinted (a
// white tint), and a disabled button fades them as it fades its text. On a dark ground the ink
// outlines sink in; none is drawn on one.
#include <cstdio>
#include <filesystem>
#include <set>
#include <string>

#include "content/icons/icon_set.h"

int main(int argc, char** argv) {
    using namespace fellnest::icons;
    if (argc < 4) {
        std::fprintf(stderr, "usage: %s SOURCES_DIR OUT_DIR KEY...\n", argv[0]);
        return 2;
    }
    const std::filesystem::path sources = argv[1], out = argv[2];
    std::set<std::string> keys;
    for (int i = 3; i < argc; ++i) keys.insert(argv[i]);

    int failures = 0;
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(sources, ec)) {
        if (entry.path().extension() != ".icon") continue;
        const std::string key = entry.path().stem().string();
        if (keys.count(key) == 0) {
            std::fprintf(stderr, "icon source %s has no key in the build's list\n", entry.path().string().c_str());
            ++failures;
        }
    }
    if (ec) {
        std::fprintf(stderr, "cannot list %s: %s\n", sources.string().c_str(), ec.message().c_str());
        return 1;
    }
    for (const std::string& key : keys) {
        Icon icon;
        std::string error;
        if (!load_icon(sources, key, icon, error) || !write_icon(icon, key, out, error)) {
            std::fprintf(stderr, "icon %s: %s\n", key.c_str(), error.c_str());
            ++failures;
        }
    }
    return failures == 0 ? 0 : 1;
}
