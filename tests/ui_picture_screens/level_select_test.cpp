#include <SDL_keycode.h>
#include <gtest/gtest.h>

#include "core/catalog.h"
#include "i18n/i18n.h"
#include "store/saves.h"
#include "store/settings.h"
#include "tests/support/screen_frame.h"
#include "tests/ui_picture_screens/wheel.h"
#include "ui/draw.h"
#include "ui/gpu.h"
#include "ui/screens/level_select_screen_grid.h"
#include "ui/widgets.h"

namespace {

constexpr int kW = 1280;
constexpr int kH = 800;
constexpr double kHeader = 60;

ui::CardGrid grid() {
    return ui::cardGrid(kW, kH, 76);
}

// Card k of an unscrolled grid.
ui::Rect card(int k) {
    return ui::cardRect(grid(), k, kHeader, 0);
}

// The centre of difficulty d's chip on card k of an unscrolled grid.
void chipCentre(int k, int d, double* x, double* y) {
    const ui::Rect c = card(k);
    const double chipW = (c.w - 28) / 3;
    *x = c.x + 8 + (d % 3) * (chipW + 6) + chipW / 2;
    *y = c.y + grid().thumbH + 8 + (d / 3) * 36 + 15;
}

// Frames without input, after which still cards come from their cached textures.
void idleFrames(ScreenFrame& s, int n) {
    for (int i = 0; i < n; ++i) {
        s.next();
        s.run();
    }
}

// The dialog dims the whole window; the margin left of the cards is otherwise empty.
bool dialogShown(ScreenFrame& s) {
    return s.cairoAlpha(5, kH / 2) > 0;
}

void saveGame(const std::string& levelId, int rows, int cols) {
    store::SavedPuzzle p;
    p.imageId = levelId;
    p.rows = rows;
    p.cols = cols;
    store::savePuzzle(p);
}

TEST(LevelSelectScreen, OnlyTheLockedDialogReactsWhileItIsOpen) {
    ScreenFrame s(kW, kH, ScreenFrame::Assets::Private);
    ScreenFrame::open(ui::GameState{ui::LevelSelect});
    s.next();
    s.run();
    EXPECT_FALSE(dialogShown(s));

    double x = 0;
    double y = 0;
    chipCentre(1, 0, &x, &y);  // level 2 is locked without any solve
    s.click(x, y);
    s.run();
    EXPECT_TRUE(dialogShown(s));
    EXPECT_EQ(ScreenFrame::top().kind, ui::LevelSelect);

    // A click on the back button lies outside the dialog's box: it closes the dialog and
    // does not leave the screen.
    const ui::Rect back = ui::backButtonRect(s.ctx);
    s.click(back.x + 20, back.y + 17);
    s.run();
    EXPECT_EQ(ScreenFrame::depth(), 2u);
    s.next();
    s.run();
    EXPECT_FALSE(dialogShown(s));

    // Nor does a chip of the open level 1 start a game while the dialog is up.
    s.click(x, y);
    s.run();
    EXPECT_TRUE(dialogShown(s));
    double x1 = 0;
    double y1 = 0;
    chipCentre(0, 0, &x1, &y1);
    s.click(x1, y1);
    s.run();
    EXPECT_EQ(ScreenFrame::top().kind, ui::LevelSelect);
    s.next();
    s.run();
    EXPECT_FALSE(dialogShown(s));

    // Escape closes the dialog first and leaves the screen only the second time.
    s.click(x, y);
    s.run();
    EXPECT_TRUE(dialogShown(s));
    s.key(SDLK_ESCAPE);
    s.run();
    EXPECT_EQ(ScreenFrame::depth(), 2u);
    s.next();
    s.run();
    EXPECT_FALSE(dialogShown(s));
    s.key(SDLK_ESCAPE);
    s.run();
    EXPECT_EQ(ScreenFrame::depth(), 1u);
}

// Keys alone: the arrows to level 2's locked chip, Enter opens its dialog, whose Enter closes
// it again and gives the focus back to the chip, so the next Enter opens it once more.
TEST(LevelSelectScreen, TheLockedDialogByKeys) {
    ScreenFrame s(kW, kH, ScreenFrame::Assets::Private);
    ScreenFrame::open(ui::GameState{ui::LevelSelect});
    s.next();
    s.run();
    // The back button, level 1's first chip, along its row and over to level 2's first.
    for (int key : {SDLK_DOWN, SDLK_DOWN, SDLK_RIGHT, SDLK_RIGHT, SDLK_RIGHT}) {
        s.key(key);
        s.run();
    }
    EXPECT_FALSE(dialogShown(s));
    s.key(SDLK_RETURN);
    s.run();
    EXPECT_TRUE(dialogShown(s));
    s.key(SDLK_RETURN);
    s.run();
    s.next();
    s.run();
    EXPECT_FALSE(dialogShown(s));
    s.key(SDLK_RETURN);
    s.run();
    EXPECT_TRUE(dialogShown(s));
    EXPECT_EQ(ScreenFrame::top().kind, ui::LevelSelect);
}

// With a saved game of level 1 at 6 x 7: its own chip resumes it, another grid's chip starts
// that grid and keeps the saved game for later.
TEST(LevelSelectScreen, ChipsOfTheSavedLevelResumeOrStartBesideTheGame) {
    struct Case {
        int chip, rows, cols;
    };
    for (const Case& c : {Case{0, 5, 6}, Case{1, 6, 7}}) {
        ScreenFrame s(kW, kH, ScreenFrame::Assets::Private);
        saveGame("level1", 6, 7);
        ScreenFrame::open(ui::GameState{ui::LevelSelect});
        s.next();
        s.run();
        double x = 0;
        double y = 0;
        chipCentre(0, c.chip, &x, &y);
        s.click(x, y);
        s.run();
        EXPECT_TRUE(store::savedPuzzle("level1", 6, 7).valid) << c.chip;
        const ui::GameState& top = ScreenFrame::top();
        EXPECT_EQ(top.kind, ui::Playing) << c.chip;
        EXPECT_EQ(top.levelId, "level1") << c.chip;
        EXPECT_EQ(top.rows, c.rows) << c.chip;
        EXPECT_EQ(top.cols, c.cols) << c.chip;
    }
}

// In Arabic and Hebrew the first card stands at the right end of the first row and its easiest
// grid first from the right: level 1's 5 x 6 chip is the mirror image of its place in English,
// where the third card's third chip, of the locked level 3, stands instead.
TEST(LevelSelectScreen, CardsAndChipsReadFromTheRightInArabicAndHebrew) {
    double x = 0;
    double y = 0;
    chipCentre(0, 0, &x, &y);
    for (const char* language : {"ar", "he", "en"}) {
        SCOPED_TRACE(language);
        ScreenFrame s(kW, kH, ScreenFrame::Assets::Private);
        i18n::setLanguage(language);
        ScreenFrame::open(ui::GameState{ui::LevelSelect});
        s.next();
        s.run();
        s.click(kW - x, y);
        s.run();
        if (i18n::currentIsRtl()) {
            const ui::GameState& top = ScreenFrame::top();
            EXPECT_EQ(top.kind, ui::Playing);
            EXPECT_EQ(top.levelId, "level1");
            EXPECT_EQ(top.rows, 5);
            EXPECT_EQ(top.cols, 6);
        } else {
            EXPECT_EQ(ScreenFrame::top().kind, ui::LevelSelect);
            EXPECT_TRUE(dialogShown(s));
        }
    }
}

TEST(LevelSelectScreen, SharpPhotographOnlyAfterASolve) {
    ScreenFrame s(kW, kH, ScreenFrame::Assets::Private);
    s.writePhoto("level1", 60, 40, 0xFF0000);
    s.writePhoto("level1_blur", 60, 40, 0x0000FF);
    ScreenFrame::open(ui::GameState{ui::LevelSelect});
    s.next();
    s.run();
    EXPECT_EQ(s.gpuPixel(200, 200), 0x0000FFu);

    store::recordSolve("level1", 5, 6, 1000);
    ScreenFrame::open(ui::GameState{ui::LevelSelect});
    s.next();
    s.run();
    EXPECT_EQ(s.gpuPixel(200, 200), 0xFF0000u);
}

TEST(LevelSelectScreen, ScrolledThumbnailsStayOutOfTheHeader) {
    ScreenFrame s(kW, kH, ScreenFrame::Assets::Private);
    s.writePhoto("level1_blur", 60, 40, 0x0000FF);
    ScreenFrame::open(ui::GameState{ui::LevelSelect});
    ui::Input& in = s.next();
    in.mouseX = 200;
    in.mouseY = 400;
    in.wheel = -2;  // 120 units: the first thumbnail now starts above the header's bottom
    s.run();
    EXPECT_EQ(s.gpuPixel(200, kHeader + 2), 0x0000FFu);
    EXPECT_EQ(s.gpuPixel(200, kHeader - 2), 0u);
}

// After five wheel steps the first card's upper chips lie partly under the header, its lower
// ones below it.
TEST(LevelSelectScreen, ScrolledChipsStartAGameOnlyBelowTheHeader) {
    double x = 0;
    double y = 0;
    chipCentre(0, 3, &x, &y);
    const struct {
        const char* what;
        double x, y;
        int screen;
    } cases[] = {{"header band", 220, 55, ui::LevelSelect},
                 {"visible chip", x, y - 300, ui::Playing}};
    for (const auto& c : cases) {
        ScreenFrame s(kW, kH, ScreenFrame::Assets::Private);
        ScreenFrame::open(ui::GameState{ui::LevelSelect});
        wheelDown(s, 5);
        s.click(c.x, c.y);
        s.run();
        EXPECT_EQ(ScreenFrame::top().kind, c.screen) << c.what;
        EXPECT_FALSE(dialogShown(s)) << c.what;
    }
}

TEST(LevelSelectScreen, StillCardsComeFromTexturesPaintedOnce) {
    ScreenFrame s(kW, kH, ScreenFrame::Assets::Private);
    ScreenFrame::open(ui::GameState{ui::LevelSelect});
    idleFrames(s, 2);
    // The panel beside the chips of the first card, with the pointer in the header.
    const ui::Rect c = card(0);
    EXPECT_EQ(s.gpuPixel(static_cast<int>(c.x + 4), static_cast<int>(c.y + grid().thumbH + 40)),
              ui::kPanel);

    // Hovering a chip and leaving it again repaints nothing.
    const long misses = ui::gpuCacheMisses();
    double x = 0;
    double y = 0;
    chipCentre(1, 0, &x, &y);
    ui::Input& in = s.next();
    in.mouseX = x;
    in.mouseY = y;
    s.run();
    idleFrames(s, 2);
    EXPECT_EQ(ui::gpuCacheMisses(), misses);
}

TEST(LevelSelectScreen, StillCardsCarryTheWindowBackgroundAroundThem) {
    ScreenFrame s(kW, kH, ScreenFrame::Assets::Private);
    store::settings().bgColor = store::OptColor{true, 0x336699};
    ScreenFrame::open(ui::GameState{ui::LevelSelect});
    idleFrames(s, 3);
    // The test frame clears the renderer to black. The card is copied over it unblended, so
    // the margin of its texture beside the outline must carry the player's background.
    const ui::Rect c = card(0);
    const int y = static_cast<int>(c.y + c.h / 2);
    EXPECT_EQ(s.gpuPixel(static_cast<int>(c.x) - 2, y), 0x336699u);
    EXPECT_EQ(s.gpuPixel(static_cast<int>(c.x) - 20, y), 0u);
}

}  // namespace
