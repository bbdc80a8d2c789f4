/*
 * Checks the rules for letting go, turning, finding and laying out pieces, mostly against numbers
 * worked out by hand. The drop and turn tests send single moves through core::apply by way of
 * Game, often after setting a piece's fields directly to reach the state they need. The hit tests
 * ask the puzzle and a TableIndex built from it the same questions and expect the same piece. The
 * scatter and restart tests call the puzzle's own layout methods with a table, where the result
 * depends on the photo, the grid and a salt that adds up from call to call.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cmath>

#include "core/moves.h"
#include "core/puzzle.h"
#include "core/table_index.h"
#include "tests/core/tables.h"

namespace {

using core::BoardLayout;
using core::Move;
using core::MoveKind;
using core::RotationMode;

constexpr const char* kPhoto = "photo";  // not in the catalogue: aspect 1.5

// 4 x 6 pieces of aspect 1.5 have square cells of one unit and a threshold of exactly 0.5.
struct Game {
    explicit Game(BoardLayout mode = BoardLayout::Scatter, int rows = 4, int cols = 6)
        : p(kPhoto, rows, cols), table(tables::around(p, 4)) {
        // Runs after both members are built, because it places the pieces on the finished table.
        p.setOut(table, mode);
    }
    // The rotation mode is an argument here, so one game can be turned under different modes from
    // call to call.
    core::MoveResult play(const Move& move, RotationMode rotation = RotationMode::Deg90) {
        return core::apply(p, history, move, table, rotation);
    }
    core::MoveResult dropAt(int index, double x, double y) { return play(Move::drop(index, x, y)); }
    // Drops at distance zero from home, yet the result need not be a snap: a turned piece stays
    // loose even there.
    core::MoveResult dropHome(int index) {
        double tx = 0, ty = 0;
        p.targetOf(p.pieces[index], tx, ty);
        return dropAt(index, tx, ty);
    }

    // Has to come before table, whose initialiser reads it; members are built in the order they
    // are declared.
    core::Puzzle p;
    core::Table table;
    core::History history;
};

struct SnapCase {
    const char* name;
    // Offset from the piece's home in units, added to the target before the drop.
    double dx, dy;
    int rotation;
    bool snaps;
};

TEST(Drop, SnapsOnlyStrictlyInsideTheThresholdAndUpright) {
    // The two diagonals show that the straight distance counts and not each axis alone: 0.3515625
    // both ways is about 0.497 away and snaps, 0.359375 both ways is about 0.508 away and does
    // not, though either offset is below 0.5.
    const SnapCase cases[] = {
        {"exactly the threshold right", 0.5, 0, 0, false},
        {"a pixel in 128 closer right", 0.4921875, 0, 0, true},
        {"exactly the threshold down", 0, 0.5, 0, false},
        {"a pixel in 128 closer down", 0, 0.4921875, 0, true},
        {"diagonal inside", 0.3515625, 0.3515625, 0, true},
        {"diagonal outside", 0.359375, 0.359375, 0, false},
        {"on home, turned 90", 0, 0, 90, false},
        {"on home, turned 180", 0, 0, 180, false},
        {"on home, turned 270", 0, 0, 270, false},
        {"on home, a full turn", 0, 0, 360, true},
        {"on home, a full turn back", 0, 0, -360, true},
    };
    for (const SnapCase& c : cases) {
        SCOPED_TRACE(c.name);
        Game g;
        // The offsets in the table are chosen for this threshold, so another value would make the
        // cases meaningless.
        ASSERT_EQ(g.p.snapThreshold(), 0.5);
        core::Piece& piece = g.p.pieces[7];  // 1_1
        double tx = 0, ty = 0;
        g.p.targetOf(piece, tx, ty);
        // A piece's position is the corner of its box, which reaches a pad beyond the cell. The
        // cell of row 1, column 1 starts at (1, 1), so home is (1 - pad, 1 - pad).
        EXPECT_DOUBLE_EQ(tx, 1 - g.p.pad());
        EXPECT_DOUBLE_EQ(ty, 1 - g.p.pad());
        // Set directly and not by a turn, so the drop is the single history entry counted below.
        piece.rotation = c.rotation;
        const core::Piece before = g.p.pieces[8];
        const core::MoveResult result = g.dropAt(7, tx + c.dx, ty + c.dy);
        EXPECT_TRUE(result.changed);
        EXPECT_EQ(result.snapped, c.snaps);
        EXPECT_EQ(result.sound, c.snaps ? core::Sound::Snap : core::Sound::Drop);
        EXPECT_EQ(piece.placed, c.snaps);
        EXPECT_EQ(g.p.placedCount(), c.snaps ? 1 : 0);
        // Every drop can be taken back, a snap or not.
        EXPECT_EQ(g.history.size(), 1u);
        // A snap puts the piece on the exact target and brings a full turn of 360 or -360 back to
        // 0; a piece that does not snap stays where it was let go.
        if (c.snaps) {
            EXPECT_EQ(piece.x, tx);
            EXPECT_EQ(piece.y, ty);
            EXPECT_EQ(piece.rotation, 0);
        } else {
            EXPECT_EQ(piece.x, tx + c.dx);
            EXPECT_EQ(piece.y, ty + c.dy);
        }
        EXPECT_EQ(g.p.pieces[8].x, before.x);  // others untouched
        EXPECT_EQ(g.p.pieces[8].y, before.y);
    }
}

TEST(Drop, TurnedPieceSnapsOnlyAfterTurningUpright) {
    Game g;
    g.p.pieces[0].rotation = 90;
    // The piece passes 90, 180 and 270 and is refused on its own cell at each; the third turn
    // reaches 360, stored as 0, and the next drop snaps.
    for (int turn = 0; turn < 3; ++turn) {
        EXPECT_FALSE(g.dropHome(0).snapped) << turn;
        EXPECT_TRUE(g.play(Move::onPiece(MoveKind::Turn, 0)).changed) << turn;
    }
    EXPECT_EQ(g.p.pieces[0].rotation, 0);
    EXPECT_TRUE(g.dropHome(0).snapped);
}

// A drop position relative to the board: board widths, cell widths and pixels of 128 a cell.
struct Offset {
    double boards, cells, px;
};

struct TrayDropCase {
    const char* name;
    BoardLayout layout;
    Offset x, y;
    // Whether the piece should end in the tray; otherwise it stays on the table, pulled into reach
    // if need be.
    bool toTray;
};

TEST(Drop, ScrollTrayTakesBackPiecesBesideTheBoard) {
    // The trays take a piece whose position is beyond -1 cell or beyond the board's far edge, the
    // limits themselves excluded: on this 6 x 4 board x below -1 or above 6, y below -1 or above
    // 4. The second coordinate is kept on the board in the single-edge cases, so just one limit is
    // tested at a time.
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
        {"far beyond the table in scatter", BoardLayout::Scatter, {0, -30, 0}, {2, 0, 0}, false},
    };
    for (const TrayDropCase& c : cases) {
        SCOPED_TRACE(c.name);
        Game g(c.layout);
        core::Puzzle& p = g.p;
        p.clearTray();
        // For example {0, -1, -1} gives 0 - 1 - 1/128 = -1.0078125, just past the left limit,
        // while {0, -1, 1} gives -0.9921875 and stays on the table.
        const double x = c.x.boards * p.boardW() + c.x.cells * p.cellW() + c.x.px / 128;
        const double y = c.y.boards * p.boardH() + c.y.cells * p.cellH() + c.y.px / 128;
        EXPECT_FALSE(g.dropAt(0, x, y).snapped);
        EXPECT_EQ(p.pieces[0].inTray, c.toTray);
        if (!c.toTray) {
            // clampInto leaves a position inside the reach as it is, so the same check serves the
            // near drops and the one 30 cells out, which ends at the edge.
            const core::Area b = p.reach(g.table);
            EXPECT_NEAR(p.pieces[0].x, core::clampInto(x, b.x, b.right()), 1e-9);
            EXPECT_NEAR(p.pieces[0].y, core::clampInto(y, b.y, b.bottom()), 1e-9);
        }
    }
}

// Only the piece let go moves: the others keep their places, on the table or not.
TEST(Drop, ClampsTheDroppedPieceOnly) {
    Game g;
    // Put far outside the table by hand: a drop that tidied up all pieces would pull this one in
    // and fail the checks at the end.
    g.p.pieces[3].x = -1000;
    g.p.pieces[3].y = 9000;
    g.dropAt(0, 600, -300);
    const core::Area b = g.p.reach(g.table);
    EXPECT_NEAR(g.p.pieces[0].x, b.right(), 1e-9);
    EXPECT_NEAR(g.p.pieces[0].y, b.y, 1e-9);
    EXPECT_EQ(g.p.pieces[3].x, -1000);
    EXPECT_EQ(g.p.pieces[3].y, 9000);
}

TEST(Drop, ReachesIntoTheRoomASpreadOpened) {
    Game g;
    // The room spans -40 to 40 both ways, so (35, -38) is kept as it is although the table's
    // margin is far smaller, and (100, 100) is pulled back to -40 + 80 = 40.
    g.p.room = core::Area{-40, -40, 80, 80};
    g.dropAt(0, 35, -38);
    EXPECT_EQ(g.p.pieces[0].x, 35);
    EXPECT_EQ(g.p.pieces[0].y, -38);
    g.dropAt(0, 100, 100);
    EXPECT_NEAR(g.p.pieces[0].x, 40, 1e-9);
    EXPECT_NEAR(g.p.pieces[0].y, 40, 1e-9);
}

TEST(Turn, StepsByModeAndLeavesPlacedPiecesAlone) {
    struct {
        RotationMode mode;
        // The rotation expected before each turn; the closing 0 shows that a full round ends where
        // it began.
        std::vector<int> sequence;
    } cases[] = {
        {RotationMode::Off, {0, 0, 0}},
        {RotationMode::Deg180, {0, 180, 0}},
        {RotationMode::Deg90, {0, 90, 180, 270, 0}},
    };
    for (const auto& c : cases) {
        Game g;
        for (size_t i = 0; i < c.sequence.size(); ++i) {
            EXPECT_EQ(g.p.pieces[2].rotation, c.sequence[i]) << int(c.mode) << " step " << i;
            g.play(Move::onPiece(MoveKind::Turn, 2), c.mode);
        }
    }
    Game g;
    // A negative rotation is stepped into the usual range: -90 + 180 = 90.
    g.p.pieces[2].rotation = -90;
    EXPECT_EQ(g.play(Move::onPiece(MoveKind::Turn, 2), RotationMode::Deg180).sound,
              core::Sound::Click);
    EXPECT_EQ(g.p.pieces[2].rotation, 90);
    // Marked placed by hand, with the rotation left at 90, so a turn that ignored the flag would
    // show.
    g.p.pieces[2].placed = true;
    g.play(Move::onPiece(MoveKind::Turn, 2));
    EXPECT_EQ(g.p.pieces[2].rotation, 90);
}

TEST(ReturnToTray, OnlyTheScrollingTraysTakePiecesBack) {
    for (BoardLayout mode : {BoardLayout::ScrollTray, BoardLayout::Scatter, BoardLayout::Tray}) {
        Game g(mode);
        g.p.clearTray();
        // The piece is placed on its cell first. The scrolling trays take even a placed piece back
        // and clear its placed flag; in the other layouts the move is refused and the piece stays
        // placed.
        g.dropHome(5);
        const bool trays = mode == BoardLayout::ScrollTray;
        EXPECT_EQ(g.play(Move::onPiece(MoveKind::ReturnToTray, 5)).changed, trays) << int(mode);
        EXPECT_EQ(g.p.pieces[5].inTray, trays) << int(mode);
        EXPECT_EQ(g.p.pieces[5].placed, !trays) << int(mode);
    }
}

// 5 x 6 cells of 128 x 102.4 px make an upright box of 173.056 x 147.456; positions are in
// those pixels, one unit being 128.
struct HitCase {
    const char* name;
    double px, py;
    int want;  // index into the fixture's pieces, -1 for none
};

TEST(HitTest, PrioritiesAndBoxes) {
    core::Puzzle p(kPhoto, 5, 6);
    // A piece in the tray cannot be hit, so just the pieces brought out by put() take part.
    for (core::Piece& piece : p.pieces) piece.inTray = true;  // out of the way
    // Takes a piece out of the tray and sets its position in pixels, turned into units by dividing
    // by 128.
    auto put = [&](int i, double x, double y, int z, bool placed = false, int rotation = 0) {
        core::Piece& piece = p.pieces[i];
        piece.inTray = false;
        piece.x = x / 128;
        piece.y = y / 128;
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
    // A turned box keeps its centre and swaps its sides. Here the centre is (986.528, 373.728), so
    // the turned box spans x 912.8 to 1060.256 and y 287.2 to 460.256: (1000, 290) is inside
    // though above the unturned box, and (905, 350) is outside though within the unturned one.
    put(6, 900, 300, 0, false, 90);
    put(7, 900, 600, 0, false, 270);
    put(8, 500, 500, 5);
    // Has a position and a z like a table piece but lies in the tray, so the point (520, 520)
    // inside its box must find nothing.
    p.pieces[8].inTray = true;

    const HitCase cases[] = {
        {"only the low piece", 110, 110, 0},
        {"higher z wins", 200, 200, 1},
        {"equal z: later piece wins", 700, 200, 3},
        {"equal z: only the earlier", 610, 105, 2},
        {"loose over placed with higher z", 200, 600, 5},
        {"placed piece alone", 105, 505, 4},
        {"left edge belongs to the box", 100, 110, 0},
        {"just inside the right edge", 150 + 173.055, 200, 1},
        {"just past the right edge", 150 + 173.057, 200, -1},
        {"turned 90: inside the turned box only", 1000, 290, 6},
        {"turned 90: outside the turned box", 905, 350, -1},
        {"turned 270 alike", 1000, 590, 7},
        {"tray pieces are never hit", 520, 520, -1},
        {"nothing there", 1200, 50, -1},
    };
    core::TableIndex index;
    // Built after the last put(), so that it holds the positions the plain search sees.
    index.rebuild(p);
    for (const HitCase& c : cases) {
        core::Piece* want = c.want < 0 ? nullptr : &p.pieces[c.want];
        EXPECT_EQ(p.hitTest(c.px / 128, c.py / 128), want) << c.name;
        EXPECT_EQ(index.hitTest(p, c.px / 128, c.py / 128), want) << c.name << ", indexed";
    }
    // Computed from the piece's own x and box width, not from pixels, so the point falls exactly
    // on the edge; the cases above stay 0.001 px clear of it.
    EXPECT_EQ(p.hitTest(p.pieces[1].x + p.boxW(), 200.0 / 128), &p.pieces[1])
        << "the right edge belongs to the box";
    EXPECT_EQ(index.hitTest(p, p.pieces[1].x + p.boxW(), 200.0 / 128), &p.pieces[1])
        << "the right edge belongs to the box, indexed";
}

TEST(HitTest, UnturnedBoxOfAHalfTurnedPiece) {
    core::Puzzle p(kPhoto, 5, 6);
    p.setOut(tables::around(p, 4), BoardLayout::ScrollTray);
    core::Piece& piece = p.pieces[0];
    piece.inTray = false;
    piece.x = 500.0 / 128;
    piece.y = 300.0 / 128;
    // A half turn leaves the box as it was, x 500 to 673.056 and y 300 to 447.456. A quarter turn
    // would span x 512.8 to 660.256 and y 287.2 to 460.256, and both answers below would be the
    // other way round.
    for (int rotation : {0, 180}) {
        piece.rotation = rotation;
        EXPECT_EQ(p.hitTest(505.0 / 128, 350.0 / 128), &piece) << rotation;
        EXPECT_EQ(p.hitTest(600.0 / 128, 290.0 / 128), nullptr) << rotation;
    }
}

TEST(Drop, BringsThePieceToTheFront) {
    Game g;
    g.dropAt(4, -2, 0);
    // A drop that snaps takes the next z as well: the two drops get 1 and 2, and nextZ is left at
    // 3.
    g.dropHome(2);
    EXPECT_EQ(g.p.pieces[4].z, 1);
    EXPECT_EQ(g.p.pieces[2].z, 2);
    EXPECT_EQ(g.p.nextZ, 3);
}

// The places in piece order, for comparing whole layouts exactly; rotation, z and the flags are
// not part of it.
std::vector<std::pair<double, double>> positions(const core::Puzzle& p) {
    std::vector<std::pair<double, double>> out;
    for (const core::Piece& piece : p.pieces) out.emplace_back(piece.x, piece.y);
    return out;
}

// Four pieces left loose fit beside the board.
TEST(Scatter, ReproducibleAndNewForEverySalt) {
    const core::Table table = tables::inUnits(tables::kLandscape5x6);
    core::Puzzle a(kPhoto, 5, 6), b(kPhoto, 5, 6);
    for (core::Puzzle* p : {&a, &b}) {
        // Scatter leaves placed pieces alone, so of the 30 just pieces 0 to 3 are laid out.
        for (size_t i = 4; i < p->pieces.size(); ++i) p->pieces[i].placed = true;
    }
    a.setOut(table, BoardLayout::Scatter);
    b.setOut(table, BoardLayout::Scatter);
    EXPECT_EQ(positions(a), positions(b));
    // The argument is added to the salt, so 0 repeats the current layout, and the calls with 7
    // below bring it to 7 and then 14.
    a.scatter(0, table);
    EXPECT_EQ(positions(a), positions(b));

    a.scatter(7, table);
    EXPECT_EQ(a.shuffleSalt, 7);
    // Seed x 31 + 7 x 97 + 11, computed in JavaScript in the window's pixels.
    const tables::InWindow& w = tables::kLandscape5x6;
    // Positions are in units from the board's corner; this takes them back to window pixels, where
    // the expected numbers were computed.
    EXPECT_NEAR(w.boardX + a.pieces[0].x * w.unit, 1072.8588767971396, 1e-9);
    EXPECT_NEAR(w.boardY + a.pieces[0].y * w.unit, 161.62299781507255, 1e-9);
    // The fourth piece's first draw would cover the first piece's: it draws again.
    EXPECT_GT(std::abs(w.boardY + a.pieces[3].y * w.unit - 289.93123366928097), 1);
    const auto first = positions(a);
    a.scatter(7, table);
    EXPECT_EQ(a.shuffleSalt, 14);
    EXPECT_NE(positions(a), first);
    // b reaches salt 7 from another history of calls than a and still gets the same places, so the
    // layout follows from the salt and not from where the pieces lay before.
    b.scatter(7, table);
    EXPECT_EQ(positions(b), first);
}

TEST(Scatter, LeavesPlacedPiecesAndTrayFlagsAlone) {
    Game g(BoardLayout::ScrollTray, 5, 6);
    core::Puzzle& p = g.p;
    ASSERT_TRUE(g.dropHome(0).snapped);
    const double x = p.pieces[0].x;
    // -1 is a mark that scatter would overwrite: it must survive on piece 1, which is in the tray,
    // and disappear from piece 2, which is out on the table.
    p.pieces[1].x = -1;
    p.pieces[2].inTray = false;
    p.pieces[2].x = -1;
    p.scatter(7, g.table);
    EXPECT_EQ(p.pieces[0].x, x);
    EXPECT_EQ(p.pieces[1].x, -1);
    EXPECT_TRUE(p.pieces[1].inTray);
    EXPECT_NE(p.pieces[2].x, -1);
    EXPECT_FALSE(p.pieces[2].inTray);
}

// Boxes overlap where their squares of any turn about their centres do.
bool anyOverlap(const core::Puzzle& p) {
    // The longer side stands for the box at any quarter turn, 1.352 and not 1.152 for 5 x 6
    // pieces. The boxes are all of one size, so their corners are as far apart as their centres
    // and the corners can be compared directly.
    const double side = std::max(p.boxW(), p.boxH());
    for (size_t i = 0; i < p.pieces.size(); ++i) {
        for (size_t j = i + 1; j < p.pieces.size(); ++j) {
            const core::Piece& a = p.pieces[i];
            const core::Piece& b = p.pieces[j];
            if (a.placed || a.inTray || b.placed || b.inTray) continue;
            // Squares that just touch, exactly one side apart, do not count as overlapping.
            if (std::abs(a.x - b.x) < side && std::abs(a.y - b.y) < side) return true;
        }
    }
    return false;
}

// Tests the whole upright box, pad included; a box that just touches the board's edge is not on
// it.
bool onBoard(const core::Puzzle& p, const core::Piece& piece) {
    return piece.x + p.boxW() > 0 && piece.x < p.boardW() && piece.y + p.boxH() > 0 &&
           piece.y < p.boardH();
}

// Without room beside the board the pieces are spread out on a table larger than the window,
// none on the board, none on another, and the table keeps the room they lie in.
TEST(Scatter, WithoutRoomPiecesAreSpreadOutBeyondTheView) {
    const core::Table tiny = tables::inUnits(tables::kTiny5x6);
    for (BoardLayout mode : {BoardLayout::Scatter, BoardLayout::Tray}) {
        SCOPED_TRACE(static_cast<int>(mode));
        core::Puzzle p(kPhoto, 5, 6);
        p.setOut(tiny, mode);
        ASSERT_FALSE(p.room.empty());
        EXPECT_FALSE(anyOverlap(p));
        // The reach takes in the room the spread opened, so it is wider than the bounds of the
        // tiny table.
        const core::Area reach = p.reach(tiny);
        for (const core::Piece& piece : p.pieces) {
            EXPECT_FALSE(onBoard(p, piece)) << piece.id;
            EXPECT_GE(piece.x, reach.x) << piece.id;
            EXPECT_LE(piece.x, reach.right()) << piece.id;
            EXPECT_GE(piece.y, reach.y) << piece.id;
            EXPECT_LE(piece.y, reach.bottom()) << piece.id;
        }
        // Kept on the table, they stay where the spread put them.
        const auto spread = positions(p);
        // Would pull in a piece lying outside the reach; unchanged positions show that the room is
        // taken into account here too.
        p.keepOnTable(tiny);
        EXPECT_EQ(positions(p), spread);
    }
}

// Two free zones of 3 x 5 slots of 1.352 + 0.08 units each side of a 5 x 6 board.
core::Table gridTable() {
    // A slot is the longer box side plus a gap of 0.08, 1.432 units in all. Three by five slots
    // need 4.296 x 7.16 and each zone is 0.01 larger, so the two zones hold 15 each, exactly the
    // 30 pieces.
    const double s = 1.352 + 0.08;
    core::Table t;
    t.free = {core::Area{-10, -1, 3 * s + 0.01, 5 * s + 0.01},
              core::Area{7, -1, 3 * s + 0.01, 5 * s + 0.01}};
    t.bounds = core::Area{-10, -1, 22, 12};
    t.shown = core::Area{-11, -2, 24, 14};
    return t;
}

TEST(Scatter, GridAlternatesBetweenTwoEqualZones) {
    core::Puzzle p(kPhoto, 5, 6);
    const core::Table table = gridTable();
    p.setOut(table, BoardLayout::Tray);
    ASSERT_NEAR(p.boxW(), 1.352, 1e-12);
    // Piece order shuffled from seed x 31 + 11, computed in JavaScript.
    const int order[] = {13, 28, 29, 15, 2, 16, 7, 22, 3,  8,  0, 11, 17, 14, 19,
                         4,  10, 21, 25, 6, 18, 5, 12, 24, 26, 1, 9,  27, 23, 20};
    const double s = p.boxW() + 0.08;
    for (int i = 0; i < 30; ++i) {
        // Even turns go to the left zone and odd ones to the right, and each zone fills row by
        // row. For i = 7, piece 22 goes to zone 1 with used = 3, so column 0, row 1: x = 7, y = -1
        // + 1.432 = 0.432.
        const core::Area& zone = table.free[i % 2];
        const int used = i / 2;
        const core::Piece& piece = p.pieces[order[i]];
        SCOPED_TRACE(testing::Message() << "piece " << order[i] << " at " << i);
        EXPECT_NEAR(piece.x, zone.x + (used % 3) * s, 1e-9);
        EXPECT_NEAR(piece.y, zone.y + (used / 3) * s, 1e-9);
    }
    EXPECT_FALSE(anyOverlap(p));
}

TEST(Scatter, GridSkipsPlacedPiecesWithoutUsingASlot) {
    core::Puzzle p(kPhoto, 5, 6);
    const core::Table table = gridTable();
    // Marked before setOut, so 28 moves up into the first slot of the left zone and 29 into the
    // first of the right, where 28 would have been.
    p.pieces[13].placed = true;  // first in the shuffled order
    p.setOut(table, BoardLayout::Tray);
    EXPECT_NEAR(p.pieces[28].x, table.free[0].x, 1e-9);
    EXPECT_NEAR(p.pieces[28].y, table.free[0].y, 1e-9);
    EXPECT_NEAR(p.pieces[29].x, table.free[1].x, 1e-9);
}

// More pieces than the grid has slots are spread out, no longer piled up in layers.
TEST(Scatter, AGridTooSmallSpreadsOut) {
    core::Puzzle p(kPhoto, 5, 6);
    const core::Table table = tables::inUnits(tables::kLandscape5x6);
    p.setOut(table, BoardLayout::Tray);
    EXPECT_FALSE(anyOverlap(p));
    for (const core::Piece& piece : p.pieces) EXPECT_FALSE(onBoard(p, piece)) << piece.id;
}

TEST(Restart, BackToAFreshShuffle) {
    for (BoardLayout mode : {BoardLayout::Scatter, BoardLayout::ScrollTray}) {
        SCOPED_TRACE(static_cast<int>(mode));
        Game g(mode, 5, 6);
        core::Puzzle& p = g.p;
        p.clearTray();
        for (int i : {3, 4}) ASSERT_TRUE(g.dropHome(i).snapped);
        // Turned by hand, and the next line gives another piece a z and a place of its own, so the
        // restart has rotation, z, place and clock to reset.
        p.pieces[5].rotation = 90;
        g.dropAt(6, -2, 0);
        p.elapsedMs = 12345;
        p.restart(g.table);
        EXPECT_EQ(p.placedCount(), 0);
        EXPECT_EQ(p.elapsedMs, 0);
        EXPECT_EQ(p.nextZ, 1);
        // A restart adds 7 to the salt, which was 0, so the pieces do not come back in the layout
        // they started with.
        EXPECT_EQ(p.shuffleSalt, 7);
        for (const core::Piece& piece : p.pieces) {
            EXPECT_EQ(piece.rotation, 0);
            EXPECT_EQ(piece.z, 0);
            EXPECT_EQ(piece.inTray, mode == BoardLayout::ScrollTray);
        }
        // Here all pieces are back in the tray, where scatter does not place them, so there is no
        // table layout to compare.
        if (mode == BoardLayout::ScrollTray) continue;
        core::Puzzle fresh(kPhoto, 5, 6);
        fresh.setOut(g.table, mode);
        // A new puzzle scattered to the same salt must match, so nothing of the earlier play,
        // placed pieces included, may influence a restart.
        fresh.scatter(7, g.table);
        EXPECT_EQ(positions(p), positions(fresh));
    }
}

}  // namespace
