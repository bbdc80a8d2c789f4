/*
 * Plays moves on a small puzzle and checks that the history takes them back and brings them again
 * exactly. A test builds a Game and sends moves through core::apply, which changes the puzzle and
 * records the move in the history; many then compare the result with a Snapshot copied earlier.
 * Some tests set a rotation, the clock or the table directly between moves; this leaves no history
 * entry, so entry counts refer to moves alone. The last test does without a Game and reshuffles
 * two puzzles of the same photo to show that their layouts agree.
 */
#include "core/moves.h"

#include <gtest/gtest.h>

#include <vector>

#include "core/puzzle.h"
#include "tests/core/tables.h"

namespace {

using core::BoardLayout;
using core::Move;
using core::MoveKind;
using core::RotationMode;

constexpr const char* kPhoto = "photo";  // not in the catalogue: aspect 1.5

// A game of 4 x 6 pieces of one unit square, replayed move by move without a window.
struct Game {
    explicit Game(BoardLayout mode = BoardLayout::Scatter, int rows = 4, int cols = 6)
        : p(kPhoto, rows, cols), table(tables::around(p, 4)) {
        // Needs both members built, since it lays the pieces out on the table; the places it gives
        // them are where the tests start from.
        p.setOut(table, mode);
    }
    core::MoveResult play(const Move& move) {
        return core::apply(p, history, move, table, rotation);
    }
    core::MoveResult play(MoveKind kind) { return play(Move::of(kind)); }
    // Drops the piece exactly on its own cell, at distance zero, so an upright piece snaps.
    // targetOf fills tx and ty with the corner of the piece's box, which lies a pad before the
    // cell.
    core::MoveResult home(int index) {
        double tx = 0, ty = 0;
        p.targetOf(p.pieces[index], tx, ty);
        return play(Move::drop(index, tx, ty));
    }

    // Must stay declared before table: members are initialised in declaration order, and table is
    // computed from p.
    core::Puzzle p;
    core::Table table;
    core::History history;
    // Handed to core::apply with each move, so a test that needs another mode sets it before its
    // first play().
    RotationMode rotation = RotationMode::Deg90;
};

// A copy by value, so later moves do not reach it. The clock and nextZ are left out: expectSame
// says nothing about them, and tests of the clock check elapsedMs themselves.
struct Snapshot {
    std::vector<core::Piece> pieces;
    bool edgesOnly;
    int salt;
    core::Area room;

    explicit Snapshot(const core::Puzzle& p)
        : pieces(p.pieces), edgesOnly(p.edgesOnly), salt(p.shuffleSalt), room(p.room) {}
};

// Compares coordinates with plain equality and no tolerance: an undo has to bring back the stored
// numbers, not numbers computed anew that differ in the last bit.
void expectSame(const core::Puzzle& p, const Snapshot& s) {
    // A failed ASSERT leaves only this helper, not the test that called it; here it keeps the loop
    // from indexing past the shorter vector.
    ASSERT_EQ(p.pieces.size(), s.pieces.size());
    for (size_t i = 0; i < s.pieces.size(); ++i) {
        const core::Piece& a = p.pieces[i];
        const core::Piece& b = s.pieces[i];
        SCOPED_TRACE(a.id);
        EXPECT_EQ(a.x, b.x);
        EXPECT_EQ(a.y, b.y);
        EXPECT_EQ(a.placed, b.placed);
        EXPECT_EQ(a.inTray, b.inTray);
        EXPECT_EQ(a.rotation, b.rotation);
        EXPECT_EQ(a.z, b.z);
    }
    EXPECT_EQ(p.edgesOnly, s.edgesOnly);
    EXPECT_EQ(p.shuffleSalt, s.salt);
    EXPECT_EQ(p.room.x, s.room.x);
    EXPECT_EQ(p.room.w, s.room.w);
}

TEST(Moves, DropOnTheTableUndoneAndDoneAgain) {
    Game g;
    const Snapshot start(g.p);
    // Both coordinates are exact in binary, and the spot lies left of the board, more than five
    // units from the piece's home near (3, 0), so the piece does not snap.
    const core::MoveResult dropped = g.play(Move::drop(3, -2.5, 1.25));
    EXPECT_TRUE(dropped.changed);
    EXPECT_FALSE(dropped.snapped);
    EXPECT_EQ(dropped.sound, core::Sound::Drop);
    const Snapshot moved(g.p);
    EXPECT_EQ(g.p.pieces[3].x, -2.5);
    EXPECT_EQ(g.p.pieces[3].y, 1.25);
    EXPECT_TRUE(g.history.canUndo());
    EXPECT_FALSE(g.history.canRedo());

    EXPECT_TRUE(g.play(MoveKind::Undo).changed);
    expectSame(g.p, start);
    EXPECT_FALSE(g.history.canUndo());
    EXPECT_TRUE(g.history.canRedo());

    EXPECT_TRUE(g.play(MoveKind::Redo).changed);
    expectSame(g.p, moved);
    EXPECT_TRUE(g.history.canUndo());
    EXPECT_FALSE(g.history.canRedo());
}

struct SnapUndoCase {
    const char* name;
    BoardLayout layout;
    // True where the piece snaps straight from the tray; false makes the test drop it on the table
    // first.
    bool fromTray;
};

// Placed from a tray or from the table, in every layout, and undone after the table grew: a
// tray piece goes back into the trays at its place in the tray order, a table piece to the spot
// it was taken from.
TEST(Moves, ASnapUndoneGoesBackToItsTraySlotOrItsTableSpot) {
    const SnapUndoCase cases[] = {
        {"scroll tray, from the tray", BoardLayout::ScrollTray, true},
        {"scroll tray, from the table", BoardLayout::ScrollTray, false},
        {"scatter", BoardLayout::Scatter, false},
        {"tray grid", BoardLayout::Tray, false},
    };
    for (const SnapUndoCase& c : cases) {
        SCOPED_TRACE(c.name);
        Game g(c.layout);
        // Row 1, column 1 is index 1 x 6 + 1 = 7. This reference and the pointers in trayBefore
        // are read again after the undo, so moves and rearrange must change the pieces in place,
        // without reordering or reallocating the vector.
        core::Piece& piece = g.p.pieces[7];  // 1_1
        if (!c.fromTray) {
            // (3.5, 2.5) lies on the 6 x 4 board, so the scrolling trays do not take the piece
            // back, and over two units from its home near (1, 1), so it does not snap.
            ASSERT_FALSE(g.play(Move::drop(7, 3.5, 2.5)).snapped);
        }
        ASSERT_EQ(piece.inTray, c.fromTray);
        const double x = piece.x, y = piece.y;
        const std::vector<core::Piece*> trayBefore = g.p.trayPieces();
        ASSERT_TRUE(g.home(7).snapped);
        EXPECT_FALSE(piece.inTray);
        // The table changes while the piece is placed, so the undo has to work on a table other
        // than the one the move was recorded on.
        g.table = tables::around(g.p, 6);
        g.p.rearrange(g.table, c.layout, false);
        ASSERT_TRUE(g.play(MoveKind::Undo).changed);
        EXPECT_FALSE(piece.placed);
        EXPECT_EQ(piece.inTray, c.fromTray);
        // Comparing pointers checks both which pieces are in the tray and their order.
        EXPECT_EQ(g.p.trayPieces(), trayBefore);
        EXPECT_EQ(piece.x, x);
        EXPECT_EQ(piece.y, y);
    }
}

// Placed from the scrolling trays, then the trays gave way to a layout without them: undone,
// the piece lies on the table within reach, since no tray is shown to hold it.
TEST(Moves, ATrayPieceUndoneAfterTheTraysWentStaysOnTheTable) {
    for (BoardLayout mode : {BoardLayout::Scatter, BoardLayout::Tray}) {
        SCOPED_TRACE(static_cast<int>(mode));
        Game g(BoardLayout::ScrollTray);
        // The piece starts in the tray in this layout, so the recorded move has a tray as the
        // place to go back to.
        ASSERT_TRUE(g.home(0).snapped);
        g.p.rearrange(g.table, mode, false);
        ASSERT_TRUE(g.play(MoveKind::Undo).changed);
        const core::Piece& piece = g.p.pieces[0];
        EXPECT_FALSE(piece.placed);
        EXPECT_FALSE(piece.inTray);
        // The bounds limit the piece's position, which is the top left corner of its box; the box
        // itself may reach past right() and bottom().
        const core::Area& b = g.table.bounds;
        EXPECT_GE(piece.x, b.x);
        EXPECT_LE(piece.x, b.right());
        EXPECT_GE(piece.y, b.y);
        EXPECT_LE(piece.y, b.bottom());
    }
}

// The table shrank after a drop at its edge: the drop undone and done again leaves the piece
// within the new bounds.
TEST(Moves, UndoAndRedoKeepThePieceOnATableThatShrank) {
    Game g;
    g.table = tables::around(g.p, 8);
    g.p.rearrange(g.table, BoardLayout::Scatter, false);
    // Two drops towards opposite corners: the undo heads for the first spot and the redo for the
    // second, so between them they test the upper and the lower limits of the smaller table.
    g.play(Move::drop(2, 9, 9));
    g.play(Move::drop(2, -7, -7));
    g.table = tables::around(g.p, 3);
    g.p.rearrange(g.table, BoardLayout::Scatter, false);
    const core::Area& b = g.table.bounds;
    for (MoveKind kind : {MoveKind::Undo, MoveKind::Redo}) {
        SCOPED_TRACE(static_cast<int>(kind));
        ASSERT_TRUE(g.play(kind).changed);
        const core::Piece& piece = g.p.pieces[2];
        EXPECT_GE(piece.x, b.x);
        EXPECT_LE(piece.x, b.right());
        EXPECT_GE(piece.y, b.y);
        EXPECT_LE(piece.y, b.bottom());
    }
}

TEST(Moves, ATurnUndone) {
    Game g;
    // Set directly, so no entry is made for it. The turn gives 270 + 90 = 360, which must be
    // stored as 0, and the undo must find 270 again.
    g.p.pieces[5].rotation = 270;
    const Snapshot start(g.p);
    const core::MoveResult turned = g.play(Move::onPiece(MoveKind::Turn, 5));
    EXPECT_EQ(turned.sound, core::Sound::Click);
    EXPECT_EQ(g.p.pieces[5].rotation, 0);
    g.play(MoveKind::Undo);
    expectSame(g.p, start);
    g.play(MoveKind::Redo);
    EXPECT_EQ(g.p.pieces[5].rotation, 0);
}

// Taking back placements replays them: a piece placed, dragged out again and undone goes back
// onto its cell first, and off it with the next undo.
TEST(Moves, UndoStepsBackThroughEveryMoveOfAPiece) {
    Game g;
    ASSERT_TRUE(g.home(1).snapped);
    ASSERT_TRUE(g.home(2).snapped);
    // A placed piece can be dropped elsewhere and is then loose. (-3, 0) is about five units from
    // the home of piece 2 near (2, 0), so it does not snap back.
    g.play(Move::drop(2, -3, 0));
    EXPECT_FALSE(g.p.pieces[2].placed);
    g.play(MoveKind::Undo);
    EXPECT_TRUE(g.p.pieces[2].placed);
    g.play(MoveKind::Undo);
    EXPECT_FALSE(g.p.pieces[2].placed);
    EXPECT_TRUE(g.p.pieces[1].placed);
    g.play(MoveKind::Undo);
    EXPECT_FALSE(g.p.pieces[1].placed);
    // Three moves were played and three undone, so the fourth undo finds nothing.
    EXPECT_FALSE(g.play(MoveKind::Undo).changed);
}

struct WholeMoveCase {
    const char* name;
    BoardLayout layout;
    MoveKind kind;
};

// Moves of the whole table come back whole: every piece, the edges shown, the salt and the
// room of a spread.
TEST(Moves, ReshuffleRestartSpreadAndEdgesUndone) {
    const WholeMoveCase cases[] = {
        {"reshuffle", BoardLayout::Scatter, MoveKind::Reshuffle},
        {"reshuffle with trays", BoardLayout::ScrollTray, MoveKind::Reshuffle},
        {"restart", BoardLayout::Scatter, MoveKind::Restart},
        {"restart with trays", BoardLayout::ScrollTray, MoveKind::Restart},
        {"restart of the grid", BoardLayout::Tray, MoveKind::Restart},
        {"spread out", BoardLayout::Scatter, MoveKind::SpreadOut},
        {"edges only", BoardLayout::Scatter, MoveKind::ToggleEdgesOnly},
    };
    for (const WholeMoveCase& c : cases) {
        SCOPED_TRACE(c.name);
        Game g(c.layout);
        g.p.clearTray();
        // One piece placed, one moved and one turned give the undo different kinds of state to
        // bring back, and make three history entries.
        ASSERT_TRUE(g.home(8).snapped);
        g.play(Move::drop(9, -3, 1));
        g.play(Move::onPiece(MoveKind::Turn, 10));
        g.p.elapsedMs = 4000;
        const Snapshot before(g.p);
        ASSERT_TRUE(g.play(c.kind).changed);
        const Snapshot after(g.p);
        // A move of the whole table is one entry however many pieces it shifts: 3 + 1 = 4.
        ASSERT_EQ(g.history.size(), 4u);
        g.play(MoveKind::Undo);
        expectSame(g.p, before);
        // Snapshot does not hold the clock. A restart sets it to 0, so its undo has to bring the
        // 4000 back.
        EXPECT_EQ(g.p.elapsedMs, 4000);
        g.play(MoveKind::Redo);
        expectSame(g.p, after);
    }
}

TEST(Moves, UndoTakesNoTimeOffTheClock) {
    Game g;
    g.home(0);
    // The clock is changed after the move and again before the redo, so a time stored with the
    // move and put back would show up in either check.
    g.p.elapsedMs = 90000;
    g.play(MoveKind::Undo);
    EXPECT_EQ(g.p.elapsedMs, 90000);
    g.p.elapsedMs = 95000;
    g.play(MoveKind::Redo);
    EXPECT_EQ(g.p.elapsedMs, 95000);
}

TEST(Moves, RestartUndoneBringsTheClockBack) {
    Game g;
    g.home(0);
    g.p.elapsedMs = 90000;
    // Unlike a placement, a restart resets the clock itself, so here the undo does put the earlier
    // time back.
    g.play(MoveKind::Restart);
    EXPECT_EQ(g.p.elapsedMs, 0);
    g.play(MoveKind::Undo);
    EXPECT_EQ(g.p.elapsedMs, 90000);
    EXPECT_TRUE(g.p.pieces[0].placed);
}

TEST(Moves, TheFirstOfSixtyPlacementsFallOffTheHistory) {
    Game g(BoardLayout::Scatter, 6, 10);
    for (int i = 0; i < 60; ++i) ASSERT_TRUE(g.home(i).snapped) << i;
    EXPECT_EQ(g.history.size(), core::kUndoLimit);
    for (size_t i = 0; i < core::kUndoLimit; ++i) EXPECT_TRUE(g.play(MoveKind::Undo).changed);
    EXPECT_FALSE(g.play(MoveKind::Undo).changed);
    // 60 placements less the undone ones leave 10, so the limit is 50. The oldest entries are
    // dropped first, which is why pieces 0 to 9 are the ones still placed.
    EXPECT_EQ(g.p.placedCount(), 10);
    for (int i = 0; i < 10; ++i) EXPECT_TRUE(g.p.pieces[i].placed) << i;
    // Everything undone can be done again, up to the limit.
    for (size_t i = 0; i < core::kUndoLimit; ++i) EXPECT_TRUE(g.play(MoveKind::Redo).changed);
    EXPECT_FALSE(g.play(MoveKind::Redo).changed);
    // The ten placements that fell off the history were never undone, so with the other fifty done
    // again all 60 pieces are on their cells.
    EXPECT_TRUE(g.p.solved());
}

TEST(Moves, ANewMoveClearsWhatWasUndone) {
    Game g;
    g.play(Move::drop(0, -3, 0));
    g.play(Move::drop(1, -3, 2));
    g.play(MoveKind::Undo);
    g.play(MoveKind::Undo);
    ASSERT_TRUE(g.history.canRedo());
    // Both drops are undone by now; the new turn discards them and becomes the single entry in the
    // history.
    g.play(Move::onPiece(MoveKind::Turn, 4));
    EXPECT_FALSE(g.history.canRedo());
    EXPECT_FALSE(g.play(MoveKind::Redo).changed);
    EXPECT_EQ(g.history.size(), 1u);
}

struct NothingCase {
    const char* name;
    BoardLayout layout;
    RotationMode rotation;
    Move move;
};

// A move that changes nothing is not kept, and leaves what can be done again alone.
TEST(Moves, AMoveThatChangesNothingIsNotKept) {
    // Before each case piece 8 is placed and a drop of piece 5 is undone, while piece 0 is
    // untouched; the cases pick their piece by that state. Indexes 99 and -1 lie beyond either end
    // of the 24 pieces.
    const NothingCase cases[] = {
        {"turn without turning", BoardLayout::Scatter, RotationMode::Off,
         Move::onPiece(MoveKind::Turn, 0)},
        {"turn of a placed piece", BoardLayout::Scatter, RotationMode::Deg90,
         Move::onPiece(MoveKind::Turn, 8)},
        {"back to the tray without trays", BoardLayout::Scatter, RotationMode::Deg90,
         Move::onPiece(MoveKind::ReturnToTray, 8)},
        {"back to the tray from the tray", BoardLayout::ScrollTray, RotationMode::Deg90,
         Move::onPiece(MoveKind::ReturnToTray, 0)},
        {"a piece that is not there", BoardLayout::Scatter, RotationMode::Deg90,
         Move::drop(99, 0, 0)},
        {"no piece", BoardLayout::Scatter, RotationMode::Deg90, Move::onPiece(MoveKind::Turn, -1)},
    };
    for (const NothingCase& c : cases) {
        SCOPED_TRACE(c.name);
        Game g(c.layout);
        g.rotation = c.rotation;
        ASSERT_TRUE(g.home(8).snapped);
        // Undoing this drop at once leaves something to redo, which the move under test must not
        // clear.
        g.play(Move::drop(5, -2, 0));
        g.play(MoveKind::Undo);
        const Snapshot before(g.p);
        const core::MoveResult result = g.play(c.move);
        EXPECT_FALSE(result.changed);
        EXPECT_EQ(result.sound, core::Sound::None);
        expectSame(g.p, before);
        // An undone move is not counted in size(), so the placement of piece 8 is the one entry.
        EXPECT_EQ(g.history.size(), 1u);
        EXPECT_TRUE(g.history.canRedo());
    }
}

TEST(Moves, ASecondSpreadThatMovesNothingIsNotKept) {
    Game g;
    const core::Piece& first = g.p.pieces[0];
    // Nudged off its starting spot, so the first spread has something to change; the second finds
    // the pieces where it would put them.
    ASSERT_TRUE(g.play(Move::drop(0, first.x + 0.3, first.y + 0.2)).changed);
    ASSERT_TRUE(g.play(MoveKind::SpreadOut).changed);
    EXPECT_FALSE(g.play(MoveKind::SpreadOut).changed);
    EXPECT_EQ(g.history.size(), 2u);
}

TEST(Moves, NothingToUndoOrRedo) {
    Game g;
    const Snapshot start(g.p);
    EXPECT_FALSE(g.play(MoveKind::Undo).changed);
    EXPECT_FALSE(g.play(MoveKind::Redo).changed);
    expectSame(g.p, start);
    g.home(0);
    // clear() forgets the moves but leaves the pieces as they are, so the placement stays and can
    // no longer be undone.
    g.history.clear();
    EXPECT_FALSE(g.play(MoveKind::Undo).changed);
    EXPECT_TRUE(g.p.pieces[0].placed);
}

// Pieces laid out again (a new game, a reshuffle) on a table with room beside the board for
// them: a small game lies the same way for the same seed every time, and unlike another's.
TEST(Moves, ASmallGameLaysOutTheSameForTheSameSeed) {
    // a and b are built alike and other differs in its photo id alone, so a different layout can
    // come from nothing but the id.
    core::Puzzle a(kPhoto, 3, 4), b(kPhoto, 3, 4), other("photo-2", 3, 4);
    const core::Table table = tables::around(a, 5);
    for (core::Puzzle* p : {&a, &b, &other}) p->setOut(table, BoardLayout::Scatter);
    // An empty room tells that the pieces fitted beside the board, so the loop below compares
    // scattered places and not a spread.
    EXPECT_TRUE(a.room.empty());
    int differ = 0;
    for (size_t i = 0; i < a.pieces.size(); ++i) {
        EXPECT_EQ(a.pieces[i].x, b.pieces[i].x) << i;
        EXPECT_EQ(a.pieces[i].y, b.pieces[i].y) << i;
        // The comparison adds 0 or 1, so differ is the number of pieces with another x. One is
        // enough, since a single piece may agree by chance.
        differ += a.pieces[i].x != other.pieces[i].x;
    }
    EXPECT_GT(differ, 0);
    // Each puzzle gets its own history, as an entry describes the pieces of the puzzle it was made
    // on.
    core::History ha, hb;
    core::apply(a, ha, Move::of(MoveKind::Reshuffle), table, RotationMode::Deg90);
    core::apply(b, hb, Move::of(MoveKind::Reshuffle), table, RotationMode::Deg90);
    for (size_t i = 0; i < a.pieces.size(); ++i) {
        EXPECT_EQ(a.pieces[i].x, b.pieces[i].x) << i;
        EXPECT_EQ(a.pieces[i].rotation, b.pieces[i].rotation) << i;
    }
}

}  // namespace
