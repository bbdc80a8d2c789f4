/*
 * Pins down how a puzzle is built from its id and grid size, and how its pieces are laid out,
 * moved and turned. The constructor hashes "id_rows_cols" into a seed that fixes the cuts and the
 * tray order, so exact numbers can be expected here. After that setOut lays the pieces out for one
 * table and mode, and rearrange, claimRoom and keepOnTable adjust that layout when the table or
 * mode changes. The flags placed and inTray decide which pieces those steps may touch. Coordinates
 * are table units counted from the board's top left corner.
 */
#include "core/puzzle.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <utility>
#include <vector>

#include "tests/core/tables.h"

namespace {

using core::BoardLayout;
using core::RotationMode;

// "photo" is not in the catalogue, so its board has the fallback aspect 1.5.
constexpr const char* kPhoto = "photo";

// The hash seeds the cuts and the tray order, so another result for the same text would change
// existing puzzles.
TEST(StringHash, ThirtyOneMultiplierOverUnsignedBytes) {
    EXPECT_EQ(core::stringHash(""), 0u);
    EXPECT_EQ(core::stringHash("level1_5_6"), 163936410u);
    EXPECT_EQ(core::stringHash("level25_10_11"), 439025352u);  // wraps
    // The bytes are 195 and 164, so 195 x 31 + 164 = 6209. Read as signed chars they would be -61
    // and -92 and give a different hash on platforms where char is signed.
    EXPECT_EQ(core::stringHash("\xc3\xa4"), 6209u);            // bytes above 127 count unsigned
}

// The % operator keeps the sign of a negative angle in C++, so -450 % 360 is -90 and needs another
// full turn to become 270.
TEST(Rotation, NormalisedIntoOneTurn) {
    const int cases[][2] = {{0, 0},     {90, 90},  {360, 0},   {450, 90},
                            {-90, 270}, {-360, 0}, {-450, 270}};
    for (const auto& c : cases) EXPECT_EQ(core::normalizeRotation(c[0]), c[1]) << c[0];
}

// Halves round upwards: 45 is half a quarter turn and becomes 90, while -45 becomes 0. Angles too
// far from zero are dropped rather than reduced: 3690 is 41 quarter turns and would reduce to 90,
// yet 0 is expected, whereas -3510 is still reduced to 90. Infinity and NaN also give 0.
TEST(Rotation, SavedRotationIsTheNearestQuarterTurn) {
    const struct {
        double stored;
        int turned;
    } cases[] = {
        {0, 0},     {44.9, 0},   {45, 90},      {-45, 0},          {-90, 270},
        {450, 90},  {3600, 0},   {-3510, 90},   {3690, 0},         {-3690, 0},
        {1e300, 0}, {-1e300, 0}, {HUGE_VAL, 0}, {std::nan(""), 0},
    };
    for (const auto& c : cases) EXPECT_EQ(core::savedRotation(c.stored), c.turned) << c.stored;
}

// A range can be empty when its upper bound lies below its lower one, a case std::clamp leaves
// undefined. Taking the upper bound first and the lower one last gives 10 for both 7 and 1 in the
// range 10 to 3.
TEST(Clamp, LowerBoundWinsWhenRangeIsEmpty) {
    EXPECT_EQ(core::clampInto(5, 0, 10), 5);
    EXPECT_EQ(core::clampInto(-1, 0, 10), 0);
    EXPECT_EQ(core::clampInto(11, 0, 10), 10);
    EXPECT_EQ(core::clampInto(7, 10, 3), 10);
    EXPECT_EQ(core::clampInto(1, 10, 3), 10);
}

TEST(Construction, Level1EasyPiecesSeedAndTrayOrder) {
    // The seed is the hash of "level1_5_6", the same number that the hash test expects for that
    // text.
    core::Puzzle p("level1", 5, 6);
    EXPECT_EQ(p.seed, 163936410u);
    ASSERT_EQ(p.pieces.size(), 30u);
    // Pieces are stored row by row, so index i is row i / 6 and column i % 6; index 29 is "4_5".
    // Other tests rely on this when they pick pieces by index.
    for (int i = 0; i < 30; ++i) {
        const core::Piece& piece = p.pieces[i];
        EXPECT_EQ(piece.row, i / 6);
        EXPECT_EQ(piece.col, i % 6);
        EXPECT_EQ(piece.id, std::to_string(i / 6) + "_" + std::to_string(i % 6));
        EXPECT_FALSE(piece.placed || piece.inTray);
        EXPECT_EQ(piece.z, 0);
    }
    EXPECT_EQ(p.pieces.back().id, "4_5");
    // Fisher-Yates with Mulberry32 from seed x 101 + 5, computed in JavaScript.
    const std::vector<int> order = {11, 27, 10, 17, 8,  20, 4, 3, 15, 24, 19, 13, 23, 21, 9,
                                    16, 5,  18, 25, 14, 26, 7, 2, 6,  12, 0,  1,  22, 29, 28};
    EXPECT_EQ(p.trayOrder, order);
    // A second puzzle gets the same order, so the shuffle depends on no state left over from the
    // first.
    EXPECT_EQ(core::Puzzle("level1", 5, 6).trayOrder, order);
    // Pieces start at z 0 and the counter at 1, so the first value handed out already lies above
    // them all.
    EXPECT_EQ(p.nextZ, 1);
    EXPECT_EQ(p.layoutMode, BoardLayout::ScrollTray);
    EXPECT_TRUE(p.room.empty());
}

TEST(Construction, EdgesComeFromThePuzzleSeed) {
    core::Puzzle p("level3", 6, 7);
    // Generating the grid again from the public seed must give the same cuts, which shows that the
    // constructor mixes in nothing else.
    const auto grid = core::generateEdges(6, 7, p.seed);
    for (const core::Piece& piece : p.pieces) {
        const core::PieceEdges& e = grid[piece.row][piece.col];
        EXPECT_EQ(piece.edges.top, e.top);
        EXPECT_EQ(piece.edges.right, e.right);
        EXPECT_EQ(piece.edges.bottom, e.bottom);
        EXPECT_EQ(piece.edges.left, e.left);
    }
}

// Any id seeds the cuts, so a photo's puzzle is cut the same way on every start and unlike
// another photo's.
TEST(Construction, EdgesOfAnyIdComeFromItsSeed) {
    const core::Puzzle a("photo-0123456789abcdef", 6, 7, 0.75);
    // Only the aspect differs from the first puzzle. It is not part of the hashed text, so the
    // seed, cuts and tray order must stay the same.
    const core::Puzzle again("photo-0123456789abcdef", 6, 7, 1.5);
    const core::Puzzle b("photo-fedcba9876543210", 6, 7, 0.75);
    EXPECT_EQ(a.seed, core::stringHash("photo-0123456789abcdef_6_7"));
    const auto grid = core::generateEdges(6, 7, a.seed);
    int differ = 0;
    for (size_t i = 0; i < a.pieces.size(); ++i) {
        const core::Piece& p = a.pieces[i];
        const core::PieceEdges& want = grid[p.row][p.col];
        EXPECT_EQ(p.edges.top, want.top);
        EXPECT_EQ(p.edges.right, want.right);
        EXPECT_EQ(p.edges.bottom, want.bottom);
        EXPECT_EQ(p.edges.left, want.left);
        EXPECT_EQ(again.pieces[i].edges.right, p.edges.right);
        EXPECT_EQ(again.pieces[i].edges.bottom, p.edges.bottom);
        // Two seeds can give a single piece the same edge by chance, so differing edges are
        // counted and one is enough.
        differ += b.pieces[i].edges.right != p.edges.right;
    }
    EXPECT_EQ(again.trayOrder, a.trayOrder);
    EXPECT_GT(differ, 0);
}

// The landscape table in the window's pixels, where the draws below were computed.
double windowX(double x) {
    return tables::kLandscape5x6.boardX + x * tables::kLandscape5x6.unit;
}
double windowY(double y) {
    return tables::kLandscape5x6.boardY + y * tables::kLandscape5x6.unit;
}

// With all but four pieces placed the rest fit beside the board: each lies where its first
// draws put it unless that covers one before it, when it draws again from a stream of its own.
TEST(SetOut, FirstScatterFromThePuzzleSeed) {
    core::Puzzle p(kPhoto, 5, 6);
    // Setting the flag is enough to take a piece out of the scatter; its coordinates are left as
    // they were.
    for (size_t i = 4; i < p.pieces.size(); ++i) p.pieces[i].placed = true;
    p.setOut(tables::inUnits(tables::kLandscape5x6), BoardLayout::Scatter);
    EXPECT_EQ(p.layoutMode, BoardLayout::Scatter);
    EXPECT_TRUE(p.room.empty());
    // Zone by area, then x and y, computed in JavaScript from seed x 31 + 11, in window pixels.
    const double want[][2] = {{1071.9684135844111, 608.36016819238660},
                              {32.033008451789613, 289.58465891915557},
                              {42.324643579602224, 214.76305527925490},
                              {1061.2940378106832, 125.84379830580950}};
    // Piece 2 is left out because its first draw is rejected. Piece 3 still matches its own first
    // draw, which would fail if the redraw had taken numbers from the shared stream.
    for (int i : {0, 1, 3}) {
        EXPECT_NEAR(windowX(p.pieces[i].x), want[i][0], 1e-9) << i;
        EXPECT_NEAR(windowY(p.pieces[i].y), want[i][1], 1e-9) << i;
    }
    // The third draw would cover the second piece.
    EXPECT_GT(std::abs(windowY(p.pieces[2].y) - want[2][1]), 1);
    // A piece may be turned by a quarter, which swaps its width and height, so the longer side is
    // used as the distance in both directions.
    const double side = std::max(p.boxW(), p.boxH());
    for (int i = 0; i < 4; ++i) {
        const core::Piece& piece = p.pieces[i];
        EXPECT_FALSE(piece.inTray);
        EXPECT_TRUE(piece.x + p.boxW() <= 0 || piece.x >= p.boardW()) << piece.id;
        for (int j = 0; j < i; ++j) {
            // Two boxes overlap only when they are too close in both directions, so being clear in
            // one is enough.
            EXPECT_FALSE(std::abs(piece.x - p.pieces[j].x) < side &&
                         std::abs(piece.y - p.pieces[j].y) < side)
                << i << " on " << j;
        }
    }
}

// Thirty pieces do not fit beside the board in 1280 x 800 without overlap: they are spread
// out, beyond the window where needed.
TEST(SetOut, TooManyToScatterBesideTheBoardAreSpreadOut) {
    core::Puzzle p(kPhoto, 5, 6);
    p.setOut(tables::inUnits(tables::kLandscape5x6), BoardLayout::Scatter);
    // A room that is not empty means the layout needed space beyond the table's own bounds.
    EXPECT_FALSE(p.room.empty());
    for (const core::Piece& piece : p.pieces) {
        // Spread out pieces may also lie above or below the board, so being clear of any one of
        // its four sides is enough.
        EXPECT_TRUE(piece.x + p.boxW() <= 0 || piece.x >= p.boardW() || piece.y + p.boxH() <= 0 ||
                    piece.y >= p.boardH())
            << piece.id;
    }
}

TEST(SetOut, FirstScrollTrayLayoutFillsTheTray) {
    core::Puzzle p(kPhoto, 5, 6);
    p.setOut(tables::inUnits(tables::kLandscape5x6), BoardLayout::ScrollTray);
    EXPECT_EQ(p.trayPieces().size(), 30u);
}

// Puts a piece on its cell as a finished move would. targetOf writes the cell's position straight
// into the piece's x and y, and both flags are set so that no layout step takes the piece for a
// loose or tray one.
void placeHome(core::Puzzle& p, int index) {
    core::Piece& piece = p.pieces[index];
    p.targetOf(piece, piece.x, piece.y);
    piece.placed = true;
    piece.inTray = false;
}

TEST(Rearrange, SameTableLeavesPiecesOnItAlone) {
    core::Puzzle p(kPhoto, 5, 6);
    const core::Table table = tables::inUnits(tables::kLandscape5x6);
    p.setOut(table, BoardLayout::Scatter);
    // The bounds limit a piece's top left corner, so a piece exactly on their right and top edges
    // still counts as on the table and must not move.
    p.pieces[2].x = table.bounds.right();
    p.pieces[2].y = table.bounds.y;
    const std::vector<core::Piece> before = p.pieces;
    // The last argument is false when the table has not turned between landscape and portrait;
    // loose pieces are then kept rather than laid out again.
    p.rearrange(table, BoardLayout::Scatter, false);
    for (size_t i = 0; i < before.size(); ++i) {
        EXPECT_EQ(p.pieces[i].x, before[i].x) << i;
        EXPECT_EQ(p.pieces[i].y, before[i].y) << i;
    }
}

// In table units a window of another size moves nothing: loose pieces keep their places by
// the board, placed ones their cells, and tray pieces stay in the trays.
TEST(Rearrange, ResizeKeepsLoosePiecesByTheBoardAndPlacedOnCells) {
    core::Puzzle p(kPhoto, 5, 6);
    p.setOut(tables::around(p, 3), BoardLayout::Scatter);
    placeHome(p, 7);
    core::Piece& placed = p.pieces[7];
    core::Piece& loose = p.pieces[8];
    loose.x = -1.5;
    loose.y = 2.25;
    core::Piece& tray = p.pieces[9];
    // The position is well off the 6 by 4 board, so clamping the piece as if it were loose would
    // be likely to show.
    tray.inTray = true;
    tray.x = 11;
    tray.y = 22;
    // The table shrinks and then grows again on the same puzzle, so any drift would add up and
    // break the exact comparisons.
    for (const double margin : {4.0, 2.5, 3.0}) {
        SCOPED_TRACE(margin);
        p.rearrange(tables::around(p, margin), BoardLayout::Scatter, false);
        double tx = 0, ty = 0;
        p.targetOf(placed, tx, ty);
        EXPECT_TRUE(placed.placed);
        EXPECT_EQ(placed.x, tx);
        EXPECT_EQ(placed.y, ty);
        EXPECT_EQ(loose.x, -1.5);
        EXPECT_EQ(loose.y, 2.25);
        EXPECT_EQ(tray.x, 11);
        EXPECT_EQ(tray.y, 22);
    }
}

TEST(Rearrange, ASmallerTableClampsLoosePiecesIntoItsBounds) {
    core::Puzzle p(kPhoto, 5, 6);
    p.setOut(tables::around(p, 6), BoardLayout::Scatter);
    // With a claimed room the pieces could reach beyond the bounds, and the clamp below would not
    // stop at the bounds' edges.
    ASSERT_TRUE(p.room.empty());
    const core::Table smaller = tables::around(p, 2);
    p.pieces[0].x = 100;
    p.pieces[0].y = -100;
    p.rearrange(smaller, BoardLayout::Scatter, false);
    EXPECT_EQ(p.pieces[0].x, smaller.bounds.right());
    EXPECT_EQ(p.pieces[0].y, smaller.bounds.y);
}

// Compares loose pieces exactly, without tolerance, since both puzzles should have made the same
// draws. Pieces placed in the first puzzle are skipped because the other may have them flagged
// without being moved to their cells.
void expectSamePositions(const core::Puzzle& a, const core::Puzzle& b) {
    for (size_t i = 0; i < a.pieces.size(); ++i) {
        if (a.pieces[i].placed) continue;
        EXPECT_EQ(a.pieces[i].x, b.pieces[i].x) << a.pieces[i].id;
        EXPECT_EQ(a.pieces[i].y, b.pieces[i].y) << a.pieces[i].id;
    }
}

struct ModeChange {
    BoardLayout from, to;
    double margin;  // of the table for the second layout
};

TEST(Rearrange, ModeChangeArrangesByTheNewMode) {
    // The first layout always uses margin 6, so the first four cases change the mode alone and the
    // last two change the table as well.
    const ModeChange cases[] = {
        {BoardLayout::Scatter, BoardLayout::Tray, 6},
        {BoardLayout::Tray, BoardLayout::Scatter, 6},
        {BoardLayout::ScrollTray, BoardLayout::Tray, 6},
        {BoardLayout::ScrollTray, BoardLayout::Scatter, 6},
        {BoardLayout::Scatter, BoardLayout::Tray, 8},
        {BoardLayout::ScrollTray, BoardLayout::Tray, 8},
    };
    for (const ModeChange& c : cases) {
        SCOPED_TRACE(testing::Message() << int(c.from) << "->" << int(c.to) << " " << c.margin);
        core::Puzzle p(kPhoto, 5, 6);
        p.setOut(tables::around(p, 6), c.from);
        placeHome(p, 4);
        const core::Table next = tables::around(p, c.margin);
        p.rearrange(next, c.to, false);
        EXPECT_EQ(p.layoutMode, c.to);

        // The reference is a new puzzle laid out directly in the target mode. Piece 4 is flagged
        // before setOut so that both puzzles arrange the same 29 pieces; otherwise the layouts
        // could not be compared.
        core::Puzzle fresh(kPhoto, 5, 6);
        fresh.pieces[4].placed = true;
        fresh.setOut(next, c.to);
        expectSamePositions(p, fresh);
        double tx = 0, ty = 0;
        p.targetOf(p.pieces[4], tx, ty);
        EXPECT_EQ(p.pieces[4].x, tx);
        EXPECT_EQ(p.pieces[4].y, ty);
        // Coming from ScrollTray the pieces still carry their tray flag, which the new layout has
        // to clear or they would stay off the table.
        for (const core::Piece& piece : p.pieces) EXPECT_FALSE(piece.inTray);
    }
}

TEST(Rearrange, ChangeToScrollTrayFillsTheTrayAndKeepsCoordinates) {
    core::Puzzle p(kPhoto, 5, 6);
    const core::Table table = tables::around(p, 6);
    p.setOut(table, BoardLayout::Tray);
    placeHome(p, 0);
    const double x = p.pieces[1].x, y = p.pieces[1].y;
    p.rearrange(table, BoardLayout::ScrollTray, false);
    EXPECT_EQ(p.layoutMode, BoardLayout::ScrollTray);
    // The placed piece stays out, which leaves 29 of the 30.
    EXPECT_EQ(p.trayPieces().size(), 29u);
    EXPECT_FALSE(p.pieces[0].inTray);
    // Going into the tray changes the flag alone and leaves the last table position in the piece.
    EXPECT_EQ(p.pieces[1].x, x);
    EXPECT_EQ(p.pieces[1].y, y);
}

// Turning the window between landscape and portrait puts the loose pieces into the new zones
// beside the board instead of keeping them where the board now lies.
TEST(Rearrange, TurningTheWindowKeepsLoosePiecesOffTheBoard) {
    const core::Table landscape = tables::inUnits(tables::kLandscape5x6);
    const core::Table portrait = tables::inUnits(tables::kPortrait5x6);
    for (BoardLayout mode : {BoardLayout::Scatter, BoardLayout::Tray}) {
        core::Puzzle p(kPhoto, 5, 6);
        p.setOut(landscape, mode);
        placeHome(p, 4);
        int step = 0;
        // Turning back and forth also checks that a layout made by an earlier turn does not hinder
        // the next one.
        for (const core::Table* table : {&portrait, &landscape, &portrait}) {
            SCOPED_TRACE(testing::Message()
                         << "mode " << static_cast<int>(mode) << " step " << step++);
            // The mode stays the same here, so it is the true in the last argument that asks for a
            // new layout.
            p.rearrange(*table, mode, true);
            for (const core::Piece& piece : p.pieces) {
                if (piece.placed) continue;
                // The centre of the box decides, so a piece whose edge merely reaches over the
                // board's border still passes.
                const double cx = piece.x + p.boxW() / 2, cy = piece.y + p.boxH() / 2;
                const bool onBoard = cx > 0 && cx < p.boardW() && cy > 0 && cy < p.boardH();
                EXPECT_FALSE(onBoard) << piece.id;
            }
            double tx = 0, ty = 0;
            p.targetOf(p.pieces[4], tx, ty);
            EXPECT_TRUE(p.pieces[4].placed);
            EXPECT_EQ(p.pieces[4].x, tx);
            EXPECT_EQ(p.pieces[4].y, ty);
        }
    }
}

TEST(Extent, TheBoardWithEveryLoosePiecesBox) {
    core::Puzzle p(kPhoto, 5, 6);
    // Tray pieces do not count towards the extent, so what remains is the bare board: 6 wide and 4
    // high at aspect 1.5.
    for (core::Piece& piece : p.pieces) piece.inTray = true;
    EXPECT_EQ(p.extent().x, 0);
    EXPECT_EQ(p.extent().right(), 6);
    EXPECT_EQ(p.extent().bottom(), 4);
    p.pieces[3].inTray = false;
    p.pieces[3].x = -2;
    p.pieces[3].y = 5;
    p.pieces[4].inTray = false;
    p.pieces[4].placed = true;
    // A placed piece is not counted even at x -9, so the left edge below stays at -2, where the
    // loose piece lies.
    p.pieces[4].x = -9;
    const core::Area all = p.extent();
    EXPECT_EQ(all.x, -2);
    EXPECT_EQ(all.y, 0);
    EXPECT_EQ(all.right(), 6);
    // The bottom is the loose piece's y plus its box height, not just its corner, while the top
    // and right are still the board's.
    EXPECT_EQ(all.bottom(), 5 + p.boxH());
}

TEST(ClaimRoom, LoosePiecesBeyondTheBoundsKeepTheRoomTheyLieIn) {
    core::Puzzle p(kPhoto, 5, 6);
    const core::Table table = tables::around(p, 6);
    p.setOut(table, BoardLayout::Scatter);
    p.claimRoom(table);
    // With every piece inside the bounds there is nothing to claim.
    EXPECT_TRUE(p.room.empty());
    p.pieces[0].x = 30;
    p.pieces[0].y = -12;
    p.claimRoom(table);
    ASSERT_FALSE(p.room.empty());
    // The reach covers the bounds and the room together. Its right edge is compared with a
    // tolerance, but the piece itself must keep exactly 30 below, so the claimed edge may not fall
    // short of it.
    EXPECT_NEAR(p.reach(table).right(), 30, 1e-5);
    EXPECT_EQ(p.reach(table).y, -12);
    // Without the claimed room this call would pull the piece back to the edge of the bounds.
    p.rearrange(table, BoardLayout::Scatter, false);
    EXPECT_EQ(p.pieces[0].x, 30);
    EXPECT_EQ(p.pieces[0].y, -12);
}
TEST(RotationMode, DrawsPerUnplacedPieceFromTheRotationSeed) {
    // "level1_5_6_rot_0" and "..._rot_7" through Mulberry32, computed in JavaScript.
    const int deg90[] = {0,   0,   90,  180, 180, 270, 90,  0,  90, 90, 0,   90,  90, 270, 270,
                         180, 180, 180, 270, 0,   270, 180, 90, 0,  90, 180, 180, 90, 0,   180};
    const int deg180salt7[] = {180, 0,   180, 0, 0, 180, 180, 180, 180, 0,
                               0,   0,   180, 0, 0, 0,   180, 0,   0,   180,
                               180, 180, 0,   0, 0, 180, 180, 0,   180, 180};
    core::Puzzle p("level1", 5, 6);
    p.applyRotationMode(RotationMode::Deg90);
    for (int i = 0; i < 30; ++i) EXPECT_EQ(p.pieces[i].rotation, deg90[i]) << i;

    // A placed piece ends upright and consumes no draw.
    p.pieces[0].placed = true;
    // The draws start again from the first on every call. With piece 0 skipped each later piece
    // gets its predecessor's angle: piece 3 now gets 90, the third draw, instead of 180.
    p.applyRotationMode(RotationMode::Deg90);
    EXPECT_EQ(p.pieces[0].rotation, 0);
    for (int i = 1; i < 30; ++i) EXPECT_EQ(p.pieces[i].rotation, deg90[i - 1]) << i;

    p.applyRotationMode(RotationMode::Off);
    for (const core::Piece& piece : p.pieces) EXPECT_EQ(piece.rotation, 0);

    core::Puzzle q("level1", 5, 6);
    const core::Table table = tables::inUnits(tables::kLandscape5x6);
    q.setOut(table, BoardLayout::Scatter);
    // The 7 given to scatter becomes part of the rotation seed, so applyRotationMode has to come
    // after it to use the new draws.
    q.scatter(7, table);
    q.applyRotationMode(RotationMode::Deg180);
    for (int i = 0; i < 30; ++i) EXPECT_EQ(q.pieces[i].rotation, deg180salt7[i]) << i;
}

TEST(RotationMode, LargeGridUsesEveryAllowedAngle) {
    // The grid has 110 pieces, enough for each allowed angle to turn up. Comparing whole sets
    // catches a missing angle as well as one the mode does not allow.
    core::Puzzle p("level9", 10, 11);
    for (RotationMode mode : {RotationMode::Deg180, RotationMode::Deg90}) {
        p.applyRotationMode(mode);
        std::set<int> seen;
        for (const core::Piece& piece : p.pieces) seen.insert(piece.rotation);
        const std::set<int> want =
            mode == RotationMode::Deg180 ? std::set<int>{0, 180} : std::set<int>{0, 90, 180, 270};
        EXPECT_EQ(seen, want);
    }
}

TEST(Tray, ListsInTrayOrderAndNeverPlaced) {
    core::Puzzle p("level1", 5, 6);
    p.setOut(tables::inUnits(tables::kLandscape5x6), BoardLayout::ScrollTray);
    // The piece keeps its tray flag while also being placed, so the list has to check both flags.
    // Together with the piece taken out next, that leaves 28.
    p.pieces[p.trayOrder[0]].placed = true;  // flags as a drag may leave them
    p.pieces[p.trayOrder[5]].inTray = false;
    const auto listed = p.trayPieces();
    ASSERT_EQ(listed.size(), 28u);
    size_t k = 0;
    for (int index : p.trayOrder) {
        if (index == p.trayOrder[0] || index == p.trayOrder[5]) continue;
        // The list holds pointers into the puzzle's own pieces, so identity is compared and not
        // just equal contents.
        EXPECT_EQ(listed[k++], &p.pieces[index]);
    }
    p.clearTray();
    EXPECT_TRUE(p.trayPieces().empty());
    // Filling brings back the piece that had merely left the tray but skips the placed one, hence
    // 29.
    p.fillTray();
    EXPECT_EQ(p.trayPieces().size(), 29u);
    EXPECT_FALSE(p.pieces[p.trayOrder[0]].inTray);
}

TEST(Tray, EachPieceKeepsItsTrayAsOthersLeave) {
    core::Puzzle p("level1", 5, 6);
    p.setOut(tables::inUnits(tables::kLandscape5x6), BoardLayout::ScrollTray);
    // Each tray owns a fixed half of the tray order: positions 0 to 14 belong to the first and 15
    // to 29 to the second.
    const std::vector<core::Piece*> first = p.trayPieces(0);
    const std::vector<core::Piece*> second = p.trayPieces(1);
    ASSERT_EQ(first.size(), 15u);
    ASSERT_EQ(second.size(), 15u);
    for (size_t k = 0; k < first.size(); ++k) EXPECT_EQ(first[k], &p.pieces[p.trayOrder[k]]);
    for (int taken = 0; taken < 3; ++taken) first[taken]->inTray = false;
    // If the trays were split again by the number of pieces left, taking three from the first
    // would pull pieces over from the second.
    EXPECT_EQ(p.trayPieces(1), second);
    const std::vector<core::Piece*> rest(first.begin() + 3, first.end());
    EXPECT_EQ(p.trayPieces(0), rest);
    second.back()->placed = true;
    EXPECT_EQ(p.trayPieces(0), rest);
    EXPECT_EQ(p.trayPieces(1).size(), 14u);
}

TEST(Tray, KeepOnTableSkipsTrayAndPlacedPieces) {
    core::Puzzle p(kPhoto, 5, 6);
    const core::Table table = tables::inUnits(tables::kLandscape5x6);
    p.setOut(table, BoardLayout::Scatter);
    // All three pieces get the same far position, so only their flags can explain why one is moved
    // and the others are not.
    for (int i = 0; i < 3; ++i) {
        p.pieces[i].x = -500;
        p.pieces[i].y = 5000;
    }
    p.pieces[1].inTray = true;
    p.pieces[2].placed = true;
    p.keepOnTable(table);
    // The limits come from reach and not from the bounds, since thirty scattered pieces claim
    // extra room on this table.
    EXPECT_EQ(p.pieces[0].x, p.reach(table).x);
    EXPECT_EQ(p.pieces[0].y, p.reach(table).bottom());
    EXPECT_EQ(p.pieces[1].x, -500);
    EXPECT_EQ(p.pieces[2].y, 5000);
}

}  // namespace
