// The group made for demonstrations: joined drop by drop, within reach wherever the corner
// piece lay.
#include "core/demo_group.h"

#include <gtest/gtest.h>

#include <cmath>

#include "core/groups.h"
#include "tests/core/tables.h"

namespace {

// A 6 x 8 puzzle scattered on its table. `p` has to stay declared before `table`, which is built
// from it.
struct Scene {
    Scene() : p("photo", 6, 8), table(tables::around(p, 12)) {
        p.setOut(table, core::BoardLayout::Scatter);
    }
    core::Puzzle p;
    core::Table table;
    core::History history;
};

TEST(DemoGroup, JoinsTheCornerBlockWithinReachFromAnyCorner) {
    struct Case {
        const char* name;
        int count;
        bool farCorner;  // the corner piece lies at the bottom right of the table's bounds
        size_t members;
    };
    // The members are what the group should hold: 8 pieces make a row of five and three more,
    // while asking for 100 stops at the block's 30.
    const Case cases[] = {
        {"four rows of five", 20, false, 20},
        {"block pressed into the bounds", 20, true, 20},
        {"a row and a half", 8, false, 8},
        {"more than the block holds", 100, false, 30},
    };
    for (const Case& c : cases) {
        Scene s;
        // A reference to the live piece, so the checks below measure from where the corner ends
        // up, not from where it was put.
        core::Piece& corner = s.p.pieces[0];
        if (c.farCorner) {
            // From here the block would reach past the bounds to the right and below, so the
            // corner itself has to give way.
            corner.x = s.table.bounds.right();
            corner.y = s.table.bounds.bottom();
        }
        core::joinDemoGroup(s.p, s.history, s.table, core::RotationMode::Off, c.count);
        const std::vector<int> group = core::groupOf(s.p, 0);
        EXPECT_EQ(group.size(), c.members) << c.name;
        EXPECT_FALSE(s.p.joining) << c.name;
        for (int i : group) {
            const core::Piece& piece = s.p.pieces[i];
            double x = 0, y = 0;
            core::neighbourSpot(s.p, corner.x, corner.y, 0, piece.row, piece.col, x, y);
            EXPECT_NEAR(piece.x, x, 1e-9) << c.name << " piece " << i;
            EXPECT_NEAR(piece.y, y, 1e-9) << c.name << " piece " << i;
            EXPECT_LE(piece.x, s.table.bounds.right() + 1e-9) << c.name << " piece " << i;
            EXPECT_LE(piece.y, s.table.bounds.bottom() + 1e-9) << c.name << " piece " << i;
        }
        EXPECT_TRUE(s.history.canUndo()) << c.name;
        // A second check of the fit: each group that the groups code finds misfitting is reported
        // as a failure.
        for (int id : core::dropMisfitGroups(s.p)) ADD_FAILURE() << c.name << " misfit " << id;
    }
}

// Nothing may be joined, and no undo step may be left for a join that did not happen.
TEST(DemoGroup, APlacedCornerLeavesEveryPieceAlone) {
    Scene s;
    s.p.pieces[0].placed = true;
    core::joinDemoGroup(s.p, s.history, s.table, core::RotationMode::Off, 20);
    for (const core::Piece& piece : s.p.pieces) EXPECT_EQ(piece.group, 0);
    EXPECT_FALSE(s.history.canUndo());
}

}  // namespace
