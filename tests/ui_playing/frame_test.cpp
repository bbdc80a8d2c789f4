// Where the playing screen lays its table out at 100 %, and how a game set out on it lies.
#include "ui/screens/playing_frame.h"

#include <gtest/gtest.h>

#include "platform/photo_import.h"

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

namespace {

using core::BoardLayout;
using ui::playing::frameFor;
using ui::playing::TableFrame;

// "photo" is not in the catalogue, so its board has the fallback aspect 1.5.
constexpr const char* kPhoto = "photo";

struct ZoneCase {
    const char* name;
    double W, H, top;
    BoardLayout mode;
    double boardX, boardY, boardW, boardH, cellW, cellH, pad;
    double minX, maxX, minY, maxY;
    core::Area zone1, zone2;
};

// Worked out by hand from the layout rules in window pixels, 5 x 6 pieces, trays 112 thick.
// clang-format off
const ZoneCase kZoneCases[] = {
    {"landscape scatter", 1280, 800, 56, BoardLayout::Scatter,
     256, 168, 768, 512, 128, 102.4, 22.528,
     4, 1102.944, 56, 644.544,
     {30.528, 78.528, 194.944, 690.944},
     {1054.528, 78.528, 194.944, 690.944}},
    {"landscape tray grid", 1280, 800, 56, BoardLayout::Tray,
     256, 168, 768, 512, 128, 102.4, 22.528,
     4, 1102.944, 56, 644.544,
     {30.528, 78.528, 194.944, 690.944},
     {1054.528, 78.528, 194.944, 690.944}},
    {"portrait scatter", 750, 1200, 56, BoardLayout::Scatter,
     30, 394, 690, 460, 115, 92, 20.24,
     4, 590.52, 56, 1059.52,
     {28.24, 76.24, 693.52, 289.52},
     {28.24, 882.24, 693.52, 289.52}},
    {"landscape scroll tray", 1256, 564, 56, BoardLayout::ScrollTray,
     275.5, 71, 705, 470, 117.5, 94, 20.68,
     132, 965.14, 56, 420.64,
     {156.68, 76.68, 90.14, 458.64},
     {1009.18, 76.68, 90.14, 458.64}},
    {"portrait scroll tray", 750, 1300, 56, BoardLayout::ScrollTray,
     22.5, 439, 705, 470, 117.5, 94, 20.68,
     4, 587.14, 168, 1044.64,
     {28.68, 188.68, 692.64, 221.64},
     {28.68, 937.68, 692.64, 221.64}},
    {"tiny view keeps a board", 60, 40, 56, BoardLayout::Scatter,
     20, 86, 60, 40, 10, 8, 1.76,
     4, 42.48, 56, 56,
     {9.76, 57.76, 0.48, 0},
     {89.76, 57.76, 0, 0}},
};
// clang-format on

// The frame's table back in window pixels, to compare with the worked examples.
void expectZone(const TableFrame& f, const core::Area& z, const core::Area& want) {
    EXPECT_NEAR(f.toWindowX(z.x), want.x, 1e-9);
    EXPECT_NEAR(f.toWindowY(z.y), want.y, 1e-9);
    EXPECT_NEAR(z.w * f.unit, want.w, 1e-9);
    EXPECT_NEAR(z.h * f.unit, want.h, 1e-9);
}

TEST(FrameFor, WorkedExamples) {
    for (const ZoneCase& c : kZoneCases) {
        SCOPED_TRACE(c.name);
        const core::Puzzle p(kPhoto, 5, 6);
        const TableFrame f = frameFor(p, c.W, c.H, c.top, c.mode, 112);
        EXPECT_TRUE(f.laidOut());
        EXPECT_EQ(f.viewW, c.W);
        EXPECT_EQ(f.viewH, c.H);
        EXPECT_NEAR(f.boardX, c.boardX, 1e-9);
        EXPECT_NEAR(f.boardY, c.boardY, 1e-9);
        EXPECT_NEAR(f.unit, c.cellW, 1e-9);
        EXPECT_NEAR(p.boardW() * f.unit, c.boardW, 1e-9);
        EXPECT_NEAR(p.boardH() * f.unit, c.boardH, 1e-9);
        EXPECT_NEAR(p.cellH() * f.unit, c.cellH, 1e-9);
        EXPECT_NEAR(p.pad() * f.unit, c.pad, 1e-9);
        const core::Area& b = f.table.bounds;
        EXPECT_NEAR(f.toWindowX(b.x), c.minX, 1e-9);
        EXPECT_NEAR(f.toWindowX(b.right()), c.maxX, 1e-9);
        EXPECT_NEAR(f.toWindowY(b.y), c.minY, 1e-9);
        EXPECT_NEAR(f.toWindowY(b.bottom()), c.maxY, 1e-9);
        ASSERT_EQ(f.table.free.size(), 2u);
        expectZone(f, f.table.free[0], c.zone1);
        expectZone(f, f.table.free[1], c.zone2);
        expectZone(f, f.table.shown, core::Area{0, 0, c.W, c.H});
        EXPECT_NEAR(f.toTableX(f.toWindowX(1.25)), 1.25, 1e-12);
        EXPECT_NEAR(f.toTableY(f.toWindowY(-3.5)), -3.5, 1e-12);
    }
}

TEST(FrameFor, AspectFromTheCatalogue) {
    const core::Puzzle p("level25", 5, 6);  // 2000 x 2500, height-limited
    const TableFrame f = frameFor(p, 1280, 800, 56, BoardLayout::Scatter, 112);
    EXPECT_NEAR(p.boardH() * f.unit, 625.6, 1e-9);
    EXPECT_NEAR(p.boardW() * f.unit, 500.48, 1e-9);
    EXPECT_NEAR(f.boardX, 389.76, 1e-9);
    EXPECT_NEAR(f.boardY, 111.2, 1e-9);
}

// An imported photo is not in the catalogue; its creator hands its aspect over.
TEST(FrameFor, AHandedOverAspectLaysOutAPortraitPhotoPortrait) {
    const core::Puzzle photo("photo-0123456789abcdef", 5, 6, 2000.0 / 2500.0);
    const core::Puzzle level("level25", 5, 6);
    for (const BoardLayout mode : {BoardLayout::Scatter, BoardLayout::ScrollTray}) {
        const TableFrame fp = frameFor(photo, 1280, 800, 56, mode, 112);
        const TableFrame fl = frameFor(level, 1280, 800, 56, mode, 112);
        EXPECT_GT(photo.boardH(), photo.boardW());
        EXPECT_NEAR(photo.boardW() / photo.boardH(), 0.8, 1e-9);
        EXPECT_EQ(fp.unit, fl.unit);
        EXPECT_EQ(fp.boardX, fl.boardX);
        EXPECT_EQ(fp.boardY, fl.boardY);
    }
}

TEST(FrameFor, NoUsableAspectHandedOverFallsBackToTheCatalogue) {
    for (const double aspect : {0.0, -1.0, std::nan(""), HUGE_VAL}) {
        const core::Puzzle level("level25", 5, 6, aspect);
        const TableFrame f = frameFor(level, 1280, 800, 56, BoardLayout::Scatter, 112);
        EXPECT_NEAR(level.boardW() * f.unit, 500.48, 1e-9) << aspect;
        const core::Puzzle unknown(kPhoto, 5, 6, aspect);
        EXPECT_NEAR(unknown.boardW() / unknown.boardH(), 1.5, 1e-9) << aspect;
    }
}

// Whether two loose pieces' boxes, in any turn, cover one another.
bool overlap(const core::Puzzle& p, const core::Piece& a, const core::Piece& b) {
    const double side = std::max(p.boxW(), p.boxH());
    return std::abs(a.x - b.x) < side && std::abs(a.y - b.y) < side;
}

bool onBoard(const core::Puzzle& p, const core::Piece& piece) {
    return piece.x + p.boxW() > 0 && piece.x < p.boardW() && piece.y + p.boxH() > 0 &&
           piece.y < p.boardH();
}

struct NewGameCase {
    const char* name;
    double W, H;
    BoardLayout mode;
};

// A new game of 110 pieces, and each reshuffle of it, lays every piece clear of the others and
// of the board, on a table grown beyond the window where the window has no room for them.
TEST(FrameFor, ANewGameOfAHundredAndTenPiecesNeverOverlaps) {
    const NewGameCase cases[] = {
        {"landscape scatter", 1280, 800, BoardLayout::Scatter},
        {"landscape tray grid", 1280, 800, BoardLayout::Tray},
        {"portrait scatter", 800, 1280, BoardLayout::Scatter},
        {"large window", 2560, 1440, BoardLayout::Scatter},
        {"small window", 640, 480, BoardLayout::Tray},
    };
    for (const NewGameCase& c : cases) {
        SCOPED_TRACE(c.name);
        core::Puzzle p("level9", 10, 11);
        const TableFrame f = frameFor(p, c.W, c.H, 96, c.mode, 112);
        p.setOut(f.table, c.mode);
        for (int salt = 0; salt < 3; ++salt) {
            SCOPED_TRACE(salt);
            if (salt > 0) p.scatter(7, f.table);
            const core::Area reach = p.reach(f.table);
            for (size_t i = 0; i < p.pieces.size(); ++i) {
                const core::Piece& a = p.pieces[i];
                ASSERT_FALSE(a.placed || a.inTray);
                EXPECT_FALSE(onBoard(p, a)) << a.id;
                EXPECT_TRUE(a.x >= reach.x && a.x <= reach.right() && a.y >= reach.y &&
                            a.y <= reach.bottom())
                    << a.id;
                for (size_t j = 0; j < i; ++j) {
                    EXPECT_FALSE(overlap(p, a, p.pieces[j])) << a.id << " on " << p.pieces[j].id;
                }
            }
        }
    }
}

// The free zones beside the board hold fewer pieces than even a small game has, so a new game
// is spread out around the board: the same way every time for the same puzzle.
TEST(FrameFor, ANewGameLaysOutTheSameWayEveryTime) {
    for (const int rows : {2, 10}) {
        SCOPED_TRACE(rows);
        core::Puzzle a("level1", rows, rows + 1), b("level1", rows, rows + 1);
        const TableFrame f = frameFor(a, 1280, 800, 96, BoardLayout::Scatter, 112);
        a.setOut(f.table, BoardLayout::Scatter);
        b.setOut(f.table, BoardLayout::Scatter);
        EXPECT_FALSE(a.room.empty());
        for (size_t i = 0; i < a.pieces.size(); ++i) {
            EXPECT_EQ(a.pieces[i].x, b.pieces[i].x) << i;
            EXPECT_EQ(a.pieces[i].y, b.pieces[i].y) << i;
        }
    }
}

}  // namespace

// An imported photo keeps pixels enough for its board at 200 % in a 3840 x 2160 window, turned
// either way, with the interface at 100 % or at 200 % of that many pixels, in every layout and
// for photos of every shape; the largest board needs the limit nearly whole.
TEST(FrameFor, TheImportedSideCoversTheBoardAt200PercentIn3840By2160) {
    struct Window {
        double w, h, scale;
    };
    const Window windows[] = {{3840, 2160, 1}, {2160, 3840, 1}, {1920, 1080, 2}, {1080, 1920, 2}};
    double largest = 0;
    for (const Window& win : windows) {
        for (double top : {56.0, 96.0}) {
            for (BoardLayout mode :
                 {BoardLayout::Scatter, BoardLayout::Tray, BoardLayout::ScrollTray}) {
                for (double aspect : {0.2, 0.5, 0.75, 1.0, 1.5, 2.0, 5.0}) {
                    const core::Puzzle p("photo-0123456789abcdef", 5, 6, aspect);
                    const TableFrame f = frameFor(p, win.w, win.h, top, mode, 112);
                    const double side = std::max(p.boardW(), p.boardH()) * f.unit * win.scale;
                    largest = std::max(largest, 2 * side);
                }
            }
        }
    }
    EXPECT_LE(largest, platform::kMaxImportedSide);
    EXPECT_GT(largest, platform::kMaxImportedSide - 4);
}
