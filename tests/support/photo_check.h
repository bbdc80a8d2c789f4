// The check of a photo offered runs on a worker; tests wait for it without drawing frames, so
// that the dialog's clock does not run meanwhile.
#pragma once

#include <chrono>
#include <thread>

#include "ui/screens/photo_offer.h"

// Hands on the check once done; false when it was still out after a generous deadline.
inline bool photoChecked() {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    for (;;) {
        ui::takeCheckedPhoto();
        if (!ui::photoOfferChecking()) return true;
        if (std::chrono::steady_clock::now() > deadline) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
}
