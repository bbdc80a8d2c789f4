#include "core/clock.h"

#include <algorithm>
#include <cmath>

namespace core {

int64_t addToClock(int64_t elapsedMs, double stepMs) {
    // In double: every reading up to the bound is exact there, and nothing can overflow.
    const double sum = static_cast<double>(elapsedMs) + (std::isnan(stepMs) ? 0.0 : stepMs);
    return static_cast<int64_t>(std::clamp(sum, 0.0, static_cast<double>(kMaxElapsedMs)));
}

}  // namespace core
