#pragma once

#include <cstdint>

// The game clock of a puzzle being played, in whole milliseconds.
namespace core {

// The clock stops at a thousand hours: six weeks of a game left open day and night, far beyond
// any real solve. A stored time beyond it was not written by the game and is refused.
constexpr int64_t kMaxElapsedMs = 1000LL * 60 * 60 * 1000;

// `elapsedMs` advanced by `stepMs` and held within 0..kMaxElapsedMs; a NaN step adds nothing.
int64_t addToClock(int64_t elapsedMs, double stepMs);

}  // namespace core
