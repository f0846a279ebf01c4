// The sound cache: every synthesised sound of the bank as one file in a folder of the user data
// directory, and `names.txt` listing them. Later starts read the folder instead of synthesising.
//
// names.txt is what makes a folder a cache: a write removes it before touching any sound file
// and writes it again only after every sound is on disk, so a write cut off at any moment leaves
// a folder that does not load (and is rebuilt) rather than one that loads wrong.
//
// A cached sound is a small header and its 16-bit samples, so reading one is a copy:
//   "FNSD", format version (u16), channels (u16), rate (u32), flags (u32, bit 0: loops over its
//   whole length), frames (u32), then frames x channels signed 16-bit samples; all little-endian.
#pragma once

#include <filesystem>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/sound.h"
#include "engine/io/file_system.h"

namespace fellnest {

// A stored sound under the short name it is addressed by.
struct NamedSound {
    std::string name;
    SoundRef sound;
};

namespace sound_cache {

inline constexpr int CACHE_REVISION = 8;
inline constexpr std::string_view NAMES_FILE = "names.txt";
inline constexpr std::string_view FILE_SUFFIX = ".sample";

// user_dir/sound_cache/<version>-<revision>/: a new game version or revision reads and writes a
// folder of its own. An empty version counts as "0".
std::filesystem::path folder(const std::filesystem::path& user_dir, std::string_view version);

// One sound's file contents; only 16-bit sounds with one or two channels can be cached.
bool can_store(const Sound& sound);
std::string encode(const Sound& sound);
// False (and `out` untouched) for bytes that are not exactly one sound of this format.
bool decode(std::string_view bytes, Sound& out);

enum class LoadResult {
    Loaded,
    Absent,  // no names.txt: nothing was ever written here, or a write did not finish
    Broken,  // names.txt is there but the folder does not hold what it lists
};

// Reads the sounds names.txt lists, in its order. Broken when it lists nothing, lists a name
// that cannot be a file of this folder, or any listed file is missing or not a sound; then
// `out` is left empty and `why` says what was wrong, in German.
LoadResult load(FileSystem& fs, const std::filesystem::path& dir, std::vector<NamedSound>& out,
                std::string& why);

// Writes the folder: names.txt removed first, then one file per sound, then names.txt with the
// names joined by line feeds. Stops at the first failure, leaving no names.txt.
FsStatus write(FileSystem& fs, const std::filesystem::path& dir, std::span<const NamedSound> sounds);

}  // namespace sound_cache
}  // namespace fellnest
