#include "app/termination.h"

#include <pthread.h>
#include <sys/prctl.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <initializer_list>

namespace {

// The first termination signal that arrived, or 0.
volatile sig_atomic_t g_terminate = 0;
// The process that ends at the first signal, or 0 before endAtFirstSignal.
pid_t g_endsAtOnce = 0;

// Async-signal-safe only: a flag write, or _Exit when the loop did not react in time.
void onTerminationSignal(int sig) {
    if (g_terminate != 0) std::_Exit(128 + sig);
    g_terminate = sig;
}

void onSignalEndingAtOnce(int sig) {
    std::_Exit(128 + sig);
}

void handleWith(void (*handler)(int)) {
    for (int sig : {SIGTERM, SIGINT, SIGHUP}) std::signal(sig, handler);
}

// In a child of a process that ends at the first signal, such as the one SDL forks to show a
// message box in: it goes with its parent, or the box would stay on screen without an owner.
void endWithParent() {
    if (g_endsAtOnce == 0) return;
    prctl(PR_SET_PDEATHSIG, SIGKILL);
    // The parent may have gone before the line above.
    if (getppid() != g_endsAtOnce) std::_Exit(1);
}

}  // namespace

namespace app {

void installTerminationHandlers() {
    handleWith(onTerminationSignal);
}

bool terminationRequested() {
    return g_terminate != 0;
}

void endAtFirstSignal() {
    if (g_endsAtOnce == 0) pthread_atfork(nullptr, nullptr, endWithParent);
    g_endsAtOnce = getpid();
    handleWith(onSignalEndingAtOnce);
    if (g_terminate != 0) std::_Exit(128 + g_terminate);
}

}  // namespace app
