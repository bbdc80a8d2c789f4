// The pointer a game controller moves, drawn by the game: the system's stays with the mouse.
#pragma once

#include <cairo.h>

namespace app {

// An arrow with its tip at (x, y), in the cairo context's units.
void drawPadPointer(cairo_t* cr, double x, double y);

}  // namespace app
