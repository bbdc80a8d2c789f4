// The scrolling trays: taps, the gestures that lift or scroll, the wheel, drops beside the
// board, and the second tray shielding the table beneath it.
#include <algorithm>

#include "harness.h"
#include "store/saves.h"
#include "store/settings.h"

namespace playing_test {
namespace {

using PlayingTrays = Harness;

// In a 1280 x 800 window below the 96 high header, the first cell of the left tray spans
// (16, 100) to (112, 196), that of the right tray (1168, 100) to (1264, 196); the second cells
// begin 8 below.
constexpr double kCell0X = 64, kCellY = 148;
constexpr double kCell1X = 1216;
constexpr double kBetweenCellsY = 200;

bool inTrayList(ui::playing::PlayingScreen& s, const core::Piece* piece) {
    const auto list = s.game.puzzle.trayPieces();
    return std::find(list.begin(), list.end(), piece) != list.end();
}

// A drag of more than twelve pixels that starts on a piece takes it, whichever way it goes;
// one that starts between two pieces scrolls the tray.
TEST_F(PlayingTrays, ThirteenPixelsAnyWayTakeAPieceBetweenPiecesTheyScroll) {
    const struct {
        double y, dx, dy;
        bool lifts, scrolls;
    } cases[] = {{kCellY, 13, 0, true, false},         {kCellY, 0, -13, true, false},
                 {kCellY, 12, 0, false, false},        {kCellY, 0, -12, false, false},
                 {kCellY, 13, -14, true, false},       {kBetweenCellsY, 0, -13, false, true},
                 {kBetweenCellsY, 13, 0, false, false}};
    for (const auto& c : cases) {
        const std::string label =
            std::to_string(c.y) + ": " + std::to_string(c.dx) + "," + std::to_string(c.dy);
        SCOPED_TRACE(label);
        store::clearPuzzle();
        start(4, 5);
        core::Piece* first = screen->game.puzzle.trayPieces().front();
        const bool onPiece = c.y == kCellY;
        moveTo(kCell0X, c.y);
        press();
        ASSERT_EQ(screen->trayCandidate, onPiece ? first : nullptr);
        moveTo(kCell0X + c.dx, c.y + c.dy);
        EXPECT_EQ(screen->held == first && screen->dragging, c.lifts);
        // Carried, it keeps its slot until it is let go.
        EXPECT_TRUE(first->inTray);
        EXPECT_EQ(screen->tray[0].scroll, c.scrolls ? -c.dy : 0);
        EXPECT_EQ(screen->trayGesture == ui::playing::TrayGesture::OnPiece &&
                      screen->trayCandidate == first,
                  onPiece && !c.lifts);
        release();
        screen.reset();
    }
}

// A click on a tray piece without a drag takes nothing: no move, nothing to undo.
TEST_F(PlayingTrays, ATapOnATrayPieceTakesNothing) {
    start(4, 5);
    core::Piece* first = screen->game.puzzle.trayPieces().front();
    const core::Piece before = *first;
    moveTo(kCell0X, kCellY);
    press();
    release();
    EXPECT_EQ(first->z, before.z);
    EXPECT_EQ(first->x, before.x);
    EXPECT_EQ(first->y, before.y);
    EXPECT_TRUE(inTrayList(*screen, first));
    EXPECT_EQ(screen->game.puzzle.trayPieces().front(), first);
    EXPECT_EQ(screen->held, nullptr);
    EXPECT_EQ(screen->trayPress, -1);
    EXPECT_FALSE(screen->game.history.canUndo());
    EXPECT_FALSE(screen->game.dirty);
}

TEST_F(PlayingTrays, DragOutAndDropBesideTheBoardGoesBackDropOnTheBoardStays) {
    // Above the board, in the header's empty middle, the piece's box misses the board.
    const struct {
        double x, y;
        bool backInTray;
    } cases[] = {{640, 10, true}, {0, 0, false}};
    for (const auto& c : cases) {
        store::clearPuzzle();
        start(4, 5);
        const core::Puzzle& p = screen->game.puzzle;
        core::Piece* first = screen->game.puzzle.trayPieces().front();
        moveTo(kCell0X, kCellY);
        press();
        moveTo(kCell0X + 20, kCellY);
        ASSERT_EQ(screen->held, first);
        if (c.backInTray) {
            glideTo(c.x, c.y);
        } else {
            glideTo(screen->toWindowX(p.boardW() / 2), screen->toWindowY(p.boardH() / 2));
        }
        release();
        EXPECT_EQ(first->inTray, c.backInTray);
        EXPECT_EQ(inTrayList(*screen, first), c.backInTray);
        EXPECT_EQ(screen->held, nullptr);
        screen.reset();
    }
}

TEST_F(PlayingTrays, TakingPiecesFromTheLeftTrayLeavesTheRightTrayAsItWas) {
    start(4, 5);
    core::Puzzle& p = screen->game.puzzle;
    const auto trayDrawn = [&](int index) {
        for (const ui::playing::TrayPaint& t : screen->lastTrays) {
            if (t.index == index) return t.thumbs;
        }
        return std::vector<ui::playing::TableBlit>{};
    };
    const std::vector<core::Piece*> right = p.trayPieces(1);
    const std::vector<ui::playing::TableBlit> rightDrawn = trayDrawn(1);
    ASSERT_FALSE(rightDrawn.empty());
    for (int taken = 0; taken < 3; ++taken) {
        core::Piece* first = p.trayPieces(0).front();
        moveTo(kCell0X, kCellY);
        press();
        glideTo(screen->toWindowX(p.boardW() / 2), screen->toWindowY(p.boardH() / 2));
        release();
        ASSERT_FALSE(first->inTray) << taken;
    }
    EXPECT_EQ(p.trayPieces(0).size(), 7u);
    EXPECT_EQ(p.trayPieces(1), right);
    EXPECT_EQ(trayDrawn(1), rightDrawn);
}

struct LetGoCase {
    const char* name;
    bool fromTable;
    // Where the pointer holds the piece, in box sizes from its top-left corner.
    double holdX, holdY;
    double releaseX, releaseY;
};

// Released with the pointer over a tray, a piece goes back into its own tray however it was
// held: taken from a tray by its middle or from the table by a corner, its box may lie mostly
// over the board.
TEST_F(PlayingTrays, LetGoOverATrayGoesBackIntoTheTray) {
    const LetGoCase cases[] = {
        {"from the left tray, back at its inner edge", false, 0.5, 0.5, 118, 400},
        {"from the left tray, over the right tray", false, 0.5, 0.5, 1216, 400},
        {"from the table by its top-left, over the left tray", true, 0.3, 0.3, 20, 400},
        {"from the table by its top-right, over the right tray", true, 0.7, 0.3, 1170, 400},
    };
    for (const LetGoCase& c : cases) {
        SCOPED_TRACE(c.name);
        store::clearPuzzle();
        start(4, 5);
        core::Puzzle& p = screen->game.puzzle;
        core::Piece* piece = p.trayPieces(0).front();
        if (c.fromTable) {
            piece->inTray = false;
            piece->x = p.boardW() / 2;
            piece->y = p.boardH() / 2;
            screen->game.reindex();
            frame();
            moveTo(centreX(*piece) + (c.holdX - 0.5) * p.boxW(),
                   centreY(*piece) + (c.holdY - 0.5) * p.boxH());
        } else {
            moveTo(kCell0X, kCellY);
        }
        press();
        glideTo(640, 400);
        ASSERT_EQ(screen->held, piece);
        glideTo(c.releaseX, c.releaseY);
        release();
        EXPECT_TRUE(piece->inTray);
        EXPECT_FALSE(piece->placed);
        EXPECT_TRUE(inTrayList(*screen, piece));
        EXPECT_EQ(p.trayPieces(0).front(), piece);
        EXPECT_EQ(screen->held, nullptr);
        screen.reset();
    }
}

// A finger comes down where the pointer never was, and presses in the same frame: between
// two pieces it drags the tray along, and lifts neither.
TEST_F(PlayingTrays, AFingerDraggingBetweenPiecesScrollsTheTray) {
    start(4, 5);
    const auto before = screen->game.puzzle.trayPieces();
    mouseX = lastX = kCell0X;
    mouseY = lastY = kCellY + 52;
    press();
    for (int i = 1; i <= 5; ++i) moveTo(kCell0X + i, kCellY + 52 - 8 * i);
    EXPECT_EQ(screen->tray[0].scroll, 40);
    release();
    EXPECT_EQ(screen->held, nullptr);
    EXPECT_EQ(screen->game.puzzle.trayPieces(), before);
}

TEST_F(PlayingTrays, WheelOverATrayScrollsItAndLeavesTheZoom) {
    start(4, 5);
    moveTo(kCell0X, 400);
    wheel(-1);
    EXPECT_EQ(screen->tray[0].scroll, 104);
    EXPECT_EQ(screen->view.zoom, 1);
    wheel(-100);
    // Ten pieces in one row, six cells visible in the 688 long tray.
    EXPECT_EQ(screen->tray[0].scroll, 104 * 4);
    wheel(1);
    EXPECT_EQ(screen->tray[0].scroll, 104 * 3);
    moveTo(kCell1X, 400);
    wheel(-1);
    EXPECT_EQ(screen->tray[1].scroll, 104);
    EXPECT_EQ(screen->view.zoom, 1);
}

TEST_F(PlayingTrays, TheRightTrayShieldsATablePieceBeneathIt) {
    start(4, 5);
    core::Puzzle& p = screen->game.puzzle;
    const std::vector<core::Piece*> list = p.trayPieces();
    core::Piece* inTray1 = list[(list.size() + 1) / 2];
    core::Piece* hidden = list.back();
    // Lay a table piece under the right tray's first cell.
    hidden->inTray = false;
    hidden->x = screen->toTableX(kCell1X) - p.boxW() / 2;
    hidden->y = screen->toTableY(kCellY) - p.boxH() / 2;
    ASSERT_EQ(p.hitTest(screen->toTableX(kCell1X), screen->toTableY(kCellY)), hidden);
    const double hx = hidden->x, hy = hidden->y;
    frame();
    moveTo(kCell1X, kCellY);
    press();
    EXPECT_EQ(screen->held, nullptr);
    EXPECT_EQ(screen->trayCandidate, inTray1);
    moveTo(kCell1X - 20, kCellY);
    EXPECT_EQ(screen->held, inTray1);
    glideTo(640, 400);
    EXPECT_DOUBLE_EQ(hidden->x, hx);
    EXPECT_DOUBLE_EQ(hidden->y, hy);
    release();
}

TEST_F(PlayingTrays, FoldTabHidesTheTrayAndTurningTheWindowUnfoldsIt) {
    start(4, 5);
    // Left tab of the landscape window: x 100..120, centred on the tray's length.
    moveTo(110, (800 - 96 - 16) / 2.0 + 96);
    press();
    release();
    EXPECT_TRUE(screen->tray[0].collapsed);
    EXPECT_EQ(screen->tray[0].rect.w, 0);
    EXPECT_EQ(screen->tray[1].rect.w, 112);
    width = 700;
    height = 1000;
    frame();
    EXPECT_FALSE(screen->tray[0].collapsed);
    EXPECT_EQ(screen->tray[0].rect.w, 700 - 16);
}

}  // namespace
}  // namespace playing_test
