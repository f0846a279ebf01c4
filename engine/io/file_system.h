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
    // Moves `from` to `to`, replacing `to` if it exists (one atomic step on POSIX). The new name
    // is durable only after sync_dir of its folder.
    virtual FsStatus rename_file(const Path& from, const Path& to) = 0;
    // Makes the folder's entries (names created, renamed, removed) durable.
    virtual FsStatus sync_dir(const Path& dir) = 0;
    // Copies `from` to `to`, replacing `to`. Readers never see a partial `to`.
    virtual FsStatus copy_file(const Path& from, const Path& to) = 0;
    // Creates the directory and its missing parents; an existing directory is success.
    virtual FsStatus make_dirs(const Path& path) = 0;
    // The names (not paths) of the directory's entries, sorted by name.
    virtual FsStatus list_dir(const Path& path, std::vector<std::string>& names) = 0;
    virtual FsStatus remove_file(const Path& path) = 0;
};

// The real thing, over POSIX calls. Written data is flushed with fsync before the write counts
// as done, so a file renamed into place afterwards is never empty or partial after a power cut;
// each rename is atomic, so a reader finds either the old or the new file, both complete. Folder
// entries are flushed only on sync_dir: that decides how recent the surviving file is, never
// whether one survives, and each flush costs about half a millisecond on this kind of disk.
class RealFileSystem final : public FileSystem {
public:
    bool exists(const Path& path) override;
    FsStatus read_file(const Path& path, std::string& out) override;
    WriteStatus write_file(const Path& path, std::string_view data) override;
    FsStatus rename_file(const Path& from, const Path& to) override;
    FsStatus sync_dir(const Path& dir) override;
    FsStatus copy_file(const Path& from, const Path& to) override;
    FsStatus make_dirs(const Path& path) override;
    FsStatus list_dir(const Path& path, std::vector<std::string>& names) override;
    FsStatus remove_file(const Path& path) override;
};

}  // namespace fellnest
