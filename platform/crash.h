#pragma once

#include <string>

namespace platform {

// Prepares the crash file path and header and installs the fatal-signal handler. The report
// goes to $XDG_RUNTIME_DIR, or to `fallbackDir` where that is not set. Call once, early at
// start-up.
void installCrashHandler(const std::string& fallbackDir);

// Remembers the current activity (at most 120 characters) for the next crash report;
// null empties it.
void setCrashContext(const char* text);

}  // namespace platform
