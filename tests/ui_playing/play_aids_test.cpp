// The player's aids: the picture held up over the board, its faint ghost on the empty cells,
// edge pieces only, the pause, and the clock that counts only time the window was in play.
#include <SDL2/SDL_keycode.h>

#include <algorithm>
#include <cstdint>
#include <vector>

#include "harness.h"
#include "store/saves.h"
#include "store/settings.h"
#include "ui/game.h"
#include "ui/screens/playing_tray_model.h"
#include "ui/widgets.h"

namespace playing_test {
namespace {

using PlayAids = Harness;

constexpr unsigned kPhoto = 0x00FF00;
constexpr double kHeaderRowY = 27;

unsigned green(unsigned rgb) {
    return (rgb >> 8) & 0xFF;
}

// Whether the GPU layer, where the table is drawn, shows the one-colour photograph at a point
// not covered by the frame's cairo layer.
bool photoAt(ScreenFrame& view, int x, int y) {
    const unsigned rgb = view.gpuPixel(x, y);
    return view.cairoAlpha(x, y) == 0 && green(rgb) > 0xF0 && (rgb >> 16) < 0x10;
}

double aidButtonX(const ui::playing::PlayingScreen& screen, int index) {
    const ui::Rect& r = screen.aidButtons[index];
    return r.x + r.w / 2;
}
constexpr int kEdgesButton = ui::playing::kEdgesAid, kPauseButton = ui::playing::kPauseAid;

class PlayAidsFixture : public PlayAids {
  protected:
    // One frame drawn on a cleared cairo layer.
    void drawnFrame() {
        view.clear();
        frame();
    }
    void click(double x, double y) {
        moveTo(x, y);
        press();
        release();
    }
    void clickAid(int index) { click(aidButtonX(*screen, index), kHeaderRowY); }
    double boardCentreX() const { return screen->toWindowX(screen->game.puzzle.boardW() / 2); }
    double boardCentreY() const { return screen->toWindowY(screen->game.puzzle.boardH() / 2); }
    // Places piece on its cell as the player would have.
    void place(core::Piece& piece) {
        core::Puzzle& p = screen->game.puzzle;
        piece.rotation = 0;
        double tx = 0, ty = 0;
        p.targetOf(piece, tx, ty);
        ASSERT_TRUE(
            screen->game
                .play(core::Move::drop(screen->game.indexOf(piece), tx, ty), store::settings())
                .snapped);
    }
    // The first piece of the puzzle that is an inner one, or an edge one.
    core::Piece& firstPiece(bool edge) {
        core::Puzzle& p = screen->game.puzzle;
        return *std::find_if(p.pieces.begin(), p.pieces.end(),
                             [&](const core::Piece& piece) { return p.isEdge(piece) == edge; });
    }
    // A loose piece brought to the top at a free spot of the table beside the board.
    void lift(core::Piece& piece) {
        core::Puzzle& p = screen->game.puzzle;
        piece.inTray = piece.placed = false;
        piece.x = p.boardW() + 0.3;
        piece.y = 0;
        piece.z = p.nextZ++;
        frame();
    }
};

TEST_F(PlayAidsFixture, PictureShowsOverTheBoardOnlyWhileHeld) {
    view.writePhoto("level1", 60, 50, kPhoto);
    start(4, 5);
    const int x = static_cast<int>(boardCentreX()), y = static_cast<int>(boardCentreY());
    drawnFrame();
    ASSERT_FALSE(photoAt(view, x, y));

    // Tab held, and the picture button held down.
    tabHeld = true;
    drawnFrame();
    EXPECT_TRUE(photoAt(view, x, y)) << "Tab";
    tabHeld = false;
    drawnFrame();
    EXPECT_FALSE(photoAt(view, x, y)) << "Tab let go";

    moveTo(aidButtonX(*screen, ui::playing::kPictureAid), kHeaderRowY);
    press();
    drawnFrame();
    EXPECT_TRUE(photoAt(view, x, y)) << "button";
    // The press on the button is not a press on the table beneath it.
    EXPECT_EQ(screen->held, nullptr);
    moveTo(x, y);
    drawnFrame();
    EXPECT_TRUE(photoAt(view, x, y)) << "button held, pointer moved away";
    release();
    drawnFrame();
    EXPECT_FALSE(photoAt(view, x, y)) << "button let go";
}

TEST_F(PlayAidsFixture, GhostLiesOnTheEmptyCellsOnlyWhenTheSettingIsOn) {
    view.writePhoto("level1", 60, 50, kPhoto);
    store::settings().boardLayout = store::BoardLayout::Scatter;
    start(4, 5);
    core::Puzzle& p = screen->game.puzzle;
    core::Piece& corner = p.pieces[0];
    place(corner);
    const core::Piece& empty = p.pieces.back();
    auto cellCentre = [&](const core::Piece& piece, int* x, int* y) {
        *x = static_cast<int>(screen->toWindowX((piece.col + 0.5) * p.cellW()));
        *y = static_cast<int>(screen->toWindowY((piece.row + 0.5) * p.cellH()));
    };
    int placedX = 0, placedY = 0, emptyX = 0, emptyY = 0;
    cellCentre(corner, &placedX, &placedY);
    cellCentre(empty, &emptyX, &emptyY);

    store::settings().ghostImage = false;
    frames(2);
    const unsigned placedOff = view.gpuPixel(placedX, placedY);
    const unsigned emptyOff = view.gpuPixel(emptyX, emptyY);
    store::settings().ghostImage = true;
    frames(2);
    EXPECT_EQ(view.gpuPixel(placedX, placedY), placedOff);
    const unsigned emptyOn = view.gpuPixel(emptyX, emptyY);
    // A faint green over the empty board: a sixth of the photograph's where the renderer mixes
    // premultiplied colours, its square where it falls back to plain mixing, as this software
    // renderer does, which leaves a few steps.
    EXPECT_GE(green(emptyOn), green(emptyOff) + 3);
    EXPECT_LT(green(emptyOn), green(emptyOff) + 60);
}

TEST_F(PlayAidsFixture, EdgesOnlyHidesExactlyTheInnerLoosePiecesAndSurvivesTheSave) {
    store::settings().boardLayout = store::BoardLayout::Scatter;
    start(4, 5);
    place(firstPiece(false));
    frame();
    // The board and the 20 pieces; later the board, the 14 edge pieces and the placed one.
    ASSERT_EQ(screen->still.blits.size(), 21u);
    clickAid(kEdgesButton);
    frame();
    ASSERT_TRUE(screen->game.puzzle.edgesOnly);
    EXPECT_EQ(screen->still.blits.size(), 16u);

    // A hidden piece on top at a free spot cannot be taken; shown again, it can.
    core::Piece* inner = nullptr;
    for (core::Piece& piece : screen->game.puzzle.pieces) {
        if (!screen->game.puzzle.isEdge(piece) && !piece.placed) inner = &piece;
    }
    ASSERT_NE(inner, nullptr);
    lift(*inner);
    moveTo(centreX(*inner), centreY(*inner));
    press();
    EXPECT_NE(screen->held, inner);
    release();
    const size_t innerIndex = static_cast<size_t>(inner - &screen->game.puzzle.pieces[0]);

    key(SDLK_ESCAPE);
    ASSERT_TRUE(store::currentPuzzle().valid);
    EXPECT_TRUE(store::currentPuzzle().edgesOnly);
    start(4, 5);
    EXPECT_TRUE(screen->game.puzzle.edgesOnly);
    EXPECT_EQ(screen->still.blits.size(), 16u);

    clickAid(kEdgesButton);
    frame();
    EXPECT_EQ(screen->still.blits.size(), 21u);
    core::Piece& back = screen->game.puzzle.pieces[innerIndex];
    lift(back);
    moveTo(centreX(back), centreY(back));
    press();
    EXPECT_EQ(screen->held, &back);
    release();
    key(SDLK_ESCAPE);
    EXPECT_FALSE(store::currentPuzzle().edgesOnly);
}

TEST_F(PlayAidsFixture, EdgesOnlyTraysHoldTheEdgePiecesWithoutGaps) {
    start(4, 5);
    clickAid(kEdgesButton);
    // Tall enough for every piece to show in the trays.
    width = 2400;
    height = 2000;
    frame();
    std::vector<core::Piece*> shown = screen->game.trayPieces(0);
    const std::vector<core::Piece*> second = screen->game.trayPieces(1);
    shown.insert(shown.end(), second.begin(), second.end());
    EXPECT_EQ(shown.size(), 14u);
    for (const core::Piece* piece : shown) EXPECT_TRUE(screen->game.puzzle.isEdge(*piece));
    size_t thumbs = 0;
    for (const ui::playing::TrayPaint& tray : screen->lastTrays) {
        std::vector<double> along;
        for (const ui::playing::TableBlit& b : tray.thumbs) along.push_back(b.y);
        std::sort(along.begin(), along.end());
        for (size_t i = 1; i < along.size(); ++i) {
            EXPECT_DOUBLE_EQ(along[i] - along[i - 1], ui::playing::kTraySlot) << tray.index;
        }
        thumbs += along.size();
    }
    EXPECT_EQ(thumbs, shown.size());
}

TEST_F(PlayAidsFixture, PauseStopsTheClockAndTheInputThatResumesDoesNothingElse) {
    store::settings().boardLayout = store::BoardLayout::Scatter;
    struct Resume {
        const char* name;
        int key;      // 0: a click at the point
        double x, y;  // negative x: the centre of a loose piece
    };
    const Resume resumes[] = {
        {"click on a piece", 0, -1, 0},
        {"click on the back button", 0, 60, 30},
        {"click on the edge-piece button", 0, -2, kHeaderRowY},
        {"Escape", SDLK_ESCAPE, 0, 0},
        {"P", SDLK_p, 0, 0},
    };
    for (const Resume& r : resumes) {
        SCOPED_TRACE(r.name);
        store::clearPuzzle();
        start(4, 5);
        frames(30);
        key(SDLK_p);
        ASSERT_TRUE(screen->game.paused);
        const int64_t atPause = screen->game.puzzle.elapsedMs;
        frames(120);
        EXPECT_EQ(screen->game.puzzle.elapsedMs, atPause);
        // The board lies under the veil.
        drawnFrame();
        EXPECT_EQ(view.rgb(static_cast<int>(boardCentreX()), static_cast<int>(boardCentreY())),
                  static_cast<long>(ui::kInk));

        core::Piece& piece =
            *std::find_if(screen->game.puzzle.pieces.begin(), screen->game.puzzle.pieces.end(),
                          [](const core::Piece& p) { return !p.placed && !p.inTray; });
        lift(piece);
        const double pieceX = piece.x, pieceY = piece.y;
        if (r.key != 0) {
            key(r.key);
        } else {
            const double x = r.x == -1   ? centreX(piece)
                             : r.x == -2 ? aidButtonX(*screen, kEdgesButton)
                                         : r.x;
            const double y = r.x == -1 ? centreY(piece) : r.y;
            moveTo(x, y);
            press();
            EXPECT_FALSE(screen->game.paused);
            // Over a piece the press may turn into a drag; over a button the release would
            // activate it.
            if (r.x == -1) glideTo(x + 40, y + 40);
            release();
        }
        EXPECT_FALSE(screen->game.paused);
        EXPECT_EQ(screen->held, nullptr);
        EXPECT_EQ(piece.x, pieceX);
        EXPECT_EQ(piece.y, pieceY);
        EXPECT_FALSE(screen->game.puzzle.edgesOnly);
        EXPECT_NE(ui::Game::instance().stack.back().kind, ui::Menu);
        const int64_t atResume = screen->game.puzzle.elapsedMs;
        frames(60);
        EXPECT_NEAR(static_cast<double>(screen->game.puzzle.elapsedMs), atResume + 1000, 1);
    }
}

TEST_F(PlayAidsFixture, PauseButtonPausesAndTheSolvedGameCannotBePaused) {
    start(4, 5);
    clickAid(kPauseButton);
    EXPECT_TRUE(screen->game.paused);
    click(640, 400);
    EXPECT_FALSE(screen->game.paused);

    for (core::Piece& piece : screen->game.puzzle.pieces) place(piece);
    frame();
    ASSERT_TRUE(screen->game.solved());
    clickAid(kPauseButton);
    key(SDLK_p);
    EXPECT_FALSE(screen->game.paused);
}

TEST_F(PlayAidsFixture, ClockCountsOnlyTheTimeTheWindowWasInPlay) {
    start(4, 5);
    frames(60);
    const int64_t before = screen->game.puzzle.elapsedMs;
    windowInPlay = false;
    frames(300);
    EXPECT_EQ(screen->game.puzzle.elapsedMs, before);
    windowInPlay = true;
    frames(60);
    EXPECT_NEAR(static_cast<double>(screen->game.puzzle.elapsedMs), before + 1000, 1);
}

}  // namespace
}  // namespace playing_test
