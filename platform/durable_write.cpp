// The durable write and its unflushed sibling on their own, so that a test program can link a
// disk of its own in their place.
#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

#include "platform/fs.h"

namespace platform::fs {
namespace {

bool writeAll(int fd, const std::string& bytes) {
    size_t done = 0;
    while (done < bytes.size()) {
        ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        done += static_cast<size_t>(n);
    }
    return true;
}

// Writes bytes to a new tmp, flushed to stable storage when asked. Whatever is at the
// temporary name (a leftover, a planted link) goes first, so the file renamed into place is
// always one this call created.
bool writeNew(const std::string& tmp, const std::string& bytes, bool flush) {
    if (::unlink(tmp.c_str()) != 0 && errno != ENOENT) return false;
    int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
    if (fd < 0) return false;
    bool ok = writeAll(fd, bytes) && (!flush || ::fsync(fd) == 0);
    ok = ::close(fd) == 0 && ok;
    if (!ok) ::unlink(tmp.c_str());
    return ok;
}

}  // namespace

bool writeDurably(const std::string& path, const std::string& tmp, const std::string& bytes) {
    // Without the flush a power loss after the rename can leave an empty or truncated file.
    if (!writeNew(tmp, bytes, true) || !replaceAtomic(tmp, path)) return false;
    // The new content is already in place; a directory that cannot be flushed (some file
    // systems refuse) only weakens durability, so it does not turn the write into a failure.
    syncParentDir(path);
    return true;
}

bool writeReplacing(const std::string& path, const std::string& tmp, const std::string& bytes) {
    if (!writeNew(tmp, bytes, false)) return false;
    if (replaceAtomic(tmp, path)) return true;
    ::unlink(tmp.c_str());
    return false;
}

}  // namespace platform::fs
