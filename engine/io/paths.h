// Where the game finds its read-only resources and where it keeps the player's files.
#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "engine/io/file_system.h"

namespace fellnest {

// Looks up an environment variable; tests pass their own table instead of the process's.
using EnvLookup = std::function<std::optional<std::string>(std::string_view name)>;
EnvLookup process_env();

// The folder holding the running executable (from /proc/self/exe, else from argv[0]).
std::filesystem::path executable_dir(std::string_view argv0);

// The resource tree: the last "--res=DIR" argument, else FELLNEST_RES_DIR, else `res` beside
// the executable. Empty values are ignored. The result is absolute and lexically normal.
std::filesystem::path resource_dir(std::span<const std::string> args, const EnvLookup& env,
                                   const std::filesystem::path& exe_dir);

struct UserDir {
    std::filesystem::path path;
    FsStatus status;  // failure when the folder could not be created
};

// The player's data folder: FELLNEST_USER_DIR, else the platform's preference path (which the
// platform layer finds and passes in), created when missing.
UserDir user_dir(const EnvLookup& env, const std::filesystem::path& preference_path, FileSystem& fs);

}  // namespace fellnest
