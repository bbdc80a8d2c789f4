#pragma once

#include "store/interface_size.h"

namespace app {

// The factor between the screens' logical units and the window's units. Automatic: the largest
// fixed scale at which a full-HD window's layout (1920 x 1000, the height a maximised window
// keeps beside panels) still fits, or, on a display denser than 96 dots per window unit, the
// scale that gives its texts their usual physical size, whichever is larger. Any choice is
// lowered to the largest fixed scale that leaves the screens their smallest layout
// (800 x 560), and is never below 1. dpi: the display's dots per inch in window units, 0 when
// unknown.
double interfaceScale(store::InterfaceSize choice, double windowW, double windowH, double dpi);

}  // namespace app
