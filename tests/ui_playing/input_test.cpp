// Table input: dragging and snapping, zoom by wheel, keys and double-click, pan limits.
#include <SDL2/SDL_keycode.h>

#include <cmath>

#include "harness.h"
#include "store/saves.h"
#include "store/settings.h"

namespace playing_test {
namespace {

using PlayingInput = Harness;

// A loose piece that is the topmost one at its own centre, so a press there picks it.
core::Piece* pickable(core::Puzzle& p) {
    for (core::Piece& piece : p.pieces) {
        if (piece.inTray || piece.placed) continue;
        if (p.hitTest(piece.x + p.boxW() / 2, piece.y + p.boxH() / 2) == &piece) return &piece;
    }
    return nullptr;
}

TEST_F(PlayingInput, DropNearHomeSnapsAndIsSavedFartherStaysLoose) {
    store::settings().boardLayout = store::BoardLayout::Scatter;
    // Offsets from the home position in units of the snap distance (half the smaller cell side).
    const struct {
        double offset;
        bool snaps;
    } cases[] = {{0.6, true}, {1.2, false}};
    for (const auto& c : cases) {
        store::clearPuzzle();
        start(4, 5);
        core::Puzzle& p = screen->game.puzzle;
        core::Piece* piece = pickable(p);
        ASSERT_NE(piece, nullptr);
        double tx = 0, ty = 0;
        p.targetOf(*piece, tx, ty);
        moveTo(centreX(*piece), centreY(*piece));
        press();
        glideTo(screen->toWindowX(tx + p.boxW() / 2 + c.offset * p.snapThreshold()),
                screen->toWindowY(ty + p.boxH() / 2));
        EXPECT_TRUE(screen->dragging);
        release();
        EXPECT_EQ(piece->placed, c.snaps) << c.offset;
        EXPECT_EQ(screen->held, nullptr);
        if (c.snaps) {
            EXPECT_DOUBLE_EQ(piece->x, tx);
            EXPECT_DOUBLE_EQ(piece->y, ty);
            EXPECT_EQ(p.placedCount(), 1);
        }
        // Autosaved once 0.4 s have passed since the last save.
        frames(30);
        const store::SavedPuzzle& saved = store::currentPuzzle();
        ASSERT_TRUE(saved.valid);
        bool savedPlaced = false;
        for (const store::SavedPiece& sp : saved.pieces) {
            if (sp.id == piece->id) savedPlaced = sp.placed;
        }
        EXPECT_EQ(savedPlaced, c.snaps);
    }
}

TEST_F(PlayingInput, PlacedPieceComesBackOnTheNextScreen) {
    store::settings().boardLayout = store::BoardLayout::Scatter;
    start(4, 5);
    core::Puzzle& p = screen->game.puzzle;
    core::Piece* piece = pickable(p);
    ASSERT_NE(piece, nullptr);
    const std::string id = piece->id;
    double tx = 0, ty = 0;
    p.targetOf(*piece, tx, ty);
    moveTo(centreX(*piece), centreY(*piece));
    press();
    glideTo(screen->toWindowX(tx + p.boxW() / 2), screen->toWindowY(ty + p.boxH() / 2));
    release();
    frames(10);
    // Destroyed before the autosave came due: the destructor saves.
    start(4, 5);
    int placed = 0;
    for (const core::Piece& q : screen->game.puzzle.pieces) {
        if (q.placed) {
            ++placed;
            EXPECT_EQ(q.id, id);
        }
    }
    EXPECT_EQ(placed, 1);
}

TEST_F(PlayingInput, PressedPieceLiftsOnlyBeyondFourUnits) {
    store::settings().boardLayout = store::BoardLayout::Scatter;
    start(4, 5);
    core::Piece* piece = pickable(screen->game.puzzle);
    ASSERT_NE(piece, nullptr);
    const double x = centreX(*piece), y = centreY(*piece);
    moveTo(x, y);
    press();
    EXPECT_EQ(screen->held, piece);
    moveTo(x + 4, y);
    EXPECT_FALSE(screen->dragging);
    moveTo(x + 4, y + 1);
    EXPECT_TRUE(screen->dragging);
    release();
}

// Every piece waits in a tray, so the whole table is the board and 100 % shows it all.
TEST_F(PlayingInput, WheelZoomsAboutThePointerBetweenOneAndFour) {
    start(4, 5);
    const core::Puzzle& p = screen->game.puzzle;
    const double mx = screen->toWindowX(p.boardW() * 0.4);
    const double my = screen->toWindowY(p.boardH() * 0.6);
    moveTo(mx, my);
    wheel(1);
    EXPECT_DOUBLE_EQ(screen->view.zoom, 1.15);
    EXPECT_NEAR(screen->view.toContentX(mx), mx, 1e-9);
    EXPECT_NEAR(screen->view.toContentY(my), my, 1e-9);
    for (int i = 0; i < 20; ++i) wheel(1);
    EXPECT_DOUBLE_EQ(screen->view.zoom, 4);
    for (int i = 0; i < 20; ++i) wheel(-1);
    EXPECT_DOUBLE_EQ(screen->view.zoom, 1);
    EXPECT_EQ(screen->view.panX, 0);
    EXPECT_EQ(screen->view.panY, 0);
}

// A new game spread beyond the window starts zoomed out to show all of it, and zooms no
// further out than that; 1 goes to 100 % and 0 back to the whole table.
TEST_F(PlayingInput, ASpreadGameStartsZoomedOutToTheWholeTable) {
    store::Settings& s = store::settings();
    s.boardLayout = store::BoardLayout::Scatter;
    start(6, 8);
    const core::Puzzle& p = screen->game.puzzle;
    ASSERT_FALSE(p.room.empty());
    const double fit = screen->fitZoom(view.ctx, s);
    ASSERT_LT(fit, 1);
    EXPECT_DOUBLE_EQ(screen->view.zoom, fit);
    const double top = ui::playing::headerHeight(s);
    for (const core::Piece& piece : p.pieces) {
        EXPECT_GE(screen->toWindowX(piece.x), 0) << piece.id;
        EXPECT_LE(screen->toWindowX(piece.x + p.boxW()), width) << piece.id;
        EXPECT_GE(screen->toWindowY(piece.y), top) << piece.id;
        EXPECT_LE(screen->toWindowY(piece.y + p.boxH()), height) << piece.id;
    }
    moveTo(width / 2, height / 2);
    wheel(-1);
    EXPECT_DOUBLE_EQ(screen->view.zoom, fit);
    key(SDLK_1);
    EXPECT_TRUE(screen->view.atHome());
    key(SDLK_MINUS);
    EXPECT_DOUBLE_EQ(screen->view.zoom, 0.75 < fit ? fit : 0.75);
    key(SDLK_0);
    EXPECT_DOUBLE_EQ(screen->view.zoom, fit);
}

TEST_F(PlayingInput, ZoomKeysCentreTheBoard) {
    start(4, 5);
    const core::Puzzle& p = screen->game.puzzle;
    const auto boardCentreX = [&] { return screen->toWindowX(p.boardW() / 2); };
    const auto boardCentreY = [&] { return screen->toWindowY(p.boardH() / 2); };
    for (int i = 0; i < 4; ++i) key(SDLK_PLUS);
    EXPECT_DOUBLE_EQ(screen->view.zoom, 2);
    EXPECT_NEAR(boardCentreX(), width / 2, 1e-9);
    EXPECT_NEAR(boardCentreY(), height / 2, 1e-9);
    key(SDLK_MINUS);
    EXPECT_DOUBLE_EQ(screen->view.zoom, 1.75);
    key(SDLK_EQUALS);
    EXPECT_DOUBLE_EQ(screen->view.zoom, 2);
    key(SDLK_1);
    EXPECT_DOUBLE_EQ(screen->view.zoom, 1);
    EXPECT_EQ(screen->view.panX, 0);
    EXPECT_EQ(screen->view.panY, 0);
    key(SDLK_PLUS);
    key(SDLK_0);  // the whole table, here the board at 100 %
    EXPECT_DOUBLE_EQ(screen->view.zoom, 1);
    EXPECT_EQ(screen->view.panX, 0);
    for (int i = 0; i < 20; ++i) key(SDLK_PLUS);
    EXPECT_DOUBLE_EQ(screen->view.zoom, 4);
    for (int i = 0; i < 20; ++i) key(SDLK_MINUS);
    EXPECT_DOUBLE_EQ(screen->view.zoom, 1);
    EXPECT_EQ(screen->view.panX, 0);
}

TEST_F(PlayingInput, DoubleClickOnEmptyTableTogglesDoubleZoom) {
    start(4, 5);
    const double mx = width / 2, my = height / 2;
    moveTo(mx, my);
    // Each a double click's second half.
    pending.mousePressed = pending.mouseReleased = pending.doubleClick = true;
    frame();
    EXPECT_DOUBLE_EQ(screen->view.zoom, 2);
    EXPECT_NEAR(screen->view.toContentX(mx), mx, 1e-9);
    EXPECT_NEAR(screen->view.toContentY(my), my, 1e-9);
    pending.mousePressed = pending.mouseReleased = pending.doubleClick = true;
    frame();
    EXPECT_DOUBLE_EQ(screen->view.zoom, 1);
    EXPECT_EQ(screen->view.panX, 0);
}

// The press that ends the pause is the veil's, and so is its release, even when that release
// makes a double click.
TEST_F(PlayingInput, TheReleaseThatEndsThePauseZoomsNothing) {
    start(4, 5);
    moveTo(width / 2, height / 2);
    key(SDLK_p);
    ASSERT_TRUE(screen->game.paused);
    press();
    EXPECT_FALSE(screen->game.paused);
    pending.doubleClick = true;
    release();
    EXPECT_DOUBLE_EQ(screen->view.zoom, 1);
}

// Two fingers: the table's spot under their midpoint stays under it as they spread, between
// zoom 1 and 4, and goes with it as they move together; with the zoom off they do nothing.
TEST_F(PlayingInput, TwoFingersZoomAboutTheirMidpointAndPan) {
    start(4, 5);
    const ui::Camera& v = screen->view;
    const ui::Rect board = screen->boardRect();
    const double cx = board.x + board.w * 0.4, cy = board.y + board.h * 0.6;
    const double spotX = screen->toTableX(cx), spotY = screen->toTableY(cy);
    const auto pinch = [this](double factor, double x, double y, double dx = 0, double dy = 0) {
        pending.zoomFactor = factor;
        pending.zoomX = x;
        pending.zoomY = y;
        pending.panDX = dx;
        pending.panDY = dy;
        frame();
    };
    pinch(2, cx, cy);
    EXPECT_DOUBLE_EQ(v.zoom, 2);
    EXPECT_NEAR(screen->toWindowX(spotX), cx, 1e-9);
    EXPECT_NEAR(screen->toWindowY(spotY), cy, 1e-9);
    pinch(1.5, cx + 30, cy - 20, 30, -20);
    EXPECT_DOUBLE_EQ(v.zoom, 3);
    EXPECT_NEAR(screen->toWindowX(spotX), cx + 30, 1e-9);
    EXPECT_NEAR(screen->toWindowY(spotY), cy - 20, 1e-9);
    pinch(1, 0, 0, -10, 5);
    EXPECT_NEAR(screen->toWindowX(spotX), cx + 20, 1e-9);
    EXPECT_NEAR(screen->toWindowY(spotY), cy - 15, 1e-9);
    pinch(10, cx, cy);
    EXPECT_DOUBLE_EQ(v.zoom, 4);
    pinch(0.01, cx, cy);
    EXPECT_DOUBLE_EQ(v.zoom, 1);
    EXPECT_EQ(v.panX, 0);

    store::Settings& s = store::settings();
    const store::BoardZoomMode mode = s.boardZoomMode;
    s.boardZoomMode = store::BoardZoomMode::Off;
    pinch(2, cx, cy, 30, 0);
    EXPECT_DOUBLE_EQ(v.zoom, 1);
    s.boardZoomMode = mode;
}

TEST_F(PlayingInput, PanKeepsEightyUnitsOfTheBoardInView) {
    start(4, 5);
    const core::Puzzle& p = screen->game.puzzle;
    for (int i = 0; i < 12; ++i) key(SDLK_PLUS);
    ASSERT_DOUBLE_EQ(screen->view.zoom, 4);
    // The table is empty (every piece waits in a tray), so a press there pans.
    moveTo(width / 2, height / 2);
    press();
    EXPECT_TRUE(screen->panning);
    moveTo(width / 2 + 5000, height / 2 + 5000);
    EXPECT_NEAR(screen->toWindowX(0), width - 80, 1e-9);
    EXPECT_NEAR(screen->toWindowY(0), height - 80, 1e-9);
    moveTo(width / 2 - 5000, height / 2 - 5000);
    EXPECT_NEAR(screen->toWindowX(p.boardW()), 80, 1e-9);
    EXPECT_NEAR(screen->toWindowY(p.boardH()), 80, 1e-9);
    release();
    frames(30);
    EXPECT_NEAR(screen->toWindowX(p.boardW()), 80, 1e-9);
}

TEST_F(PlayingInput, RightClickTurnsALoosePieceByTheRotationStep) {
    store::Settings& s = store::settings();
    s.boardLayout = store::BoardLayout::Scatter;
    s.rotationMode = store::RotationMode::Deg90;
    start(4, 5);
    core::Piece* piece = pickable(screen->game.puzzle);
    ASSERT_NE(piece, nullptr);
    const int before = piece->rotation;
    moveTo(centreX(*piece), centreY(*piece));
    pending.rightPressed = true;
    frame();
    EXPECT_EQ(piece->rotation, (before + 90) % 360);
    // The change is saved at once, since no save happened in the last 0.4 s.
    for (const store::SavedPiece& sp : store::currentPuzzle().pieces) {
        if (sp.id == piece->id) {
            EXPECT_EQ(sp.rotation, piece->rotation);
        }
    }
}

struct UndoLayoutCase {
    const char* name;
    store::BoardLayout layout;
};

// Placed and undone as a player does it: the piece leaves its cell for where it was taken
// from, its tray in the tray layouts and its own spot on the table otherwise.
TEST_F(PlayingInput, UndoTakesThePieceBackToWhereItWasTaken) {
    const UndoLayoutCase cases[] = {
        {"scrolling trays", store::BoardLayout::ScrollTray},
        {"scattered", store::BoardLayout::Scatter},
        {"tray grid", store::BoardLayout::Tray},
    };
    for (const UndoLayoutCase& c : cases) {
        SCOPED_TRACE(c.name);
        store::settings().boardLayout = c.layout;
        store::clearPuzzle();
        start(4, 5);
        core::Puzzle& p = screen->game.puzzle;
        const bool fromTray = c.layout == store::BoardLayout::ScrollTray;
        core::Piece* piece = fromTray ? p.trayPieces(0).front() : pickable(p);
        ASSERT_NE(piece, nullptr);
        const double x = piece->x, y = piece->y;
        if (fromTray) {
            // The first cell of the left tray.
            moveTo(64, 148);
        } else {
            moveTo(centreX(*piece), centreY(*piece));
        }
        press();
        double tx = 0, ty = 0;
        p.targetOf(*piece, tx, ty);
        glideTo(screen->toWindowX(tx + p.boxW() / 2), screen->toWindowY(ty + p.boxH() / 2));
        release();
        ASSERT_TRUE(piece->placed);
        key(SDLK_z, true);
        EXPECT_FALSE(piece->placed);
        EXPECT_EQ(piece->inTray, fromTray);
        if (fromTray) {
            EXPECT_EQ(p.trayPieces(0).front(), piece);
        } else {
            EXPECT_DOUBLE_EQ(piece->x, x);
            EXPECT_DOUBLE_EQ(piece->y, y);
        }
        // Done again with Ctrl+Y and with Ctrl+Shift+Z; Z alone does nothing.
        key(SDLK_y, true);
        EXPECT_TRUE(piece->placed);
        key(SDLK_z, true);
        ASSERT_FALSE(piece->placed);
        key(SDLK_z);
        EXPECT_FALSE(piece->placed);
        pending.shift = true;
        key(SDLK_z, true);
        EXPECT_TRUE(piece->placed);
        screen.reset();
    }
}

struct HeaderPressCase {
    const char* name;
    // How far the pointer moves down after the press, before letting go.
    double dragDown;
    double zoomAfter;
};

// At 200 % the table reaches under the header: a piece lying under the zoom-out button is
// never lifted by a press there, the button still works, and the band is opaque.
TEST_F(PlayingInput, TheHeaderShieldsAPieceBeneathItWhenZoomed) {
    store::settings().boardLayout = store::BoardLayout::Scatter;
    const HeaderPressCase cases[] = {
        {"tap on the button", 0, 1.75},
        {"press on the button and drag down", 60, 2},
    };
    for (const HeaderPressCase& c : cases) {
        SCOPED_TRACE(c.name);
        store::clearPuzzle();
        start(4, 5);
        key(SDLK_1);
        for (int i = 0; i < 4; ++i) key(SDLK_PLUS);
        ASSERT_DOUBLE_EQ(screen->view.zoom, 2);
        core::Puzzle& p = screen->game.puzzle;
        core::Piece* piece = pickable(p);
        ASSERT_NE(piece, nullptr);
        const double bx = screen->zoomControlsX + 17, by = 27;
        piece->x = screen->toTableX(bx) - p.boxW() / 2;
        piece->y = screen->toTableY(by) - p.boxH() / 2;
        piece->z = p.nextZ++;
        view.clear();
        moveTo(bx, by);
        ASSERT_EQ(p.hitTest(screen->toTableX(bx), screen->toTableY(by)), piece);
        for (double x = 0; x < kWidth; x += 16) {
            ASSERT_EQ(view.cairoAlpha(static_cast<int>(x), 90), 255u) << x;
        }
        const double x = piece->x, y = piece->y;
        const double panX = screen->view.panX, panY = screen->view.panY;
        press();
        EXPECT_EQ(screen->held, nullptr);
        glideTo(bx, by + c.dragDown);
        release();
        EXPECT_EQ(screen->held, nullptr);
        EXPECT_FALSE(screen->dragging);
        EXPECT_DOUBLE_EQ(piece->x, x);
        EXPECT_DOUBLE_EQ(piece->y, y);
        EXPECT_DOUBLE_EQ(screen->view.zoom, c.zoomAfter);
        if (c.zoomAfter == 2) {
            EXPECT_DOUBLE_EQ(screen->view.panX, panX);
            EXPECT_DOUBLE_EQ(screen->view.panY, panY);
        }
        screen.reset();
    }
}

// The carried piece rises while dragged and settles after the drop, then rests in the still
// table again.
TEST_F(PlayingInput, ACarriedPieceRisesAndSettlesIntoTheStillTable) {
    store::settings().boardLayout = store::BoardLayout::Scatter;
    start(4, 5);
    core::Puzzle& p = screen->game.puzzle;
    core::Piece* piece = pickable(p);
    ASSERT_NE(piece, nullptr);
    moveTo(centreX(*piece), centreY(*piece));
    press();
    EXPECT_FALSE(screen->lift.raises(piece));
    glideTo(centreX(*piece) + 40, centreY(*piece));
    ASSERT_TRUE(screen->dragging);
    for (int i = 0; i < 600 && screen->lift.amount < 1; ++i) frame();
    EXPECT_TRUE(screen->lift.raises(piece));
    EXPECT_DOUBLE_EQ(screen->lift.scale(), 1 + ui::playing::kLiftGrowth);
    release();
    EXPECT_TRUE(screen->lift.raises(piece));
    for (int i = 0; i < 600 && (screen->lift.raises(piece) || !screen->stillPainted); ++i) {
        frame();
    }
    EXPECT_FALSE(screen->lift.raises(piece));
    EXPECT_TRUE(screen->stillPainted);
}

TEST_F(PlayingInput, APadsPointerIsOnATargetOverAPieceAndNotOverTheBareTable) {
    store::settings().boardLayout = store::BoardLayout::Scatter;
    store::clearPuzzle();
    start(4, 5);
    core::Puzzle& p = screen->game.puzzle;
    core::Piece* piece = pickable(p);
    ASSERT_NE(piece, nullptr);
    double bareX = -1, bareY = -1;
    for (double y = 200; y < kHeight - 20 && bareX < 0; y += 20) {
        for (double x = 20; x < kWidth - 20; x += 20) {
            if (p.hitTest(screen->toTableX(x), screen->toTableY(y)) == nullptr) {
                bareX = x;
                bareY = y;
                break;
            }
        }
    }
    ASSERT_GE(bareX, 0) << "no bare spot on the table";
    const struct {
        double x, y;
        bool pad;
        bool onTarget;
    } cases[] = {
        {centreX(*piece), centreY(*piece), true, true},
        {bareX, bareY, true, false},
        // The mouse's pointer is not slowed: the hit test is the pad's alone.
        {centreX(*piece), centreY(*piece), false, false},
    };
    for (const auto& c : cases) {
        view.ctx.pointerOnTarget = false;
        pending.padInUse = c.pad;
        moveTo(c.x, c.y);
        EXPECT_EQ(view.ctx.pointerOnTarget, c.onTarget) << c.x << "," << c.y << " pad " << c.pad;
    }
}

}  // namespace
}  // namespace playing_test
