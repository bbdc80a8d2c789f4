/*
 * Tests the height first: 800 by 600 gives 0.62, not 0.78.
 */
#include "ui/screens/about_screen_scale.h"

namespace ui {

double aboutScale(double width, double height) {
    if (height < 620) return 0.62;
    if (width < 900) return 0.78;
    return 1;
}

}  // namespace ui
