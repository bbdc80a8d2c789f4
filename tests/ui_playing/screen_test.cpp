// The frame cycle: the clock standing still under the dialog, the confirmation dialog, demo
// placement, the solve and the hand-over, leaving with Escape.
#include <SDL2/SDL_keycode.h>

#include <cstdlib>
#include <utility>

#include "harness.h"
#include "store/saves.h"
#include "store/settings.h"
#include "ui/game.h"

namespace playing_test {
namespace {

using PlayingFrames = Harness;

// The centre of a button of the tool row as the last header drew it.
double toolX(const ui::playing::PlayingScreen& screen, int tool) {
    const ui::Rect& r = screen.toolButtons[tool];
    return r.x + r.w / 2;
}
double toolY(const ui::playing::PlayingScreen& screen, int tool) {
    const ui::Rect& r = screen.toolButtons[tool];
    return r.y + r.h / 2;
}

TEST_F(PlayingFrames, OpenDialogStopsTheClockAndItsTimeIsNotCounted) {
    start(4, 5);
    frames(60);
    moveTo(toolX(*screen, ui::playing::kShuffleTool), toolY(*screen, ui::playing::kShuffleTool));
    press();
    release();
    ASSERT_EQ(screen->game.dialog, ui::playing::Dialog::Reshuffle);
    const int64_t atOpen = screen->game.puzzle.elapsedMs;
    frames(180);
    EXPECT_EQ(screen->game.puzzle.elapsedMs, atOpen);
    key(SDLK_ESCAPE);
    EXPECT_EQ(screen->game.dialog, ui::playing::Dialog::None);
    // The Escape closed the dialog only; the screen stays.
    EXPECT_NE(ui::Game::instance().stack.back().kind, ui::Menu);
    frames(60);
    EXPECT_NEAR(static_cast<double>(screen->game.puzzle.elapsedMs), atOpen + 1000, 1);
}

TEST_F(PlayingFrames, HeaderBeneathAnOpenDialogTakesNoClick) {
    start(4, 5);
    moveTo(toolX(*screen, ui::playing::kShuffleTool), toolY(*screen, ui::playing::kShuffleTool));
    press();
    release();
    ASSERT_EQ(screen->game.dialog, ui::playing::Dialog::Reshuffle);
    // The back button and the restart tool both lie outside the dialog's box: a click there
    // cancels the dialog and does nothing else.
    const double restartX = toolX(*screen, ui::playing::kRestartTool);
    for (double x : {60.0, restartX}) {
        moveTo(x, x < 100 ? 30 : toolY(*screen, ui::playing::kRestartTool));
        press();
        release();
        EXPECT_EQ(screen->game.dialog, ui::playing::Dialog::None) << x;
        EXPECT_NE(ui::Game::instance().stack.back().kind, ui::Menu) << x;
        moveTo(toolX(*screen, ui::playing::kShuffleTool),
               toolY(*screen, ui::playing::kShuffleTool));
        press();
        release();
        ASSERT_EQ(screen->game.dialog, ui::playing::Dialog::Reshuffle);
    }
}

TEST_F(PlayingFrames, ConfirmedRestartResetsTimeAndStoredGame) {
    start(4, 5);
    frames(120);
    screen->game.dirty = true;
    frames(30);
    ASSERT_TRUE(store::currentPuzzle().valid);
    moveTo(toolX(*screen, ui::playing::kRestartTool), toolY(*screen, ui::playing::kRestartTool));
    press();
    release();
    ASSERT_EQ(screen->game.dialog, ui::playing::Dialog::Restart);
    key(SDLK_RETURN);
    EXPECT_EQ(screen->game.dialog, ui::playing::Dialog::None);
    EXPECT_LT(screen->game.puzzle.elapsedMs, 20);
    EXPECT_EQ(static_cast<int>(screen->game.puzzle.trayPieces().size()), 20);
}

TEST_F(PlayingFrames, DemoPlacesTheFirstShareOfPieces) {
    const struct {
        const char* value;
        int placed;
    } cases[] = {{"50", 10}, {"250", 20}, {"100", 20}, {"0", 0},
                 {"-5", 0},  {"abc", 0},  {"3", 0},    {"25x", 5}};
    for (const auto& c : cases) {
        setenv("VOSTREL_DEMO", c.value, 1);
        start(4, 5);
        EXPECT_EQ(screen->game.puzzle.placedCount(), c.placed) << c.value;
        for (int i = 0; i < c.placed; ++i) EXPECT_TRUE(screen->game.puzzle.pieces[i].placed);
        screen.reset();
        store::clearPuzzle();
        store::clearSolves();
    }
}

TEST_F(PlayingFrames, SolveIsRecordedOnceAndSolvedScreenFollowsAfterTwoAndAHalfSeconds) {
    ui::Game::instance().resetTo(ui::GameState{ui::Playing, "level1", 4, 5});
    setenv("VOSTREL_DEMO", "100", 1);
    start(4, 5);
    EXPECT_GE(screen->game.solvedAt, 0);
    ASSERT_EQ(store::solves().size(), 1u);
    EXPECT_EQ(store::solves()[0].imageId, "level1");
    EXPECT_FALSE(store::currentPuzzle().valid);
    frames(144);
    EXPECT_EQ(ui::Game::instance().stack.back().kind, ui::Playing);
    frames(12);
    const ui::GameState& top = ui::Game::instance().stack.back();
    EXPECT_EQ(top.kind, ui::Solved);
    EXPECT_EQ(top.levelId, "level1");
    EXPECT_EQ(top.rows, 4);
    EXPECT_EQ(top.cols, 5);
    EXPECT_EQ(top.elapsedMs, screen->game.puzzle.elapsedMs);
    EXPECT_EQ(store::solves().size(), 1u);
}

// The solve glows along every seam, on the GPU layer, and fades before the photograph shows.
TEST_F(PlayingFrames, SolveGlowsAlongTheSeamsAndFades) {
    constexpr unsigned kBlue = 0x0000FF;
    view.writePhoto("level1", 50, 40, kBlue);
    ui::Game::instance().resetTo(ui::GameState{ui::Playing, "level1", 4, 5});
    setenv("VOSTREL_DEMO", "100", 1);
    start(4, 5);
    ASSERT_GE(screen->game.solvedAt, 0);
    const core::Puzzle& p = screen->game.puzzle;
    // On the straight part of the seam between the first two pieces, and inside the first.
    const int seamX = static_cast<int>(screen->toWindowX(1));
    const int seamY = static_cast<int>(screen->toWindowY(0.15 * p.cellH()));
    const int insideX = static_cast<int>(screen->toWindowX(0.3));
    const auto white = [](unsigned rgb) {
        return (rgb >> 16 & 0xFF) > 0xC0 && (rgb >> 8 & 0xFF) > 0xC0 && (rgb & 0xFF) > 0xC0;
    };
    // Full glow from 0.6 s to 1 s after the solve.
    while (time - screen->game.solvedAt < 0.7) frame();
    EXPECT_TRUE(white(view.gpuPixel(seamX, seamY))) << std::hex << view.gpuPixel(seamX, seamY);
    EXPECT_EQ(view.gpuPixel(insideX, seamY), kBlue);
    // Gone by 1.4 s.
    while (time - screen->game.solvedAt < 1.45) frame();
    EXPECT_FALSE(white(view.gpuPixel(seamX, seamY))) << std::hex << view.gpuPixel(seamX, seamY);
}

// During the solve animation the tools do nothing: an undo would take a piece out of the
// solved picture, and leaving would then store an unfinished game of a solved puzzle.
TEST_F(PlayingFrames, ToolsAndUndoKeyDoNothingOnceSolved) {
    ui::Game::instance().resetTo(ui::GameState{ui::Playing, "level1", 4, 5});
    setenv("VOSTREL_DEMO", "95", 1);
    start(4, 5);
    // The last piece placed by hand, from the tray.
    core::Puzzle& p = screen->game.puzzle;
    core::Piece* last = p.trayPieces().front();
    double tx = 0, ty = 0;
    p.targetOf(*last, tx, ty);
    moveTo(64, 148);
    press();
    glideTo(screen->toWindowX(tx + p.boxW() / 2), screen->toWindowY(ty + p.boxH() / 2));
    release();
    ASSERT_GE(screen->game.solvedAt, 0);
    ASSERT_TRUE(screen->game.history.canUndo());
    for (int tool = 0; tool < ui::playing::kToolCount; ++tool) {
        const double x = toolX(*screen, tool);
        moveTo(x, toolY(*screen, tool));
        press();
        release();
        EXPECT_EQ(screen->game.dialog, ui::playing::Dialog::None) << x;
        EXPECT_EQ(screen->game.puzzle.placedCount(), 20) << x;
    }
    key(SDLK_z, true);
    EXPECT_EQ(screen->game.puzzle.placedCount(), 20);
    EXPECT_FALSE(screen->game.dirty);
    screen.reset();
    EXPECT_FALSE(store::currentPuzzle().valid);
    EXPECT_EQ(store::solves().size(), 1u);
}

TEST_F(PlayingFrames, EscapeSavesAChangedGameAndReturnsToTheMenu) {
    start(4, 5);
    // Keeps the autosave from coming first.
    screen->game.lastSaveTime = time + 10;
    core::Puzzle& p = screen->game.puzzle;
    core::Piece* first = p.trayPieces().front();
    moveTo(64, 148);
    press();
    moveTo(84, 148);
    // Carried, the piece is no change to the game yet.
    EXPECT_FALSE(screen->game.dirty);
    glideTo(screen->toWindowX(p.boardW() / 2), screen->toWindowY(p.boardH() / 2));
    release();
    ASSERT_TRUE(screen->game.dirty);
    ASSERT_FALSE(store::currentPuzzle().valid);
    key(SDLK_ESCAPE);
    ASSERT_TRUE(store::currentPuzzle().valid);
    for (const store::SavedPiece& sp : store::currentPuzzle().pieces) {
        if (sp.id == first->id) {
            EXPECT_FALSE(sp.inTray);
        }
    }
    EXPECT_FALSE(screen->game.dirty);
    EXPECT_EQ(ui::Game::instance().stack.size(), 1u);
    EXPECT_EQ(ui::Game::instance().stack.back().kind, ui::Menu);
}

// Only the unknown level's own stored game goes; another level's stays.
TEST_F(PlayingFrames, UnknownLevelClearsItsStoredGameAndShowsTheMenu) {
    store::SavedPuzzle unknown;
    unknown.imageId = "level99";
    unknown.rows = 4;
    unknown.cols = 5;
    store::savePuzzle(unknown);
    start(4, 5);
    screen->game.dirty = true;
    frames(30);
    ASSERT_TRUE(store::currentPuzzle().valid);
    ASSERT_TRUE(store::savedPuzzle("level99", 4, 5).valid);
    const std::string kept = store::currentPuzzle().imageId;
    screen = std::make_unique<ui::playing::PlayingScreen>("level99", 4, 5);
    frame();
    EXPECT_FALSE(store::savedPuzzle("level99", 4, 5).valid);
    EXPECT_TRUE(store::savedPuzzle(kept, 4, 5).valid);
    EXPECT_EQ(ui::Game::instance().stack.back().kind, ui::Menu);
}

TEST_F(PlayingFrames, GameSavedWithTraysContinuesOnTheTableWithoutThem) {
    start(4, 5);
    screen->game.dirty = true;
    frames(30);
    ASSERT_TRUE(store::currentPuzzle().valid);
    screen.reset();
    for (store::BoardLayout layout : {store::BoardLayout::Scatter, store::BoardLayout::Tray}) {
        store::settings().boardLayout = layout;
        start(4, 5);
        int reachable = 0;
        for (const core::Piece& piece : screen->game.puzzle.pieces) {
            if (!piece.inTray) ++reachable;
        }
        EXPECT_EQ(reachable, 20) << static_cast<int>(layout);
    }
}

// Through square windows and back, the table, its turns and the saved game agree on which
// way the window lies, and no loose piece ends up on the board.
TEST_F(PlayingFrames, SquareWindowLiesOneWayForTheTableAndTheSavedGame) {
    store::settings().boardLayout = store::BoardLayout::Scatter;
    start(5, 6);
    const core::Puzzle& p = screen->game.puzzle;
    for (auto size :
         {std::pair<double, double>{800, 800}, {800, 1000}, {800, 800}, {1000, 800}, {800, 800}}) {
        SCOPED_TRACE(testing::Message() << size.first << "x" << size.second);
        width = size.first;
        height = size.second;
        screen->game.dirty = true;
        frames(30);
        ASSERT_FALSE(screen->game.dirty);
        // Portrait zones lie above and below the board, landscape ones beside it.
        const core::Area& zone = screen->game.frame.table.free[0];
        const bool zonesPortrait = zone.bottom() <= 0;
        EXPECT_EQ(store::currentPuzzle().landscape, !zonesPortrait);
        const double pw = p.boxW(), ph = p.boxH();
        for (const core::Piece& piece : p.pieces) {
            const double cx = piece.x + pw / 2, cy = piece.y + ph / 2;
            const bool onBoard = cx > 0 && cx < p.boardW() && cy > 0 && cy < p.boardH();
            EXPECT_FALSE(onBoard) << piece.id;
        }
    }
}

}  // namespace
}  // namespace playing_test
