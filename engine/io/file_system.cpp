/*
 * Carries out the file operations with POSIX calls and std::filesystem and turns system errors
 * into status values. Descriptors live in a guard that closes them on return. Copying builds on
 * the others: it reads the source into memory, writes a part file and renames that over the
 * target. Writing and renaming do not flush the folder, so a caller who needs the new name to last
 * calls sync_dir afterwards.
 */
#include "engine/io/file_system.h"

#include <algorithm>
#include <cerrno>
#include <system_error>

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace fellnest {

namespace {

std::string errno_text(int err) { return std::system_category().message(err); }

FsStatus errno_failure(int err) { return FsStatus::failure(errno_text(err)); }

// Closes on every path out, so that an early return never leaks a descriptor.
class Fd {
public:
    explicit Fd(int fd) : _fd(fd) {}
    Fd(const Fd&) = delete;
    Fd& operator=(const Fd&) = delete;
    ~Fd() {
        if (_fd >= 0) ::close(_fd);
    }
    int get() const { return _fd; }
    // Closes now and reports the result (close can be the first to see a failed write).
    int close_now() {
        int fd = _fd;
        // Given up before closing, so the destructor does not close the number again.
        _fd = -1;
        return ::close(fd);
    }

private:
    int _fd;
};

}  // namespace

bool RealFileSystem::exists(const Path& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0;
}

FsStatus RealFileSystem::read_file(const Path& path, std::string& out) {
    out.clear();
    Fd fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
    if (fd.get() < 0) return errno_failure(errno);
    struct stat st {};
    // A folder can be opened read-only, so it is turned away here with a clear error.
    if (::fstat(fd.get(), &st) == 0 && S_ISDIR(st.st_mode)) return errno_failure(EISDIR);
    // The size is only a hint; the loop reads until read returns 0, even if the file grows.
    if (st.st_size > 0) out.reserve(static_cast<std::size_t>(st.st_size));
    char buf[65536];
    for (;;) {
        ssize_t n = ::read(fd.get(), buf, sizeof buf);
        if (n < 0) {
            if (errno == EINTR) continue;
            int err = errno;
            out.clear();
            return errno_failure(err);
        }
        if (n == 0) break;
        out.append(buf, static_cast<std::size_t>(n));
    }
    return FsStatus::success();
}

WriteStatus RealFileSystem::write_file(const Path& path, std::string_view data) {
    Fd fd(::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644));
    if (fd.get() < 0) return {false, errno_text(errno), WriteStage::Open};
    const char* p = data.data();
    std::size_t left = data.size();
    while (left > 0) {
        ssize_t n = ::write(fd.get(), p, left);
        if (n < 0) {
            if (errno == EINTR) continue;
            return {false, errno_text(errno), WriteStage::Write};
        }
        // Without this a write that takes nothing would loop forever.
        if (n == 0) return {false, errno_text(EIO), WriteStage::Write};
        // write may take less than asked: if it takes 60 of 100 bytes, the next round offers the
        // remaining 40.
        p += n;
        left -= static_cast<std::size_t>(n);
    }
    // EINVAL means the target cannot be flushed, as with some special files, and does not count as
    // a failure.
    if (::fsync(fd.get()) != 0 && errno != EINVAL) return {false, errno_text(errno), WriteStage::Write};
    if (fd.close_now() != 0) return {false, errno_text(errno), WriteStage::Write};
    return {};
}

FsStatus RealFileSystem::rename_file(const Path& from, const Path& to) {
    if (::rename(from.c_str(), to.c_str()) != 0) return errno_failure(errno);
    return FsStatus::success();
}

FsStatus RealFileSystem::sync_dir(const Path& dir) {
    // A bare file name has an empty parent path, which stands for the current folder.
    Fd fd(::open(dir.empty() ? "." : dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (fd.get() < 0) return errno_failure(errno);
    // Some file systems cannot flush a folder at all; there is nothing more to be done there.
    if (::fsync(fd.get()) != 0 && errno != EINVAL) return errno_failure(errno);
    return FsStatus::success();
}

FsStatus RealFileSystem::copy_file(const Path& from, const Path& to) {
    std::string data;
    if (FsStatus s = read_file(from, data); !s) return s;
    // Written beside the target under a hidden name and renamed into place, so that a copy cut
    // short by a crash never sits under the target's name.
    std::string part_name = ".";
    part_name += to.filename().string();
    part_name += ".part";
    // saves/a.dat is written as saves/.a.dat.part; the same folder keeps the rename within one
    // file system.
    Path part = to.parent_path() / part_name;
    if (WriteStatus w = write_file(part, data); !w) {
        // An Open failure wrote nothing here, so only a failed write leaves a part file to remove.
        if (w.failed_at == WriteStage::Write) ::unlink(part.c_str());
        return FsStatus::failure(w.error);
    }
    FsStatus r = rename_file(part, to);
    if (!r) ::unlink(part.c_str());
    return r;
}

FsStatus RealFileSystem::make_dirs(const Path& path) {
    std::error_code ec;
    std::filesystem::create_directories(path, ec);
    if (ec) return FsStatus::failure(ec.message());
    if (!std::filesystem::is_directory(path, ec)) return errno_failure(ENOTDIR);
    return FsStatus::success();
}

FsStatus RealFileSystem::list_dir(const Path& path, std::vector<std::string>& names) {
    names.clear();
    DIR* dir = ::opendir(path.c_str());
    if (dir == nullptr) return errno_failure(errno);
    // readdir returns null both at the end and on an error; only errno tells them apart, so it is
    // zeroed before each call.
    errno = 0;
    while (dirent* e = ::readdir(dir)) {
        std::string_view name = e->d_name;
        if (name != "." && name != "..") names.emplace_back(name);
        errno = 0;
    }
    int err = errno;
    ::closedir(dir);
    if (err != 0) {
        names.clear();
        return errno_failure(err);
    }
    std::sort(names.begin(), names.end());
    return FsStatus::success();
}

FsStatus RealFileSystem::remove_file(const Path& path) {
    if (::unlink(path.c_str()) != 0) return errno_failure(errno);
    return FsStatus::success();
}

}  // namespace fellnest
