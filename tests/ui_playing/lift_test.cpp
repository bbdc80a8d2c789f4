// The carried piece's lift without a window: it rises over kLiftSeconds while carried, settles
// as long once let go, and a newly carried piece starts from the table.
#include "ui/screens/playing_lift.h"

#include <gtest/gtest.h>

namespace {

using ui::playing::kLiftGrowth;
using ui::playing::kLiftSeconds;
using ui::playing::Lift;

struct LiftCase {
    const char* name;
    // Seconds carried, then seconds let go.
    double carried, released;
    double amount;
    bool resting;
};

TEST(Lift, RisesWhileCarriedAndSettlesOnceLetGo) {
    const double frame = kLiftSeconds / 4;
    const LiftCase cases[] = {
        {"not yet carried", 0, 0, 0, true},
        {"a quarter of the rise", frame, 0, 0.25, false},
        {"fully risen", 4 * frame, 0, 1, false},
        {"carried long after rising", 20 * frame, 0, 1, false},
        {"risen and settling", 4 * frame, frame, 0.75, false},
        {"risen and settled", 4 * frame, 4 * frame, 0, true},
        {"half risen and settled", 2 * frame, 2 * frame, 0, true},
    };
    const core::Piece piece;
    for (const LiftCase& c : cases) {
        SCOPED_TRACE(c.name);
        Lift lift;
        for (double t = 0; t < c.carried - 1e-9; t += frame) lift.step(&piece, frame);
        for (double t = 0; t < c.released - 1e-9; t += frame) lift.step(nullptr, frame);
        EXPECT_NEAR(lift.amount, c.amount, 1e-9);
        EXPECT_NEAR(lift.scale(), 1 + kLiftGrowth * c.amount, 1e-9);
        EXPECT_EQ(lift.raises(&piece), !c.resting);
        EXPECT_EQ(lift.shadow().alpha > 0, c.amount > 0);
    }
}

TEST(Lift, ANewlyCarriedPieceStartsFromTheTable) {
    const core::Piece first, second;
    Lift lift;
    lift.step(&first, kLiftSeconds);
    ASSERT_DOUBLE_EQ(lift.scale(), 1 + kLiftGrowth);
    lift.step(&second, 0);
    EXPECT_TRUE(lift.raises(&second));
    EXPECT_FALSE(lift.raises(&first));
    EXPECT_DOUBLE_EQ(lift.amount, 0);
    EXPECT_FALSE(lift.raises(nullptr));
}

}  // namespace
