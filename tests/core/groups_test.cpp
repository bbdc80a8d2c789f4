// Pieces joined on the table, replayed move by move: which drops join, how a group moves,
// turns and snaps, and that undo takes a join back.
#include "core/groups.h"

#include <gtest/gtest.h>

#include <vector>

#include "core/moves.h"
#include "tests/core/tables.h"

namespace {

using core::Move;
using core::MoveKind;

// 4 x 6 pieces of aspect 1.5: square cells one unit wide, a snap threshold of half a unit.
struct Table {
    Table() : p("photo", 4, 6), table(tables::around(p, 30)) {
        p.setOut(table, core::BoardLayout::Scatter);
        p.joining = true;
    }
    core::MoveResult play(const Move& move) {
        return core::apply(p, history, move, table, core::RotationMode::Deg90);
    }
    int at(int r, int c) const { return r * p.cols + c; }
    // Lays the piece with its box's top-left at (x, y), turned by rotation, where it lies alone.
    void lay(int index, double x, double y, int rotation = 0) {
        core::Piece& piece = p.pieces[index];
        piece.x = x;
        piece.y = y;
        piece.rotation = rotation;
    }
    core::Puzzle p;
    core::Table table;
    core::History history;
};

// Far from the board and from every other piece's spot after the layout.
constexpr double kFarX = -20, kFarY = -20;

TEST(Join, ANeighbourInItsPlaceJoinsOnEverySideAndTurn) {
    struct Case {
        const char* name;
        int dr, dc, rotation;
        double offX, offY;
    };
    // The neighbour's box's top-left from the dropped piece's, for a piece turned as given:
    // a quarter turn clockwise brings the right neighbour below.
    const Case cases[] = {
        {"right", 0, 1, 0, 1, 0},
        {"left", 0, -1, 0, -1, 0},
        {"below", 1, 0, 0, 0, 1},
        {"above", -1, 0, 0, 0, -1},
        {"right, turned 90", 0, 1, 90, 0, 1},
        {"right, turned 180", 0, 1, 180, -1, 0},
        {"right, turned 270", 0, 1, 270, 0, -1},
        {"below, turned 90", 1, 0, 90, -1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Table t;
        const int a = t.at(1, 2), b = t.at(1 + c.dr, 2 + c.dc);
        t.lay(b, kFarX, kFarY, c.rotation);
        t.lay(a, 5, 5, c.rotation);
        // Let go a little off the exact spot, within the threshold.
        const core::MoveResult r =
            t.play(Move::drop(a, kFarX - c.offX + 0.2, kFarY - c.offY - 0.15));
        ASSERT_TRUE(r.joined);
        EXPECT_EQ(r.sound, core::Sound::Join);
        EXPECT_NE(t.p.pieces[a].group, 0);
        EXPECT_EQ(t.p.pieces[a].group, t.p.pieces[b].group);
        // The dropped piece settles exactly onto the one that lay there.
        EXPECT_NEAR(t.p.pieces[a].x, kFarX - c.offX, 1e-9);
        EXPECT_NEAR(t.p.pieces[a].y, kFarY - c.offY, 1e-9);
        EXPECT_EQ(t.p.pieces[b].x, kFarX);
    }
}

TEST(Join, NoJoinOutsideTheThresholdInAnotherTurnOrWithJoiningOff) {
    struct Case {
        const char* name;
        double dx;
        int otherRotation;
        bool joining;
    };
    const Case cases[] = {
        {"just inside", 0.49, 0, true},
        {"at the threshold", 0.5, 0, true},
        {"another turn", 0, 90, true},
        {"joining off", 0, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Table t;
        t.p.joining = c.joining;
        const int a = t.at(0, 0), b = t.at(0, 1);
        t.lay(b, kFarX, kFarY, c.otherRotation);
        const core::MoveResult r = t.play(Move::drop(a, kFarX - 1 + c.dx, kFarY));
        const bool joins = c.dx < 0.5 && c.otherRotation == 0 && c.joining;
        EXPECT_EQ(r.joined, joins);
        EXPECT_EQ(t.p.pieces[a].group != 0, joins);
    }
}

TEST(Join, AGroupMovesTurnsAndSnapsAsOne) {
    Table t;
    const int a = t.at(2, 3), b = t.at(2, 4);
    t.lay(b, kFarX, kFarY);
    ASSERT_TRUE(t.play(Move::drop(a, kFarX - 1, kFarY)).joined);

    // Carried by its right piece, the left comes along.
    ASSERT_TRUE(t.play(Move::drop(b, kFarX + 3, kFarY + 2)).changed);
    EXPECT_DOUBLE_EQ(t.p.pieces[a].x, kFarX + 2);
    EXPECT_DOUBLE_EQ(t.p.pieces[a].y, kFarY + 2);

    // A quarter turn about the piece turned puts its neighbour above... and back.
    ASSERT_TRUE(t.play(Move::onPiece(MoveKind::Turn, b)).changed);
    EXPECT_EQ(t.p.pieces[a].rotation, 90);
    EXPECT_DOUBLE_EQ(t.p.pieces[a].x, kFarX + 3);
    EXPECT_DOUBLE_EQ(t.p.pieces[a].y, kFarY + 1);
    for (int i = 0; i < 3; ++i) t.play(Move::onPiece(MoveKind::Turn, b));
    EXPECT_EQ(t.p.pieces[a].rotation, 0);

    // Let go with one piece near its cell, the whole group goes in.
    double tx = 0, ty = 0;
    t.p.targetOf(t.p.pieces[a], tx, ty);
    const core::MoveResult home = t.play(Move::drop(a, tx + 0.3, ty - 0.2));
    EXPECT_TRUE(home.snapped);
    EXPECT_TRUE(t.p.pieces[a].placed);
    EXPECT_TRUE(t.p.pieces[b].placed);
    EXPECT_EQ(t.p.pieces[b].group, 0);
}

TEST(Join, OneDropJoinsTwoGroupsAndUndoTakesItBack) {
    Table t;
    // Two pairs lying a gap of one piece apart: (1,0)-(1,1) and (1,3)-(1,4); (1,2) fills it.
    t.lay(t.at(1, 1), kFarX, kFarY);
    ASSERT_TRUE(t.play(Move::drop(t.at(1, 0), kFarX - 1, kFarY)).joined);
    t.lay(t.at(1, 4), kFarX + 3, kFarY);
    ASSERT_TRUE(t.play(Move::drop(t.at(1, 3), kFarX + 2, kFarY)).joined);
    const std::vector<core::Piece> before = t.p.pieces;
    ASSERT_NE(t.p.pieces[t.at(1, 0)].group, t.p.pieces[t.at(1, 3)].group);

    const core::MoveResult r = t.play(Move::drop(t.at(1, 2), kFarX + 1.1, kFarY + 0.1));
    ASSERT_TRUE(r.joined);
    EXPECT_EQ(core::groupOf(t.p, t.at(1, 0)).size(), 5u);
    EXPECT_EQ(r.seam.size(), 4u);  // both edges of the piece let go

    ASSERT_TRUE(t.play(Move::of(MoveKind::Undo)).changed);
    for (size_t i = 0; i < before.size(); ++i) {
        SCOPED_TRACE(before[i].id);
        EXPECT_EQ(t.p.pieces[i].group, before[i].group);
        EXPECT_EQ(t.p.pieces[i].x, before[i].x);
        EXPECT_EQ(t.p.pieces[i].y, before[i].y);
    }
    EXPECT_EQ(core::groupOf(t.p, t.at(1, 0)).size(), 2u);
}

TEST(Join, MisfitGroupsComeApartAlone) {
    struct Case {
        const char* name;
        void (*spoil)(Table&);
        bool kept;
    };
    const Case cases[] = {
        {"as joined", [](Table&) {}, true},
        {"a member moved", [](Table& t) { t.p.pieces[t.at(0, 1)].x += 0.3; }, false},
        {"a member turned", [](Table& t) { t.p.pieces[t.at(0, 1)].rotation = 180; }, false},
        {"a member placed", [](Table& t) { t.p.pieces[t.at(0, 1)].placed = true; }, false},
        {"a member in a tray", [](Table& t) { t.p.pieces[t.at(0, 1)].inTray = true; }, false},
        {"alone", [](Table& t) { t.p.pieces[t.at(0, 1)].group = 0; }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Table t;
        t.lay(t.at(0, 1), kFarX, kFarY);
        ASSERT_TRUE(t.play(Move::drop(t.at(0, 0), kFarX - 1, kFarY)).joined);
        // A second group far away, which must survive the first one's fault.
        t.lay(t.at(3, 1), kFarX, kFarY + 10);
        ASSERT_TRUE(t.play(Move::drop(t.at(3, 0), kFarX - 1, kFarY + 10)).joined);
        c.spoil(t);
        const std::vector<int> dropped = core::dropMisfitGroups(t.p);
        EXPECT_EQ(dropped.empty(), c.kept);
        EXPECT_EQ(t.p.pieces[t.at(0, 0)].group != 0, c.kept);
        EXPECT_NE(t.p.pieces[t.at(3, 0)].group, 0);
        EXPECT_EQ(t.p.pieces[t.at(3, 0)].group, t.p.pieces[t.at(3, 1)].group);
    }
}

TEST(Join, EdgesOnlyShowsAGroupWithAnEdgePieceWhole) {
    Table t;
    const int edge = t.at(0, 2), inner = t.at(1, 2), lone = t.at(2, 2);
    t.lay(inner, kFarX, kFarY);
    ASSERT_TRUE(t.play(Move::drop(edge, kFarX, kFarY - 1)).joined);
    ASSERT_TRUE(t.play(Move::of(MoveKind::ToggleEdgesOnly)).changed);
    EXPECT_FALSE(t.p.setAside(t.p.pieces[edge]));
    EXPECT_FALSE(t.p.setAside(t.p.pieces[inner]));
    EXPECT_TRUE(t.p.setAside(t.p.pieces[lone]));
}

}  // namespace
