/*
 * Works out the folders for resources and user data from arguments, environment variables and
 * defaults. Both lookups treat an empty variable as unset and pass their choice through
 * absolute_normal; only user_dir touches the disk, creating its folder through the given
 * FileSystem.
 */
#include "engine/io/paths.h"

#include <cstdlib>
#include <system_error>

namespace fellnest {

namespace {

std::filesystem::path absolute_normal(const std::filesystem::path& p) {
    std::error_code ec;
    std::filesystem::path abs = std::filesystem::absolute(p, ec);
    // Normalising is purely textual: "/a/x/../b/" becomes "/a/b/" without looking at symbolic
    // links. When absolute() fails, the path is kept as given and may stay relative.
    std::filesystem::path n = (ec ? p : abs).lexically_normal();
    // "/a/b/" normalises to "/a/b/"; drop the trailing separator so names compose predictably.
    if (!n.has_filename() && n != n.root_path()) n = n.parent_path();
    return n;
}

std::optional<std::string> non_empty(const EnvLookup& env, std::string_view name) {
    if (!env) return std::nullopt;
    std::optional<std::string> v = env(name);
    if (v && v->empty()) return std::nullopt;
    return v;
}

}  // namespace

EnvLookup process_env() {
    return [](std::string_view name) -> std::optional<std::string> {
        // getenv needs a terminating zero, which a string_view does not promise, hence the
        // temporary string.
        const char* v = std::getenv(std::string(name).c_str());
        if (v == nullptr) return std::nullopt;
        return std::string(v);
    };
}

std::filesystem::path executable_dir(std::string_view argv0) {
    std::error_code ec;
    std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (ec || exe.empty()) exe = absolute_normal(std::filesystem::path(argv0));
    return exe.parent_path();
}

std::filesystem::path resource_dir(std::span<const std::string> args, const EnvLookup& env,
                                   const std::filesystem::path& exe_dir) {
    constexpr std::string_view flag = "--res=";
    std::optional<std::string> chosen;
    for (const std::string& a : args) {
        // Strictly longer than the flag, so a bare "--res=" does not undo an earlier choice:
        // "--res=a --res=" still gives "a".
        if (a.size() > flag.size() && std::string_view(a).substr(0, flag.size()) == flag) {
            chosen = a.substr(flag.size());
        }
    }
    if (!chosen) chosen = non_empty(env, "FELLNEST_RES_DIR");
    std::filesystem::path dir = chosen ? std::filesystem::path(*chosen) : exe_dir / "res";
    return absolute_normal(dir);
}

UserDir user_dir(const EnvLookup& env, const std::filesystem::path& preference_path, FileSystem& fs) {
    std::optional<std::string> forced = non_empty(env, "FELLNEST_USER_DIR");
    UserDir out;
    std::filesystem::path raw = forced ? std::filesystem::path(*forced) : preference_path;
    if (raw.empty()) {
        out.status = FsStatus::failure("no user data directory");
        return out;
    }
    out.path = absolute_normal(raw);
    // The path stays filled in even when creating the folder fails, so callers have to look at
    // status before using it.
    out.status = fs.make_dirs(out.path);
    return out;
}

}  // namespace fellnest
