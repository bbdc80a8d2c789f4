#include "store/sodium_ready.h"

#include <sodium.h>

namespace platform {

// sodium_init is idempotent and safe to repeat; it picks the fastest implementations.
bool sodiumReady() {
    static const bool ready = sodium_init() >= 0;
    return ready;
}

}  // namespace platform
