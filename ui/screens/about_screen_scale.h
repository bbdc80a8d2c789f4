// The about screen shrinks as a whole in smaller windows.
#pragma once

namespace ui {

// 0.62 below 620 high, else 0.78 below 900 wide, else 1.
double aboutScale(double width, double height);

}  // namespace ui
