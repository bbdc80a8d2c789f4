/*
 * Holds the settings screen's arithmetic as functions without state or drawing: column geometry,
 * conversion from hue to RGB and the brightness test for the preview's grid.
 */
#include "ui/screens/settings_screen_rules.h"

#include <algorithm>
#include <cmath>

#include "ui/mirror.h"

namespace ui {

namespace {

// HSL to RGB with a = saturation * min(L, 1 - L) already worked out.
unsigned hsl(double hue, double lightness, double a) {
    unsigned rgb = 0;
    // The offsets 0, 8 and 4 give red, green and blue in that order. Hue 120 with lightness and a
    // at 0.5 yields 0, 1 and 0, so 0x00FF00.
    for (const double n : {0.0, 8.0, 4.0}) {
        const double k = std::fmod(n + hue / 30, 12.0);
        const double v = lightness - a * std::max(-1.0, std::min({k - 3, 9 - k, 1.0}));
        const auto channel = static_cast<unsigned>(std::lround(std::clamp(v * 255, 0.0, 255.0)));
        rgb = (rgb << 8) | channel;
    }
    return rgb;
}

}  // namespace

Rect SettingsColumn::place(const Rect& r) const {
    return mirrored(r, {margin, 0, width, 0}, rtl);
}

double SettingsColumn::placeX(double x) const {
    return mirroredX(x, {margin, 0, width, 0}, rtl);
}

SettingsColumn settingsColumn(double windowWidth, bool rtl) {
    const double centred = (windowWidth - 900) / 2;
    SettingsColumn c;
    // A 1300 wide window gets margins of 200, an 800 wide one 20 and a column of 760.
    c.margin = centred > 20 ? centred : 20;
    c.width = windowWidth - 2 * c.margin;
    c.rtl = rtl;
    return c;
}

unsigned hueStripColor(double hue) {
    return hsl(hue, 0.5, 0.5);
}

unsigned pickedColor(double hue, double brightness) {
    const double l = std::clamp(brightness, 0.05, 0.95);
    return hsl(hue, l, 0.65 * std::min(l, 1 - l));
}

bool previewShowsGrid(const store::OptColor& background) {
    if (!background.has) return true;
    const unsigned r = (background.rgb >> 16) & 0xFF;
    const unsigned g = (background.rgb >> 8) & 0xFF;
    const unsigned b = background.rgb & 0xFF;
    // The weights add up to 1000, so a grey of 220 still shows the grid and 221 does not.
    return r * 299 + g * 587 + b * 114 <= 220999;
}

}  // namespace ui
