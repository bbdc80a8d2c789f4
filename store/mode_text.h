#pragma once

#include <string>

#include "store/modes.h"

// The stored texts of the mode enumerations. Unknown texts map to the listed fallback.
namespace store {

const char* rotationText(RotationMode m);
RotationMode rotationFromText(const std::string& s);  // fallback Off

const char* layoutText(BoardLayout l);
BoardLayout layoutFromText(const std::string& s);  // fallback ScrollTray

const char* zoomText(BoardZoomMode z);
BoardZoomMode zoomFromText(const std::string& s);  // fallback Off

}  // namespace store
