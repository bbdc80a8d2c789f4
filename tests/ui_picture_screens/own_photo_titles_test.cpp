// An imported photo where a level shows "Level N": the title of the playing and the solved
// screen, its name cut with "…" where the line has no room for it, and its solved picture.
#include <glib.h>
#include <gtest/gtest.h>

#include <string>

#include "store/own_photos.h"
#include "tests/support/screen_frame.h"
#include "ui/screens/level_labels.h"
#include "ui/text.h"
#include "ui/widgets.h"

namespace {

constexpr const char* kHex = "00c0ffee00c0ffee";
const std::string kId = std::string("photo-") + kHex;
const std::string kEllipsis = "\u2026";

void addPhoto(const std::string& name, int w = 2500, int h = 1667) {
    store::addOwnPhoto(store::OwnPhoto{kId, name, w, h, 0, {}});
}

double naturalWidth(cairo_t* cr, const std::string& text, ui::TextStyle style) {
    style.maxWidth = 0;
    double w = 0, h = 0;
    ui::measureText(cr, text, style, &w, &h);
    return w;
}

std::string titleOf(const std::string& name, int rows, int cols) {
    return "\u2068" + name + "\u2069" + ui::kDotSeparator + ui::formatGrid(rows, cols);
}

TEST(OwnPhotoTitle, TheNameStandsWhereALevelShowsItsNumber) {
    ScreenFrame s(800, 600, ScreenFrame::Assets::Private);
    addPhoto("Urlaub");
    EXPECT_EQ(ui::levelTitle(kId, 5, 6), titleOf("Urlaub", 5, 6));
    ui::TextStyle style = ui::textStyle(16, true, ui::kAccent, 400);
    style.minScale = 0.5;
    EXPECT_EQ(ui::fittedLevelTitle(s.ctx.cr, kId, 5, 6, style), titleOf("Urlaub", 5, 6));
    // A level's title is left to the style's shrinking.
    const std::string level = ui::levelTitle("level3", 10, 11);
    style.maxWidth = 20;
    EXPECT_EQ(ui::fittedLevelTitle(s.ctx.cr, "level3", 10, 11, style), level);
}

// A name from a file keeps no control that would reorder the title or break it in two.
TEST(OwnPhotoTitle, ControlsInTheNameNeitherReorderNorBreakTheTitle) {
    ScreenFrame s(800, 600, ScreenFrame::Assets::Private);
    addPhoto("Strand\u202E\ngpj.exe\u2069");
    EXPECT_EQ(ui::levelTitle(kId, 5, 6), titleOf("Strand gpj.exe", 5, 6));
    ui::TextStyle style = ui::textStyle(16, true, ui::kAccent, 400);
    EXPECT_EQ(ui::fittedLevelTitle(s.ctx.cr, kId, 5, 6, style), titleOf("Strand gpj.exe", 5, 6));
}

TEST(OwnPhotoTitle, ALongNameIsCutToTheLongestStartThatFitsAndTheGridStays) {
    ScreenFrame s(800, 600, ScreenFrame::Assets::Private);
    cairo_t* cr = s.ctx.cr;
    const struct {
        const char* what;
        std::string name;
        double maxWidth;
        double minScale;
    } cases[] = {
        {"latin, shrinking to half", std::string(120, 'W') + " Sommerurlaub", 300, 0.5},
        {"latin, not shrinking", "Sommerurlaub an der Ostsee mit der ganzen Familie", 220, 1},
        {"Japanese",
         "\u590F\u306E\u6D77\u8FBA\u3067\u5BB6\u65CF\u3068\u904E\u3054\u3057\u305F"
         "\u5199\u771F\u306E\u4E00\u679A",
         160, 1},
        {"accented", "\u00C9t\u00E9 \u00E0 la montagne, \u00E0 c\u00F4t\u00E9 du lac Majeur", 180,
         1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        addPhoto(c.name);
        ui::TextStyle style = ui::textStyle(16, true, ui::kAccent, c.maxWidth);
        style.minScale = c.minScale;
        const std::string got = ui::fittedLevelTitle(cr, kId, 7, 8, style);
        const double room = c.maxWidth / c.minScale;
        EXPECT_TRUE(g_utf8_validate(got.c_str(), static_cast<gssize>(got.size()), nullptr));
        const size_t cut = got.find(kEllipsis + "\u2069" + ui::kDotSeparator);
        ASSERT_NE(cut, std::string::npos) << got;
        const std::string kept = got.substr(3, cut - 3);  // after the isolate mark
        EXPECT_EQ(got, titleOf(kept + kEllipsis, 7, 8));
        ASSERT_EQ(c.name.compare(0, kept.size(), kept), 0) << got;
        EXPECT_LE(naturalWidth(cr, got, style), room);
        // One character more would not fit.
        size_t next = kept.size() + 1;
        while (next < c.name.size() && (static_cast<unsigned char>(c.name[next]) & 0xC0) == 0x80)
            ++next;
        EXPECT_GT(naturalWidth(cr, titleOf(c.name.substr(0, next) + kEllipsis, 7, 8), style), room);
        store::removeOwnPhoto(kId);
    }
}

// The solved screen's header: the title between the back button and the window's right edge
// less the same room, however long the name.
TEST(OwnPhotoTitle, TheSolvedHeaderKeepsALongNameWithinItsRoom) {
    ScreenFrame s(800, 600, ScreenFrame::Assets::Private);
    addPhoto("Ein sehr langer Dateiname von einer Kamera, " + std::string(60, 'X'), 1500, 2000);
    ScreenFrame::writeOwnPhotoCopy(kHex, 30, 40, 0x0000FF);
    ScreenFrame::open(ui::GameState{ui::Solved, kId, 5, 6, 65000});
    s.next();
    s.run();
    const ui::Rect back = ui::backButtonRect(s.ctx);
    int left = 0, right = 0;
    s.inkColumns(&left, &right, 0, 52);
    EXPECT_LE(right, 800 - (back.x + back.w));
    EXPECT_GT(right, 800 / 2 + 100);

    // Its picture, and no credit line under it: a photographer is known only for a level.
    EXPECT_EQ(s.gpuPixel(400, 320), 0x0000FFu);
    s.inkColumns(&left, &right, 497, 513);
    EXPECT_LT(right, left);
}

}  // namespace
