/*
 * Runs a table of window sizes, display densities and size choices through app::interfaceScale,
 * with nothing carried from one row to the next. The expected factors come in steps of 1.0, 1.25,
 * 1.5 and 2.0, and even a fixed choice gives way when the window is too small for it.
 */
#include <gtest/gtest.h>

#include "app/interface_scale.h"

namespace {

using store::InterfaceSize;

// The window size limits what density or choice can ask for: 1920 by 1080 gets 1.0 at dpi 0 and
// 1.5 at dpi 144, but 1280 by 800 gets 1.25 both at dpi 192 and with a fixed 200.
struct Case {
    const char* what;
    InterfaceSize choice;
    double w, h, dpi;
    double want;
};

TEST(InterfaceScale, FollowsTheWindowTheDisplayAndTheChoice) {
    const Case cases[] = {
        {"small window", InterfaceSize::Automatic, 1280, 800, 0, 1.0},
        {"full HD", InterfaceSize::Automatic, 1920, 1080, 0, 1.0},
        {"maximised on full HD", InterfaceSize::Automatic, 1920, 1017, 0, 1.0},
        {"1440p", InterfaceSize::Automatic, 2560, 1440, 0, 1.25},
        {"between the steps", InterfaceSize::Automatic, 3000, 1700, 0, 1.5},
        {"4K", InterfaceSize::Automatic, 3840, 2160, 0, 2.0},
        {"maximised on 4K", InterfaceSize::Automatic, 3840, 2090, 0, 2.0},
        {"wide and short", InterfaceSize::Automatic, 3840, 1100, 0, 1.0},
        {"larger than 4K stays at the largest step", InterfaceSize::Automatic, 7680, 4320, 0, 2.0},
        {"dense display", InterfaceSize::Automatic, 1920, 1080, 144, 1.5},
        {"slightly dense display", InterfaceSize::Automatic, 1920, 1080, 110, 1.0},
        {"density below the usual", InterfaceSize::Automatic, 3840, 2160, 72, 2.0},
        {"dense display, small window", InterfaceSize::Automatic, 1280, 800, 192, 1.25},
        {"implausible density ignored", InterfaceSize::Automatic, 1920, 1080, 5000, 1.0},
        {"window below the smallest layout", InterfaceSize::Automatic, 640, 480, 192, 1.0},
        {"fixed 100 on 4K", InterfaceSize::Percent100, 3840, 2160, 192, 1.0},
        {"fixed 125", InterfaceSize::Percent125, 1920, 1080, 0, 1.25},
        {"fixed 150 on 4K", InterfaceSize::Percent150, 3840, 2160, 0, 1.5},
        {"fixed 200 in full HD", InterfaceSize::Percent200, 1920, 1080, 0, 1.5},
        {"fixed 200 lowered to fit", InterfaceSize::Percent200, 1280, 800, 0, 1.25},
        {"fixed 200 in a small window", InterfaceSize::Percent200, 900, 600, 0, 1.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The comparison allows only rounding error, so a factor left between two steps fails.
        EXPECT_DOUBLE_EQ(app::interfaceScale(c.choice, c.w, c.h, c.dpi), c.want);
    }
}

}  // namespace
