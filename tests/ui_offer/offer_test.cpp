/*
 * Drives the offer dialog through whole game frames, with the dialog installed as the game's
 * overlay above ordinary screens. A test starts a screen, offers a puzzle id or a photo file, then
 * runs frames with keys or clicks and reads the game's stack, the settings, the saved games and
 * the list of kept photos. Photo files take two waits: one for the check of the file, after which
 * a frame is run and the dialog is there, and one for the import that Start sets going. Messages
 * and console lines are compared where a file is refused or its import fails.
 */
#include <SDL_keycode.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <memory>
#include <string>

#include "core/puzzle.h"
#include "paths/paths.h"
#include "store/own_photos.h"
#include "store/saves.h"
#include "store/settings.h"
#include "tests/support/photo_check.h"
#include "tests/support/screen_frame.h"
#include "tests/ui_offer/offer_fixtures.h"
#include "ui/game.h"
#include "ui/screens/photo_offer.h"
#include "ui/screens/photo_offer_view.h"
#include "ui/widgets.h"

namespace {

// The fixture's window and the layout its clicks are aimed by share these sizes; if they differed,
// clicks would land beside the dialog's parts.
constexpr int kW = 1280;
constexpr int kH = 800;

// Gives the tests one frame at a time. The helpers for keys and clicks run the frame themselves,
// so a test reads the result directly after calling them, and calls frame() only where time has to
// pass without input.
class OfferFrames : public ::testing::Test {
  protected:
    // The dialog is no screen on the stack: it runs as the overlay, so without this line an offer
    // would have nothing to handle its keys and clicks.
    void SetUp() override { ui::Game::instance().setOverlay(ui::photoOfferFrame); }

    void frame() {
        view.next();
        view.run();
    }
    void key(int keycode) {
        view.key(keycode);
        view.run();
    }
    void click(const ui::Rect& r) {
        view.click(r.x + r.w / 2, r.y + r.h / 2);
        view.run();
    }
    // Six choices match a level's difficulties. A photo puzzle offers eight, so these rectangles
    // don't fit its dialog, and the photo tests choose by keys instead.
    static ui::OfferLayout layout() { return ui::offerLayout(kW, kH, 6); }
    // Frames until the dialog closes, for an import running on its worker thread.
    bool framesUntilClosed() {
        // The import takes real time on another thread while the frames only advance the test's
        // own clock, so the limit is measured on the steady clock. A stuck import ends as a failed
        // assertion after a minute, not as an endless loop.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        while (ui::photoOfferOpen() && std::chrono::steady_clock::now() < deadline) frame();
        // True says only that the dialog is gone. A failed import closes it too, so callers go on
        // to check the message and the kept photos.
        return !ui::photoOfferOpen();
    }

    // Built before SetUp runs, and anew for each test. Its root is the directory into which the
    // tests write their photo files.
    ScreenFrame view{kW, kH};
};

// Difficulty 2 stands for 7 x 8 pieces here. The offer is made over the level select, yet the
// stack ends as menu and game, so leaving the game leads to the menu.
TEST_F(OfferFrames, PuzzleStartsAtTheSettingsDifficultyWithTheMenuBehindIt) {
    store::settings().difficulty = 2;
    ScreenFrame::startWith(ui::GameState{ui::LevelSelect});
    frame();
    ui::offerPuzzle("level3");
    frame();
    ASSERT_TRUE(ui::photoOfferOpen());
    key(SDLK_RETURN);
    EXPECT_FALSE(ui::photoOfferOpen());
    frame();
    ASSERT_EQ(ScreenFrame::depth(), 2u);
    EXPECT_EQ(ui::Game::instance().stack[0].kind, ui::Menu);
    EXPECT_EQ(ScreenFrame::top().kind, ui::Playing);
    EXPECT_EQ(ScreenFrame::top().levelId, "level3");
    EXPECT_EQ(ScreenFrame::top().rows, 7);
    EXPECT_EQ(ScreenFrame::top().cols, 8);
}

// A click on a choice only selects it, and the dialog has to be open still for Start to be
// clicked. Index 4, the fifth choice, gives 9 x 10 pieces, and the stack is read one frame after
// the closing.
TEST_F(OfferFrames, AClickedChoiceIsPlayedByStart) {
    ScreenFrame::startWith(ui::GameState{ui::Menu});
    frame();
    ui::offerPuzzle("level2");
    frame();
    click(layout().choices[4]);
    ASSERT_TRUE(ui::photoOfferOpen());
    click(layout().start);
    EXPECT_FALSE(ui::photoOfferOpen());
    frame();
    EXPECT_EQ(ScreenFrame::top().kind, ui::Playing);
    EXPECT_EQ(ScreenFrame::top().levelId, "level2");
    EXPECT_EQ(ScreenFrame::top().rows, 9);
    EXPECT_EQ(ScreenFrame::top().cols, 10);
}

// The level select leaves on Escape and on its back button; beneath the dialog it does neither.
TEST_F(OfferFrames, CancellingClosesOnlyTheDialog) {
    // The third case clicks this spot, which lies outside the card. If the click reached the level
    // select as well, that screen would leave and the depth of 2 below would not hold.
    const ui::Rect back = ui::backButtonRect(view.ctx);
    struct Case {
        const char* what;
        bool escape;
        ui::Rect clicked;
    } cases[] = {
        {"escape", true, {}},
        {"close mark", false, layout().close},
        {"outside, on the back button", false, back},
    };
    for (const Case& c : cases) {
        ScreenFrame::open(ui::GameState{ui::LevelSelect});
        frame();
        ui::offerPuzzle("level1");
        frame();
        ASSERT_TRUE(ui::photoOfferOpen()) << c.what;
        if (c.escape) {
            key(SDLK_ESCAPE);
        } else {
            click(c.clicked);
        }
        EXPECT_FALSE(ui::photoOfferOpen()) << c.what;
        frame();
        EXPECT_EQ(ScreenFrame::depth(), 2u) << c.what;
        EXPECT_EQ(ScreenFrame::top().kind, ui::LevelSelect) << c.what;
    }
}

// A screen that offers a puzzle on a release, as the picker does.
class OfferingScreen : public ui::Screen {
  public:
    // Offers during its own update, so the dialog comes into being in the middle of a frame whose
    // input still holds the release.
    void update(ui::Ctx& ctx) override {
        if (ctx.input.mouseReleased) ui::offerPuzzle("level1");
    }
};

TEST_F(OfferFrames, TheClickThatOpensTheDialogIsNotTheDialogs) {
    ui::Game& game = ui::Game::instance();
    game.resetTo(ui::GameState{ui::Menu});
    // The stack says menu, but the running screen is swapped by hand. Setting the built revision
    // equal to the game's marks it as up to date, so the next frame runs this screen instead of
    // building the menu over it.
    game.current = std::make_unique<OfferingScreen>();
    game.builtRevision = game.revision;
    // Outside the card, where the dialog's own click would cancel it.
    view.click(2, 2);
    view.run();
    EXPECT_TRUE(ui::photoOfferOpen());
    // The same click at the same place now cancels, which shows that the first one was spared for
    // its timing and not for its position.
    view.click(2, 2);
    view.run();
    EXPECT_FALSE(ui::photoOfferOpen());
}

// Return is pressed twice, with a different receiver each time. Had the waiting dialog taken the
// first one too, it would have started the puzzle and no longer be open when the menu is reached.
TEST_F(OfferFrames, WaitsForTheSplashToEnd) {
    ScreenFrame::startWith(ui::GameState{ui::Splash});
    frame();
    ui::offerPuzzle("level1");
    // The splash takes the key and gives way to the menu; the dialog stays for it.
    key(SDLK_RETURN);
    frame();
    ASSERT_EQ(ScreenFrame::top().kind, ui::Menu);
    ASSERT_TRUE(ui::photoOfferOpen());
    key(SDLK_RETURN);
    frame();
    EXPECT_EQ(ScreenFrame::top().kind, ui::Playing);
}

// The files fail at different stages: missing, a folder, empty, no picture at all, or a header
// with forbidden sizes. The PNGs made by pngHeader hold no picture data, so the sizes in the
// header alone must decide their message.
TEST_F(OfferFrames, AFileThatCannotBeOpenedGetsItsMessageAndNoDialog) {
    const std::string dir = view.root;
    offer_test::writeBytes(dir + "/notes.txt", {'h', 'e', 'l', 'l', 'o'});
    offer_test::writeBytes(dir + "/empty.png", {});
    offer_test::writeBytes(dir + "/huge.png", offer_test::pngHeader(60000, 60000));
    // 12000 x 9000 is 108 million pixels with sides that pass, so the total is what refuses it.
    // 20000 x 100 is only 2 million, so there it is the side. 60000 x 60000 breaks both limits and
    // is told as the side.
    offer_test::writeBytes(dir + "/many.png", offer_test::pngHeader(12000, 9000));
    offer_test::writeBytes(dir + "/strip.png", offer_test::pngHeader(20000, 100));
    std::filesystem::create_directories(dir + "/folder.jpg");
    struct Case {
        std::string path;
        const char* message;
    } cases[] = {
        {dir + "/notes.txt", "photoOffer.notPhoto"},
        {dir + "/empty.png", "photoOffer.unreadable"},
        {dir + "/missing.jpg", "photoOffer.unreadable"},
        {dir + "/folder.jpg", "photoOffer.unreadable"},
        {dir + "/huge.png", "photoOffer.tooLargeSide"},
        {dir + "/many.png", "photoOffer.tooLarge"},
        {dir + "/strip.png", "photoOffer.tooLargeSide"},
    };
    ScreenFrame::startWith(ui::GameState{ui::Menu});
    frame();
    for (const Case& c : cases) {
        // Captured anew for each file, so that the line checked below can only come from this one.
        testing::internal::CaptureStderr();
        ui::offerPhotoFile(c.path);
        ASSERT_TRUE(photoChecked()) << c.path;
        const std::string console = testing::internal::GetCapturedStderr();
        EXPECT_FALSE(ui::photoOfferOpen()) << c.path;
        EXPECT_EQ(ui::photoOfferMessage(), c.message) << c.path;
        // Searching backwards from position 0 can match only at the start, so this asks whether
        // the line begins with the prefix. Further down, the first line break has to be the last
        // character, which means exactly one line was written.
        EXPECT_EQ(console.rfind("[photo] " + c.path, 0), 0u) << console;
        EXPECT_NE(console.find("nicht geöffnet\n"), std::string::npos) << console;
        EXPECT_EQ(console.find('\n'), console.size() - 1) << console;
        frame();
    }
    EXPECT_EQ(ScreenFrame::top().kind, ui::Menu);
}

// Files are checked off the frame; a photo offered while another is still being checked
// replaces it, and what the first check finds is dropped.
TEST_F(OfferFrames, ANewerPhotoReplacesOneStillBeingChecked) {
    // Offered alone, this text file would leave a message and a console line. Both are asserted to
    // be absent below, so the dropped check must stay silent and not merely lose the dialog.
    offer_test::writeBytes(view.root + "/notes.txt", {'h', 'e', 'l', 'l', 'o'});
    offer_test::writePng(view.root + "/Harbour.png", 90, 60, 0.3, 0.5, 0.7);
    ScreenFrame::startWith(ui::GameState{ui::Menu});
    frame();
    testing::internal::CaptureStderr();
    // No frame runs between the two offers, so the second arrives before any frame could take up
    // the first one's result.
    ui::offerPhotoFile(view.root + "/notes.txt");
    ui::offerPhotoFile(view.root + "/Harbour.png");
    EXPECT_TRUE(ui::photoOfferChecking());
    ASSERT_TRUE(photoChecked());
    frame();
    const std::string console = testing::internal::GetCapturedStderr();
    EXPECT_TRUE(ui::photoOfferOpen());
    EXPECT_TRUE(ui::photoOfferMessage().empty()) << ui::photoOfferMessage();
    EXPECT_EQ(console.find("notes.txt"), std::string::npos) << console;
}

// A file's name comes from anywhere: its line is one line, cut to a bound.
TEST_F(OfferFrames, AFileNameIsEchoedOnOneLineOfBoundedLength) {
    // The name holds a line break, a right-to-left override, which would turn the display of what
    // follows it, and 300 letters. The echo is expected to show a space for the break, nothing for
    // the override, and an ellipsis where the letters are cut.
    const std::string path = view.root + "/zwei\nZeilen\u202E" + std::string(300, 'x') + ".jpg";
    ScreenFrame::startWith(ui::GameState{ui::Menu});
    frame();
    testing::internal::CaptureStderr();
    ui::offerPhotoFile(path);
    // The result is kept until the capture has ended: a failing ASSERT returns from the test at
    // once and would leave stderr redirected.
    const bool checked = photoChecked();
    const std::string console = testing::internal::GetCapturedStderr();
    ASSERT_TRUE(checked);
    EXPECT_EQ(ui::photoOfferMessage(), "photoOffer.unreadable");
    EXPECT_EQ(console.rfind("[photo] " + view.root + "/zwei Zeilenxxx", 0), 0u) << console;
    EXPECT_NE(console.find("\u2026 ließ sich nicht lesen — nicht geöffnet\n"), std::string::npos)
        << console;
    EXPECT_EQ(console.find('\n'), console.size() - 1) << console;
    // The bound counts bytes of the whole line, including the directory and the reason. The 300
    // letters alone would already break it.
    EXPECT_LT(console.size(), 300u) << console;
}

TEST_F(OfferFrames, TheMessageGoesAfterItsTime) {
    ScreenFrame::startWith(ui::GameState{ui::Menu});
    frame();
    ui::offerPhotoFile(view.root + "/missing.png");
    ASSERT_TRUE(photoChecked());
    // The time the next frame will have, which is the first that can show the message. The loop
    // below stops within the last tenth of a second, where the message must still be there, and
    // twelve more frames carry the clock past its end.
    const double shown = view.ctx.time + view.ctx.dt;
    frame();
    ASSERT_FALSE(ui::photoOfferMessage().empty());
    while (view.ctx.time < shown + ui::kOfferMessageSeconds - 0.1) frame();
    EXPECT_FALSE(ui::photoOfferMessage().empty());
    for (int i = 0; i < 12; ++i) frame();
    EXPECT_TRUE(ui::photoOfferMessage().empty());
}

TEST_F(OfferFrames, APhotoFileIsImportedKeptAndPlayed) {
    // Difficulty 1 is set beside the piece count to show that a photo goes by photoPieces alone:
    // the selection starts at 300, and one step to the right reaches 500.
    store::settings().difficulty = 1;
    store::settings().photoPieces = 300;
    offer_test::writePng(view.root + "/Summer Holiday.png", 120, 80, 0.2, 0.6, 0.9);
    ScreenFrame::startWith(ui::GameState{ui::Menu});
    frame();
    ui::offerPhotoFile(view.root + "/Summer Holiday.png");
    ASSERT_TRUE(photoChecked());
    frame();
    ASSERT_TRUE(ui::photoOfferOpen());
    // From the count chosen last to the next: about 500 pieces of a 3:2 photo.
    key(SDLK_RIGHT);
    key(SDLK_RETURN);
    ASSERT_TRUE(framesUntilClosed());
    EXPECT_TRUE(ui::photoOfferMessage().empty());
    const ui::GameState top = ScreenFrame::top();
    EXPECT_EQ(top.kind, ui::Playing);
    // 120 x 80 is 3:2, and so is 27 x 18, which keeps the pieces square. That makes 486 pieces for
    // the choice of about 500; the settings remember the 500, not the 486.
    EXPECT_EQ(top.rows, 18);
    EXPECT_EQ(top.cols, 27);
    EXPECT_EQ(store::settings().photoPieces, 500);
    // The id is "photo-" and a rest that names the copy in the photos' folder. The prefix has six
    // characters, hence the substr(6) when the file is looked for.
    ASSERT_EQ(top.levelId.rfind("photo-", 0), 0u) << top.levelId;
    const store::OwnPhoto* kept = store::ownPhotoById(top.levelId);
    ASSERT_NE(kept, nullptr);
    EXPECT_EQ(kept->name, "Summer Holiday");
    // Its original, by which the picker lists the photo once.
    EXPECT_EQ(kept->source.path, view.root + "/Summer Holiday.png");
    EXPECT_EQ(kept->source.size,
              static_cast<int64_t>(std::filesystem::file_size(view.root + "/Summer Holiday.png")));
    EXPECT_GT(kept->source.mtime, 0);
    EXPECT_EQ(kept->width, 120);
    EXPECT_EQ(kept->height, 80);
    EXPECT_TRUE(
        std::filesystem::exists(paths::ownPhotosDir() + "/" + top.levelId.substr(6) + ".jpg"));
}

// A termination signal ends the frame loop while the photo is being imported: the game's end
// waits for the import and records the photo, whose copy would otherwise be on no list.
TEST_F(OfferFrames, AnImportUnderWayWhenTheGameEndsIsRecorded) {
    offer_test::writePng(view.root + "/Harbour.png", 100, 70, 0.8, 0.4, 0.1);
    ScreenFrame::startWith(ui::GameState{ui::Menu});
    frame();
    ui::offerPhotoFile(view.root + "/Harbour.png");
    ASSERT_TRUE(photoChecked());
    frame();
    ASSERT_TRUE(ui::photoOfferOpen());
    key(SDLK_RETURN);
    ASSERT_TRUE(ui::photoOfferOpen()) << "the import runs on past this frame";
    // Called without another frame in between, so the recording can't come from the dialog's own
    // frames. It returns only once the import is over, and the photo is on the list directly
    // afterwards.
    ui::settlePhotoImport();
    EXPECT_FALSE(ui::photoOfferOpen());
    ASSERT_EQ(store::ownPhotos().size(), 1u);
    const store::OwnPhoto& kept = store::ownPhotos().front();
    EXPECT_EQ(kept.name, "Harbour");
    EXPECT_TRUE(std::filesystem::exists(paths::ownPhotosDir() + "/" + kept.id.substr(6) + ".jpg"));
    EXPECT_EQ(ScreenFrame::top().kind, ui::Menu) << "nothing is played on the way out";
    // A second call with no import under way must add nothing, so the list still holds one photo.
    ui::settlePhotoImport();
    EXPECT_EQ(store::ownPhotos().size(), 1u);
}

TEST_F(OfferFrames, APhotoThatFailsToImportGetsItsMessageAndNothingElse) {
    // Unlike the files refused before any dialog, this one passes the check on its 64 x 48 header.
    // It fails only in the worker, after Start, and must then leave no entry in the list and no
    // game on the stack.
    offer_test::writeBytes(view.root + "/broken.jpg", offer_test::jpegHeaderOnly());
    ScreenFrame::startWith(ui::GameState{ui::Menu});
    frame();
    ui::offerPhotoFile(view.root + "/broken.jpg");
    ASSERT_TRUE(photoChecked());
    frame();
    // The header is sound, so the dialog opens; the import finds the rest is not.
    ASSERT_TRUE(ui::photoOfferOpen());
    key(SDLK_RETURN);
    ASSERT_TRUE(framesUntilClosed());
    EXPECT_EQ(ui::photoOfferMessage(), "photoOffer.unreadable");
    frame();
    EXPECT_EQ(ScreenFrame::top().kind, ui::Menu);
    EXPECT_TRUE(store::ownPhotos().empty());
}

TEST_F(OfferFrames, APhotoWhoseCopyCannotBeWrittenIsToldAsTheFolderNotThePhoto) {
    offer_test::writePng(view.root + "/Garden.png", 90, 60, 0.3, 0.7, 0.2);
    // A file where the photos' folder belongs: the copy cannot be written.
    const std::string photos = paths::ownPhotosDir();
    // The folder has to go first, since a file can't take the name of an existing directory. A
    // plain file in its place blocks writing even for a user whom permission bits would not stop.
    std::filesystem::remove_all(photos);
    offer_test::writeBytes(photos, {'x'});
    ScreenFrame::startWith(ui::GameState{ui::Menu});
    frame();
    ui::offerPhotoFile(view.root + "/Garden.png");
    ASSERT_TRUE(photoChecked());
    frame();
    ASSERT_TRUE(ui::photoOfferOpen());
    // Begins only after the check has passed, so the text compared below belongs to the import.
    testing::internal::CaptureStderr();
    key(SDLK_RETURN);
    ASSERT_TRUE(framesUntilClosed());
    const std::string console = testing::internal::GetCapturedStderr();
    // Not a full disk: nothing can be written there at all.
    EXPECT_EQ(ui::photoOfferMessage(), "photoOffer.folderUnwritable");
    EXPECT_NE(console.find("lässt sich nichts schreiben"), std::string::npos) << console;
    frame();
    EXPECT_EQ(ScreenFrame::top().kind, ui::Menu);
    EXPECT_TRUE(store::ownPhotos().empty());
}

// A level's photo from the picker's built-in tab is a photo puzzle: piece counts by its shape,
// the count chosen last for a photo first, and a game and records of its own beside the level.
TEST_F(OfferFrames, ALevelsPhotoIsOfferedInPieceCountsUnderAnIdOfItsOwn) {
    // 1000 is the last of the eight counts, so index 7 must be selected. Difficulty 0 would point
    // to the first choice if the level's rule were used by mistake.
    store::settings().photoPieces = 1000;
    store::settings().difficulty = 0;
    ScreenFrame::startWith(ui::GameState{ui::PhotoPicker});
    frame();
    ui::offerPuzzle("picture-level1");
    frame();
    ASSERT_TRUE(ui::photoOfferOpen());
    const std::vector<ui::OfferChoice> choices = ui::photoOfferChoices();
    ASSERT_EQ(choices.size(), 8u);
    const int counts[] = {24, 48, 96, 150, 300, 500, 750, 1000};
    for (size_t i = 0; i < choices.size(); ++i) {
        EXPECT_EQ(choices[i].count, counts[i]);
        // A photo's choice has no difficulty name, so its key is null and it is told by its count.
        // A placed value of -1 means that no game is in progress, which keeps it apart from a game
        // with 0 pieces placed.
        EXPECT_EQ(choices[i].key, nullptr);
        EXPECT_EQ(choices[i].placed, -1);
    }
    // Level 1 is 2500 × 1667, a 3:2 photo.
    EXPECT_EQ(choices[7].rows, 26);
    EXPECT_EQ(choices[7].cols, 39);
    EXPECT_EQ(ui::photoOfferSelected(), 7);
    key(SDLK_RETURN);
    frame();
    EXPECT_EQ(ScreenFrame::top().kind, ui::Playing);
    EXPECT_EQ(ScreenFrame::top().levelId, "picture-level1");
    EXPECT_EQ(ScreenFrame::top().rows, 26);
    EXPECT_EQ(ScreenFrame::top().cols, 39);
}

// The level itself keeps its six difficulties and the settings' one.
TEST_F(OfferFrames, ALevelKeepsItsDifficulties) {
    // The setting is used directly as the index of the selected choice. The same picture offered
    // under its level id has six named choices, the largest with 110 pieces, where its photo id
    // has eight counts.
    store::settings().difficulty = 3;
    ScreenFrame::startWith(ui::GameState{ui::Menu});
    frame();
    ui::offerPuzzle("level1");
    frame();
    const std::vector<ui::OfferChoice> choices = ui::photoOfferChoices();
    ASSERT_EQ(choices.size(), 6u);
    EXPECT_STREQ(choices[5].key, "difficulty.grandmaster");
    EXPECT_EQ(choices[5].rows * choices[5].cols, 110);
    EXPECT_EQ(ui::photoOfferSelected(), 3);
}

// Builds a game whose pieces run row by row, the first `placed` of them in their places.
store::SavedPuzzle gameOf(const std::string& id, int rows, int cols, int placed) {
    store::SavedPuzzle p;
    p.imageId = id;
    p.rows = rows;
    p.cols = cols;
    p.boardW = 600;
    p.boardH = 400;
    for (int r = 0; r < rows; ++r) {
        for (int c = 0; c < cols; ++c) {
            store::SavedPiece piece;
            piece.id = core::pieceId(r, c);
            // The size before the push is the piece's own index. With 8 columns and placed = 8,
            // indexes 0 to 7 are placed, which is exactly the top row; a number beyond rows x cols
            // would place them all.
            piece.placed = static_cast<int>(p.pieces.size()) < placed;
            p.pieces.push_back(piece);
        }
    }
    return p;
}

// A count whose grid has a game in progress says how far it got, and starting it goes on
// with that game; the level's own game at a difficulty counts for no photo count.
TEST_F(OfferFrames, AChoiceWithAGameInProgressSaysSoAndContinuesIt) {
    // 6 x 8 is 48 pieces, the second count, so only index 1 may report 8 placed. The 9 x 10 game
    // is saved under the level's id and must not show up among the photo's choices.
    store::savePuzzle(gameOf("picture-level1", 6, 8, 8));
    store::savePuzzle(gameOf("level1", 9, 10, 20));
    store::settings().photoPieces = 24;
    ScreenFrame::startWith(ui::GameState{ui::Menu});
    frame();
    ui::offerPuzzle("picture-level1");
    frame();
    const std::vector<ui::OfferChoice> choices = ui::photoOfferChoices();
    ASSERT_EQ(choices.size(), 8u);
    for (size_t i = 0; i < choices.size(); ++i) {
        EXPECT_EQ(choices[i].placed, i == 1 ? 8 : -1) << choices[i].count;
    }
    ASSERT_EQ(choices[1].rows, 6);
    ASSERT_EQ(choices[1].cols, 8);
    key(SDLK_RIGHT);
    key(SDLK_RETURN);
    frame();
    EXPECT_EQ(ScreenFrame::top().kind, ui::Playing);
    EXPECT_EQ(ScreenFrame::top().levelId, "picture-level1");
    EXPECT_EQ(ScreenFrame::top().rows, 6);
    EXPECT_EQ(ScreenFrame::top().cols, 8);
    // Gives the running game some frames in which it could store its own state. A fresh start in
    // this grid would have no reason to keep the 8 pieces placed, so finding them afterwards shows
    // the saved game was continued.
    for (int i = 0; i < 3; ++i) frame();
    const store::SavedPuzzle& kept = store::savedPuzzle("picture-level1", 6, 8);
    ASSERT_TRUE(kept.valid);
    EXPECT_EQ(std::count_if(kept.pieces.begin(), kept.pieces.end(),
                            [](const store::SavedPiece& p) { return p.placed; }),
              8);
}

// A photo file offered again, unchanged since its import, tells the games of the photo kept.
TEST_F(OfferFrames, AFileImportedBeforeTellsItsGamesInProgress) {
    store::settings().photoPieces = 24;
    const std::string path = view.root + "/Harbour.png";
    offer_test::writePng(path, 90, 60, 0.3, 0.5, 0.7);
    ScreenFrame::startWith(ui::GameState{ui::Menu});
    frame();
    ui::offerPhotoFile(path);
    ASSERT_TRUE(photoChecked());
    frame();
    key(SDLK_RETURN);
    ASSERT_TRUE(framesUntilClosed());
    const ui::GameState played = ScreenFrame::top();
    ASSERT_EQ(played.levelId.rfind("photo-", 0), 0u) << played.levelId;
    // Saved under the id and grid the import just produced, since those together find a game
    // again. The second offer has to get from the file's path to that id before anything is
    // imported anew.
    store::savePuzzle(gameOf(played.levelId, played.rows, played.cols, 5));
    ScreenFrame::startWith(ui::GameState{ui::Menu});
    frame();

    ui::offerPhotoFile(path);
    ASSERT_TRUE(photoChecked());
    frame();
    ASSERT_TRUE(ui::photoOfferOpen());
    const std::vector<ui::OfferChoice> choices = ui::photoOfferChoices();
    ASSERT_EQ(choices.size(), 8u);
    EXPECT_EQ(choices[0].rows, played.rows);
    // The five placed pieces appear on the choice as soon as the dialog opens, with no Start
    // pressed. The next count has a different grid and therefore no game.
    EXPECT_EQ(choices[0].placed, 5);
    EXPECT_EQ(choices[1].placed, -1);
}

}  // namespace
