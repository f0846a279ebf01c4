// fellnest_voices_gen: writes the cats' voices as WAV files.
//
//   fellnest_voices_gen OUT_DIR [NAME...]
//
// The names, when given, are the files the build expects (without ".wav"); a recording the
// build does not list, or a listed one nothing makes, fails the run, so the two lists cannot
// drift apart. The output is the same byte for byte on every run.
#include <cstdio>
#include <filesystem>
#include <set>
#include <string>

#include "content/voices/voice_catalog.h"
#include "engine/audio/sound_file.h"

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
    for (const voices::VoiceFile& file : voices::voice_files()) {
        const std::string name = file.name();
        made.insert(name);
        if (!expected.empty() && expected.count(name) == 0) {
            std::fprintf(stderr, "voice %s is made but the build does not list it\n", name.c_str());
            ++failures;
            continue;
        }
        std::string error;
        if (!write_wav((out / (name + ".wav")).string(), voices::make_sound(file), error)) {
            std::fprintf(stderr, "voice %s: %s\n", name.c_str(), error.c_str());
            ++failures;
        }
    }
    for (const std::string& name : expected) {
        if (made.count(name) == 0) {
            std::fprintf(stderr, "the build lists voice %s, but nothing makes it\n", name.c_str());
            ++failures;
        }
    }
    return failures == 0 ? 0 : 1;
}
