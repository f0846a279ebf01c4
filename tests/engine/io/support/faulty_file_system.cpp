/*
 * Forwards file operations to the wrapped file system unless a fault was registered for that
 * operation and file name. Each override here asks `fault` first, which counts the request and
 * looks up the error text; only without a fault does the call go through.
 */
#include "support/faulty_file_system.h"

namespace fellnest::testing {

void FaultyFileSystem::fail(FsOp op, std::string name, std::string error) {
    _faults[{op, std::move(name)}] = std::move(error);
}

int FaultyFileSystem::calls(FsOp op) const {
    auto it = _calls.find(op);
    return it == _calls.end() ? 0 : it->second;
}

// The count goes up before the lookup, so failed calls are counted too. Only the last path
// component is compared, whatever the folder. The returned pointer refers into `_faults` and is
// valid until that entry is removed.
const std::string* FaultyFileSystem::fault(FsOp op, const Path& path) {
    ++_calls[op];
    auto it = _faults.find({op, path.filename().string()});
    return it == _faults.end() ? nullptr : &it->second;
}

FsStatus FaultyFileSystem::read_file(const Path& path, std::string& out) {
    if (const std::string* e = fault(FsOp::Read, path)) return FsStatus::failure(*e);
    return _inner.read_file(path, out);
}

WriteStatus FaultyFileSystem::write_file(const Path& path, std::string_view data) {
    // A write passes two checks. An Open fault returns before Write is counted; otherwise both
    // counters rise by one.
    if (const std::string* e = fault(FsOp::Open, path)) return {false, *e, WriteStage::Open};
    // Five bytes of data leave two in the target; the inner result is dropped because the injected
    // error is reported instead.
    if (const std::string* e = fault(FsOp::Write, path)) {
        (void)_inner.write_file(path, data.substr(0, data.size() / 2));
        return {false, *e, WriteStage::Write};
    }
    return _inner.write_file(path, data);
}

FsStatus FaultyFileSystem::rename_file(const Path& from, const Path& to) {
    if (const std::string* e = fault(FsOp::Rename, from)) return FsStatus::failure(*e);
    return _inner.rename_file(from, to);
}

FsStatus FaultyFileSystem::copy_file(const Path& from, const Path& to) {
    if (const std::string* e = fault(FsOp::Copy, from)) return FsStatus::failure(*e);
    return _inner.copy_file(from, to);
}

FsStatus FaultyFileSystem::make_dirs(const Path& path) {
    if (const std::string* e = fault(FsOp::MakeDirs, path)) return FsStatus::failure(*e);
    return _inner.make_dirs(path);
}

FsStatus FaultyFileSystem::list_dir(const Path& path, std::vector<std::string>& names) {
    if (const std::string* e = fault(FsOp::List, path)) return FsStatus::failure(*e);
    return _inner.list_dir(path, names);
}

FsStatus FaultyFileSystem::remove_file(const Path& path) {
    if (const std::string* e = fault(FsOp::Remove, path)) return FsStatus::failure(*e);
    return _inner.remove_file(path);
}

}  // namespace fellnest::testing
