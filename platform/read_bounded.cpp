/*
 * Turns a path into bytes in memory, with a limit on how much is read. Both public readers go
 * through readOpened, which opens the path, checks the opened descriptor with fstat and then hands
 * it to a lambda that does the reading. Failures come back as a status in BoundedRead, and Fd
 * closes the descriptor on each way out.
 */
#include "platform/read_bounded.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <new>

namespace platform {

namespace {

struct Fd {
    explicit Fd(int fd) : fd(fd) {}
    ~Fd() {
        if (fd >= 0) ::close(fd);
    }
    Fd(const Fd&) = delete;
    Fd& operator=(const Fd&) = delete;
    int fd;
};

BoundedRead failed(ReadStatus status, int error) {
    BoundedRead r;
    r.status = status;
    r.error = error;
    return r;
}

BoundedRead tooBig(int64_t size) {
    BoundedRead r;
    r.status = ReadStatus::TooBig;
    r.size = size;
    return r;
}

// Reads to the end, at most cap + 1 bytes: the file may have grown since fstat, and files
// such as those in /proc report no size at all.
BoundedRead readAll(int fd, size_t expected, size_t cap) {
    BoundedRead r;
    size_t used = 0;
    // The spare byte lets the end be seen without growing the buffer: for 10 bytes expected and a
    // cap of 100, 11 are allocated, 10 get filled, and the next read returns 0.
    r.bytes.resize(std::min(expected, cap) + 1);
    for (;;) {
        if (used == r.bytes.size()) {
            // A full buffer beyond cap means cap + 1 bytes came in, so the size told here is that
            // count, not the file's.
            if (used > cap) return tooBig(static_cast<int64_t>(used));
            r.bytes.resize(std::min(2 * used, cap + 1));
        }
        const ssize_t n = ::read(fd, r.bytes.data() + used, r.bytes.size() - used);
        if (n < 0) {
            if (errno == EINTR) continue;
            return failed(ReadStatus::Failed, errno);
        }
        if (n == 0) break;
        used += static_cast<size_t>(n);
    }
    r.bytes.resize(used);
    r.status = ReadStatus::Ok;
    return r;
}

// Opens the regular file at path without blocking and hands it to read.
template <typename Read>
BoundedRead readOpened(const std::string& path, Read read) {
    Fd file(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
    if (file.fd < 0) {
        const int e = errno;
        return failed(e == ENOENT || e == ENOTDIR ? ReadStatus::Missing : ReadStatus::Failed, e);
    }
    struct stat st {};
    // Asking the descriptor instead of the path ties the check to the very file that is read, even
    // if the path is replaced meanwhile.
    if (::fstat(file.fd, &st) != 0) return failed(ReadStatus::Failed, errno);
    if (!S_ISREG(st.st_mode)) return failed(ReadStatus::NotRegular, 0);
    try {
        return read(file.fd, st);
    } catch (const std::bad_alloc&) {
        return failed(ReadStatus::Failed, ENOMEM);
    }
}

}  // namespace

BoundedRead readBounded(const std::string& path, size_t cap) {
    return readOpened(path, [cap](int fd, const struct stat& st) {
        if (st.st_size > 0 && static_cast<uint64_t>(st.st_size) > cap) return tooBig(st.st_size);
        return readAll(fd, static_cast<size_t>(st.st_size), cap);
    });
}

BoundedRead readHead(const std::string& path, size_t n) {
    return readOpened(path, [n](int fd, const struct stat& st) {
        BoundedRead r;
        r.size = st.st_size;
        r.bytes.resize(n);
        size_t used = 0;
        while (used < n) {
            const ssize_t got = ::read(fd, r.bytes.data() + used, n - used);
            if (got < 0 && errno == EINTR) continue;
            if (got < 0) return failed(ReadStatus::Failed, errno);
            if (got == 0) break;
            used += static_cast<size_t>(got);
        }
        // A file shorter than n leaves the tail unfilled, so it is cut off.
        r.bytes.resize(used);
        r.status = ReadStatus::Ok;
        return r;
    });
}

}  // namespace platform
