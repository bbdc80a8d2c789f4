#include <gtest/gtest.h>

#include <climits>
#include <cmath>

#include "core/puzzle.h"

namespace {

using core::BoardLayout;
using core::RotationMode;

constexpr const char* kPhoto = "photo";  // not in the catalogue: aspect 1.5

// 4 x 6 pieces in 1280 x 800 give square 128 px cells and a threshold of exactly 64, and
// piece 1_1's home lies where adding up to 64 px is exact.
core::Puzzle squareCells(BoardLayout mode = BoardLayout::Scatter) {
    core::Puzzle p(kPhoto, 4, 6);
    p.layout(1280, 800, 56, mode, 112);
    return p;
}

struct SnapCase {
    const char* name;
    double dx, dy;
    int rotation;
    bool snaps;
};

TEST(Drop, SnapsOnlyStrictlyInsideTheThresholdAndUpright) {
    const SnapCase cases[] = {
        {"exactly the threshold right", 64, 0, 0, false},
        {"1 px closer right", 63, 0, 0, true},
        {"exactly the threshold down", 0, 64, 0, false},
        {"1 px closer down", 0, 63, 0, true},
        {"diagonal inside", 45, 45, 0, true},
        {"diagonal outside", 46, 46, 0, false},
        {"on home, turned 90", 0, 0, 90, false},
        {"on home, turned 180", 0, 0, 180, false},
        {"on home, turned 270", 0, 0, 270, false},
        {"on home, a full turn", 0, 0, 360, true},
        {"on home, a full turn back", 0, 0, -360, true},
    };
    for (const SnapCase& c : cases) {
        SCOPED_TRACE(c.name);
        core::Puzzle p = squareCells();
        ASSERT_EQ(p.snapThreshold(), 64.0);
        core::Piece& piece = p.pieces[7];  // 1_1
        double tx = 0, ty = 0;
        p.targetOf(piece, tx, ty);
        EXPECT_DOUBLE_EQ(tx, 128 + p.boardX - p.pad);
        EXPECT_DOUBLE_EQ(ty, 128 + p.boardY - p.pad);
        piece.x = tx + c.dx;
        piece.y = ty + c.dy;
        piece.rotation = c.rotation;
        const core::Piece before = p.pieces[8];
        EXPECT_EQ(p.drop(piece, BoardLayout::Scatter), c.snaps);
        EXPECT_EQ(piece.placed, c.snaps);
        EXPECT_EQ(p.placedCount(), c.snaps ? 1 : 0);
        if (c.snaps) {
            EXPECT_EQ(piece.x, tx);
            EXPECT_EQ(piece.y, ty);
            EXPECT_EQ(piece.rotation, 0);
            ASSERT_EQ(p.undoStack.size(), 1u);
            EXPECT_EQ(p.undoStack[0].id, "1_1");
        } else {
            EXPECT_TRUE(p.undoStack.empty());
        }
        EXPECT_EQ(p.pieces[8].x, before.x);  // others untouched
        EXPECT_EQ(p.pieces[8].y, before.y);
    }
}

TEST(Drop, TurnedPieceSnapsOnlyAfterTurningUpright) {
    core::Puzzle p = squareCells();
    core::Piece& piece = p.pieces[0];
    p.targetOf(piece, piece.x, piece.y);
    piece.rotation = 90;
    for (int turn = 0; turn < 3; ++turn) {
        EXPECT_FALSE(p.drop(piece, BoardLayout::Scatter)) << turn;
        p.targetOf(piece, piece.x, piece.y);  // undo the clamp
        p.rotate(piece, RotationMode::Deg90);
    }
    EXPECT_EQ(piece.rotation, 0);
    EXPECT_TRUE(p.drop(piece, BoardLayout::Scatter));
}

TEST(Drop, FirstFiftyOfSixtyPlacementsFallOffTheUndoStack) {
    core::Puzzle p(kPhoto, 6, 10);
    p.layout(1280, 800, 56, BoardLayout::Scatter, 112);
    for (core::Piece& piece : p.pieces) {
        p.targetOf(piece, piece.x, piece.y);
        ASSERT_TRUE(p.drop(piece, BoardLayout::Scatter));
    }
    ASSERT_EQ(p.undoStack.size(), 50u);
    EXPECT_EQ(p.undoStack.front().id, p.pieces[10].id);
    EXPECT_EQ(p.undoStack.back().id, p.pieces[59].id);
    for (int i = 0; i < 50; ++i) EXPECT_TRUE(p.undo()) << i;
    EXPECT_FALSE(p.undo());
    EXPECT_EQ(p.placedCount(), 10);
    for (int i = 0; i < 10; ++i) EXPECT_TRUE(p.pieces[i].placed);
}

// A drop position relative to the board: board widths, cell widths and pixels.
struct Offset {
    double boards, cells, px;
};

struct TrayDropCase {
    const char* name;
    BoardLayout layout;
    Offset x, y;
    bool toTray;
};

TEST(Drop, ScrollTrayTakesBackPiecesBesideTheBoard) {
    const TrayDropCase cases[] = {
        {"far left", BoardLayout::ScrollTray, {0, -3, 0}, {0.2, 0, 0}, true},
        {"just left of the board", BoardLayout::ScrollTray, {0, -1, -1}, {0.2, 0, 0}, true},
        {"touching the left edge", BoardLayout::ScrollTray, {0, -1, 0}, {0.2, 0, 0}, false},
        {"partly over the left edge", BoardLayout::ScrollTray, {0, -1, 1}, {0.2, 0, 0}, false},
        {"above the board", BoardLayout::ScrollTray, {0.2, 0, 0}, {0, -1, -1}, true},
        {"right of the board", BoardLayout::ScrollTray, {1, 0, 1}, {0.2, 0, 0}, true},
        {"on the right edge", BoardLayout::ScrollTray, {1, 0, 0}, {0.2, 0, 0}, false},
        {"below the board", BoardLayout::ScrollTray, {0.2, 0, 0}, {1, 0, 1}, true},
        {"on the board, away from home", BoardLayout::ScrollTray, {0.7, 0, 0}, {0.7, 0, 0}, false},
        {"far left in scatter", BoardLayout::Scatter, {0, -3, 0}, {0.2, 0, 0}, false},
    };
    for (const TrayDropCase& c : cases) {
        SCOPED_TRACE(c.name);
        core::Puzzle p(kPhoto, 4, 6);
        p.layout(1280, 800, 56, c.layout, 112);
        p.clearTray();
        core::Piece& piece = p.pieces[0];
        const double x = p.boardX + c.x.boards * p.boardW + c.x.cells * p.cellW + c.x.px;
        const double y = p.boardY + c.y.boards * p.boardH + c.y.cells * p.cellH + c.y.px;
        piece.x = x;
        piece.y = y;
        EXPECT_FALSE(p.drop(piece, c.layout));
        EXPECT_EQ(piece.inTray, c.toTray);
        if (!c.toTray) {
            EXPECT_EQ(piece.x, core::clampInto(x, p.minX, p.maxX));
            EXPECT_EQ(piece.y, core::clampInto(y, p.minY, p.maxY));
        }
    }
}

TEST(Drop, ClampsEveryLoosePiece) {
    core::Puzzle p = squareCells();
    p.pieces[3].x = -1000;
    p.pieces[3].y = 9000;
    p.pieces[0].x = 600;
    p.pieces[0].y = 300;
    p.drop(p.pieces[0], BoardLayout::Scatter);
    EXPECT_EQ(p.pieces[3].x, p.minX);
    EXPECT_EQ(p.pieces[3].y, p.maxY);
}

TEST(Rotate, StepsByModeAndLeavesPlacedPiecesAlone) {
    struct {
        RotationMode mode;
        std::vector<int> sequence;
    } cases[] = {
        {RotationMode::Off, {0, 0, 0}},
        {RotationMode::Deg180, {0, 180, 0}},
        {RotationMode::Deg90, {0, 90, 180, 270, 0}},
    };
    for (const auto& c : cases) {
        core::Puzzle p = squareCells();
        core::Piece& piece = p.pieces[2];
        for (size_t i = 0; i < c.sequence.size(); ++i) {
            EXPECT_EQ(piece.rotation, c.sequence[i]) << int(c.mode) << " step " << i;
            p.rotate(piece, c.mode);
        }
    }
    core::Puzzle p = squareCells();
    p.pieces[2].rotation = -90;
    p.rotate(p.pieces[2], RotationMode::Deg180);
    EXPECT_EQ(p.pieces[2].rotation, 90);
    p.pieces[2].placed = true;
    p.rotate(p.pieces[2], RotationMode::Deg90);
    EXPECT_EQ(p.pieces[2].rotation, 90);
}

TEST(Undo, PutsThePieceBackOnTopWhereItWasTakenFrom) {
    core::Puzzle p = squareCells();
    for (int i : {7, 8}) {
        p.targetOf(p.pieces[i], p.pieces[i].x, p.pieces[i].y);
        ASSERT_TRUE(p.drop(p.pieces[i], BoardLayout::Scatter));
    }
    core::Piece& piece = p.pieces[13];
    const double x = piece.x, y = piece.y;
    p.lift(piece);
    p.bringToFront(piece);
    p.targetOf(piece, piece.x, piece.y);
    ASSERT_TRUE(p.drop(piece, BoardLayout::Scatter));
    p.bringToFront(p.pieces[8]);
    const int z = p.nextZ;
    EXPECT_TRUE(p.undo());
    EXPECT_FALSE(piece.placed);
    EXPECT_EQ(piece.z, z);
    EXPECT_EQ(p.nextZ, z + 1);
    EXPECT_DOUBLE_EQ(piece.x, x);
    EXPECT_DOUBLE_EQ(piece.y, y);
    EXPECT_EQ(p.hitTest(x + p.pad + 1, y + p.pad + 1), &piece);
}

struct UndoCase {
    const char* name;
    BoardLayout layout;
    bool fromTray;
};

// Placed from a tray or from the table, in every layout, and undone after the window grew:
// a tray piece goes back into the trays at its place in the tray order, a table piece to the
// spot it was taken from, moved with the board like every loose piece.
TEST(Undo, ReturnsThePieceToItsTrayOrItsTableSpotInEveryLayout) {
    const UndoCase cases[] = {
        {"scroll tray, from the tray", BoardLayout::ScrollTray, true},
        {"scroll tray, from the table", BoardLayout::ScrollTray, false},
        {"scatter", BoardLayout::Scatter, false},
        {"tray grid", BoardLayout::Tray, false},
    };
    for (const UndoCase& c : cases) {
        SCOPED_TRACE(c.name);
        core::Puzzle p = squareCells(c.layout);
        core::Piece& piece = p.pieces[7];  // 1_1
        if (!c.fromTray) {
            piece.inTray = false;
            p.targetOf(piece, piece.x, piece.y);
            piece.x += 1.5 * p.cellW;
            piece.y += 0.5 * p.cellH;
        }
        ASSERT_EQ(piece.inTray, c.fromTray);
        const double boardsX = (piece.x - p.boardX) / p.boardW;
        const double boardsY = (piece.y - p.boardY) / p.boardH;
        const std::vector<core::Piece*> trayBefore = p.trayPieces();
        p.lift(piece);
        piece.inTray = false;
        p.targetOf(piece, piece.x, piece.y);
        ASSERT_TRUE(p.drop(piece, c.layout));
        p.layout(1600, 1000, 56, c.layout, 112);
        ASSERT_TRUE(p.undo());
        EXPECT_FALSE(piece.placed);
        EXPECT_EQ(piece.inTray, c.fromTray);
        if (c.fromTray) {
            EXPECT_EQ(p.trayPieces(), trayBefore);
        } else {
            EXPECT_NEAR(piece.x, p.boardX + boardsX * p.boardW, 1e-9);
            EXPECT_NEAR(piece.y, p.boardY + boardsY * p.boardH, 1e-9);
        }
    }
}

TEST(Undo, TrayPieceUndoneAfterLeavingTheTrayLayoutsStaysOnTheTable) {
    core::Puzzle p = squareCells(BoardLayout::ScrollTray);
    core::Piece& piece = p.pieces[0];
    p.lift(piece);
    piece.inTray = false;
    p.targetOf(piece, piece.x, piece.y);
    ASSERT_TRUE(p.drop(piece, BoardLayout::ScrollTray));
    p.layout(1280, 800, 56, BoardLayout::Scatter, 112);
    ASSERT_TRUE(p.undo());
    EXPECT_FALSE(piece.inTray);
    EXPECT_GE(piece.x, p.minX);
    EXPECT_LE(piece.x, p.maxX);
    EXPECT_GE(piece.y, p.minY);
    EXPECT_LE(piece.y, p.maxY);
}

TEST(Undo, IdOfAPieceTakenOutIsConsumedWithoutEffect) {
    core::Puzzle p = squareCells();
    for (int i : {1, 2}) {
        p.targetOf(p.pieces[i], p.pieces[i].x, p.pieces[i].y);
        ASSERT_TRUE(p.drop(p.pieces[i], BoardLayout::Scatter));
    }
    p.pieces[2].placed = false;  // dragged out again
    EXPECT_FALSE(p.undo());
    EXPECT_TRUE(p.pieces[1].placed);
    EXPECT_TRUE(p.undo());
    EXPECT_FALSE(p.pieces[1].placed);
    EXPECT_FALSE(p.undo());
}

// 5 x 6 cells of 128 x 102.4 make an upright box of 173.056 x 147.456.
struct HitCase {
    const char* name;
    double px, py;
    int want;  // index into the fixture's pieces, -1 for none
};

TEST(HitTest, PrioritiesAndBoxes) {
    core::Puzzle p(kPhoto, 5, 6);
    p.layout(1280, 800, 56, BoardLayout::Scatter, 112);
    for (core::Piece& piece : p.pieces) piece.inTray = true;  // out of the way
    auto put = [&](int i, double x, double y, int z, bool placed = false, int rotation = 0) {
        core::Piece& piece = p.pieces[i];
        piece.inTray = false;
        piece.x = x;
        piece.y = y;
        piece.z = z;
        piece.placed = placed;
        piece.rotation = rotation;
    };
    put(0, 100, 100, 1);        // loose, low
    put(1, 150, 120, 2);        // loose, overlaps 0, higher
    put(2, 600, 100, 3);        // equal z with 3, earlier
    put(3, 650, 120, 3);        // equal z with 2, later
    put(4, 100, 500, 9, true);  // placed with a high z
    put(5, 140, 520, 1);        // loose over it
    put(6, 900, 300, 0, false, 90);
    put(7, 900, 600, 0, false, 270);
    put(8, 500, 500, 5);
    p.pieces[8].inTray = true;

    const HitCase cases[] = {
        {"only the low piece", 110, 110, 0},
        {"higher z wins", 200, 200, 1},
        {"equal z: later piece wins", 700, 200, 3},
        {"equal z: only the earlier", 610, 105, 2},
        {"loose over placed with higher z", 200, 600, 5},
        {"placed piece alone", 105, 505, 4},
        {"left edge belongs to the box", 100, 110, 0},
        {"right edge belongs to the box", 150 + 173.056, 200, 1},
        {"just past the right edge", 150 + 173.057, 200, -1},
        {"turned 90: inside the turned box only", 1000, 290, 6},
        {"turned 90: outside the turned box", 905, 350, -1},
        {"turned 270 alike", 1000, 590, 7},
        {"tray pieces are never hit", 520, 520, -1},
        {"nothing there", 1200, 50, -1},
    };
    for (const HitCase& c : cases) {
        core::Piece* hit = p.hitTest(c.px, c.py);
        EXPECT_EQ(hit, c.want < 0 ? nullptr : &p.pieces[c.want]) << c.name;
    }
}

TEST(HitTest, UnturnedBoxOfAHalfTurnedPiece) {
    core::Puzzle p(kPhoto, 5, 6);
    p.layout(1280, 800, 56, BoardLayout::ScrollTray, 112);
    core::Piece& piece = p.pieces[0];
    piece.inTray = false;
    piece.x = 500;
    piece.y = 300;
    for (int rotation : {0, 180}) {
        piece.rotation = rotation;
        EXPECT_EQ(p.hitTest(505, 350), &piece) << rotation;
        EXPECT_EQ(p.hitTest(600, 290), nullptr) << rotation;
    }
}

TEST(BringToFront, HandsOutIncreasingZ) {
    core::Puzzle p = squareCells();
    p.bringToFront(p.pieces[4]);
    p.bringToFront(p.pieces[2]);
    EXPECT_EQ(p.pieces[4].z, 1);
    EXPECT_EQ(p.pieces[2].z, 2);
    EXPECT_EQ(p.nextZ, 3);
}

std::vector<std::pair<double, double>> positions(const core::Puzzle& p) {
    std::vector<std::pair<double, double>> out;
    for (const core::Piece& piece : p.pieces) out.emplace_back(piece.x, piece.y);
    return out;
}

TEST(Scatter, ReproducibleAndNewForEverySalt) {
    core::Puzzle a(kPhoto, 5, 6), b(kPhoto, 5, 6);
    a.layout(1280, 800, 56, BoardLayout::Scatter, 112);
    b.layout(1280, 800, 56, BoardLayout::Scatter, 112);
    EXPECT_EQ(positions(a), positions(b));
    a.scatter(0);
    EXPECT_EQ(positions(a), positions(b));

    a.scatter(7);
    EXPECT_EQ(a.shuffleSalt, 7);
    // Seed x 31 + 7 x 97 + 11, computed in JavaScript.
    EXPECT_NEAR(a.pieces[0].x, 1072.8588767971396, 1e-9);
    EXPECT_NEAR(a.pieces[0].y, 161.62299781507255, 1e-9);
    EXPECT_NEAR(a.pieces[3].x, 1073.1889338133037, 1e-9);
    EXPECT_NEAR(a.pieces[3].y, 289.93123366928097, 1e-9);
    const auto first = positions(a);
    a.scatter(7);
    EXPECT_EQ(a.shuffleSalt, 14);
    EXPECT_NE(positions(a), first);
    b.scatter(7);
    EXPECT_EQ(positions(b), first);
}

TEST(Scatter, LeavesPlacedPiecesAndTrayFlagsAlone) {
    core::Puzzle p(kPhoto, 5, 6);
    p.layout(1280, 800, 56, BoardLayout::ScrollTray, 112);
    core::Piece& placed = p.pieces[0];
    placed.inTray = false;
    p.targetOf(placed, placed.x, placed.y);
    ASSERT_TRUE(p.drop(placed, BoardLayout::ScrollTray));
    const double x = placed.x;
    p.pieces[1].x = -1;
    p.scatter(7);
    EXPECT_EQ(placed.x, x);
    EXPECT_NE(p.pieces[1].x, -1);
    EXPECT_TRUE(p.pieces[1].inTray);
}

TEST(Scatter, WithoutRoomPiecesGoToTheLooseCorner) {
    core::Puzzle p(kPhoto, 5, 6);
    p.layout(60, 40, 56, BoardLayout::Scatter, 112);
    for (const core::Piece& piece : p.pieces) {
        EXPECT_EQ(piece.x, std::min(p.minX, p.maxX));
        EXPECT_EQ(piece.y, std::min(p.minY, p.maxY));
    }
    core::Puzzle q(kPhoto, 5, 6);
    q.layout(60, 40, 56, BoardLayout::Tray, 112);
    for (const core::Piece& piece : q.pieces) {
        EXPECT_EQ(piece.x, q.minX);
        EXPECT_EQ(piece.y, q.minY);
    }
}

TEST(Scatter, GridAlternatesBetweenTwoEqualZones) {
    core::Puzzle p(kPhoto, 5, 6);
    p.layout(1280, 800, 56, BoardLayout::Tray, 112);
    ASSERT_NEAR(p.zones[0].w, p.zones[1].w, 1e-9);
    ASSERT_NEAR(p.zones[0].h, p.zones[1].h, 1e-9);
    // Piece order shuffled from seed x 31 + 11, computed in JavaScript.
    const int order[] = {13, 28, 29, 15, 2, 16, 7, 22, 3,  8,  0, 11, 17, 14, 19,
                         4,  10, 21, 25, 6, 18, 5, 12, 24, 26, 1, 9,  27, 23, 20};
    // Slots of 179.056: one column and three rows per zone, then layers 5 px apart.
    const double s = 173.056 + 6;
    for (int i = 0; i < 30; ++i) {
        const core::Zone& zone = p.zones[i % 2];
        const int used = i / 2;
        const int k = used % 3;
        const double o = std::min(24.0, 5.0 * (used / 3));
        const core::Piece& piece = p.pieces[order[i]];
        SCOPED_TRACE(testing::Message() << "piece " << order[i] << " at " << i);
        EXPECT_NEAR(piece.x, zone.x + o, 1e-9);
        EXPECT_NEAR(piece.y, zone.y + k * s + o, 1e-9);
    }
}

TEST(Scatter, GridSkipsPlacedPiecesWithoutUsingASlot) {
    core::Puzzle p(kPhoto, 5, 6);
    p.pieces[13].placed = true;  // first in the shuffled order
    p.layout(1280, 800, 56, BoardLayout::Tray, 112);
    EXPECT_NEAR(p.pieces[28].x, p.zones[0].x, 1e-9);
    EXPECT_NEAR(p.pieces[28].y, p.zones[0].y, 1e-9);
    EXPECT_NEAR(p.pieces[29].x, p.zones[1].x, 1e-9);
}

TEST(Restart, BackToAFreshShuffle) {
    for (BoardLayout mode : {BoardLayout::Scatter, BoardLayout::ScrollTray}) {
        core::Puzzle p(kPhoto, 5, 6);
        p.layout(1280, 800, 56, mode, 112);
        p.clearTray();
        for (int i : {3, 4}) {
            p.targetOf(p.pieces[i], p.pieces[i].x, p.pieces[i].y);
            ASSERT_TRUE(p.drop(p.pieces[i], mode));
        }
        p.pieces[5].rotation = 90;
        p.bringToFront(p.pieces[6]);
        p.elapsedMs = 12345;
        p.restart();
        EXPECT_EQ(p.placedCount(), 0);
        EXPECT_TRUE(p.undoStack.empty());
        EXPECT_EQ(p.elapsedMs, 0);
        EXPECT_EQ(p.nextZ, 1);
        EXPECT_EQ(p.shuffleSalt, 7);
        for (const core::Piece& piece : p.pieces) {
            EXPECT_EQ(piece.rotation, 0);
            EXPECT_EQ(piece.z, 0);
            EXPECT_EQ(piece.inTray, mode == BoardLayout::ScrollTray);
        }
        core::Puzzle fresh(kPhoto, 5, 6);
        fresh.layout(1280, 800, 56, mode, 112);
        fresh.scatter(7);
        EXPECT_EQ(positions(p), positions(fresh));
    }
}

}  // namespace
