// A puzzle in play as the store keeps it, and back.
#include "store/saved_puzzle.h"

#include <gtest/gtest.h>

#include <climits>
#include <utility>
#include <vector>

namespace {

using store::BoardLayout;
using store::RotationMode;

constexpr const char* kPhoto = "photo";  // not in the catalogue: aspect 1.5

std::vector<std::pair<double, double>> positions(const core::Puzzle& p) {
    std::vector<std::pair<double, double>> out;
    for (const core::Piece& piece : p.pieces) out.emplace_back(piece.x, piece.y);
    return out;
}

// A 5 x 6 game in 1280 x 800 with a placed, a turned loose and a tray piece.
core::Puzzle playedGame(double W = 1280, double H = 800) {
    core::Puzzle p(kPhoto, 5, 6);
    p.layout(W, H, 56, BoardLayout::Scatter, 112);
    p.targetOf(p.pieces[2], p.pieces[2].x, p.pieces[2].y);
    EXPECT_TRUE(p.drop(p.pieces[2], BoardLayout::Scatter));
    p.pieces[5].rotation = 270;
    p.pieces[5].x = 40;
    p.pieces[5].y = 300;
    p.pieces[9].inTray = true;
    p.elapsedMs = 65000;
    return p;
}

TEST(Snapshot, SavedFormOfTheState) {
    core::Puzzle p = playedGame();
    p.pieces[2].rotation = 90;  // a placed piece is saved upright and out of the tray
    p.pieces[2].inTray = true;
    const store::SavedPuzzle s = store::snapshotOf(p, true);
    EXPECT_TRUE(s.valid);
    EXPECT_EQ(s.imageId, kPhoto);
    EXPECT_EQ(s.rows, 5);
    EXPECT_EQ(s.cols, 6);
    EXPECT_EQ(s.boardX, 256);
    EXPECT_EQ(s.boardY, 168);
    EXPECT_EQ(s.boardW, 768);
    EXPECT_EQ(s.boardH, 512);
    EXPECT_TRUE(s.landscape);
    EXPECT_FALSE(store::snapshotOf(p, false).landscape);
    EXPECT_EQ(s.elapsedMs, 65000);
    EXPECT_EQ(s.savedAt, 0);
    EXPECT_EQ(s.rotationMode, RotationMode::Off);
    ASSERT_EQ(s.pieces.size(), 30u);
    for (size_t i = 0; i < 30; ++i) {
        EXPECT_EQ(s.pieces[i].id, p.pieces[i].id);
        EXPECT_EQ(s.pieces[i].x, p.pieces[i].x);
        EXPECT_EQ(s.pieces[i].y, p.pieces[i].y);
        EXPECT_EQ(s.pieces[i].placed, i == 2);
    }
    EXPECT_EQ(s.pieces[2].rotation, 0);
    EXPECT_FALSE(s.pieces[2].inTray);
    EXPECT_EQ(s.pieces[5].rotation, 270);
    EXPECT_TRUE(s.pieces[9].inTray);
}

TEST(Restore, RejectsAnotherPuzzleAndChangesNothing) {
    const store::SavedPuzzle good = store::snapshotOf(playedGame(), true);
    struct {
        const char* name;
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
        core::Puzzle p(kPhoto, 5, 6);
        p.layout(1280, 800, 56, BoardLayout::Scatter, 112);
        p.elapsedMs = 7;
        const store::SavedPuzzle before = store::snapshotOf(p, true);
        EXPECT_FALSE(store::restoreInto(p, save, true));
        const store::SavedPuzzle after = store::snapshotOf(p, true);
        EXPECT_EQ(p.elapsedMs, 7);
        for (size_t i = 0; i < 30; ++i) {
            EXPECT_EQ(after.pieces[i].x, before.pieces[i].x);
            EXPECT_EQ(after.pieces[i].y, before.pieces[i].y);
            EXPECT_EQ(after.pieces[i].placed, before.pieces[i].placed);
            EXPECT_EQ(after.pieces[i].rotation, before.pieces[i].rotation);
            EXPECT_EQ(after.pieces[i].inTray, before.pieces[i].inTray);
        }
    }
}

void expectRestoredState(const core::Puzzle& p) {
    EXPECT_EQ(p.elapsedMs, 65000);
    EXPECT_EQ(p.placedCount(), 1);
    ASSERT_TRUE(p.pieces[2].placed);
    double tx = 0, ty = 0;
    p.targetOf(p.pieces[2], tx, ty);
    EXPECT_EQ(p.pieces[2].x, tx);
    EXPECT_EQ(p.pieces[2].y, ty);
    EXPECT_EQ(p.pieces[5].rotation, 270);
    EXPECT_TRUE(p.pieces[9].inTray);
    EXPECT_FALSE(p.pieces[5].inTray);
}

TEST(Restore, SameBoardSizeMovesPositionsWithTheBoard) {
    const store::SavedPuzzle save = store::snapshotOf(playedGame(), true);
    core::Puzzle p(kPhoto, 5, 6);
    p.layout(1280, 800, 96, BoardLayout::Scatter, 112);  // same size, 20 px lower
    ASSERT_EQ(p.boardW, 768);
    ASSERT_EQ(p.boardY, 188);
    EXPECT_TRUE(store::restoreInto(p, save, true));
    expectRestoredState(p);
    EXPECT_EQ(p.pieces[5].x, 40);
    EXPECT_EQ(p.pieces[5].y, 320);
    EXPECT_EQ(p.pieces[0].x, save.pieces[0].x);
    EXPECT_EQ(p.pieces[0].y, save.pieces[0].y + 20);
}

TEST(Restore, PortraitSaveInLandscapeKeepsStateButNotLoosePositions) {
    const store::SavedPuzzle save = store::snapshotOf(playedGame(750, 1200), false);
    core::Puzzle p(kPhoto, 5, 6);
    p.layout(1280, 800, 56, BoardLayout::Scatter, 112);
    const auto laidOut = positions(p);
    EXPECT_TRUE(store::restoreInto(p, save, true));
    expectRestoredState(p);
    for (int i : {0, 5, 9, 29}) {
        EXPECT_EQ(p.pieces[i].x, laidOut[i].first) << i;
        EXPECT_EQ(p.pieces[i].y, laidOut[i].second) << i;
    }
}

TEST(Restore, SameSizeButOtherOrientationIsNotReused) {
    store::SavedPuzzle save = store::snapshotOf(playedGame(), true);
    save.landscape = false;
    core::Puzzle p(kPhoto, 5, 6);
    p.layout(1280, 800, 56, BoardLayout::Scatter, 112);
    const double x = p.pieces[5].x;
    EXPECT_TRUE(store::restoreInto(p, save, true));
    EXPECT_EQ(p.pieces[5].x, x);
}

TEST(Restore, UnknownIdsIgnoredAndPositionsClamped) {
    store::SavedPuzzle save = store::snapshotOf(playedGame(), true);
    save.pieces[5].x = -300;
    save.pieces[5].rotation = -90;
    save.pieces.push_back(store::SavedPiece{"9_9", 0, 0, true, 0, false});
    save.pieces.erase(save.pieces.begin() + 7);
    core::Puzzle p(kPhoto, 5, 6);
    p.layout(1280, 800, 56, BoardLayout::Scatter, 112);
    const double x7 = p.pieces[7].x;
    EXPECT_TRUE(store::restoreInto(p, save, true));
    EXPECT_EQ(p.pieces[5].x, p.minX);
    EXPECT_EQ(p.pieces[5].rotation, 270);
    EXPECT_EQ(p.pieces[7].x, x7);
    EXPECT_EQ(p.placedCount(), 1);
}

// A piece left at an angle no rotation reaches could never snap into its cell.
TEST(Restore, LoosePiecesComeBackAtQuarterTurns) {
    const int cases[][2] = {{45, 90}, {-90, 270}, {135, 180}, {44, 0}, {INT_MAX, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c[0]);
        store::SavedPuzzle save = store::snapshotOf(playedGame(), true);
        save.pieces[5].rotation = c[0];
        core::Puzzle p(kPhoto, 5, 6);
        p.layout(1280, 800, 56, BoardLayout::Scatter, 112);
        EXPECT_TRUE(store::restoreInto(p, save, true));
        EXPECT_EQ(p.pieces[5].rotation, c[1]);
    }
}

}  // namespace
