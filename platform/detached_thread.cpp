#include "platform/detached_thread.h"

#include <pthread.h>

#include <csignal>
#include <thread>

namespace platform {

void startDetached(std::function<void()> work) {
    // Blocked before the thread exists, since it inherits the mask: no signal can slip in
    // before it would block them itself.
    sigset_t termination;
    sigemptyset(&termination);
    sigaddset(&termination, SIGTERM);
    sigaddset(&termination, SIGINT);
    sigaddset(&termination, SIGHUP);
    sigset_t before;
    pthread_sigmask(SIG_BLOCK, &termination, &before);
    try {
        std::thread(std::move(work)).detach();
    } catch (...) {
        // Out of threads: the caller's own signals must come back all the same.
        pthread_sigmask(SIG_SETMASK, &before, nullptr);
        throw;
    }
    pthread_sigmask(SIG_SETMASK, &before, nullptr);
}

}  // namespace platform
