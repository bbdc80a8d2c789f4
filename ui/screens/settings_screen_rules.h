// The settings screen's arithmetic: the column geometry, the colours of the custom colour
// picker and when the preview leaves out its grid.
#pragma once

#include "store/settings.h"
#include "ui/types.h"

namespace ui {

// The rows are laid out from the column's left edge and placed in the reading direction.
struct SettingsColumn {
    double margin = 0;  // left edge of the column
    double width = 0;
    bool rtl = false;  // the rows read from the column's right edge

    // r, laid out from the left edge, where it stands in the reading direction.
    Rect place(const Rect& r) const;
    // x, counted from the left edge, where it stands in the reading direction.
    double placeX(double x) const;
};

// At most 900 wide and centred; narrower windows keep 20 on each side.
SettingsColumn settingsColumn(double windowWidth, bool rtl = false);

// The hue strip's colour: full saturation, lightness 0.5; hue in degrees.
unsigned hueStripColor(double hue);

// The picker's result: saturation 0.65 at the brightness slider's value, kept within
// 0.05..0.95 so that neither black nor white comes out.
unsigned pickedColor(double hue, double brightness);

// A very light background would drown the faint grid lines, so the preview leaves them out.
bool previewShowsGrid(const store::OptColor& background);

}  // namespace ui
