/*
 * Drives the widgets with simulated pointer input and checks what they return, whether they claim
 * the pointer and which pixels they leave. A test builds a Frame, sets up its input through click
 * or next, then calls widgets on its ctx. Drawing and answering input happen in the same call, so
 * the order of the calls decides who gets a click, and a claim made in one frame can still matter
 * in the next. Pixels are mostly read back from the frame; the cached menu button face is read
 * from a software renderer's surface instead.
 */
#include "ui/widgets.h"

#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include "tests/support/frame.h"
#include "ui/gpu.h"

namespace {

// Covers x from 100 up to 300 and y from 100 up to 150, without the far edges, so (150, 120) hits
// it and (300, 120) misses.
const ui::Rect kButton{100, 100, 200, 50};

TEST(Widgets, FirstWidgetDrawnTakesTheRelease) {
    Frame f(1280, 800);
    f.click(150, 120);
    EXPECT_TRUE(ui::menuButton(f.ctx, kButton, "A", true));
    EXPECT_FALSE(ui::plainButton(f.ctx, kButton, "B", false));
    EXPECT_FALSE(ui::difficultyChip(f.ctx, kButton, "C", ui::ChipState::Solved));

    // With the order changed, the swatch wins over the same menu button: the first call counts,
    // not the kind of widget.
    f.click(150, 120);
    EXPECT_TRUE(ui::colorSwatch(f.ctx, kButton, 0x336699, true));
    EXPECT_FALSE(ui::menuButton(f.ctx, kButton, "A", false));
}

TEST(Widgets, ReleaseOutsideOrPressAloneActivatesNothing) {
    Frame f(1280, 800);
    f.click(300, 120);  // the right edge is outside
    EXPECT_FALSE(ui::menuButton(f.ctx, kButton, "A", true));
    EXPECT_FALSE(ui::pointerTaken());

    // A press without its release: claimClick may hand over the pointer here, but it reports a
    // click only once mouseReleased is set.
    ui::Input& in = f.next();
    in.mouseX = 150;
    in.mouseY = 120;
    in.mousePressed = in.mouseDown = true;
    EXPECT_FALSE(ui::plainButton(f.ctx, kButton, "B", true));
}

TEST(Widgets, AMenuButtonsFaceIsPaintedOncePerLookOntoTheGpuLayer) {
    // Without a GPU layer the face goes into the frame.
    {
        Frame f(400, 200);
        // The button spans 50.3 to 250.3, so its ink has to start by column 51 and reach at least
        // column 249.
        ui::menuButton(f.ctx, {50.3, 40, 200, 50}, "A", false);
        int left = 0, right = 0;
        f.inkColumns(&left, &right);
        EXPECT_LE(left, 51);
        EXPECT_GE(right, 249);
    }
    // At 200 %.
    SDL_Surface* target = SDL_CreateRGBSurfaceWithFormat(0, 800, 400, 32, SDL_PIXELFORMAT_ARGB8888);
    ASSERT_NE(target, nullptr);
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(target);
    ASSERT_NE(renderer, nullptr);
    ui::gpuInit(renderer);
    ui::gpuSetScale(2);
    // Takes window units and doubles them for the scale of 2. The pitch counts bytes, hence the
    // byte pointer until the row is found; the mask drops alpha so that the result compares with
    // plain RGB colours.
    auto pixel = [target](double x, double y) {
        const auto* row = reinterpret_cast<const uint32_t*>(
            static_cast<const uint8_t*>(target->pixels) + static_cast<int>(y * 2) * target->pitch);
        return row[static_cast<int>(x * 2)] & 0xFFFFFFu;
    };
    // The fractional x tests the subpixel placing: 50.3 is device pixel 100.6, the texture starts
    // at floor(96.6) = 96, and the remaining 4.6 is rounded to 37 eighths, or 4.625.
    const ui::Rect button{50.3, 40, 200, 50};
    Frame f(400, 200);
    f.ctx.input.mouseX = f.ctx.input.mouseY = 0;
    const long misses = ui::gpuCacheMisses();
    // Misses are counted from the start of the loop. The first plain and the first hovered frame
    // each paint once; the last frame returns to the plain look and must find its texture still
    // cached.
    const struct {
        bool hovered;
        long misses;
    } frames[] = {{false, 1}, {false, 1}, {true, 2}, {true, 2}, {false, 2}};
    unsigned edge[2] = {0, 0};
    for (const auto& c : frames) {
        ui::Input& in = f.next();
        in.mouseX = c.hovered ? 150 : 0;
        in.mouseY = c.hovered ? 60 : 0;
        f.clear();
        ui::gpuBeginFrame();
        ui::gpuClear(0);
        ui::menuButton(f.ctx, button, "A", false);
        EXPECT_EQ(ui::gpuCacheMisses() - misses, c.misses) << "painted anew, or an old look";
        int left = 0, right = 0;
        f.inkColumns(&left, &right);
        // With no ink in the frame, inkColumns leaves right below left.
        EXPECT_LT(right, left) << "the face was painted into the frame as well";
        EXPECT_EQ(pixel(button.x + 20, button.y + 10), ui::kPanel);
        // Device pixel (101, 130) lies under the left outline, which the hover stroke paints over
        // in another colour.
        edge[c.hovered ? 1 : 0] = pixel(button.x + 0.25, button.y + 25);
    }
    EXPECT_NE(edge[0], edge[1]) << "the hovered face has no outline of its own";
    // The cached textures belong to the renderer and the renderer draws into the surface, so they
    // have to go in this order.
    ui::gpuShutdown();
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(target);
}

TEST(Widgets, RightClickIsSeparateFromTheTakenClick) {
    Frame f(1280, 800);
    f.click(150, 120);
    f.ctx.input.rightPressed = true;
    EXPECT_TRUE(ui::menuButton(f.ctx, kButton, "A", false));
    EXPECT_TRUE(f.ctx.takeRightClick(kButton));
    EXPECT_FALSE(f.ctx.takeRightClick({400, 400, 10, 10}));

    // A right press alone must not activate the button, and must still be there to take after the
    // button was drawn.
    f.next();
    f.ctx.input.mouseX = 150;
    f.ctx.input.mouseY = 120;
    f.ctx.input.rightPressed = true;
    EXPECT_FALSE(ui::menuButton(f.ctx, kButton, "A", false));
    EXPECT_TRUE(f.ctx.takeRightClick(kButton));
}

TEST(Widgets, DisabledLetterButtonLeavesTheClickToLaterWidgets) {
    Frame f(1280, 800);
    f.click(150, 120);
    EXPECT_FALSE(ui::letterButton(f.ctx, kButton, "U", true));
    // A disabled button has to leave the pointer unclaimed, or the enabled one drawn next in the
    // same place could not get the click.
    EXPECT_FALSE(ui::pointerTaken());
    EXPECT_TRUE(ui::letterButton(f.ctx, kButton, "U", false));
}

TEST(Widgets, ToggleRowFlipsOnlyWhenActivated) {
    Frame f(1280, 800);
    const ui::Rect row{100, 100, 400, 48};
    for (const bool on : {false, true}) {
        f.click(110, 110);  // on the label, far from the switch
        EXPECT_EQ(ui::toggleRow(f.ctx, row, "Sound", on), !on);
        EXPECT_EQ(ui::toggleRow(f.ctx, row, "Sound", on), on);  // click already taken
        f.click(600, 110);
        EXPECT_EQ(ui::toggleRow(f.ctx, row, "Sound", on), on);
    }
}

TEST(Widgets, ToggleKnobSitsAtTheEndOfItsState) {
    Frame f(1280, 800);
    // The row ends at 500. Each knob centre lies half the switch's height in from an end: 442 + 14
    // = 456 and 494 - 14 = 480, so each state is sampled at the knob and at the empty end.
    const ui::Rect row{100, 100, 400, 48};
    // Switch {442, 110, 52, 28}; knob centres at 456 (off) and 480 (on), y 124.
    ui::toggleRow(f.ctx, row, "", true);
    EXPECT_EQ(f.rgb(480, 124), 0x0E1320);
    EXPECT_EQ(f.rgb(456, 124), 0xF5A623);
    f.clear();
    ui::toggleRow(f.ctx, row, "", false);
    EXPECT_EQ(f.rgb(456, 124), 0x0E1320);
    EXPECT_EQ(f.rgb(480, 124), 0x2A3350);
}

// One pointer position, the value passed in, the value expected back and whether the slider claims
// the pointer.
struct SliderCase {
    double px, py;
    bool down;
    double value;
    double expected;
    bool taken;
};

TEST(Widgets, SliderTakesAPressInsideItsGrownArea) {
    const ui::Rect r{100, 100, 200, 20};
    // The grown area reaches 12 units past both ends and 10 above and below: x from 88 up to 312,
    // y from 90 up to 130. The value is (x - 100) / 200 held within 0 to 1, so 150 gives 0.25 and
    // 311.9 gives 1.06, which becomes 1.
    const SliderCase cases[] = {
        {200, 110, true, 0.2, 0.5, true},    // middle
        {88, 110, true, 0.2, 0.0, true},     // left edge of the grown area, clamped
        {87.9, 110, true, 0.2, 0.2, false},  // just left of it
        {311.9, 110, true, 0.2, 1.0, true},  // right part of the grown area, clamped
        {312, 110, true, 0.2, 0.2, false},   // right edge is outside
        {150, 90, true, 0.2, 0.25, true},    // top edge of the grown area
        {150, 130, true, 0.2, 0.2, false},   // bottom edge is outside
        {200, 110, false, 1.7, 1.7, false},  // untouched keeps even an out-of-range value
        {200, 110, false, -0.5, -0.5, false},
    };
    for (const SliderCase& c : cases) {
        Frame f(1280, 800);
        ui::Input& in = f.next();
        in.mouseX = c.px;
        in.mouseY = c.py;
        in.mousePressed = in.mouseDown = c.down;
        EXPECT_DOUBLE_EQ(ui::slider(f.ctx, r, c.value), c.expected) << c.px << "," << c.py;
        EXPECT_EQ(ui::pointerTaken(), c.taken) << c.px << "," << c.py;
    }
}

// Held since its press, the slider follows the pointer beyond its area; a press begun beside
// it moves it nowhere, even dragged across it.
TEST(Widgets, SliderFollowsOnlyThePressItTook) {
    const ui::Rect r{100, 100, 200, 20};
    for (const bool onIt : {true, false}) {
        Frame f(1280, 800);
        ui::Input& press = f.next();
        press.mouseX = 200;
        press.mouseY = onIt ? 110 : 300;
        press.mousePressed = press.mouseDown = true;
        const double pressed = ui::slider(f.ctx, r, 0.2);
        EXPECT_DOUBLE_EQ(pressed, onIt ? 0.5 : 0.2);
        // The button is still down but mousePressed is not set, so only a claim kept from the
        // press frame can move the value: (250 - 100) / 200 = 0.75, although y 300 is far outside.
        ui::Input& drag = f.next();
        drag.mouseX = 250;
        drag.mouseY = onIt ? 300 : 110;
        drag.mouseDown = true;
        EXPECT_DOUBLE_EQ(ui::slider(f.ctx, r, pressed), onIt ? 0.75 : 0.2) << onIt;
    }
}

TEST(Widgets, SliderWithoutWidthNeverChanges) {
    Frame f(1280, 800);
    ui::Input& in = f.next();
    // At this spot the position along the track would be 0 / 0, which is not a number and must not
    // reach the value.
    in.mouseX = 100;
    in.mouseY = 110;
    in.mousePressed = in.mouseDown = true;
    EXPECT_DOUBLE_EQ(ui::slider(f.ctx, {100, 100, 0, 20}, 0.4), 0.4);
}

TEST(Widgets, SliderKnobStaysAtTheEndForValuesBeyondOne) {
    Frame f(1280, 800);
    // Unclamped, the knob would sit at 100 + 1.7 * 200 = 440, well past the track's end at 300.
    ui::slider(f.ctx, {100, 100, 200, 20}, 1.7);
    EXPECT_EQ(f.rgb(300, 110), 0x0E1320);  // inner knob at the right end
    EXPECT_EQ(f.rgb(200, 110), 0xF5A623);  // filled track
}

struct LayoutCase {
    int w, h;
    double margin;
    double header;
};

TEST(Widgets, CompactLayoutBelow900By620) {
    // Either side below its limit is enough for the compact layout; exactly 900 by 620 still gets
    // the wide one.
    const LayoutCase cases[] = {
        {900, 620, 16, 60},
        {899, 800, 12, 52},
        {1280, 619, 12, 52},
        {400, 300, 12, 52},
    };
    for (const LayoutCase& c : cases) {
        Frame f(c.w, c.h);
        const ui::Rect back = ui::backButtonRect(f.ctx);
        EXPECT_DOUBLE_EQ(back.x, c.margin);
        EXPECT_DOUBLE_EQ(back.y, c.margin);
        EXPECT_DOUBLE_EQ(back.w, 130);
        EXPECT_DOUBLE_EQ(back.h, 34);
        // Starts out true to prove that the header writes false when there was no click.
        bool clicked = true;
        EXPECT_DOUBLE_EQ(ui::screenHeader(f.ctx, "Title", &clicked), c.header);
        EXPECT_FALSE(clicked);
    }
}

TEST(Widgets, HeaderReportsTheBackClick) {
    Frame f(1280, 800);
    f.click(20, 20);
    bool clicked = false;
    ui::screenHeader(f.ctx, "Title", &clicked);
    EXPECT_TRUE(clicked);
    // The flag's pointer may be null; the back button still takes the click.
    f.click(20, 20);
    ui::screenHeader(f.ctx, "Title", nullptr);
    EXPECT_TRUE(ui::pointerTaken());
}

TEST(Widgets, FooterDrawsTwoLinesAboveItsBottom) {
    Frame f(1280, 800);
    ui::footer(f.ctx, 800);
    auto rowInked = [&](int y0, int y1) {
        for (int y = y0; y < y1; ++y) {
            for (int x = 0; x < 1280; ++x) {
                if (f.inked(x, y)) return true;
            }
        }
        return false;
    };
    EXPECT_TRUE(rowInked(766, 778));  // copyright line around bottom - 28
    EXPECT_TRUE(rowInked(785, 796));  // version line around bottom - 10
    EXPECT_FALSE(rowInked(0, 750));
    // footerTop bounds the lines closely.
    const int top = static_cast<int>(ui::footerTop(800));
    EXPECT_FALSE(rowInked(0, top));
    EXPECT_TRUE(rowInked(top, top + 6));
}

TEST(Widgets, WavyTitleKeepsTheGapOfASpace) {
    Frame f(1280, 800);
    int left = 0, right = 0;
    ui::wavyTitle(f.ctx, 640, 400, "AB", 40);
    f.inkColumns(&left, &right);
    const int tight = right - left;
    f.clear();
    ui::wavyTitle(f.ctx, 640, 400, "A B", 40);
    f.inkColumns(&left, &right);
    // A space leaves no ink, so its width shows only as a larger distance between the outer
    // letters.
    EXPECT_GT(right - left, tight + 8);
    // Centred: the ink spreads about equally on both sides of cx.
    EXPECT_NEAR((left + right) / 2.0, 640, 6);
}

TEST(Widgets, WavyTitleSurvivesACutOffCharacter) {
    Frame f(1280, 800);
    // 0xE2 opens a three-byte UTF-8 character, but only two bytes are there; decoding must not run
    // past the end, and something must still be drawn.
    ui::wavyTitle(f.ctx, 640, 400, "A\xE2\x82", 40);
    int left = 0, right = 0;
    f.inkColumns(&left, &right);
    EXPECT_LE(left, right);
}

// The tooltip waits for the pointer to rest, goes with it, and waits anew on its return; a
// held button hides it.
TEST(Widgets, TooltipShowsOnceThePointerRestedOnItsAnchor) {
    Frame f(400, 300);
    const ui::Rect anchor{100, 20, 34, 30};
    // The first two frames add up to the delay less 0.1, the third brings them to the delay plus
    // 0.1. Moving within the anchor keeps the tooltip; after leaving, the 0.1 on return does not
    // build on the earlier rest.
    const struct {
        double dt;
        double x, y;
        bool down;
        bool shown;
    } steps[] = {
        {0.1, 117, 35, false, false}, {ui::kTooltipDelay - 0.2, 117, 35, false, false},
        {0.2, 117, 35, false, true},  {0.1, 120, 30, false, true},
        {0.1, 117, 35, true, false},  {0.1, 300, 200, false, false},
        {0.1, 117, 35, false, false}, {ui::kTooltipDelay + 0.05, 117, 35, false, true},
    };
    for (const auto& step : steps) {
        f.ctx.dt = step.dt;
        ui::Input& in = f.next();
        in.mouseX = step.x;
        in.mouseY = step.y;
        in.mouseDown = step.down;
        f.clear();
        EXPECT_EQ(ui::tooltip(f.ctx, anchor, "Pause (P)"), step.shown) << f.ctx.time;
        // Drawn below the anchor, nothing above it.
        EXPECT_EQ(f.inked(117, anchor.y + anchor.h + 16), step.shown) << f.ctx.time;
        EXPECT_FALSE(f.inked(117, 10));
    }
}

}  // namespace
