// fellnest_voices_gen: writes the cats' voices as WAV files.
//
//   fellnest_voices_gen OUT_DIR [NAME...]
//
// The names, when given, are the files the build expects (without ".wav"); a recording the
// build does not list, or a listed one nothing makes, fails the run, so the two lists cannot
// drift apart. The output is the same byte for byte on every run.
#include <cstdio>
#include <string>

#include "content/generator_cli.h"
#include "content/voices/voice_catalog.h"
#include "engine/audio/sound_file.h"

int main(int argc, char** argv) {
    using namespace fellnest;
    int exit_code = 0;
    const auto out = content::output_folder(argc, argv, " [NAME...]", exit_code);
    if (!out) return exit_code;
    content::ExpectedFiles files(argc, argv, "voice");
    for (const voices::VoiceFile& file : voices::voice_files()) {
        const std::string name = file.name();
        if (!files.take(name)) continue;
        std::string error;
        if (!write_wav((*out / (name + ".wav")).string(), voices::make_sound(file), error)) {
            std::fprintf(stderr, "voice %s: %s\n", name.c_str(), error.c_str());
            ++files.failures;
        }
    }
    return files.finish();
}
