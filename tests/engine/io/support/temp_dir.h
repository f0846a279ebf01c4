// A fresh folder under $TMPDIR (or /tmp) for one test, removed with everything in it at the end.
#pragma once

#include <filesystem>

namespace fellnest::testing {

class TempDir {
public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const std::filesystem::path& path() const { return _path; }
    std::filesystem::path operator/(const std::filesystem::path& name) const { return _path / name; }

private:
    std::filesystem::path _path;
};

}  // namespace fellnest::testing
