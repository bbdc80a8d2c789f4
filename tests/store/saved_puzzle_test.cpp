// A puzzle in play as the store keeps it, and back.
#include "store/saved_puzzle.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <utility>
#include <vector>

#include "core/moves.h"
#include "tests/core/tables.h"

namespace {

using store::BoardLayout;
using store::RotationMode;

constexpr const char* kPhoto = "photo";  // not in the catalogue: aspect 1.5

// Copies the coordinates in piece order, so they can still be compared after a restore has written
// to the puzzle.
std::vector<std::pair<double, double>> positions(const core::Puzzle& p) {
    std::vector<std::pair<double, double>> out;
    for (const core::Piece& piece : p.pieces) out.emplace_back(piece.x, piece.y);
    return out;
}

const tables::InWindow& kWide = tables::kLandscape5x6;

store::BoardPlace placeIn(const tables::InWindow& w) {
    return {w.boardX, w.boardY, w.unit};
}

// A table in a window, to restore into.
struct Window {
    // Held by reference: the table entry must outlive the Window, so build one from the constants
    // in tables and not from a temporary.
    const tables::InWindow& w;
    store::BoardPlace place() const { return placeIn(w); }
    core::Table table() const { return tables::inUnits(w); }
};

const Window kLandscape{tables::kLandscape5x6};
const Window kPortrait{tables::kPortrait5x6};

// A fresh 5 x 6 puzzle with nothing placed. Tests restore into one of these, so a position the
// restore leaves alone is still the laid-out one.
core::Puzzle laidOut(const Window& window) {
    core::Puzzle p(kPhoto, 5, 6);
    p.setOut(window.table(), BoardLayout::Scatter);
    return p;
}

// A 5 x 6 game in 1280 x 800 (or the portrait window) with a placed, a turned loose piece at
// (40, 300) in the window, and a tray piece.
core::Puzzle playedGame(const Window& window = kLandscape) {
    core::Puzzle p = laidOut(window);
    // targetOf writes the cell's position into the two references it gets, so piece 2 lies exactly
    // on its target before it is marked as placed.
    p.targetOf(p.pieces[2], p.pieces[2].x, p.pieces[2].y);
    p.pieces[2].placed = true;
    p.pieces[5].rotation = 270;
    // Window pixels to board units. In the landscape window x is (40 - 256) / 128 = -1.6875 and y
    // is (300 - 168) / 128 = 1.03125; a negative x lies left of the board.
    p.pieces[5].x = (40 - window.w.boardX) / window.w.unit;
    p.pieces[5].y = (300 - window.w.boardY) / window.w.unit;
    p.pieces[9].inTray = true;
    p.elapsedMs = 65000;
    p.edgesOnly = true;
    return p;
}

// The orientation is passed in separately from the place, and a square window counts as landscape.
store::SavedPuzzle saveOf(const core::Puzzle& p, const Window& window = kLandscape) {
    return store::snapshotOf(p, window.place(), window.w.viewH <= window.w.viewW);
}

bool restore(core::Puzzle& p, const store::SavedPuzzle& save, const Window& window = kLandscape) {
    return store::restoreInto(p, save, window.place(), window.table(),
                              window.w.viewH <= window.w.viewW);
}

TEST(Snapshot, SavedFormOfTheState) {
    core::Puzzle p = playedGame();
    p.pieces[2].rotation = 90;  // a placed piece is saved upright and out of the tray
    p.pieces[2].inTray = true;
    const store::SavedPuzzle s = saveOf(p);
    EXPECT_TRUE(s.valid);
    EXPECT_EQ(s.imageId, kPhoto);
    EXPECT_EQ(s.rows, 5);
    EXPECT_EQ(s.cols, 6);
    EXPECT_EQ(s.boardX, 256);
    EXPECT_EQ(s.boardY, 168);
    // Six columns of 128 px give 768, and the photo's aspect of 1.5 makes the height 768 / 1.5 =
    // 512.
    EXPECT_EQ(s.boardW, 768);
    EXPECT_EQ(s.boardH, 512);
    EXPECT_TRUE(s.landscape);
    EXPECT_FALSE(store::snapshotOf(p, kLandscape.place(), false).landscape);
    EXPECT_EQ(s.elapsedMs, 65000);
    // A snapshot carries no time of its own; savedAt stays at its default.
    EXPECT_EQ(s.savedAt, 0);
    EXPECT_EQ(s.rotationMode, RotationMode::Off);
    EXPECT_TRUE(s.edgesOnly);
    ASSERT_EQ(s.pieces.size(), 30u);
    // Stored in the window's pixels, as older builds wrote them.
    for (size_t i = 0; i < 30; ++i) {
        EXPECT_EQ(s.pieces[i].id, p.pieces[i].id);
        EXPECT_DOUBLE_EQ(s.pieces[i].x, kWide.boardX + p.pieces[i].x * kWide.unit);
        EXPECT_DOUBLE_EQ(s.pieces[i].y, kWide.boardY + p.pieces[i].y * kWide.unit);
        EXPECT_EQ(s.pieces[i].placed, i == 2);
    }
    EXPECT_EQ(s.pieces[2].rotation, 0);
    EXPECT_FALSE(s.pieces[2].inTray);
    EXPECT_EQ(s.pieces[5].rotation, 270);
    EXPECT_DOUBLE_EQ(s.pieces[5].x, 40);
    EXPECT_DOUBLE_EQ(s.pieces[5].y, 300);
    EXPECT_TRUE(s.pieces[9].inTray);
}

TEST(Restore, RejectsAnotherPuzzleAndChangesNothing) {
    const store::SavedPuzzle good = saveOf(playedGame());
    struct {
        const char* name;
        // Lambdas without captures convert to this plain function pointer. Each one spoils a
        // single field of a fresh copy, so a failure points at that field.
        void (*spoil)(store::SavedPuzzle&);
    } cases[] = {
        {"other level", [](store::SavedPuzzle& s) { s.imageId = "level2"; }},
        {"other rows", [](store::SavedPuzzle& s) { s.rows = 6; }},
        {"other cols", [](store::SavedPuzzle& s) { s.cols = 7; }},
        {"not valid", [](store::SavedPuzzle& s) { s.valid = false; }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        store::SavedPuzzle save = good;
        c.spoil(save);
        core::Puzzle p = laidOut(kLandscape);
        // Differs from the 65000 in the save, so a restore that copied the time before rejecting
        // would be noticed.
        p.elapsedMs = 7;
        const store::SavedPuzzle before = saveOf(p);
        EXPECT_FALSE(restore(p, save));
        const store::SavedPuzzle after = saveOf(p);
        EXPECT_EQ(p.elapsedMs, 7);
        EXPECT_FALSE(p.edgesOnly);
        // Both snapshots went through the same conversion to pixels, so unchanged pieces compare
        // exactly equal.
        for (size_t i = 0; i < 30; ++i) {
            EXPECT_EQ(after.pieces[i].x, before.pieces[i].x);
            EXPECT_EQ(after.pieces[i].y, before.pieces[i].y);
            EXPECT_EQ(after.pieces[i].placed, before.pieces[i].placed);
            EXPECT_EQ(after.pieces[i].rotation, before.pieces[i].rotation);
            EXPECT_EQ(after.pieces[i].inTray, before.pieces[i].inTray);
        }
    }
}

// The state that comes back whether or not the loose positions are reused. A failed ASSERT leaves
// only this helper; the calling test goes on.
void expectRestoredState(const core::Puzzle& p) {
    EXPECT_EQ(p.elapsedMs, 65000);
    EXPECT_EQ(p.placedCount(), 1);
    ASSERT_TRUE(p.pieces[2].placed);
    double tx = 0, ty = 0;
    p.targetOf(p.pieces[2], tx, ty);
    // Compared exactly: a placed piece has to sit on its computed target, even when the save's
    // pixels come from a window of the other orientation.
    EXPECT_EQ(p.pieces[2].x, tx);
    EXPECT_EQ(p.pieces[2].y, ty);
    EXPECT_EQ(p.pieces[5].rotation, 270);
    EXPECT_TRUE(p.pieces[9].inTray);
    EXPECT_FALSE(p.pieces[5].inTray);
    EXPECT_TRUE(p.edgesOnly);
}

// Loose pieces keep their places by the board, whatever the size the board was saved at.
TEST(Restore, LoosePiecesKeepTheirPlacesByTheBoardAtAnyBoardSize) {
    const core::Puzzle played = playedGame();
    const store::SavedPuzzle save = saveOf(played);
    const struct {
        const char* name;
        store::BoardPlace place;
    } cases[] = {
        {"same board, 20 px lower", {256, 188, 128}},
        {"a larger board", {200, 100, 160}},
        {"a smaller board", {300, 200, 90}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        core::Puzzle p = laidOut(kLandscape);
        // Only the place varies; the table stays the landscape one, because it is measured in
        // board units and not in pixels.
        EXPECT_TRUE(store::restoreInto(p, save, c.place, kLandscape.table(), true));
        expectRestoredState(p);
        // Three loose pieces; 2 is placed and 9 is in the tray. The tolerance covers rounding on
        // the way to pixels and back.
        for (int i : {0, 5, 29}) {
            EXPECT_NEAR(p.pieces[i].x, played.pieces[i].x, 1e-12) << i;
            EXPECT_NEAR(p.pieces[i].y, played.pieces[i].y, 1e-12) << i;
        }
        // Saved again where it now lies, piece 5 is in the same place by the board.
        const store::SavedPuzzle again = store::snapshotOf(p, c.place, true);
        // Piece 5 lies 1.6875 units left of the board, so the larger board gives 200 - 1.6875 *
        // 160 = -70, and the one moved down gives 40 again.
        EXPECT_NEAR(again.pieces[5].x, c.place.x + (40 - 256) / 128.0 * c.place.unit, 1e-9);
    }
}

TEST(Restore, PortraitSaveInLandscapeKeepsStateButNotLoosePositions) {
    const store::SavedPuzzle save = saveOf(playedGame(kPortrait), kPortrait);
    ASSERT_FALSE(save.landscape);
    core::Puzzle p = laidOut(kLandscape);
    // Taken before the restore, which changes p in place.
    const auto before = positions(p);
    EXPECT_TRUE(restore(p, save));
    expectRestoredState(p);
    // Piece 9 is included: its tray flag comes back, but its coordinates stay as laid out.
    for (int i : {0, 5, 9, 29}) {
        EXPECT_EQ(p.pieces[i].x, before[i].first) << i;
        EXPECT_EQ(p.pieces[i].y, before[i].second) << i;
    }
}

TEST(Restore, SameSizeButOtherOrientationIsNotReused) {
    store::SavedPuzzle save = saveOf(playedGame());
    // Board size and origin still match, so the flag alone has to stop the positions from being
    // reused.
    save.landscape = false;
    core::Puzzle p = laidOut(kLandscape);
    const double x = p.pieces[5].x;
    EXPECT_TRUE(restore(p, save));
    EXPECT_EQ(p.pieces[5].x, x);
}

TEST(Restore, NoBoardSavedKeepsTheLaidOutPositions) {
    // NaN fails every ordered comparison, so a test for boardW <= 0 alone would let it through and
    // spread NaN into the positions.
    for (const double boardW : {0.0, -768.0, std::nan("")}) {
        store::SavedPuzzle save = saveOf(playedGame());
        save.boardW = boardW;
        core::Puzzle p = laidOut(kLandscape);
        const double x = p.pieces[5].x;
        EXPECT_TRUE(restore(p, save)) << boardW;
        EXPECT_EQ(p.pieces[5].x, x) << boardW;
        // Only the positions depend on the board's size; the rotation is restored all the same.
        EXPECT_EQ(p.pieces[5].rotation, 270) << boardW;
    }
}

// Pieces beyond the window's table (a spread game) come back where they lay, and the table
// keeps the room they lie in; a place no game could reach is clamped to twice the table's
// size beyond it.
TEST(Restore, UnknownIdsIgnoredAndFarPositionsClamped) {
    store::SavedPuzzle save = saveOf(playedGame());
    save.pieces[5].x = -300;
    save.pieces[5].rotation = -90;
    save.pieces[6].x = 1e9;
    save.pieces[6].y = -1e9;
    // No piece of a 5 x 6 puzzle has this id. It is marked placed, so counting it would raise
    // placedCount to 2.
    save.pieces.push_back(store::SavedPiece{"9_9", 0, 0, true, 0, false});
    // Drops the entry of piece 7 and shifts the later ones down, so entries must be matched by id
    // and not by index. Piece 7, now without an entry, keeps its laid-out place.
    save.pieces.erase(save.pieces.begin() + 7);
    core::Puzzle p = laidOut(kLandscape);
    const core::Table table = kLandscape.table();
    const double x7 = p.pieces[7].x;
    EXPECT_TRUE(restore(p, save));
    // (-300 - 256) / 128 = -4.34375 units, taken over without clamping.
    EXPECT_DOUBLE_EQ(p.pieces[5].x, (-300 - 256) / 128.0);
    EXPECT_EQ(p.pieces[5].rotation, 270);
    const core::Area& b = table.bounds;
    // 1e9 px is far past the limit, which lies two table widths beyond the right edge; y is
    // likewise held two heights above the top.
    EXPECT_DOUBLE_EQ(p.pieces[6].x, b.right() + 2 * b.w);
    EXPECT_DOUBLE_EQ(p.pieces[6].y, b.y - 2 * b.h);
    EXPECT_EQ(p.pieces[7].x, x7);
    EXPECT_EQ(p.placedCount(), 1);
    const core::Area reach = p.reach(table);
    EXPECT_LE(reach.x, p.pieces[5].x);
    EXPECT_GE(reach.right(), p.pieces[6].x);
    EXPECT_LE(reach.y, p.pieces[6].y);
}

// A piece left at an angle no rotation reaches could never snap into its cell.
TEST(Restore, LoosePiecesComeBackAtQuarterTurns) {
    // Saved angle, then expected angle. Halves round up, so 45 gives 90 and 135 gives 180, while
    // 44 falls back to 0; -90 is the same turn as 270.
    const int cases[][2] = {{45, 90}, {-90, 270}, {135, 180}, {44, 0}, {INT_MAX, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c[0]);
        store::SavedPuzzle save = saveOf(playedGame());
        save.pieces[5].rotation = c[0];
        core::Puzzle p = laidOut(kLandscape);
        EXPECT_TRUE(restore(p, save));
        EXPECT_EQ(p.pieces[5].rotation, c[1]);
    }
}

}  // namespace

TEST(Restore, GroupsComeBackExactlyAndAMisfitOneComesApartAlone) {
    const core::Table table = kLandscape.table();
    core::Puzzle played = laidOut(kLandscape);
    // Set before the drops below, which are expected to join pieces on the table.
    played.joining = true;
    core::History history;
    // Pieces 0 and 1, and 12 and 13, joined beside the board's left edge.
    for (const int first : {0, 12}) {
        const double y = first == 0 ? 1.0 : 3.0;
        // The neighbour waits at x = -0.9 and the first piece is dropped at -1.9, one column width
        // to its left in the same row. Both are upright, so their edges meet exactly. The two
        // pairs lie two units apart in y, which keeps them separate.
        played.pieces[first + 1].x = -0.9;
        played.pieces[first + 1].y = y;
        played.pieces[first + 1].rotation = 0;
        played.pieces[first].rotation = 0;
        ASSERT_TRUE(
            core::apply(played, history, core::Move::drop(first, -1.9, y), table, RotationMode::Off)
                .joined);
    }
    const store::SavedPuzzle saved = store::snapshotOf(played, kLandscape.place(), true);

    struct Case {
        const char* name;
        // 7 px is about 0.055 units at 128 px per unit, enough to count as a misfit here.
        double shiftPx;  // moves piece 1 in the stored game
        bool firstKept;
    };
    for (const Case& c : {Case{"as saved", 0, true}, Case{"a member moved", 7, false}}) {
        SCOPED_TRACE(c.name);
        store::SavedPuzzle forged = saved;
        forged.pieces[1].x += c.shiftPx;
        core::Puzzle back = laidOut(kLandscape);
        testing::internal::CaptureStderr();
        ASSERT_TRUE(store::restoreInto(back, forged, kLandscape.place(), table, true));
        const std::string console = testing::internal::GetCapturedStderr();
        // Group 0 means joined to nothing, so two equal zeros must not pass as a kept group.
        EXPECT_EQ(back.pieces[0].group != 0 && back.pieces[0].group == back.pieces[1].group,
                  c.firstKept);
        // The second pair was not touched and stays joined in both cases.
        EXPECT_NE(back.pieces[12].group, 0);
        EXPECT_EQ(back.pieces[12].group, back.pieces[13].group);
        // Taking a group apart is reported on stderr; a clean restore prints nothing.
        EXPECT_EQ(console.empty(), c.firstKept) << console;
        if (c.firstKept) {
            for (size_t i = 0; i < back.pieces.size(); ++i) {
                // The group numbers themselves survive, not just who is joined to whom, and single
                // pieces are compared too.
                EXPECT_EQ(back.pieces[i].group, played.pieces[i].group) << back.pieces[i].id;
                EXPECT_NEAR(back.pieces[i].x, played.pieces[i].x, 1e-9) << back.pieces[i].id;
            }
        }
    }
}
