#pragma once

namespace app {

// Installs the handler for SIGTERM, SIGINT and SIGHUP: the first signal asks the frame loop to
// end in order, a second one ends the process at once with status 128 + signal.
void installTerminationHandlers();

// True once a termination signal arrived.
bool terminationRequested();

// For a start that holds nothing to save, such as a second one showing its message box in the
// toolkit's own loop, which never asks terminationRequested: from now on the first signal ends
// the process at once with status 128 + signal, and one that came before ends it here. A child
// forked from then on (SDL shows the box in one) ends with the process.
void endAtFirstSignal();

}  // namespace app
