// What the content generators' programs share: the output folder from the command line, and the
// check of the files made against the names the build expects, so the two lists cannot drift
// apart.
#pragma once

#include <cstdio>
#include <filesystem>
#include <optional>
#include <set>
#include <string>

namespace fellnest::content {

// argv[1] as the output folder, made if missing; with `names`, argv[2..] are the files the build
// expects. On a fault it says why and sets `exit_code` (2 for wrong arguments, 1 for a folder
// that cannot be made).
inline std::optional<std::filesystem::path> output_folder(int argc, char** argv, const char* names,
                                                          int& exit_code) {
    if (names == nullptr ? argc != 2 : argc < 2) {
        std::fprintf(stderr, "usage: %s OUT_DIR%s\n", argv[0], names == nullptr ? "" : names);
        exit_code = 2;
        return std::nullopt;
    }
    const std::filesystem::path out = argv[1];
    std::error_code ec;
    std::filesystem::create_directories(out, ec);
    if (ec) {
        std::fprintf(stderr, "cannot create %s: %s\n", out.string().c_str(), ec.message().c_str());
        exit_code = 1;
        return std::nullopt;
    }
    return out;
}

// The names given after the output folder, and the ones made so far. No names given: all are
// wanted.
class ExpectedFiles {
public:
    ExpectedFiles(int argc, char** argv, const char* kind) : _kind(kind) {
        for (int i = 2; i < argc; ++i) _expected.insert(argv[i]);
    }

    // Whether to make `name`; a name the build does not list is a failure.
    bool take(const std::string& name) {
        _made.insert(name);
        if (_expected.empty() || _expected.count(name) > 0) return true;
        std::fprintf(stderr, "%s %s is made but the build does not list it\n", _kind, name.c_str());
        ++failures;
        return false;
    }

    // The run's exit code, once every file is made: names the build lists that nothing made fail.
    int finish() {
        for (const std::string& name : _expected) {
            if (_made.count(name) > 0) continue;
            std::fprintf(stderr, "the build lists %s %s, but nothing makes it\n", _kind, name.c_str());
            ++failures;
        }
        return failures == 0 ? 0 : 1;
    }

    int failures = 0;  // the generator adds its own (a file that could not be written)

private:
    const char* _kind;
    std::set<std::string> _expected;
    std::set<std::string> _made;
};

}  // namespace fellnest::content
