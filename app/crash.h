#pragma once

namespace platform {

// Prepares the crash file path and header and installs the fatal-signal handler.
// Call once, early at start-up.
void installCrashHandler();

// Remembers the current activity (at most 120 characters) for the next crash report;
// null empties it.
void setCrashContext(const char* text);

}  // namespace platform
