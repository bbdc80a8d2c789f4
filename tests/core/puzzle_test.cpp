#include "core/puzzle.h"

#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <utility>
#include <vector>

namespace {

using core::BoardLayout;
using core::RotationMode;

// "photo" is not in the catalogue, so its board has the fallback aspect 1.5.
constexpr const char* kPhoto = "photo";

TEST(StringHash, ThirtyOneMultiplierOverUnsignedBytes) {
    EXPECT_EQ(core::stringHash(""), 0u);
    EXPECT_EQ(core::stringHash("level1_5_6"), 163936410u);
    EXPECT_EQ(core::stringHash("level25_10_11"), 439025352u);  // wraps
    EXPECT_EQ(core::stringHash("\xc3\xa4"), 6209u);            // bytes above 127 count unsigned
}

TEST(Rotation, NormalisedIntoOneTurn) {
    const int cases[][2] = {{0, 0},     {90, 90},  {360, 0},   {450, 90},
                            {-90, 270}, {-360, 0}, {-450, 270}};
    for (const auto& c : cases) EXPECT_EQ(core::normalizeRotation(c[0]), c[1]) << c[0];
}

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

TEST(Clamp, LowerBoundWinsWhenRangeIsEmpty) {
    EXPECT_EQ(core::clampInto(5, 0, 10), 5);
    EXPECT_EQ(core::clampInto(-1, 0, 10), 0);
    EXPECT_EQ(core::clampInto(11, 0, 10), 10);
    EXPECT_EQ(core::clampInto(7, 10, 3), 10);
    EXPECT_EQ(core::clampInto(1, 10, 3), 10);
}

TEST(Construction, Level1EasyPiecesSeedAndTrayOrder) {
    core::Puzzle p("level1", 5, 6);
    EXPECT_EQ(p.seed, 163936410u);
    ASSERT_EQ(p.pieces.size(), 30u);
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
    EXPECT_EQ(core::Puzzle("level1", 5, 6).trayOrder, order);
    EXPECT_EQ(p.nextZ, 1);
    EXPECT_EQ(p.layoutMode, BoardLayout::ScrollTray);
    EXPECT_EQ(p.boardW, 0);
}

TEST(Construction, EdgesComeFromThePuzzleSeed) {
    core::Puzzle p("level3", 6, 7);
    const auto grid = core::generateEdges(6, 7, p.seed);
    for (const core::Piece& piece : p.pieces) {
        const core::PieceEdges& e = grid[piece.row][piece.col];
        EXPECT_EQ(piece.edges.top, e.top);
        EXPECT_EQ(piece.edges.right, e.right);
        EXPECT_EQ(piece.edges.bottom, e.bottom);
        EXPECT_EQ(piece.edges.left, e.left);
    }
}

struct ZoneCase {
    const char* name;
    double W, H, top;
    BoardLayout mode;
    double boardX, boardY, boardW, boardH, cellW, cellH, pad;
    double minX, maxX, minY, maxY;
    core::Zone zone1, zone2;
};

// Worked out by hand from the layout rules, 5 x 6 pieces, tray thickness 112.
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

void expectZone(const core::Zone& z, const core::Zone& want) {
    EXPECT_NEAR(z.x, want.x, 1e-9);
    EXPECT_NEAR(z.y, want.y, 1e-9);
    EXPECT_NEAR(z.w, want.w, 1e-9);
    EXPECT_NEAR(z.h, want.h, 1e-9);
}

TEST(ComputeZones, WorkedExamples) {
    for (const ZoneCase& c : kZoneCases) {
        SCOPED_TRACE(c.name);
        core::Puzzle p(kPhoto, 5, 6);
        p.computeZones(c.W, c.H, c.top, c.mode, 112);
        EXPECT_NEAR(p.boardX, c.boardX, 1e-9);
        EXPECT_NEAR(p.boardY, c.boardY, 1e-9);
        EXPECT_NEAR(p.boardW, c.boardW, 1e-9);
        EXPECT_NEAR(p.boardH, c.boardH, 1e-9);
        EXPECT_NEAR(p.cellW, c.cellW, 1e-9);
        EXPECT_NEAR(p.cellH, c.cellH, 1e-9);
        EXPECT_NEAR(p.pad, c.pad, 1e-9);
        EXPECT_NEAR(p.minX, c.minX, 1e-9);
        EXPECT_NEAR(p.maxX, c.maxX, 1e-9);
        EXPECT_NEAR(p.minY, c.minY, 1e-9);
        EXPECT_NEAR(p.maxY, c.maxY, 1e-9);
        ASSERT_EQ(p.zones.size(), 2u);
        expectZone(p.zones[0], c.zone1);
        expectZone(p.zones[1], c.zone2);
        for (const core::Piece& piece : p.pieces) EXPECT_EQ(piece.x, 0);
    }
}

TEST(ComputeZones, AspectFromTheCatalogue) {
    core::Puzzle p("level25", 5, 6);  // 2000 x 2500, height-limited
    p.computeZones(1280, 800, 56, BoardLayout::Scatter, 112);
    EXPECT_NEAR(p.boardH, 625.6, 1e-9);
    EXPECT_NEAR(p.boardW, 500.48, 1e-9);
    EXPECT_NEAR(p.boardX, 389.76, 1e-9);
    EXPECT_NEAR(p.boardY, 111.2, 1e-9);
}

// An imported photo is not in the catalogue; its creator hands its aspect over.
TEST(ComputeZones, AHandedOverAspectLaysOutAPortraitPhotoPortrait) {
    core::Puzzle photo("photo-0123456789abcdef", 5, 6, 2000.0 / 2500.0);
    core::Puzzle level("level25", 5, 6);
    for (const BoardLayout mode : {BoardLayout::Scatter, BoardLayout::ScrollTray}) {
        photo.computeZones(1280, 800, 56, mode, 112);
        level.computeZones(1280, 800, 56, mode, 112);
        EXPECT_GT(photo.boardH, photo.boardW);
        EXPECT_NEAR(photo.boardW / photo.boardH, 0.8, 1e-9);
        EXPECT_EQ(photo.boardW, level.boardW);
        EXPECT_EQ(photo.boardH, level.boardH);
        EXPECT_EQ(photo.boardX, level.boardX);
    }
}

TEST(ComputeZones, NoUsableAspectHandedOverFallsBackToTheCatalogue) {
    for (const double aspect : {0.0, -1.0, std::nan(""), HUGE_VAL}) {
        core::Puzzle level("level25", 5, 6, aspect);
        level.computeZones(1280, 800, 56, BoardLayout::Scatter, 112);
        EXPECT_NEAR(level.boardW, 500.48, 1e-9) << aspect;
        core::Puzzle unknown(kPhoto, 5, 6, aspect);
        unknown.computeZones(1280, 800, 56, BoardLayout::Scatter, 112);
        EXPECT_NEAR(unknown.boardW / unknown.boardH, 1.5, 1e-9) << aspect;
    }
}

// Any id seeds the cuts, so a photo's puzzle is cut the same way on every start and unlike
// another photo's.
TEST(Construction, EdgesOfAnyIdComeFromItsSeed) {
    const core::Puzzle a("photo-0123456789abcdef", 6, 7, 0.75);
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
        differ += b.pieces[i].edges.right != p.edges.right;
    }
    EXPECT_EQ(again.trayOrder, a.trayOrder);
    EXPECT_GT(differ, 0);
}

TEST(Layout, FirstScatterLayoutFromThePuzzleSeed) {
    core::Puzzle p(kPhoto, 5, 6);
    p.layout(1280, 800, 56, BoardLayout::Scatter, 112);
    EXPECT_EQ(p.viewW, 1280);
    EXPECT_EQ(p.viewH, 800);
    EXPECT_EQ(p.layoutMode, BoardLayout::Scatter);
    // Zone by area, then x and y, computed in JavaScript from seed x 31 + 11.
    const double want[][2] = {{1071.9684135844111, 608.36016819238660},
                              {32.033008451789613, 289.58465891915557},
                              {42.324643579602224, 214.76305527925490},
                              {1061.2940378106832, 125.84379830580950}};
    for (int i = 0; i < 4; ++i) {
        EXPECT_NEAR(p.pieces[i].x, want[i][0], 1e-9) << i;
        EXPECT_NEAR(p.pieces[i].y, want[i][1], 1e-9) << i;
    }
    for (const core::Piece& piece : p.pieces) {
        EXPECT_FALSE(piece.inTray);
        EXPECT_TRUE(piece.x + p.cellW + 2 * p.pad <= p.boardX || piece.x >= p.boardX + p.boardW)
            << piece.id;
    }
}

TEST(Layout, FirstScrollTrayLayoutFillsTheTray) {
    core::Puzzle p(kPhoto, 5, 6);
    p.layout(1280, 800, 56, BoardLayout::ScrollTray, 112);
    EXPECT_EQ(p.trayPieces().size(), 30u);
}

TEST(Layout, UnchangedViewLeavesPiecesAlone) {
    core::Puzzle p(kPhoto, 5, 6);
    p.layout(1280, 800, 56, BoardLayout::Scatter, 112);
    p.pieces[3].x = -999;  // out of bounds, but nothing is re-clamped
    p.pieces[3].y = 5000;
    p.layout(1280, 800, 56, BoardLayout::Scatter, 112);
    p.layout(1280.3, 800.2, 56, BoardLayout::Scatter, 112);  // board moves by less than 0.5
    EXPECT_EQ(p.pieces[3].x, -999);
    EXPECT_EQ(p.pieces[3].y, 5000);
}

TEST(Layout, ResizeMovesLoosePiecesWithTheBoardAndKeepsPlacedOnCells) {
    core::Puzzle p(kPhoto, 5, 6);
    p.layout(1280, 800, 56, BoardLayout::Scatter, 112);
    core::Piece& placed = p.pieces[7];
    p.targetOf(placed, placed.x, placed.y);
    ASSERT_TRUE(p.drop(placed, BoardLayout::Scatter));
    core::Piece& loose = p.pieces[8];
    loose.x = 300;
    loose.y = 200;
    core::Piece& tray = p.pieces[9];
    tray.inTray = true;
    tray.x = 11;
    tray.y = 22;
    const double oldX = p.boardX, oldY = p.boardY, oldW = p.boardW, oldH = p.boardH;

    // A square window lies the same way as a wide one.
    for (auto size :
         {std::pair<double, double>{1600, 1000}, {1000, 700}, {800, 800}, {1280, 800}}) {
        const double fromX = p.boardX, fromY = p.boardY, fromW = p.boardW, fromH = p.boardH;
        const double lx = loose.x, ly = loose.y;
        p.layout(size.first, size.second, 56, BoardLayout::Scatter, 112);
        double tx = 0, ty = 0;
        p.targetOf(placed, tx, ty);
        EXPECT_EQ(placed.x, tx);
        EXPECT_EQ(placed.y, ty);
        EXPECT_TRUE(placed.placed);
        EXPECT_NEAR(loose.x, (lx - fromX) * p.boardW / fromW + p.boardX, 1e-9);
        EXPECT_NEAR(loose.y, (ly - fromY) * p.boardH / fromH + p.boardY, 1e-9);
        EXPECT_EQ(tray.x, 11);
        EXPECT_EQ(tray.y, 22);
    }
    // Back at the first size, the loose piece is where it started.
    EXPECT_EQ(p.boardX, oldX);
    EXPECT_EQ(p.boardY, oldY);
    EXPECT_EQ(p.boardW, oldW);
    EXPECT_EQ(p.boardH, oldH);
    EXPECT_NEAR(loose.x, 300, 1e-9);
    EXPECT_NEAR(loose.y, 200, 1e-9);
}

TEST(Layout, ResizeClampsLoosePiecesIntoTheNewBounds) {
    core::Puzzle p(kPhoto, 5, 6);
    p.layout(1280, 800, 56, BoardLayout::Scatter, 112);
    p.pieces[0].x = p.maxX;
    p.pieces[0].y = p.maxY;
    p.layout(900, 700, 56, BoardLayout::Scatter, 112);
    EXPECT_LE(p.pieces[0].x, p.maxX);
    EXPECT_LE(p.pieces[0].y, p.maxY);
}

void expectSamePositions(const core::Puzzle& a, const core::Puzzle& b) {
    for (size_t i = 0; i < a.pieces.size(); ++i) {
        if (a.pieces[i].placed) continue;
        EXPECT_EQ(a.pieces[i].x, b.pieces[i].x) << a.pieces[i].id;
        EXPECT_EQ(a.pieces[i].y, b.pieces[i].y) << a.pieces[i].id;
    }
}

struct ModeChange {
    BoardLayout from, to;
    double W, H;  // view for the second layout
};

TEST(Layout, ModeChangeArrangesByTheNewMode) {
    const ModeChange cases[] = {
        {BoardLayout::Scatter, BoardLayout::Tray, 1280, 800},
        {BoardLayout::Tray, BoardLayout::Scatter, 1280, 800},
        {BoardLayout::ScrollTray, BoardLayout::Tray, 1280, 800},
        {BoardLayout::ScrollTray, BoardLayout::Scatter, 1280, 800},
        {BoardLayout::Scatter, BoardLayout::Tray, 1600, 1000},
        {BoardLayout::ScrollTray, BoardLayout::Tray, 1000, 1400},
    };
    for (const ModeChange& c : cases) {
        SCOPED_TRACE(testing::Message() << int(c.from) << "->" << int(c.to) << " " << c.W);
        core::Puzzle p(kPhoto, 5, 6);
        p.layout(1280, 800, 56, c.from, 112);
        core::Piece& placed = p.pieces[4];
        p.targetOf(placed, placed.x, placed.y);
        placed.inTray = false;
        ASSERT_TRUE(p.drop(placed, c.from));
        p.layout(c.W, c.H, 56, c.to, 112);
        EXPECT_EQ(p.layoutMode, c.to);

        core::Puzzle fresh(kPhoto, 5, 6);
        fresh.pieces[4].placed = true;
        fresh.layout(c.W, c.H, 56, c.to, 112);
        expectSamePositions(p, fresh);
        double tx = 0, ty = 0;
        p.targetOf(placed, tx, ty);
        EXPECT_EQ(placed.x, tx);
        EXPECT_EQ(placed.y, ty);
        for (const core::Piece& piece : p.pieces) EXPECT_FALSE(piece.inTray);
    }
}

TEST(Layout, ChangeToScrollTrayFillsTheTrayAndKeepsCoordinates) {
    core::Puzzle p(kPhoto, 5, 6);
    p.layout(1280, 800, 56, BoardLayout::Tray, 112);
    core::Piece& placed = p.pieces[0];
    p.targetOf(placed, placed.x, placed.y);
    ASSERT_TRUE(p.drop(placed, BoardLayout::Tray));
    const double x = p.pieces[1].x, y = p.pieces[1].y;
    p.layout(1280, 800, 56, BoardLayout::ScrollTray, 112);
    EXPECT_EQ(p.layoutMode, BoardLayout::ScrollTray);
    EXPECT_EQ(p.trayPieces().size(), 29u);
    EXPECT_FALSE(placed.inTray);
    EXPECT_EQ(p.pieces[1].x, x);
    EXPECT_EQ(p.pieces[1].y, y);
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
    p.applyRotationMode(RotationMode::Deg90);
    EXPECT_EQ(p.pieces[0].rotation, 0);
    for (int i = 1; i < 30; ++i) EXPECT_EQ(p.pieces[i].rotation, deg90[i - 1]) << i;

    p.applyRotationMode(RotationMode::Off);
    for (const core::Piece& piece : p.pieces) EXPECT_EQ(piece.rotation, 0);

    core::Puzzle q("level1", 5, 6);
    q.layout(1280, 800, 56, BoardLayout::Scatter, 112);
    q.scatter(7);
    q.applyRotationMode(RotationMode::Deg180);
    for (int i = 0; i < 30; ++i) EXPECT_EQ(q.pieces[i].rotation, deg180salt7[i]) << i;
}

TEST(RotationMode, LargeGridUsesEveryAllowedAngle) {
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
    p.layout(1280, 800, 56, BoardLayout::ScrollTray, 112);
    p.pieces[p.trayOrder[0]].placed = true;  // flags as a drag may leave them
    p.pieces[p.trayOrder[5]].inTray = false;
    const auto listed = p.trayPieces();
    ASSERT_EQ(listed.size(), 28u);
    size_t k = 0;
    for (int index : p.trayOrder) {
        if (index == p.trayOrder[0] || index == p.trayOrder[5]) continue;
        EXPECT_EQ(listed[k++], &p.pieces[index]);
    }
    p.clearTray();
    EXPECT_TRUE(p.trayPieces().empty());
    p.fillTray();
    EXPECT_EQ(p.trayPieces().size(), 29u);
    EXPECT_FALSE(p.pieces[p.trayOrder[0]].inTray);
}

TEST(Tray, EachPieceKeepsItsTrayAsOthersLeave) {
    core::Puzzle p("level1", 5, 6);
    p.layout(1280, 800, 56, BoardLayout::ScrollTray, 112);
    const std::vector<core::Piece*> first = p.trayPieces(0);
    const std::vector<core::Piece*> second = p.trayPieces(1);
    ASSERT_EQ(first.size(), 15u);
    ASSERT_EQ(second.size(), 15u);
    for (size_t k = 0; k < first.size(); ++k) EXPECT_EQ(first[k], &p.pieces[p.trayOrder[k]]);
    for (int taken = 0; taken < 3; ++taken) first[taken]->inTray = false;
    EXPECT_EQ(p.trayPieces(1), second);
    const std::vector<core::Piece*> rest(first.begin() + 3, first.end());
    EXPECT_EQ(p.trayPieces(0), rest);
    second.back()->placed = true;
    EXPECT_EQ(p.trayPieces(0), rest);
    EXPECT_EQ(p.trayPieces(1).size(), 14u);
}

TEST(Tray, ClampLooseSkipsTrayAndPlacedPieces) {
    core::Puzzle p(kPhoto, 5, 6);
    p.layout(1280, 800, 56, BoardLayout::Scatter, 112);
    for (int i = 0; i < 3; ++i) {
        p.pieces[i].x = -500;
        p.pieces[i].y = 5000;
    }
    p.pieces[1].inTray = true;
    p.pieces[2].placed = true;
    p.clampLoose();
    EXPECT_EQ(p.pieces[0].x, p.minX);
    EXPECT_EQ(p.pieces[0].y, p.maxY);
    EXPECT_EQ(p.pieces[1].x, -500);
    EXPECT_EQ(p.pieces[2].y, 5000);
}

}  // namespace

// Turning the window between landscape and portrait, a square one counting as landscape,
// puts the loose pieces into the new zones beside the board instead of mapping them onto it.
TEST(Layout, TurningTheWindowKeepsLoosePiecesOffTheBoard) {
    using Size = std::pair<double, double>;
    const std::vector<Size> paths[] = {
        {{1280, 800}, {700, 1000}, {1280, 800}},
        {{800, 800}, {800, 1000}, {800, 800}, {1000, 800}, {800, 800}},
    };
    for (BoardLayout mode : {BoardLayout::Scatter, BoardLayout::Tray}) {
        for (const std::vector<Size>& path : paths) {
            core::Puzzle p(kPhoto, 5, 6);
            p.layout(path[0].first, path[0].second, 96, mode, 112);
            core::Piece& placed = p.pieces[4];
            p.targetOf(placed, placed.x, placed.y);
            ASSERT_TRUE(p.drop(placed, mode));
            for (const Size& size : path) {
                SCOPED_TRACE(testing::Message() << "mode " << static_cast<int>(mode) << " from "
                                                << path[0].first << "x" << path[0].second << " at "
                                                << size.first << "x" << size.second);
                p.layout(size.first, size.second, 96, mode, 112);
                const double pw = p.cellW + 2 * p.pad, ph = p.cellH + 2 * p.pad;
                for (const core::Piece& piece : p.pieces) {
                    if (piece.placed) continue;
                    const double cx = piece.x + pw / 2, cy = piece.y + ph / 2;
                    const bool onBoard = cx > p.boardX && cx < p.boardX + p.boardW &&
                                         cy > p.boardY && cy < p.boardY + p.boardH;
                    EXPECT_FALSE(onBoard) << piece.id;
                }
                double tx = 0, ty = 0;
                p.targetOf(placed, tx, ty);
                EXPECT_TRUE(placed.placed);
                EXPECT_EQ(placed.x, tx);
                EXPECT_EQ(placed.y, ty);
            }
        }
    }
}
