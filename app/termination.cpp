#include "app/termination.h"

#include <csignal>
#include <cstdlib>
#include <initializer_list>

namespace {

volatile sig_atomic_t g_terminate = 0;

// Async-signal-safe only: a flag write, or _Exit when the loop did not react in time.
void onTerminationSignal(int sig) {
    if (g_terminate != 0) std::_Exit(128 + sig);
    g_terminate = 1;
}

}  // namespace

namespace app {

void installTerminationHandlers() {
    for (int sig : {SIGTERM, SIGINT, SIGHUP}) std::signal(sig, onTerminationSignal);
}

bool terminationRequested() {
    return g_terminate != 0;
}

}  // namespace app
