#include <gtest/gtest.h>

#include <cmath>

#include "i18n/i18n.h"
#include "ui/screens/licenses_screen_data.h"
#include "ui/screens/solved_screen_view.h"
#include "ui/widgets.h"

namespace {

// A 1200 x 800 window with the large header: the picture area is 1200 x 634 from y 60, above
// the credit line's band and the continue button's.
const ui::Rect kArea = ui::solvedPictureArea(1200, 800, 60);
const ui::PictureSize kFitted = ui::fitSolvedPicture(1.5, kArea);

ui::Input pointer(double x, double y) {
    ui::Input in;
    in.mouseX = x;
    in.mouseY = y;
    return in;
}

ui::Input wheel(double x, double y, double amount) {
    ui::Input in = pointer(x, y);
    in.wheel = amount;
    return in;
}

ui::Input drag(double x, double y, double dx, double dy) {
    ui::Input in = pointer(x, y);
    in.mouseDown = true;
    in.dx = dx;
    in.dy = dy;
    return in;
}

TEST(SolvedPicture, AreaAndFitting) {
    EXPECT_DOUBLE_EQ(kArea.y, 60);
    EXPECT_DOUBLE_EQ(kArea.h, 634);
    // 1152 x 768 by width is too high for 0.96 x 634.
    EXPECT_NEAR(kFitted.w, 912.96, 1e-9);
    EXPECT_NEAR(kFitted.h, 608.64, 1e-9);
    const ui::PictureSize wide = ui::fitSolvedPicture(3, kArea);
    EXPECT_DOUBLE_EQ(wide.w, 1152);
    EXPECT_DOUBLE_EQ(wide.h, 384);

    const ui::Rect shown = ui::shownPicture(ui::Camera{}, kFitted, kArea);
    EXPECT_NEAR(shown.x, 600 - 912.96 / 2, 1e-9);
    EXPECT_NEAR(shown.y, 60 + 317 - 608.64 / 2, 1e-9);

    // An 11-unit line of text fits between the area and the button, which starts at 732.
    const double credit = ui::solvedCreditY(kArea);
    EXPECT_GE(credit - 8, kArea.y + kArea.h);
    EXPECT_LE(credit + 8, 800 - 84 + 16);
}

TEST(SolvedPicture, TextureIsTwiceTheFittedWidthButNoWiderThanThePhotograph) {
    EXPECT_EQ(ui::solvedTextureWidth(1000, 2, 400), 1000);
    EXPECT_EQ(ui::solvedTextureWidth(2500, 1, 400), 800);
    EXPECT_EQ(ui::solvedTextureWidth(2500, 1.5, 400.3), 1201);
}

TEST(SolvedPicture, WheelZoomsInStepsAboutThePointerUpToFiveTimes) {
    ui::Camera v;
    const double mx = 900;
    const double my = 200;
    const ui::Rect before = ui::shownPicture(v, kFitted, kArea);
    ui::stepPictureView(v, wheel(mx, my, 1), 1.0 / 60, kArea, kFitted);
    EXPECT_DOUBLE_EQ(v.zoom, 1.15);
    const ui::Rect after = ui::shownPicture(v, kFitted, kArea);
    // The photograph's point under the pointer is still under it.
    EXPECT_NEAR((mx - before.x) / before.w, (mx - after.x) / after.w, 1e-12);
    EXPECT_NEAR((my - before.y) / before.h, (my - after.y) / after.h, 1e-12);

    for (int i = 0; i < 20; ++i) ui::stepPictureView(v, wheel(mx, my, 1), 1.0 / 60, kArea, kFitted);
    EXPECT_DOUBLE_EQ(v.zoom, 5);
    for (int i = 0; i < 20; ++i)
        ui::stepPictureView(v, wheel(mx, my, -1), 1.0 / 60, kArea, kFitted);
    EXPECT_DOUBLE_EQ(v.zoom, 1);
    EXPECT_DOUBLE_EQ(v.panX, 0);
    EXPECT_DOUBLE_EQ(v.panY, 0);
}

TEST(SolvedPicture, WheelAtTheCentreKeepsThePictureCentredAndOutsideDoesNothing) {
    ui::Camera v;
    ui::stepPictureView(v, wheel(600, 60 + 317, 1), 1.0 / 60, kArea, kFitted);
    const ui::Rect shown = ui::shownPicture(v, kFitted, kArea);
    EXPECT_NEAR(shown.x + shown.w / 2, 600, 1e-9);
    EXPECT_NEAR(shown.y + shown.h / 2, 60 + 317, 1e-9);
    ui::stepPictureView(v, wheel(600, 780, 1), 1.0 / 60, kArea,
                        kFitted);  // over the continue button
    EXPECT_DOUBLE_EQ(v.zoom, 1.15);
}

// Two fingers spreading keep the photograph's point under their midpoint, and moving together
// move it along; a glide left from a flung drag stops.
TEST(SolvedPicture, PinchZoomsAboutTheFingersMidpointAndPans) {
    ui::Camera v;
    v.panVX.velocity = 500;
    const auto pinch = [&v](double factor, double x, double y, double dx, double dy) {
        ui::Input in;
        in.zoomFactor = factor;
        in.zoomX = x;
        in.zoomY = y;
        in.panDX = dx;
        in.panDY = dy;
        ui::stepPictureView(v, in, 1.0 / 60, kArea, kFitted);
    };
    const ui::Rect before = ui::shownPicture(v, kFitted, kArea);
    pinch(2, 800, 300, 20, -10);
    EXPECT_DOUBLE_EQ(v.zoom, 2);
    EXPECT_EQ(v.panVX.velocity, 0);
    const ui::Rect after = ui::shownPicture(v, kFitted, kArea);
    // The point that was under the midpoint before it moved by (20, -10) is under it now.
    EXPECT_NEAR((780 - before.x) / before.w, (800 - after.x) / after.w, 1e-12);
    EXPECT_NEAR((310 - before.y) / before.h, (300 - after.y) / after.h, 1e-12);
    pinch(10, 800, 300, 0, 0);
    EXPECT_DOUBLE_EQ(v.zoom, 5);
    pinch(0.1, 800, 300, 0, 0);
    EXPECT_DOUBLE_EQ(v.zoom, 1);
    EXPECT_DOUBLE_EQ(v.panX, 0);
}

TEST(SolvedPicture, DragMovesOnlyAZoomedPictureAndGlidesAfterRelease) {
    ui::Camera v;
    ui::stepPictureView(v, drag(600, 300, 30, 10), 0.1, kArea, kFitted);
    EXPECT_DOUBLE_EQ(v.panX, 0);
    EXPECT_DOUBLE_EQ(v.panVX.velocity, 0);

    v.zoom = 2;
    ui::stepPictureView(v, drag(600, 300, 30, 10), 0.1, kArea, kFitted);
    EXPECT_DOUBLE_EQ(v.panX, 30);
    EXPECT_DOUBLE_EQ(v.panY, 10);
    EXPECT_DOUBLE_EQ(v.panVX.velocity, 90);  // 0.3 x 30 / 0.1
    EXPECT_DOUBLE_EQ(v.panVY.velocity, 30);
    ui::stepPictureView(v, drag(600, 300, 30, 10), 0.1, kArea, kFitted);
    EXPECT_DOUBLE_EQ(v.panVX.velocity, 0.7 * 90 + 90);

    // Released: the pan keeps moving while the speed decays, and a slow component stops.
    const double vx = v.panVX.velocity;
    ui::stepPictureView(v, pointer(600, 300), 0.2, kArea, kFitted);
    EXPECT_DOUBLE_EQ(v.panX, 60 + 0.2 * vx);
    EXPECT_NEAR(v.panVX.velocity, vx * std::exp(-1.2), 1e-9);
    EXPECT_DOUBLE_EQ(v.panVY.velocity, 0);  // 51 x e^-1.2 is below 20

    ui::Input press = pointer(600, 300);
    press.mousePressed = true;
    ui::stepPictureView(v, press, 0.1, kArea, kFitted);
    EXPECT_DOUBLE_EQ(v.panVX.velocity, 0);
}

TEST(SolvedPicture, DoubleClickTogglesBetweenFullAndDoubleSize) {
    ui::Camera v;
    ui::Input click = pointer(300, 300);
    click.doubleClick = true;
    ui::stepPictureView(v, click, 1.0 / 60, kArea, kFitted);
    EXPECT_DOUBLE_EQ(v.zoom, 2);
    v.panX = 50;
    v.panVX.velocity = 100;
    ui::stepPictureView(v, click, 1.0 / 60, kArea, kFitted);
    EXPECT_DOUBLE_EQ(v.zoom, 1);
    EXPECT_DOUBLE_EQ(v.panX, 0);
    EXPECT_DOUBLE_EQ(v.panVX.velocity, 0);
    click.mouseY = 790;  // below the picture area
    ui::stepPictureView(v, click, 1.0 / 60, kArea, kFitted);
    EXPECT_DOUBLE_EQ(v.zoom, 1);
}

TEST(SolvedPicture, PanStopsAQuarterOfTheAreaBeyondTheEdge) {
    // The pan that shows the picture centred in the area at twice its size.
    const double centredX = 600 * (1 - 2), centredY = (60 + 317) * (1 - 2);
    ui::Camera v;
    v.zoom = 2;
    v.panX = 5000;
    v.panY = centredY - 30;
    v.panVX.velocity = 400;
    v.panVY.velocity = 400;
    ui::limitPan(v, kFitted, kArea);
    EXPECT_NEAR(v.panX, centredX + (2 * 912.96 - 1200) / 2 + 300, 1e-9);
    EXPECT_DOUBLE_EQ(v.panY, centredY - 30);
    EXPECT_DOUBLE_EQ(v.panVX.velocity, 0);
    EXPECT_DOUBLE_EQ(v.panVY.velocity, 400);
    v.panY = -5000;
    ui::limitPan(v, kFitted, kArea);
    EXPECT_NEAR(v.panY, centredY - ((2 * 608.64 - 634) / 2 + 158.5), 1e-9);
    // Its left edge then lies a quarter of the area inside the area's.
    EXPECT_NEAR(ui::shownPicture(v, kFitted, kArea).x, 300, 1e-9);
}

TEST(SolvedPicture, CreditNamesTheLevelsPhotographerAndLicenceInTheActiveLanguage) {
    const ui::PhotoCredit& seven = ui::kPhotoCredits[6];
    // The name and the licence are isolated so that their direction, quotes and signs survive
    // a right-to-left text.
    const std::string name = std::string("\u2068") + seven.author + "\u2069";
    const std::string tail = std::string("  \u00B7  \u2066") + seven.licence + "\u2069";
    const struct {
        const char* language;
        std::string expected;
    } cases[] = {
        {"en", "Photo: " + name + tail},
        {"fr", "Photo\u00A0: " + name + tail},
        {"ja", "\u5199\u771F\uFF1A" + name + tail},
        {"ar", "\u062A\u0635\u0648\u064A\u0631: " + name + tail},
    };
    for (const auto& c : cases) {
        i18n::setLanguage(c.language);
        EXPECT_EQ(ui::solvedPhotoCredit("level7"), c.expected) << c.language;
    }
    i18n::setLanguage("en");
    EXPECT_EQ(ui::solvedPhotoCredit("nowhere"), "");
}

}  // namespace
