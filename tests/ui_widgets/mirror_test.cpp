// The widgets read from the right in Arabic and Hebrew: each case is one place asked for in a
// left-to-right and a right-to-left language.
#include <gtest/gtest.h>

#include "i18n/i18n.h"
#include "tests/support/frame.h"
#include "ui/mirror.h"
#include "ui/widgets.h"

namespace {

class Mirror : public ::testing::Test {
  protected:
    void TearDown() override { i18n::setLanguage("en"); }
};

TEST(MirrorRule, PlacesStandAsFarFromTheRightAsTheyStoodFromTheLeft) {
    const ui::Rect within{100, 0, 400, 50};
    const struct {
        ui::Rect r;
        bool rtl;
        double x;
    } cases[] = {
        {{110, 5, 30, 10}, false, 110},
        {{110, 5, 30, 10}, true, 460},   // 10 from the left edge: 10 from the right edge
        {{100, 5, 400, 10}, true, 100},  // the whole span stays
        {{300, 5, 0, 10}, true, 300},    // the middle stays
        {{50, 5, 20, 10}, true, 530},    // outside the span, mirrored all the same
    };
    for (const auto& c : cases) {
        const ui::Rect m = ui::mirrored(c.r, within, c.rtl);
        EXPECT_DOUBLE_EQ(m.x, c.x) << c.r.x << (c.rtl ? " rtl" : " ltr");
        EXPECT_DOUBLE_EQ(m.y, c.r.y);
        EXPECT_DOUBLE_EQ(m.w, c.r.w);
        EXPECT_DOUBLE_EQ(m.h, c.r.h);
        EXPECT_DOUBLE_EQ(ui::mirroredX(c.r.x, within, c.rtl), c.rtl ? c.x + c.r.w : c.x);
    }
    EXPECT_EQ(ui::mirroredAlign(0, true), 2);
    EXPECT_EQ(ui::mirroredAlign(1, true), 1);
    EXPECT_EQ(ui::mirroredAlign(2, true), 0);
    EXPECT_EQ(ui::mirroredAlign(0, false), 0);
}

TEST_F(Mirror, BackButtonStandsTopRightAndTakesItsClickThere) {
    const struct {
        const char* language;
        int w, h;
        double x;
    } cases[] = {
        {"en", 1280, 800, 16}, {"ar", 1280, 800, 1134}, {"he", 1280, 800, 1134},
        {"en", 800, 560, 12},  {"he", 800, 560, 658},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.language);
        i18n::setLanguage(c.language);
        Frame f(c.w, c.h);
        const ui::Rect back = ui::backButtonRect(f.ctx);
        EXPECT_DOUBLE_EQ(back.x, c.x) << c.w;
        EXPECT_DOUBLE_EQ(back.y, c.w == 1280 ? 16 : 12);
        // The label starts at the button's end by the window's edge.
        ui::backButton(f.ctx);
        int left = 0, right = 0;
        f.inkColumns(&left, &right);
        if (i18n::currentIsRtl()) {
            EXPECT_GE(right, back.x + back.w - 3);
            EXPECT_LT(right, back.x + back.w);
            EXPECT_GT(left, back.x);
        } else {
            EXPECT_LE(left, back.x + 2);
            EXPECT_LT(right, back.x + back.w);
        }
        bool clicked = false;
        f.click(back.x + back.w - 10, back.y + 17);
        ui::screenHeader(f.ctx, "Title", &clicked);
        EXPECT_TRUE(clicked);
        f.click(c.w - back.x - back.w + 10, back.y + 17);  // its mirror image
        ui::screenHeader(f.ctx, "Title", &clicked);
        EXPECT_FALSE(clicked);
    }
}

// In a 1280 x 800 window the box is {460, 290, 360, 220} and its buttons {480, 444, 150, 46}
// and {650, 444, 150, 46}: cancel first in the reading direction, the answer asked for last.
TEST_F(Mirror, DialogButtonsTurnTheirOrder) {
    const struct {
        const char* language;
        double x;
        int expected;
    } cases[] = {
        {"en", 500, -1}, {"en", 700, 1}, {"ar", 500, 1}, {"ar", 700, -1}, {"he", 500, 1},
    };
    for (const auto& c : cases) {
        i18n::setLanguage(c.language);
        Frame f(1280, 800);
        f.click(c.x, 460);
        EXPECT_EQ(ui::confirmDialog(f.ctx, "Quit?", "Progress is saved.", "Quit", "Cancel"),
                  c.expected)
            << c.language << " " << c.x;
    }
}

TEST_F(Mirror, SliderFillsFromTheRight) {
    const ui::Rect r{100, 100, 200, 20};
    const struct {
        const char* language;
        double px;
        double expected;
    } cases[] = {
        {"en", 150, 0.25}, {"ar", 150, 0.75},
        {"ar", 300, 0.0},  {"ar", 88, 1.0},  // the grown area's left end, clamped
        {"he", 250, 0.25},
    };
    for (const auto& c : cases) {
        i18n::setLanguage(c.language);
        Frame f(1280, 800);
        ui::Input& in = f.next();
        in.mouseX = c.px;
        in.mouseY = 110;
        in.mousePressed = in.mouseDown = true;
        EXPECT_DOUBLE_EQ(ui::slider(f.ctx, r, 0.5), c.expected) << c.language << " " << c.px;
    }
    // Filled from the right end to the knob at 0.3 of the way, which is x 240.
    i18n::setLanguage("ar");
    Frame f(1280, 800);
    ui::slider(f.ctx, r, 0.3);
    EXPECT_EQ(f.rgb(280, 110), 0xF5A623);
    EXPECT_EQ(f.rgb(240, 110), 0x0E1320);  // the knob's inside
    EXPECT_EQ(f.rgb(150, 110), 0x2A3350);  // the empty track
}

// Row {100, 100, 400, 48}: in English the switch is {442, 110, 52, 28} with the knob at 456 off
// and 480 on; mirrored it is {106, 110, 52, 28} with the knob at 144 off and 120 on.
TEST_F(Mirror, ToggleSwitchStartsTheRowAndItsKnobRunsLeft) {
    const struct {
        const char* language;
        bool on;
        int knob, track;
    } cases[] = {
        {"en", true, 480, 456},
        {"en", false, 456, 480},
        {"ar", true, 120, 144},
        {"he", false, 144, 120},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.language);
        i18n::setLanguage(c.language);
        Frame f(1280, 800);
        ui::toggleRow(f.ctx, {100, 100, 400, 48}, "", c.on);
        EXPECT_EQ(f.rgb(c.knob, 124), 0x0E1320);
        EXPECT_EQ(f.rgb(c.track, 124), c.on ? 0xF5A623 : 0x2A3350);
    }
}

// Area {100, 100, 400, 300} with 1000 of content: the thumb is 4 wide, 4 in from the edge.
TEST_F(Mirror, ScrollbarStandsAtTheLeftEdge) {
    for (const char* language : {"en", "ar", "he"}) {
        SCOPED_TRACE(language);
        i18n::setLanguage(language);
        Frame f(1280, 800);
        ui::scrollbar(f.ctx, {100, 100, 400, 300}, 1000, 0);
        int left = 0, right = 0;
        f.inkColumns(&left, &right);
        const bool rtl = i18n::currentIsRtl();
        EXPECT_EQ(left, rtl ? 104 : 492);
        EXPECT_EQ(right, rtl ? 107 : 495);
    }
}

}  // namespace
