// How the game presents itself to the desktop it runs on: the video driver it asks SDL for,
// the name a Wayland compositor knows it by, and the window's icon.
#pragma once

#include <SDL.h>

namespace app {

// In a Wayland session asks SDL for Wayland, falling back to X11, and names the game there by
// its desktop entry's id so the compositor matches the window to the entry. Elsewhere SDL
// keeps its own choice. SDL_VIDEODRIVER set by the user still wins. Run before SDL_Init.
void preferWayland();

// Gives the window the application icon, which X11 window managers show (_NET_WM_ICON).
void setWindowIcon(SDL_Window* window);

}  // namespace app
