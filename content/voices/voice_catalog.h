// Every recording the generator writes into the sound folder for cats, under the names the
// sound bank looks for: "<voice>_<n>.wav" for the numbered variants of a voice, from 1 up, and
// "purr.wav", the one purring loop.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/sound.h"

namespace fellnest::voices {

// Mono 16-bit at the game's own rate.
inline constexpr int VOICE_RATE = 22050;

struct VoiceFile {
    std::string_view voice;  // the name the game asks for ("meow", "purr")
    int variant = 0;         // 1, 2, ... for numbered recordings; 0 for the single "purr"
    bool loop = false;

    std::string name() const;  // the file name without ".wav": "meow_2", "purr"
};

// In a fixed order: the voices as the bank names them, each with its variants.
const std::vector<VoiceFile>& voice_files();
// The file of that name (without ".wav"), or null.
const VoiceFile* find_voice_file(std::string_view name);

std::vector<float> render(const VoiceFile& file);
// The samples as the sound the bank will hold: 16-bit, looping for the purr.
Sound make_sound(const VoiceFile& file);

}  // namespace fellnest::voices
