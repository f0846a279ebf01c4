// File operations as the game needs them, each reporting the system's error text on failure.
// The save store talks to a FileSystem reference, so tests can put a decorator in between that
// makes a chosen write, rename or copy fail.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace fellnest {

struct FsStatus {
    bool ok = true;
    std::string error;  // the system's error text when !ok

    static FsStatus success() { return {}; }
    static FsStatus failure(std::string text) { return {false, std::move(text)}; }
    explicit operator bool() const { return ok; }
};

// A write fails either before any byte reached the file (it could not be opened) or part-way.
enum class WriteStage { Open, Write };

struct WriteStatus {
    bool ok = true;
    std::string error;
    WriteStage failed_at = WriteStage::Open;  // meaningful when !ok

    explicit operator bool() const { return ok; }
};

class FileSystem {
public:
    using Path = std::filesystem::path;
    virtual ~FileSystem() = default;

    virtual bool exists(const Path& path) = 0;
    virtual FsStatus read_file(const Path& path, std::string& out) = 0;
    // Creates or truncates the file and writes all of `data`. Success means the bytes are on
    // stable storage, not merely handed to the kernel.
    virtual WriteStatus write_file(const Path& path, std::string_view data) = 0;
    // Moves `from` to `to`, replacing `to` if it exists (one atomic step on POSIX).
    virtual FsStatus rename_file(const Path& from, const Path& to) = 0;
    // Copies `from` to `to`, replacing `to`. Readers never see a partial `to`.
    virtual FsStatus copy_file(const Path& from, const Path& to) = 0;
    // Creates the directory and its missing parents; an existing directory is success.
    virtual FsStatus make_dirs(const Path& path) = 0;
    // The names (not paths) of the directory's entries, sorted by name.
    virtual FsStatus list_dir(const Path& path, std::vector<std::string>& names) = 0;
    virtual FsStatus remove_file(const Path& path) = 0;
};

// The real thing, over POSIX calls. Writes are flushed with fsync, and a rename is followed by
// an fsync of the directory, so that a power cut right after a save cannot leave the player with
// neither the old nor the new file.
class RealFileSystem final : public FileSystem {
public:
    bool exists(const Path& path) override;
    FsStatus read_file(const Path& path, std::string& out) override;
    WriteStatus write_file(const Path& path, std::string_view data) override;
    FsStatus rename_file(const Path& from, const Path& to) override;
    FsStatus copy_file(const Path& from, const Path& to) override;
    FsStatus make_dirs(const Path& path) override;
    FsStatus list_dir(const Path& path, std::vector<std::string>& names) override;
    FsStatus remove_file(const Path& path) override;
};

}  // namespace fellnest
