/*
 * Turns the rotation, layout and zoom modes into stored texts and back, with a pair of functions
 * for each. In a pair, the reader falls back to the mode whose text the writer gives by default,
 * so that mode needs no comparison of its own. A new mode needs a line in both, or it is stored as
 * the fallback.
 */
#include "store/mode_text.h"

namespace store {

const char* rotationText(RotationMode m) {
    switch (m) {
        case RotationMode::Deg180:
            return "180";
        case RotationMode::Deg90:
            return "90";
        default:
            return "off";
    }
}

RotationMode rotationFromText(const std::string& s) {
    if (s == "180") return RotationMode::Deg180;
    if (s == "90") return RotationMode::Deg90;
    return RotationMode::Off;
}

const char* layoutText(BoardLayout l) {
    switch (l) {
        case BoardLayout::Scatter:
            return "scatter";
        case BoardLayout::Tray:
            return "tray";
        default:
            return "scrollTray";
    }
}

BoardLayout layoutFromText(const std::string& s) {
    if (s == "scatter") return BoardLayout::Scatter;
    if (s == "tray") return BoardLayout::Tray;
    // The text "scrollTray" ends here like an empty or a differently cased one such as "Tray".
    return BoardLayout::ScrollTray;
}

const char* zoomText(BoardZoomMode z) {
    switch (z) {
        case BoardZoomMode::AutoOnPickup:
            return "autoOnPickup";
        case BoardZoomMode::Pinch:
            return "pinch";
        default:
            return "off";
    }
}

BoardZoomMode zoomFromText(const std::string& s) {
    if (s == "autoOnPickup") return BoardZoomMode::AutoOnPickup;
    if (s == "pinch") return BoardZoomMode::Pinch;
    return BoardZoomMode::Off;
}

}  // namespace store
