// Sound files through libsndfile: WAV (any PCM or float encoding) and Ogg Vorbis in, WAV out.
// 16-bit files load as 16-bit sounds, so a WAV written and read back is bit-exact; every other
// encoding loads as floats. Files with more than two channels are mixed down to mono.
#pragma once

#include <string>

#include "engine/audio/sound.h"

namespace fellnest {

// Reads the file into `out` (loop off). On failure returns false with a German reason in
// `error` and leaves `out` empty; a file without a single frame counts as a failure.
bool read_sound_file(const std::string& path, Sound& out, std::string& error);

// Writes a standard WAV file: 16-bit PCM for a 16-bit sound, 32-bit float for a float sound.
// On failure returns false with the reason in `error`.
bool write_wav(const std::string& path, const Sound& sound, std::string& error);

}  // namespace fellnest
