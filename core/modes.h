#pragma once

namespace core {

// How loose pieces may be turned.
enum class RotationMode : int { Off = 0, Deg180 = 1, Deg90 = 2 };

// Where loose pieces wait beside the board.
enum class BoardLayout : int { Scatter = 0, Tray = 1, ScrollTray = 2 };

// Whether and how the board can be zoomed and panned with the pointer.
enum class BoardZoomMode : int { Off = 0, AutoOnPickup = 1, Pinch = 2 };

}  // namespace core
