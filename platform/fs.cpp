/*
 * Wraps std::filesystem and POSIX calls so that their failures come back as values: false, -1, an
 * empty list or a ReadResult. The std::filesystem operations get an error_code for this.
 * PlainFolder differs from the path-based helpers in holding one directory descriptor, through
 * which it lists, examines and removes, so its work stays with the folder it opened even if the
 * path later leads elsewhere. replaceAtomic and syncParentDir are the steps a lasting file
 * replacement is built from, in that order.
 */
#include "platform/fs.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <system_error>

#include "platform/read_bounded.h"

namespace platform::fs {

namespace stdfs = std::filesystem;

bool ensureDir(const std::string& path) {
    if (path.empty()) return false;
    std::error_code ec;
    // The return value is no use here, being false for a directory that already exists; the status
    // check below gives the answer. It follows links, so a link to a directory passes.
    stdfs::create_directories(path, ec);
    if (ec) return false;
    return stdfs::status(path, ec).type() == stdfs::file_type::directory && !ec;
}

bool isDir(const std::string& path) {
    if (path.empty()) return false;
    std::error_code ec;
    return stdfs::is_directory(path, ec) && !ec;
}

bool isFile(const std::string& path) {
    if (path.empty()) return false;
    std::error_code ec;
    return stdfs::is_regular_file(path, ec) && !ec;
}

// -1 for anything but a regular file, links followed; the type is tested first because the size of
// other kinds is not portable.
int64_t fileSize(const std::string& path) {
    std::error_code ec;
    if (!stdfs::is_regular_file(path, ec) || ec) return -1;
    auto size = stdfs::file_size(path, ec);
    if (ec) return -1;
    return static_cast<int64_t>(size);
}

// Also takes an empty directory, and a link itself rather than its target. False when nothing was
// there.
bool remove(const std::string& path) {
    std::error_code ec;
    bool removed = stdfs::remove(path, ec);
    return removed && !ec;
}

bool touch(const std::string& path) {
    // Null times mean now, for the access time as well. A missing file is not created.
    return ::utimensat(AT_FDCWD, path.c_str(), nullptr, 0) == 0;
}

bool exists(const std::string& path) {
    struct stat st {};
    return ::lstat(path.c_str(), &st) == 0;
}

ReadResult readRegularFile(const std::string& path, size_t maxBytes, std::string* bytes) {
    // Cleared first, so each result other than Read leaves it empty.
    bytes->clear();
    const BoundedRead file = readBounded(path, maxBytes);
    if (file.status == ReadStatus::Ok) {
        bytes->assign(file.bytes.begin(), file.bytes.end());
        return ReadResult::Read;
    }
    // A path whose directory is not one is unreadable here: the store must not write over it.
    return file.status == ReadStatus::Missing && file.error == ENOENT ? ReadResult::Missing
                                                                      : ReadResult::Unreadable;
}

std::vector<std::string> listDir(const std::string& path) {
    std::vector<std::string> names;
    std::error_code ec;
    stdfs::directory_iterator it(path, ec);
    if (ec) return names;
    // A read error halfway through ends the listing; the names seen so far are returned.
    for (; it != stdfs::directory_iterator(); it.increment(ec)) {
        if (ec) break;
        names.push_back(it->path().filename().string());
    }
    // Directories list their entries in no fixed order; sorting makes the result repeatable.
    std::sort(names.begin(), names.end());
    return names;
}

// A link as the last path component makes the open fail. fd_ is then -1, files finds nothing and
// remove returns false.
PlainFolder::PlainFolder(const std::string& dir)
    : fd_(::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC)) {}

PlainFolder::~PlainFolder() {
    if (fd_ >= 0) ::close(fd_);
}

std::vector<PlainFile> PlainFolder::files(
    const std::function<bool(const std::string&)>& named) const {
    std::vector<PlainFile> found;
    // The listing gets a descriptor of its own, which closing it takes along.
    const int listFd = fd_ < 0 ? -1 : ::fcntl(fd_, F_DUPFD_CLOEXEC, 0);
    if (listFd < 0) return found;
    // The duplicate shares its read position with fd_, hence the rewind below: without it a second
    // call would start where the first one stopped and find nothing.
    DIR* listing = ::fdopendir(listFd);
    if (!listing) {
        ::close(listFd);
        return found;
    }
    ::rewinddir(listing);
    while (const dirent* e = ::readdir(listing)) {
        struct stat st {};
        // The name is asked first, which spares rejected entries the lookup. An entry that has
        // vanished since it was listed is skipped.
        if (named(e->d_name) && ::fstatat(fd_, e->d_name, &st, AT_SYMLINK_NOFOLLOW) == 0 &&
            S_ISREG(st.st_mode)) {
            found.push_back({e->d_name, static_cast<int64_t>(st.st_size), st.st_mtim});
        }
    }
    ::closedir(listing);
    return found;
}

// Without AT_REMOVEDIR this refuses directories; a link would be removed itself, not its target.
bool PlainFolder::remove(const std::string& name) const {
    return fd_ >= 0 && ::unlinkat(fd_, name.c_str(), 0) == 0;
}

int removeFilesNamed(const std::string& dir, const std::function<bool(const std::string&)>& named) {
    const PlainFolder folder(dir);
    int removed = 0;
    // The list is complete before the first removal, so deleting cannot disturb the listing. Files
    // that fail to go are not counted.
    for (const PlainFile& f : folder.files(named)) {
        if (folder.remove(f.name)) ++removed;
    }
    return removed;
}

// Readers see either the old or the new file at `to`. Both paths must lie on one file system, else
// the rename fails.
bool replaceAtomic(const std::string& from, const std::string& to) {
    return std::rename(from.c_str(), to.c_str()) == 0;
}

bool renameIfFree(const std::string& from, const std::string& to) {
    return !exists(to) && replaceAtomic(from, to);
}

bool syncFile(const std::string& path) {
    // Read access is enough for fsync, which flushes the file's data whoever wrote it.
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return false;
    bool ok = ::fsync(fd) == 0;
    ::close(fd);
    return ok;
}

bool syncParentDir(const std::string& path) {
    auto parent = stdfs::path(path).parent_path();
    // A bare file name has an empty parent, which means the current directory: "a/b" gives "a",
    // "b" gives ".".
    std::string dir = parent.empty() ? std::string(".") : parent.string();
    int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return false;
    bool ok = ::fsync(fd) == 0;
    ::close(fd);
    return ok;
}

}  // namespace platform::fs
