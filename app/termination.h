#pragma once

namespace app {

// Installs the handler for SIGTERM, SIGINT and SIGHUP: the first signal asks the frame loop to
// end in order, a second one ends the process at once with status 128 + signal.
void installTerminationHandlers();

// True once a termination signal arrived.
bool terminationRequested();

}  // namespace app
