// A puzzle of an imported photo on the playing screen: laid out by the photo's own aspect, cut
// from its stored copy, and played like a level whose photograph is missing when that copy
// has gone.
#include <SDL2/SDL_keycode.h>

#include <algorithm>
#include <cstdint>
#include <string>

#include "harness.h"
#include "store/own_photos.h"
#include "store/saves.h"
#include "store/settings.h"
#include "ui/game.h"
#include "ui/widgets.h"

namespace playing_test {
namespace {

constexpr const char* kPhotoId = "photo-00c0ffee00c0ffee";
constexpr unsigned kPhotoColour = 0x00FF00;

class OwnPhotoPlay : public Harness {
  protected:
    void SetUp() override {
        Harness::SetUp();
        store::settings().boardLayout = store::BoardLayout::Scatter;
    }

    // The photo on the list, `w` x `h` as imported.
    static void addPhoto(int w, int h) {
        store::addOwnPhoto(store::OwnPhoto{kPhotoId, "Urlaub", w, h, 0, {}});
    }
    // The screen of that puzzle, on top of the stack as the game opens it.
    void open(const std::string& id) {
        ui::Game::instance().resetTo(ui::GameState{ui::Playing, id, 5, 6});
        start(5, 6, id);
    }

    // The colour the renderer shows at the centre of the first piece once it is placed.
    unsigned placedPieceColour() {
        core::Puzzle& p = screen->game.puzzle;
        core::Piece& piece = p.pieces[0];
        piece.rotation = 0;
        double tx = 0, ty = 0;
        p.targetOf(piece, tx, ty);
        EXPECT_TRUE(screen->game.play(core::Move::drop(0, tx, ty), store::settings()).snapped);
        frames(2);
        return view.gpuPixel(static_cast<int>(centreX(piece)), static_cast<int>(centreY(piece)));
    }
};

TEST_F(OwnPhotoPlay, APortraitPhotoIsLaidOutPortraitAndCutFromItsCopy) {
    addPhoto(1500, 2000);
    ScreenFrame::writeOwnPhotoCopy("00c0ffee00c0ffee", 75, 100, kPhotoColour);
    open(kPhotoId);
    const core::Puzzle& p = screen->game.puzzle;
    EXPECT_GT(p.boardH(), p.boardW());
    EXPECT_NEAR(p.boardW() / p.boardH(), 0.75, 1e-9);
    EXPECT_EQ(placedPieceColour(), kPhotoColour);
    EXPECT_EQ(ui::Game::instance().stack.back().kind, ui::Playing);

    // Saved under the photo's id, to continue from the menu.
    screen->game.dirty = true;
    frames(30);
    EXPECT_EQ(store::currentPuzzle().imageId, kPhotoId);
    EXPECT_EQ(store::currentPuzzle().rows, 5);
}

// A level without its photograph shows its pieces as translucent shapes; a photo whose copy
// went missing looks the same beneath the card that says so.
TEST_F(OwnPhotoPlay, AMissingCopyShowsTranslucentShapesLikeAMissingLevelPhotograph) {
    open("level1");
    const unsigned levelShape = placedPieceColour();

    addPhoto(2500, 1667);
    open(kPhotoId);
    EXPECT_EQ(placedPieceColour(), levelShape);
    EXPECT_NE(levelShape, kPhotoColour);
    EXPECT_EQ(ui::Game::instance().stack.back().kind, ui::Playing);
    EXPECT_EQ(screen->game.puzzle.placedCount(), 1);
}

// A copy gone missing is told on a card over the board, whose button opens the photo picker;
// the game waits and is kept, and comes back with its photograph once the photo is picked again.
TEST_F(OwnPhotoPlay, AMissingCopySaysSoAndThePhotoPickedAgainBringsTheGameBack) {
    addPhoto(2500, 1667);
    open(kPhotoId);
    placedPieceColour();
    screen->game.dirty = true;
    frames(2);
    const double top = ui::playing::headerHeight(store::settings());
    const double cardY = top + (kHeight - top - 236) / 2;
    // The card's own panel, beside its text.
    EXPECT_EQ(view.rgb(kWidth / 2 - 210 + 8, static_cast<int>(cardY + 118)), ui::kPanel);
    const int64_t clock = screen->game.puzzle.elapsedMs;
    frames(30);
    EXPECT_EQ(screen->game.puzzle.elapsedMs, clock);

    moveTo(kWidth / 2, cardY + 236 - 43);
    press();
    release();
    EXPECT_EQ(ui::Game::instance().stack.back().kind, ui::PhotoPicker);
    const store::SavedPuzzle& saved = store::savedPuzzle(kPhotoId, 5, 6);
    ASSERT_TRUE(saved.valid);
    EXPECT_EQ(std::count_if(saved.pieces.begin(), saved.pieces.end(),
                            [](const store::SavedPiece& p) { return p.placed; }),
              1);

    // Picked again, the photo's copy is there once more.
    ScreenFrame::writeOwnPhotoCopy("00c0ffee00c0ffee", 75, 50, kPhotoColour);
    open(kPhotoId);
    view.clear();
    frames(2);
    EXPECT_EQ(screen->game.puzzle.placedCount(), 1);
    EXPECT_EQ(view.rgb(kWidth / 2 - 210 + 8, static_cast<int>(cardY + 118)), -1);
    const core::Piece& piece = screen->game.puzzle.pieces[0];
    EXPECT_EQ(view.gpuPixel(static_cast<int>(centreX(piece)), static_cast<int>(centreY(piece))),
              kPhotoColour);
}

TEST_F(OwnPhotoPlay, EscapeOnTheCardOfAMissingCopyLeavesForTheMenu) {
    addPhoto(2500, 1667);
    open(kPhotoId);
    placedPieceColour();
    screen->game.dirty = true;
    key(SDLK_ESCAPE);
    EXPECT_EQ(ui::Game::instance().stack.back().kind, ui::Menu);
    EXPECT_TRUE(store::savedPuzzle(kPhotoId, 5, 6).valid);
}

// Taken off the list, the photo has no picture: its game is dropped and the menu comes back,
// as for a level this build does not have.
TEST_F(OwnPhotoPlay, APhotoNoLongerOnTheListLeavesForTheMenu) {
    addPhoto(2500, 1667);
    store::SavedPuzzle saved;
    saved.imageId = kPhotoId;
    saved.rows = 5;
    saved.cols = 6;
    store::savePuzzle(saved);
    store::removeOwnPhoto(kPhotoId);
    open(kPhotoId);
    EXPECT_EQ(ui::Game::instance().stack.back().kind, ui::Menu);
    EXPECT_FALSE(store::savedPuzzle(kPhotoId, 5, 6).valid);
}

}  // namespace
}  // namespace playing_test
