#include "core/table_index.h"

#include <gtest/gtest.h>

#include <random>
#include <string>

#include "core/groups.h"
#include "core/moves.h"
#include "core/puzzle.h"
#include "tests/core/tables.h"

namespace {

using core::BoardLayout;
using core::Move;
using core::MoveKind;
using core::RotationMode;

// The id of a piece the hit found, -1 for none, for a message that names it.
int indexOf(const core::Puzzle& p, const core::Piece* piece) {
    return piece == nullptr ? -1 : static_cast<int>(piece - p.pieces.data());
}

// A 26 x 39 game of a 3:2 photo scattered on a table twice the board's size, its pieces piled
// as play leaves them: some placed, some in the tray, a few groups, turned every way, with z
// values that repeat so that the later index has to break ties.
struct Scattered {
    explicit Scattered(uint32_t seed) : p("photo", 26, 39, 1.5), table(tables::around(p, 20)) {
        p.setOut(table, BoardLayout::Scatter);
        std::mt19937 rng(seed);
        std::uniform_real_distribution<double> x(table.bounds.x, table.bounds.right());
        std::uniform_real_distribution<double> y(table.bounds.y, table.bounds.bottom());
        std::uniform_int_distribution<int> z(0, 60), turn(0, 3), kind(0, 19);
        for (core::Piece& piece : p.pieces) {
            piece.x = x(rng);
            piece.y = y(rng);
            piece.z = z(rng);
            piece.rotation = 90 * turn(rng);
            const int k = kind(rng);
            piece.placed = k < 4;
            piece.inTray = k == 4;
            piece.group = k >= 18 ? k - 17 : 0;
            if (piece.placed) {
                piece.rotation = 0;
                piece.group = 0;
                p.targetOf(piece, piece.x, piece.y);
            }
        }
        p.noteGroups();
    }

    // The indexed hit test against the plain scan at every point; the number of points where
    // a piece was hit, so that a table of misses cannot pass unnoticed.
    int compare(const std::vector<std::pair<double, double>>& points, const std::string& what) {
        index.rebuild(p);
        int hits = 0;
        for (const auto& [px, py] : points) {
            core::Piece* want = p.hitTest(px, py);
            core::Piece* got = index.hitTest(p, px, py);
            EXPECT_EQ(indexOf(p, got), indexOf(p, want)) << what << " at " << px << ", " << py;
            if (want != nullptr) ++hits;
        }
        return hits;
    }

    core::Puzzle p;
    core::Table table;
    core::TableIndex index;
};

// Random points over the table and a margin beyond it, and the corners and edge midpoints of
// pieces' boxes, upright and turned, where rounding decides.
std::vector<std::pair<double, double>> pointsOn(const Scattered& s, uint32_t seed) {
    std::mt19937 rng(seed);
    const core::Area& b = s.table.bounds;
    std::uniform_real_distribution<double> x(b.x - 3, b.right() + 3), y(b.y - 3, b.bottom() + 3);
    std::vector<std::pair<double, double>> points;
    for (int k = 0; k < 8000; ++k) points.emplace_back(x(rng), y(rng));
    const double w = s.p.boxW(), h = s.p.boxH();
    for (size_t i = 0; i < s.p.pieces.size(); i += 7) {
        const core::Piece& piece = s.p.pieces[i];
        for (const auto& [ox, oy] : {std::pair{0.0, 0.0},
                                     {w, h},
                                     {w, 0.0},
                                     {0.0, h},
                                     {w / 2, 0.0},
                                     {(w - h) / 2, (h - w) / 2},
                                     {(w + h) / 2, (h + w) / 2}}) {
            points.emplace_back(piece.x + ox, piece.y + oy);
        }
    }
    return points;
}

TEST(TableIndex, HitsWhatThePlainScanHitsOnABigScatteredTable) {
    for (uint32_t seed : {1u, 2u, 3u}) {
        Scattered s(seed);
        ASSERT_EQ(s.p.pieces.size(), 1014u);
        const auto points = pointsOn(s, seed);
        EXPECT_GT(s.compare(points, "scattered " + std::to_string(seed)), 2000);

        s.p.edgesOnly = true;
        EXPECT_GT(s.compare(points, "edges only " + std::to_string(seed)), 1000);
    }
}

TEST(TableIndex, PilesAndStrayPiecesStayFound) {
    Scattered s(4);
    // Every piece on one spot: one cell holds them all, and z alone decides.
    for (core::Piece& piece : s.p.pieces) {
        piece.x = 3;
        piece.y = 2;
    }
    std::vector<std::pair<double, double>> onPile;
    for (double x = 2; x < 5.5; x += 0.05) {
        for (double y = 1; y < 4.5; y += 0.05) onPile.emplace_back(x, y);
    }
    EXPECT_GT(s.compare(onPile, "one pile"), 500);
    // A few pieces far beyond the table, as a damaged save could leave them, stretch the grid
    // past its most cells along a side; they share its outermost cells with the others.
    Scattered far(5);
    far.p.pieces[10].x = 1e6;
    far.p.pieces[11].y = -1e6;
    far.p.pieces[12].x = -5e4;
    auto spread = pointsOn(far, 5);
    spread.emplace_back(1e6 + 0.5, far.p.pieces[10].y + 0.5);
    spread.emplace_back(far.p.pieces[11].x + 0.5, -1e6 + 0.5);
    EXPECT_GT(far.compare(spread, "strays"), 2000);
    EXPECT_EQ(far.index.hitTest(far.p, 1e6 + 0.5, far.p.pieces[10].y + 0.5), &far.p.pieces[10]);
}

TEST(TableIndex, ScansPlainlyUntilBuiltForThePuzzle) {
    core::Puzzle p("photo", 4, 6);
    p.setOut(tables::around(p, 4), BoardLayout::Scatter);
    p.clearTray();
    core::TableIndex index;
    const core::Piece& piece = p.pieces[3];
    const double cx = piece.x + p.boxW() / 2, cy = piece.y + p.boxH() / 2;
    EXPECT_EQ(index.hitTest(p, cx, cy), p.hitTest(cx, cy));
    ASSERT_NE(p.hitTest(cx, cy), nullptr);
    core::Puzzle other("photo", 5, 6);
    index.rebuild(other);
    EXPECT_EQ(index.hitTest(p, cx, cy), p.hitTest(cx, cy)) << "built for another puzzle";
}

// A drop that joins moves the dropped piece onto its neighbour; a rebuild after the move finds
// it where the join left it, and the group's members where they lie.
TEST(TableIndex, FindsAJoinedGroupWhereTheJoinMovedIt) {
    core::Puzzle p("photo", 4, 6);
    const core::Table table = tables::around(p, 4);
    p.setOut(table, BoardLayout::Scatter);
    p.clearTray();
    p.applyRotationMode(RotationMode::Off);
    p.joining = true;
    core::History history;
    core::TableIndex index;
    // Piece 0 out on the table, piece 1 (its right neighbour) let go a little off its spot.
    core::apply(p, history, Move::drop(0, -3, 0.5), table, RotationMode::Off);
    const double fromX = p.pieces[1].x, fromY = p.pieces[1].y;
    double nx = 0, ny = 0;
    core::neighbourSpot(p, p.pieces[0].x, p.pieces[0].y, 0, 0, 1, nx, ny);
    const core::MoveResult joined =
        core::apply(p, history, Move::drop(1, nx + 0.2, ny - 0.1), table, RotationMode::Off);
    ASSERT_TRUE(joined.joined);
    index.rebuild(p);
    for (int i : core::groupOf(p, 1)) {
        const core::Piece& piece = p.pieces[i];
        const double cx = piece.x + p.boxW() / 2, cy = piece.y + p.boxH() / 2;
        EXPECT_EQ(index.hitTest(p, cx, cy), &piece) << i;
    }
    EXPECT_EQ(core::groupOf(p, 1).size(), 2u);
    // Taken back, the pieces are found where they lay before.
    core::apply(p, history, Move::of(MoveKind::Undo), table, RotationMode::Off);
    index.rebuild(p);
    const core::Piece& back = p.pieces[1];
    ASSERT_EQ(back.x, fromX);
    ASSERT_EQ(back.y, fromY);
    EXPECT_EQ(index.hitTest(p, back.x + p.boxW() / 2, back.y + p.boxH() / 2), &back);
}

}  // namespace
