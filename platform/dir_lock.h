#pragma once

#include <string>

// An advisory lock on a directory, so that only one process at a time works on its files. It
// is an flock on a lock file inside the directory: the kernel drops it when the holder ends in
// any way, and programs the holder starts do not inherit it.
namespace platform {

class DirLock {
  public:
    enum class State {
        Held,         // this object holds the lock until it is destroyed
        HeldByOther,  // another open of the lock file holds it, usually another process
        Unavailable,  // the lock file cannot be opened or locked; `error` says why
    };

    // Tries once, without waiting.
    explicit DirLock(const std::string& dir);
    ~DirLock();
    DirLock(const DirLock&) = delete;
    DirLock& operator=(const DirLock&) = delete;

    State state() const { return state_; }
    // The system's message for an Unavailable lock, else empty.
    const std::string& error() const { return error_; }

    // The lock file's name inside the directory.
    static constexpr const char* kFileName = "vostrel.lock";

  private:
    int fd_ = -1;
    State state_ = State::Unavailable;
    std::string error_;
};

}  // namespace platform
