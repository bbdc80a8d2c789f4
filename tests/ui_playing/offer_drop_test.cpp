// A photo dropped on the window while a game is in play: the game is saved before the
// difficulty dialog opens over it, and stays saved when Start leaves it; the screen's own
// dialog keeps the offer out.
#include <SDL2/SDL_keycode.h>

#include <chrono>
#include <string>
#include <utility>

#include "harness.h"
#include "store/saves.h"
#include "tests/support/photo_check.h"
#include "tests/ui_offer/offer_fixtures.h"
#include "ui/claim.h"
#include "ui/game.h"
#include "ui/gpu.h"
#include "ui/screens/photo_offer.h"

namespace playing_test {
namespace {

// Plays one move in the harness, then hands the screen to the game's own stack and offers a photo
// or a level over it, to check what is saved, paused or refused. The order matters:
// startAndMoveAPiece works through the harness's screen, while handToTheStack moves that screen
// away, so later steps use the returned pointer and stackFrame. What was saved is read back from
// the store and matched by the moved piece's id.
class DroppedPhoto : public Harness {
  protected:
    // A moved piece the autosave has not stored yet.
    void startAndMoveAPiece() {
        start(4, 5);
        // Set ahead of the clock so that no autosave falls due during the drag, which would store
        // the move before the offer does.
        screen->game.lastSaveTime = time + 10;
        // Noted before the drag, because afterwards the piece is no longer at the front of the
        // tray.
        firstId = screen->game.puzzle.trayPieces().front()->id;
        moveTo(64, 148);
        press();
        glideTo(640, 420);
        release();
        ASSERT_TRUE(screen->game.dirty);
        ASSERT_FALSE(store::savedPuzzle("level1", 4, 5).valid);
    }
    // The screen under test becomes the stack's, with the dialog's overlay above it.
    ui::playing::PlayingScreen* handToTheStack() {
        ui::Game& game = ui::Game::instance();
        game.setScreenFactory(ui::makeScreen);
        game.setOverlay(ui::photoOfferFrame);
        game.resetTo(ui::GameState{ui::Playing, "level1", 4, 5});
        // Taken before the move empties the fixture's pointer. The game owns the screen from here
        // on, so the raw pointer is good only as long as the game keeps it.
        ui::playing::PlayingScreen* raw = screen.get();
        game.current = std::move(screen);
        // Marks the screen as already built for the stack's present state; otherwise the next
        // update would replace it with a new one.
        game.builtRevision = game.revision;
        return raw;
    }
    void stackFrame(int keycode = 0) {
        ui::Ctx& ctx = view.ctx;
        // The old input is closed before a fresh one replaces it, so a key given to one frame does
        // not carry over into the next.
        ui::endPointerFrame(ctx.input);
        ctx.input = ui::Input{};
        if (keycode != 0) ctx.input.keys.push_back(keycode);
        time += kFrame;
        activeTime += kFrame;
        ctx.time = time;
        ctx.activeTime = activeTime;
        ctx.dt = kFrame;
        ui::gpuBeginFrame();
        ui::Game::instance().update(ctx);
    }
    bool pieceLeftTheTray() const {
        for (const store::SavedPiece& sp : store::savedPuzzle("level1", 4, 5).pieces) {
            if (sp.id == firstId) return !sp.inTray;
        }
        // A missing save or an unknown id also counts as not having left the tray.
        return false;
    }

    std::string firstId;
};

TEST_F(DroppedPhoto, TheGameInPlayIsSavedBeforeTheDialogAndStaysSavedAfterStart) {
    startAndMoveAPiece();
    ui::playing::PlayingScreen* playing = handToTheStack();
    const std::string photo = view.root + "/Hafen.png";
    offer_test::writePng(photo, 90, 60, 0.8, 0.3, 0.1);

    ui::offerPhotoFile(photo);
    ASSERT_TRUE(photoChecked());
    ASSERT_TRUE(ui::photoOfferOpen());
    EXPECT_TRUE(store::savedPuzzle("level1", 4, 5).valid);
    EXPECT_TRUE(pieceLeftTheTray());
    EXPECT_FALSE(playing->game.dirty);

    stackFrame(SDLK_RETURN);
    // The limit runs on the real clock, because stackFrame advances the game's time by a fixed
    // step however long the work behind the dialog takes.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (ui::photoOfferOpen() && std::chrono::steady_clock::now() < deadline) stackFrame();
    ASSERT_FALSE(ui::photoOfferOpen());
    ASSERT_EQ(ui::Game::instance().stack.back().kind, ui::Playing);
    EXPECT_NE(ui::Game::instance().stack.back().levelId, "level1");
    // The next frame builds the photo's screen in place of the level's.
    stackFrame();
    // Only the address is compared; the old screen may be gone by now and must not be read through
    // this pointer.
    EXPECT_NE(ui::Game::instance().current.get(), playing);
    EXPECT_TRUE(store::savedPuzzle("level1", 4, 5).valid);
    EXPECT_TRUE(pieceLeftTheTray());
}

TEST_F(DroppedPhoto, TheClockStandsStillBeneathTheDialogAndTheGameStaysPausedAfterCancel) {
    startAndMoveAPiece();
    ui::playing::PlayingScreen* playing = handToTheStack();
    stackFrame();
    const int64_t atDrop = playing->game.puzzle.elapsedMs;
    ui::offerPuzzle("level2");
    ASSERT_TRUE(ui::photoOfferOpen());
    for (int i = 0; i < 120; ++i) stackFrame();
    stackFrame(SDLK_ESCAPE);
    ASSERT_FALSE(ui::photoOfferOpen());
    EXPECT_TRUE(playing->game.paused);
    EXPECT_EQ(ui::Game::instance().current.get(), playing);
    for (int i = 0; i < 60; ++i) stackFrame();
    // The 120 frames under the dialog, the Escape and 60 more frames may together add less than
    // 100 ms to the played time.
    EXPECT_LT(playing->game.puzzle.elapsedMs, atDrop + 100);
}

TEST_F(DroppedPhoto, TheScreensOwnDialogKeepsTheOfferOut) {
    startAndMoveAPiece();
    // Set while the fixture still owns the screen, so the dialog is already open when the photo
    // arrives.
    screen->game.dialog = ui::playing::Dialog::Reshuffle;
    ui::playing::PlayingScreen* playing = handToTheStack();
    const std::string photo = view.root + "/Hafen.png";
    offer_test::writePng(photo, 90, 60, 0.8, 0.3, 0.1);

    // Capturing starts before the offer and ends after the photo is checked, so the refusal is
    // caught whenever it is printed in between.
    testing::internal::CaptureStderr();
    ui::offerPhotoFile(photo);
    ASSERT_TRUE(photoChecked());
    const std::string console = testing::internal::GetCapturedStderr();
    EXPECT_FALSE(ui::photoOfferOpen());
    // Searching backwards from position 0 can match only at the very start, so the message has to
    // begin with the tag and the path.
    EXPECT_EQ(console.rfind("[photo] " + photo, 0), 0u) << console;
    // Its own dialog decides; nothing was saved for the offer.
    EXPECT_TRUE(playing->game.dirty);
    stackFrame(SDLK_ESCAPE);
    EXPECT_EQ(playing->game.dialog, ui::playing::Dialog::None);
    EXPECT_EQ(ui::Game::instance().current.get(), playing);
}

}  // namespace
}  // namespace playing_test
