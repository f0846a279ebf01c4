// A FileSystem in front of another one that fails chosen operations on chosen files, the way a
// full disk, a locked file or a vanished folder would.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "engine/io/file_system.h"

namespace fellnest::testing {

enum class FsOp { Read, Open, Write, Rename, Copy, MakeDirs, List, Remove };

class FaultyFileSystem final : public FileSystem {
public:
    explicit FaultyFileSystem(FileSystem& inner) : _inner(inner) {}

    // From now on `op` fails on every path whose file name is `name` (for a rename or a copy,
    // the source's). An Open fault leaves the target as it was; a Write fault writes the first
    // half of the data and then fails, as a full disk would.
    void fail(FsOp op, std::string name, std::string error = "Input/output error");
    void clear() { _faults.clear(); }
    // How many times `op` was asked for, failed or not.
    int calls(FsOp op) const;

    bool exists(const Path& path) override { return _inner.exists(path); }
    FsStatus read_file(const Path& path, std::string& out) override;
    WriteStatus write_file(const Path& path, std::string_view data) override;
    FsStatus rename_file(const Path& from, const Path& to) override;
    FsStatus sync_dir(const Path& dir) override { return _inner.sync_dir(dir); }
    FsStatus copy_file(const Path& from, const Path& to) override;
    FsStatus make_dirs(const Path& path) override;
    FsStatus list_dir(const Path& path, std::vector<std::string>& names) override;
    FsStatus remove_file(const Path& path) override;

private:
    const std::string* fault(FsOp op, const Path& path);

    FileSystem& _inner;
    std::map<std::pair<FsOp, std::string>, std::string> _faults;
    std::map<FsOp, int> _calls;
};

}  // namespace fellnest::testing
