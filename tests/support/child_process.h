// Bounded waits on forked children: a child stuck in the kernel (an fsync on a loaded disk, a
// file system that never answers) fails the test that waits for it instead of hanging the run.
#pragma once

#include <dirent.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <thread>

namespace child_process {

// Long enough for a child on a machine with every core loaded; a child that takes longer is
// stuck, not slow.
constexpr std::chrono::seconds kPatience{60};

// Reaps pid into *status; false when it had not ended within limit (it is then left running).
inline bool waitForExit(pid_t pid, int* status, std::chrono::milliseconds limit = kPatience) {
    const auto deadline = std::chrono::steady_clock::now() + limit;
    for (auto pause = std::chrono::microseconds(100);;) {
        const pid_t got = ::waitpid(pid, status, WNOHANG);
        if (got == pid) return true;
        if (got < 0 && errno != EINTR) return false;
        if (std::chrono::steady_clock::now() >= deadline) return false;
        std::this_thread::sleep_for(pause);
        pause = std::min(pause * 2, std::chrono::microseconds(20000));
    }
}

// Kills pid and reaps it; false when it did not end within limit.
inline bool killAndReap(pid_t pid, int* status, std::chrono::milliseconds limit = kPatience) {
    return ::kill(pid, SIGKILL) == 0 && waitForExit(pid, status, limit);
}

enum class Read { Byte, Closed, Nothing };

// Reads one byte from fd into *c: Byte, Closed when the other end closed (or fd failed), or
// Nothing when no byte came within limit.
inline Read readByteWithin(int fd, char* c, std::chrono::milliseconds limit = kPatience) {
    const auto deadline = std::chrono::steady_clock::now() + limit;
    for (;;) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0) return Read::Nothing;
        pollfd p{fd, POLLIN, 0};
        const int ready = ::poll(&p, 1, static_cast<int>(left.count()));
        if (ready < 0 && errno == EINTR) continue;
        if (ready == 0) return Read::Nothing;
        if (ready < 0) return Read::Closed;
        const ssize_t n = ::read(fd, c, 1);
        if (n < 0 && errno == EINTR) continue;
        return n == 1 ? Read::Byte : Read::Closed;
    }
}

// How many threads this process runs. fork copies only the calling one: a lock another thread
// held at that moment stays held in the child for good.
inline int threadCount() {
    DIR* tasks = ::opendir("/proc/self/task");
    if (!tasks) return -1;
    int n = 0;
    while (const dirent* e = ::readdir(tasks)) {
        if (e->d_name[0] != '.') ++n;
    }
    ::closedir(tasks);
    return n;
}

}  // namespace child_process
