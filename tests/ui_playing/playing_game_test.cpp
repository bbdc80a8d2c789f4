// The game in play without a window: its clock, when it saves and what, the confirmed
// reshuffle and restart, and the solve recorded once.
#include "ui/screens/playing_game.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "core/groups.h"

namespace {

using ui::playing::Dialog;
using ui::playing::PlayingGame;

// Remembers what the game asked to keep.
struct Keeper : ui::playing::GameKeeper {
    // Whole copies in the order they came, so a test can check what was saved as well as how
    // often.
    std::vector<store::SavedPuzzle> saves;
    int clears = 0;
    int solves = 0;
    // Stays at -1 until a solve is recorded, which keeps a recorded time of 0 distinguishable from
    // no record.
    int64_t solvedMs = -1;
    void save(const store::SavedPuzzle& saved) override { saves.push_back(saved); }
    // Only counts: the arguments are dropped, so these tests see that a stored game was cleared
    // but not which one.
    void clear(const std::string&, int, int) override { ++clears; }
    void recordSolve(const std::string&, int, int, int64_t elapsedMs) override {
        ++solves;
        solvedMs = elapsedMs;
    }
};

// Runs a PlayingGame against a Keeper that only takes notes, passing times in as plain numbers so
// that no test waits. Each test gets a fresh fixture; begin() lays the table out and then starts
// the game, and the tests go on to call the game's clock, moves, saving and solve directly,
// reading the results from its public state and from the keeper.
class Game : public ::testing::Test {
  protected:
    // A 4 x 5 game of level1 started at time 100 on a 1280 x 800 table, the pieces scattered.
    void begin(long percent = 0) {
        settings.boardLayout = store::BoardLayout::Scatter;
        game.layOut(ui::playing::frameFor(game.puzzle, 1280, 800, 96, settings.boardLayout, 112),
                    settings.boardLayout);
        // The default-made SavedPuzzle means there is no game to continue. The percentage is the
        // share of pieces already placed: 50 places 10 of the 20, 100 gives a solved game.
        game.start(100, true, settings, store::SavedPuzzle{}, percent);
    }

    // Sets the flags only: the pieces stay where they lie, and nothing goes through play(), so no
    // move enters the history.
    void placeAll() {
        for (core::Piece& piece : game.puzzle.pieces) piece.placed = true;
    }

    // Declared before the game, which is constructed with it and reports to it: members are built
    // in this order and destroyed in reverse, so the keeper outlives the game.
    Keeper keeper;
    store::Settings settings;
    PlayingGame game{"level1", 4, 5, keeper};
};

TEST_F(Game, ClockFollowsRealTimeAtAnyFrameRate) {
    for (double fps : {60.0, 144.0, 30.0}) {
        PlayingGame g("level1", 4, 5, keeper);
        g.start(100, true, settings, store::SavedPuzzle{}, 0);
        const int n = static_cast<int>(10 * fps);
        // Each time is worked out from the start, so the test adds up no rounding errors of its
        // own. The tolerance is 1 ms for the whole ten seconds: at 144 frames a second a frame
        // lasts 6.94 ms, and cutting each to 6 would give only 8640 ms.
        for (int i = 1; i <= n; ++i) g.advanceClock(100 + i / fps);
        EXPECT_NEAR(static_cast<double>(g.puzzle.elapsedMs), 10000, 1) << fps;
    }
}

// Pieces turned after the group was joined would leave it in pieces of different turns.
TEST_F(Game, ADemoGroupIsJoinedInTheTurnsOfEveryRotationMode) {
    for (const auto mode : {store::RotationMode::Off, store::RotationMode::Deg90}) {
        PlayingGame g("level1", 4, 5, keeper);
        settings.rotationMode = mode;
        settings.boardLayout = store::BoardLayout::Scatter;
        g.layOut(ui::playing::frameFor(g.puzzle, 1280, 800, 96, settings.boardLayout, 112),
                 settings.boardLayout);
        // The last argument asks for a joined group of 10 pieces, none of them placed by the
        // percentage of 0.
        g.start(100, true, settings, store::SavedPuzzle{}, 0, 10);
        const int id = g.puzzle.pieces[0].group;
        // Group 0 means a piece that belongs to no group.
        ASSERT_NE(id, 0);
        int members = 0;
        for (const core::Piece& piece : g.puzzle.pieces) {
            if (piece.group != id) continue;
            ++members;
            EXPECT_EQ(piece.rotation, 0) << piece.id;
        }
        EXPECT_EQ(members, 10);
        EXPECT_TRUE(core::dropMisfitGroups(g.puzzle).empty());
        // The group is part of the starting position, so undo must not be able to take it apart.
        EXPECT_FALSE(g.history.canUndo());
    }
}

TEST_F(Game, HeldClockLosesTheTimeItStoodStill) {
    begin();
    game.advanceClock(101);
    // Holding moves the clock's reference to 105 without counting: 100 to 101 gives 1000 ms, 101
    // to 105 nothing, and 105 to 106 another 1000.
    game.holdClock(105);
    game.advanceClock(106);
    EXPECT_EQ(game.puzzle.elapsedMs, 2000);
}

TEST_F(Game, AutosaveSavesAChangedUnsolvedGameAtMostEveryFourTenthsOfASecond) {
    // The first two cases lie on either side of the 0.4 s limit, with 0.5 s and 0.3 s since the
    // last save. The other two wait a full second, so that only the missing change or the solve
    // can hold the save back.
    const struct {
        const char* name;
        bool dirty, solved;
        double lastSave, now;
        bool saves;
    } cases[] = {
        {"changed, due", true, false, 100, 100.5, true},
        {"changed, too soon", true, false, 100, 100.3, false},
        {"unchanged", false, false, 100, 101, false},
        {"solved", true, true, 100, 101, false},
    };
    for (const auto& c : cases) {
        // A keeper for each case, so the number of saves starts from zero.
        Keeper k;
        PlayingGame g("level1", 4, 5, k);
        g.layOut(ui::playing::frameFor(g.puzzle, 1280, 800, 96, store::BoardLayout::Scatter, 112),
                 store::BoardLayout::Scatter);
        if (c.solved) {
            for (core::Piece& piece : g.puzzle.pieces) piece.placed = true;
        }
        g.dirty = c.dirty;
        g.lastSaveTime = c.lastSave;
        g.autosave(c.now, false, store::RotationMode::Deg90);
        // Must stop the test on failure, since the checks below read saves[0].
        ASSERT_EQ(k.saves.size(), c.saves ? 1u : 0u) << c.name;
        if (!c.saves) continue;
        EXPECT_FALSE(g.dirty) << c.name;
        // The interval now runs from this save: after one at 100.5 the next is due around 100.9.
        EXPECT_EQ(g.lastSaveTime, c.now) << c.name;
        EXPECT_FALSE(k.saves[0].landscape) << c.name;
        EXPECT_FALSE(g.savedLandscape) << c.name;
        EXPECT_EQ(k.saves[0].rotationMode, store::RotationMode::Deg90) << c.name;
        EXPECT_EQ(k.saves[0].imageId, "level1") << c.name;
    }
}

TEST_F(Game, ConfirmedRestartClearsTheStoredGameAndReshuffleKeepsTheTime) {
    begin();
    // 30 s after the start at 100, the 30000 ms that the reshuffle must keep and the undone
    // restart must bring back.
    game.advanceClock(130);
    game.dialog = Dialog::Reshuffle;
    game.confirm(settings);
    EXPECT_EQ(game.dialog, Dialog::None);
    EXPECT_TRUE(game.dirty);
    EXPECT_EQ(game.puzzle.elapsedMs, 30000);
    EXPECT_EQ(keeper.clears, 0);

    // Cleared by hand so that a second confirm, with no dialog open, would show if it changed
    // anything; the history must also stay at the one reshuffle.
    game.dirty = false;
    game.confirm(settings);
    EXPECT_FALSE(game.dirty);  // nothing waited for confirmation
    EXPECT_EQ(game.history.size(), 1u);

    game.dialog = Dialog::Restart;
    game.confirm(settings);
    EXPECT_EQ(game.dialog, Dialog::None);
    EXPECT_TRUE(game.dirty);
    EXPECT_EQ(game.puzzle.elapsedMs, 0);
    EXPECT_EQ(keeper.clears, 1);
    // Both can be taken back, the restart with its time.
    EXPECT_EQ(game.history.size(), 2u);
    game.play(core::Move::of(core::MoveKind::Undo), settings);
    EXPECT_EQ(game.puzzle.elapsedMs, 30000);
}

TEST_F(Game, AMoveThatChangesNothingLeavesTheGameUnchanged) {
    begin();
    // With rotation off a turn has no effect, which makes it a move that changes nothing.
    settings.rotationMode = store::RotationMode::Off;
    EXPECT_FALSE(game.play(core::Move::onPiece(core::MoveKind::Turn, 0), settings).changed);
    EXPECT_FALSE(game.dirty);
    EXPECT_TRUE(game.play(core::Move::drop(0, -3, 1), settings).changed);
    EXPECT_TRUE(game.dirty);
    EXPECT_EQ(keeper.clears, 0);
}

TEST_F(Game, SolveIsRecordedOnceClearsTheStoredGameAndHandsOverAfterTwoAndAHalfSeconds) {
    begin(100);
    ASSERT_TRUE(game.solved());
    // Set by hand to a value the clock would not reach here, so the recorded time can only have
    // come from the puzzle.
    game.puzzle.elapsedMs = 4321;
    game.dirty = true;
    EXPECT_TRUE(game.noteSolve(200));
    EXPECT_FALSE(game.noteSolve(200.1));
    EXPECT_EQ(keeper.solves, 1);
    EXPECT_EQ(keeper.solvedMs, 4321);
    EXPECT_EQ(keeper.clears, 1);
    EXPECT_FALSE(game.dirty);
    // The limit itself is not enough: exactly 2.5 s after the solve noted at 200 is still too
    // early. The refused second call at 200.1 must not restart the wait either.
    EXPECT_FALSE(game.handOverDue(202.5));
    EXPECT_TRUE(game.handOverDue(202.6));
    // Once solved nothing is saved again, which would leave an unfinished game behind.
    game.dirty = true;
    EXPECT_FALSE(game.saveIfChanged(true, store::RotationMode::Off));
    EXPECT_TRUE(keeper.saves.empty());
}

TEST_F(Game, UnsolvedGameRecordsNoSolveAndNeverHandsOver) {
    begin(50);
    EXPECT_EQ(game.puzzle.placedCount(), 10);
    EXPECT_FALSE(game.noteSolve(200));
    EXPECT_EQ(keeper.solves, 0);
    EXPECT_FALSE(game.handOverDue(1000));
    // The refused noteSolve above must not use up the one record: once the pieces are placed, the
    // solve still counts.
    placeAll();
    EXPECT_TRUE(game.noteSolve(300));
}

// Turning the window between landscape and portrait, a square one counting as landscape,
// puts the loose pieces into the new zones beside the board instead of onto it.
TEST(LayOut, TurningTheWindowKeepsLoosePiecesOffTheBoard) {
    using Size = std::pair<double, double>;
    // The second path reaches the square from both portrait and landscape, so a square treated
    // differently by the layout and by the check for a turn would leave pieces in the wrong zones.
    const std::vector<Size> paths[] = {
        {{1280, 800}, {700, 1000}, {1280, 800}},
        {{800, 800}, {800, 1000}, {800, 800}, {1000, 800}, {800, 800}},
    };
    for (core::BoardLayout mode : {core::BoardLayout::Scatter, core::BoardLayout::Tray}) {
        for (const std::vector<Size>& path : paths) {
            Keeper keeper;
            PlayingGame g("photo", 5, 6, keeper);
            core::Puzzle& p = g.puzzle;
            for (const Size& size : path) {
                SCOPED_TRACE(testing::Message() << "mode " << static_cast<int>(mode) << " from "
                                                << path[0].first << "x" << path[0].second << " at "
                                                << size.first << "x" << size.second);
                g.layOut(ui::playing::frameFor(p, size.first, size.second, 96, mode, 112), mode);
                // True only at the first size of a path: one piece is placed there, and the later
                // sizes show that a turn leaves it on its cell.
                if (p.placedCount() == 0) {
                    double tx = 0, ty = 0;
                    p.targetOf(p.pieces[4], tx, ty);
                    ASSERT_TRUE(g.play(core::Move::drop(4, tx, ty), store::Settings{}).snapped);
                }
                for (const core::Piece& piece : p.pieces) {
                    if (piece.placed) continue;
                    // A piece's position is the corner of its box, so half the box is added; a
                    // piece may overhang the board's edge as long as its centre stays off it.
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
}

}  // namespace

namespace {

// The centre of a piece's box, where the pointer takes it.
std::pair<double, double> centreOf(const core::Puzzle& p, const core::Piece& piece) {
    return {piece.x + p.boxW() / 2, piece.y + p.boxH() / 2};
}

}  // namespace

// The game's index follows every way pieces move: the layout, a move, its undo and a change
// of layout; a piece is found where it lies now and no longer where it lay.
TEST_F(Game, PieceAtFindsPiecesWhereTheLastChangeLeftThem) {
    begin();
    core::Puzzle& p = game.puzzle;
    core::Piece& piece = p.pieces[7];
    // Copies of the numbers, so they keep the old spot while the reference `piece` follows every
    // later move.
    const auto [fromX, fromY] = centreOf(p, piece);
    ASSERT_EQ(game.pieceAt(fromX, fromY), p.hitTest(fromX, fromY));
    // Piece 7 must be the topmost at its own centre, or the checks below would be about another
    // piece.
    ASSERT_EQ(game.pieceAt(fromX, fromY), &piece);

    const core::Area& b = game.frame.table.bounds;
    game.play(core::Move::drop(7, b.x + 0.1, b.bottom() - 0.1), settings);
    // Read back from the piece rather than worked out from the drop, so the check holds wherever
    // the move left it.
    const auto [toX, toY] = centreOf(p, piece);
    EXPECT_EQ(game.pieceAt(toX, toY), &piece);
    // Another piece may lie at the old spot, so the answer is compared with the puzzle's own
    // hitTest instead of with null.
    EXPECT_EQ(game.pieceAt(fromX, fromY), p.hitTest(fromX, fromY));
    EXPECT_NE(game.pieceAt(fromX, fromY), &piece);

    game.play(core::Move::of(core::MoveKind::Undo), settings);
    EXPECT_EQ(game.pieceAt(fromX, fromY), &piece);

    // A portrait window lays the pieces out afresh.
    game.layOut(ui::playing::frameFor(p, 700, 1200, 96, settings.boardLayout, 112),
                settings.boardLayout);
    const auto [turnedX, turnedY] = centreOf(p, piece);
    // If the new layout had left the piece in place, finding it there would prove nothing about
    // the index.
    ASSERT_NE(std::pair(turnedX, turnedY), std::pair(fromX, fromY));
    EXPECT_EQ(game.pieceAt(turnedX, turnedY), &piece);
}
