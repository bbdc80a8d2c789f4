#include "ui/click_gate.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Frames as letters: p a press, r a release, c both in one frame, d both as a double click's
// second half, x a change of what shows. Answers one digit per release: 1 when it counts.
std::string releasesCounted(const std::string& frames) {
    ui::ClickGate gate;
    std::string counted;
    for (char f : frames) {
        if (f == 'x') {
            gate.reset();
            continue;
        }
        ui::Input in;
        in.mousePressed = f == 'p' || f == 'c' || f == 'd';
        in.mouseReleased = f != 'p';
        in.doubleClick = f == 'd';
        const bool counts = gate.step(in);
        if (in.mouseReleased) counted += counts ? '1' : '0';
    }
    return counted;
}

TEST(ClickGate, CountsOnlyClicksBegunSinceTheLastChange) {
    struct Case {
        const char* what;
        const char* frames;
        const char* counted;
    } cases[] = {
        {"a click", "c", "1"},
        {"a press and its release frames apart", "pr", "1"},
        {"a release without its press", "r", "0"},
        {"a second release of one press", "cr", "10"},
        {"a press before the change", "pxr", "0"},
        {"a press after the change", "pxpr", "1"},
        {"the second half of the double click that made the change", "cxd", "10"},
        {"a double click begun after the change", "cxcd", "111"},
        {"a double click's second half with no change", "cd", "11"},
        {"a click after a refused second half", "cxdc", "101"},
    };
    for (const Case& c : cases) EXPECT_EQ(releasesCounted(c.frames), c.counted) << c.what;
}

}  // namespace
