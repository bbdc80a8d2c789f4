// A thread that nobody joins, for work that may block on a file (a hung network share).
#pragma once

#include <functional>

namespace platform {

// Runs work on a detached thread that never takes SIGTERM, SIGINT or SIGHUP: those always
// reach a thread that can end the game in order, never one stuck in a file system.
void startDetached(std::function<void()> work);

}  // namespace platform
