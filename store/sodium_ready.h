#pragma once

namespace platform {

// True once libsodium is initialised; the first call initialises it. In a file of its own, so
// that a test program can link one that fails.
bool sodiumReady();

}  // namespace platform
