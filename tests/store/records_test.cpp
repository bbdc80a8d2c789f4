/*
 * Checks that the stored records start out empty or zero, and that a copied puzzle has its own
 * pieces, so that changing or growing the copy leaves the source as it was.
 */
#include "store/records.h"

#include <gtest/gtest.h>

namespace {

TEST(SavedRecords, DefaultsAreEmptyWithLandscapeTrue) {
    // A const object with no initializer compiles only where the type supplies its own defaults,
    // so this declaration is already part of the check.
    const store::SavedPuzzle p;
    EXPECT_FALSE(p.valid);
    EXPECT_TRUE(p.imageId.empty());
    EXPECT_EQ(p.rows, 0);
    EXPECT_EQ(p.cols, 0);
    EXPECT_EQ(p.boardW, 0);
    EXPECT_EQ(p.boardH, 0);
    EXPECT_EQ(p.boardX, 0);
    EXPECT_EQ(p.boardY, 0);
    EXPECT_TRUE(p.landscape);
    EXPECT_TRUE(p.pieces.empty());
    EXPECT_EQ(p.elapsedMs, 0);
    EXPECT_EQ(p.savedAt, 0);
    EXPECT_EQ(p.rotationMode, store::RotationMode::Off);

    const store::SavedPiece piece;
    EXPECT_TRUE(piece.id.empty());
    EXPECT_EQ(piece.x, 0);
    EXPECT_EQ(piece.y, 0);
    EXPECT_FALSE(piece.placed);
    EXPECT_EQ(piece.rotation, 0);
    EXPECT_FALSE(piece.inTray);

    const store::SolveEntry e;
    EXPECT_TRUE(e.id.empty());
    EXPECT_TRUE(e.imageId.empty());
    EXPECT_EQ(e.rows, 0);
    EXPECT_EQ(e.cols, 0);
    EXPECT_EQ(e.elapsedMs, 0);
    EXPECT_EQ(e.solvedAt, 0);
}

TEST(SavedRecords, CopyOwnsItsPieces) {
    store::SavedPuzzle src;
    src.valid = true;
    src.pieces.push_back({"r0c0", 1.5, 2.5, false, 90, true});
    store::SavedPuzzle copy = src;
    copy.pieces[0].id = "changed";
    copy.pieces[0].x = 99;
    // Growing the copy must not show in the source, which still has to hold one piece.
    copy.pieces.push_back({});
    ASSERT_EQ(src.pieces.size(), 1u);
    EXPECT_EQ(src.pieces[0].id, "r0c0");
    EXPECT_EQ(src.pieces[0].x, 1.5);
    EXPECT_EQ(src.pieces[0].rotation, 90);
}

}  // namespace
