#include "platform/dir_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace platform {
namespace {

int openLockFile(const std::string& path) {
    int fd = -1;
    do {
        fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    } while (fd < 0 && errno == EINTR);
    // flock needs no write access: a lock file left in a directory that has since become
    // read-only still serves.
    if (fd < 0 && (errno == EACCES || errno == EROFS)) {
        do {
            fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
        } while (fd < 0 && errno == EINTR);
    }
    return fd;
}

}  // namespace

DirLock::DirLock(const std::string& dir) {
    fd_ = openLockFile(dir + "/" + kFileName);
    if (fd_ < 0) {
        error_ = std::strerror(errno);
        return;
    }
    int rc = 0;
    do {
        rc = ::flock(fd_, LOCK_EX | LOCK_NB);
    } while (rc != 0 && errno == EINTR);
    if (rc == 0) {
        state_ = State::Held;
        return;
    }
    if (errno == EWOULDBLOCK) {
        state_ = State::HeldByOther;
    } else {
        error_ = std::strerror(errno);
    }
    ::close(fd_);
    fd_ = -1;
}

DirLock::~DirLock() {
    // Closing the only descriptor of this open releases the lock.
    if (fd_ >= 0) ::close(fd_);
}

}  // namespace platform
