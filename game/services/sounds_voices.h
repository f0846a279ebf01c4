// Recordings in the resource tree: cat voices with their numbered variants, and recordings that
// stand in for a synthesised sound of the same name. Both are read at every start and never
// cached, so adding or removing a file takes effect at the next start.
#pragma once

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/sound.h"
#include "engine/io/file_system.h"
#include "engine/io/log.h"
#include "game/services/sounds_cache.h"

namespace fellnest {

// "meow_3" is variant 3 of "meow". Numbers count from 1; a name without "_" and a whole number
// at its end (or with 0) is a voice of its own.
struct VoiceVariant {
    std::string_view base;
    int number = 0;
};
std::optional<VoiceVariant> voice_variant(std::string_view name);

// Per base name, the names of the variants that loaded, in number order. Gaps and files that
// did not load are simply not there.
using VoiceVariants = std::map<std::string, std::vector<std::string>, std::less<>>;

struct CatVoices {
    std::vector<NamedSound> sounds;  // every .wav that loaded, by file name without ".wav"
    VoiceVariants variants;
};

// Every file of `dir` ending in ".wav"; a file that does not load is logged and skipped. A
// recording named "purr" loops over its whole length. A missing folder is no error: the game
// runs without recorded voices.
CatVoices load_cat_voices(FileSystem& fs, const Log& log, const std::filesystem::path& dir);

// The recording `dir`/<name>.ogg, else `dir`/<name>.wav; nullptr when there is none or it does
// not load (logged).
SoundRef load_replacement(FileSystem& fs, const Log& log, const std::filesystem::path& dir,
                          std::string_view name);

}  // namespace fellnest
