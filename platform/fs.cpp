#include "platform/fs.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <system_error>

namespace platform::fs {

namespace stdfs = std::filesystem;

namespace {

// Up to `maxBytes` + 1 bytes from `fd`, so that a file that grew past its size can be told.
bool readAll(int fd, size_t maxBytes, std::string* bytes) {
    char chunk[64 * 1024];
    for (;;) {
        const ssize_t n = ::read(fd, chunk, sizeof chunk);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return false;
        if (n == 0) return true;
        bytes->append(chunk, static_cast<size_t>(n));
        if (bytes->size() > maxBytes) return false;
    }
}

}  // namespace

bool ensureDir(const std::string& path) {
    if (path.empty()) return false;
    std::error_code ec;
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

int64_t fileSize(const std::string& path) {
    std::error_code ec;
    if (!stdfs::is_regular_file(path, ec) || ec) return -1;
    auto size = stdfs::file_size(path, ec);
    if (ec) return -1;
    return static_cast<int64_t>(size);
}

bool remove(const std::string& path) {
    std::error_code ec;
    bool removed = stdfs::remove(path, ec);
    return removed && !ec;
}

bool exists(const std::string& path) {
    struct stat st {};
    return ::lstat(path.c_str(), &st) == 0;
}

ReadResult readRegularFile(const std::string& path, size_t maxBytes, std::string* bytes) {
    bytes->clear();
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) return errno == ENOENT ? ReadResult::Missing : ReadResult::Unreadable;
    struct stat st {};
    const bool ok = ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) &&
                    static_cast<uint64_t>(st.st_size) <= maxBytes && readAll(fd, maxBytes, bytes);
    ::close(fd);
    if (ok) return ReadResult::Read;
    bytes->clear();
    return ReadResult::Unreadable;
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
    std::sort(names.begin(), names.end());
    return names;
}

bool replaceAtomic(const std::string& from, const std::string& to) {
    return std::rename(from.c_str(), to.c_str()) == 0;
}

bool renameIfFree(const std::string& from, const std::string& to) {
    return !exists(to) && replaceAtomic(from, to);
}

bool syncFile(const std::string& path) {
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return false;
    bool ok = ::fsync(fd) == 0;
    ::close(fd);
    return ok;
}

bool syncParentDir(const std::string& path) {
    auto parent = stdfs::path(path).parent_path();
    std::string dir = parent.empty() ? std::string(".") : parent.string();
    int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return false;
    bool ok = ::fsync(fd) == 0;
    ::close(fd);
    return ok;
}

}  // namespace platform::fs
