/*
 * Covers the main menu from geometry to behaviour. The layout tests compute positions from a
 * window size, and the level tests feed hand-made solve and save records to newPuzzleLevel and
 * canContinue without running a screen. The screen tests put the menu on the stack, click the
 * centre of a button worked out from the same layout, run one frame and then look at the top
 * state, the saved game or the quit flag. Records have to be stored before buttonCentre is called,
 * because a saved game shifts the buttons.
 */
#include <SDL_keycode.h>
#include <gtest/gtest.h>

#include "core/catalog.h"
#include "i18n/i18n.h"
#include "store/saves.h"
#include "store/settings.h"
#include "tests/support/frame.h"
#include "tests/support/screen_frame.h"
#include "ui/screens/menu_screen_layout.h"
#include "ui/text.h"
#include "ui/widgets.h"

namespace {

// Fills in just the size; measuring text takes the context of a Frame instead.
ui::Ctx window(double w, double h) {
    ui::Ctx ctx;
    ctx.width = w;
    ctx.height = h;
    return ctx;
}

TEST(MenuLayout, LargeWindowWithSavedGame) {
    const ui::MenuLayout m = ui::menuLayout(window(1280, 800), true);
    EXPECT_DOUBLE_EQ(m.titleSize, 56);
    EXPECT_DOUBLE_EQ(m.titleY, 178);
    EXPECT_DOUBLE_EQ(m.buttonH, 52);
    EXPECT_DOUBLE_EQ(m.buttonW, 320);
    EXPECT_DOUBLE_EQ(m.buttonX, 480);
    // Seven buttons need 7 * 52 + 6 * 12 = 436, which leaves 364: max(364 / 2 + 30, 178 + 56 + 40)
    // is 274, so here the title sets the top.
    EXPECT_DOUBLE_EQ(m.firstTop, 274);
    EXPECT_DOUBLE_EQ(m.firstTop + 6 * m.step, 658);  // the quit button, seventh
}

TEST(MenuLayout, TallWindowWithoutSavedGameCentresTheColumn) {
    // free height 1000 - (6 * 52 + 60) = 628: max(628 / 2 + 30, 178 + 56 + 40)
    EXPECT_DOUBLE_EQ(ui::menuLayout(window(1280, 1000), false).firstTop, 344);
}

// Seven buttons with a saved game, eight once one more is added, from the smallest window
// on: the column stays clear of the tagline under the title and of the footer.
TEST(MenuLayout, ColumnFitsBetweenTaglineAndFooter) {
    ASSERT_TRUE(ui::registerBundledFonts());
    Frame f(1, 1);
    const struct {
        double w, h;
    } sizes[] = {{800, 560},  {899, 619},   {900, 620},  {1024, 768},
                 {1280, 800}, {1920, 1080}, {800, 1200}, {2560, 560}};
    for (const char* language : {"de", "fr", "el", "ru", "ja", "ar"}) {
        // Scripts can differ in line height, which moves the tagline's lower edge.
        i18n::setLanguage(language);
        for (const auto& size : sizes) {
            const ui::Ctx ctx = window(size.w, size.h);
            // The tagline as the menu draws it: 0.85 title sizes below the title's centre.
            ui::TextStyle tagline =
                ui::textStyle(ui::isLargeLayout(ctx) ? 16 : 14, false, 0, size.w - 48);
            double taglineW = 0, taglineH = 0;
            ui::measureText(f.ctx.cr, i18n::tr("app.tagline"), tagline, &taglineW, &taglineH);
            for (int buttons : {7, 8}) {
                const ui::MenuLayout m = ui::menuColumn(ctx, buttons);
                const std::string where =
                    std::string(language) + " " + std::to_string(static_cast<int>(size.w)) + "x" +
                    std::to_string(static_cast<int>(size.h)) + " with " + std::to_string(buttons);
                // The letters bob by a fifth of their size.
                EXPECT_GE(m.titleY - m.titleSize * 0.7, 0) << where;
                const double taglineBottom = m.titleY + m.titleSize * 0.85 + taglineH / 2;
                EXPECT_GE(m.firstTop, taglineBottom + 8) << where;
                EXPECT_GE(m.step, m.buttonH + 6) << where;
                EXPECT_GE(m.buttonH, 36) << where;
                // The last of n buttons starts n - 1 steps below the first.
                const double lastBottom = m.firstTop + (buttons - 1) * m.step + m.buttonH;
                EXPECT_LE(lastBottom, ui::footerTop(size.h) - 8) << where;
            }
        }
    }
}

TEST(MenuLayout, SavedGameAddsTheContinueButton) {
    const ui::Ctx ctx = window(800, 560);
    const ui::MenuLayout six = ui::menuLayout(ctx, false);
    const ui::MenuLayout seven = ui::menuLayout(ctx, true);
    const ui::MenuLayout column = ui::menuColumn(ctx, 7);
    EXPECT_DOUBLE_EQ(seven.firstTop, column.firstTop);
    EXPECT_DOUBLE_EQ(seven.step, column.step);
    // One button more makes the column longer, so it has to begin higher.
    EXPECT_LT(seven.firstTop, six.firstTop);
}

TEST(MenuLayout, NarrowWindowShrinksTitleAndButtons) {
    const ui::MenuLayout m = ui::menuLayout(window(400, 700), false);
    // (400 - 48) / 12.24 is about 28.8, down from 56; the buttons of 200 are centred at (400 -
    // 200) / 2 = 100.
    EXPECT_DOUBLE_EQ(m.titleSize, (400 - 48) / 12.24);
    EXPECT_DOUBLE_EQ(m.buttonW, 200);
    EXPECT_DOUBLE_EQ(m.buttonX, 100);
}

store::SolveEntry solveOf(const std::string& id) {
    store::SolveEntry e;
    e.imageId = id;
    e.rows = 5;
    e.cols = 6;
    return e;
}

TEST(NewPuzzleLevel, FirstLevelWithoutAnySolve) {
    EXPECT_EQ(ui::newPuzzleLevel({}).id, "level1");
    // Order and difficulty of the records do not matter.
    std::vector<store::SolveEntry> solves{solveOf("level3"), solveOf("level1"), solveOf("level2")};
    // level3 has to count as solved with a 10-row grid too.
    solves[0].rows = 10;
    EXPECT_EQ(ui::newPuzzleLevel(solves).id, "level4");
    // Solving level5 leaves the gap at level4, and the first gap wins over the level after the
    // highest solve.
    solves.push_back(solveOf("level5"));
    EXPECT_EQ(ui::newPuzzleLevel(solves).id, "level4");
}

TEST(NewPuzzleLevel, EveryLevelSolvedStartsAgainAtTheFirst) {
    std::vector<store::SolveEntry> solves;
    for (const core::Level& level : core::levels()) solves.push_back(solveOf(level.id));
    EXPECT_EQ(ui::newPuzzleLevel(solves).id, "level1");
}

TEST(CanContinue, OnlyAValidGameOfAKnownLevel) {
    store::SavedPuzzle saved;
    saved.imageId = "level2";
    EXPECT_FALSE(ui::canContinue(saved));
    saved.valid = true;
    EXPECT_TRUE(ui::canContinue(saved));
    // Still marked valid, so the refusal comes from the id alone.
    saved.imageId = "level41";
    EXPECT_FALSE(ui::canContinue(saved));
}

// Centre of the n-th button (0 = top) of the column the menu shows now.
void buttonCentre(const ui::Ctx& ctx, int n, double* x, double* y) {
    // Continue takes a place only when the stored game can be continued: the level select button
    // is n = 1 with it and 0 without.
    const ui::MenuLayout m = ui::menuLayout(ctx, ui::canContinue(store::currentPuzzle()));
    *x = m.buttonX + m.buttonW / 2;
    *y = m.firstTop + n * m.step + m.buttonH / 2;
}

TEST(MenuScreen, NewPuzzleDiscardsTheSavedGameAndStartsTheNextLevel) {
    ScreenFrame f(1280, 800);
    store::settings().difficulty = 2;
    store::recordSolve("level1", 5, 6, 1000);
    store::recordSolve("level2", 6, 7, 1000);
    store::SavedPuzzle saved;
    saved.imageId = "level3";
    saved.rows = 5;
    saved.cols = 6;
    // valid is not set here; the check below shows that the stored game comes back as valid.
    store::savePuzzle(saved);
    ASSERT_TRUE(ui::canContinue(store::currentPuzzle()));

    ScreenFrame::startWith(ui::GameState{ui::Menu});
    double x = 0, y = 0;
    buttonCentre(f.ctx, 2, &x, &y);  // continue, select level, new puzzle
    f.release(x, y);
    f.run();
    const core::DifficultyDef& d = core::difficulties()[2];
    EXPECT_EQ(ScreenFrame::top().kind, ui::Playing);
    // The saved game was on level3 too, so the id alone would not tell a new game from a resumed
    // one; the cleared save does.
    EXPECT_EQ(ScreenFrame::top().levelId, "level3");
    EXPECT_EQ(ScreenFrame::top().rows, d.rows);
    EXPECT_EQ(ScreenFrame::top().cols, d.cols);
    EXPECT_FALSE(store::currentPuzzle().valid);
}

TEST(MenuScreen, ContinueResumesTheSavedGame) {
    ScreenFrame f(1280, 800);
    store::SavedPuzzle saved;
    saved.imageId = "level7";
    saved.rows = 8;
    saved.cols = 9;
    store::savePuzzle(saved);
    ScreenFrame::startWith(ui::GameState{ui::Menu});
    double x = 0, y = 0;
    buttonCentre(f.ctx, 0, &x, &y);
    f.release(x, y);
    f.run();
    EXPECT_EQ(ScreenFrame::top().kind, ui::Playing);
    EXPECT_EQ(ScreenFrame::top().levelId, "level7");
    EXPECT_EQ(ScreenFrame::top().rows, 8);
    EXPECT_EQ(ScreenFrame::top().cols, 9);
    EXPECT_TRUE(store::currentPuzzle().valid);
}

TEST(MenuScreen, EachButtonLeadsToItsScreen) {
    ScreenFrame f(800, 600);
    // No game is saved, so the column begins with the level select button. -1 stands for the new
    // puzzle button, which starts a game and has its own test above.
    const int kinds[] = {ui::LevelSelect, -1, ui::Gallery, ui::Settings, ui::About};
    for (int n = 0; n < 5; ++n) {
        if (kinds[n] < 0) continue;
        ScreenFrame::startWith(ui::GameState{ui::Menu});
        double x = 0, y = 0;
        buttonCentre(f.ctx, n, &x, &y);
        f.release(x, y);
        f.run();
        EXPECT_EQ(ScreenFrame::top().kind, kinds[n]) << "button " << n;
        // Two entries mean the screen was pushed on top of the menu, which stays below to return
        // to.
        EXPECT_EQ(ui::Game::instance().stack.size(), 2u);
    }
}

TEST(MenuScreen, QuitButtonAndEscapeEndTheProgram) {
    ScreenFrame f(1280, 800);
    ScreenFrame::startWith(ui::GameState{ui::Menu});
    double x = 0, y = 0;
    buttonCentre(f.ctx, 5, &x, &y);
    f.release(x, y);
    f.run();
    EXPECT_TRUE(f.ctx.quit);

    // Cleared so that the second check depends on Escape and not on the click before it.
    f.ctx.quit = false;
    f.next().keys.push_back(SDLK_ESCAPE);
    f.run();
    EXPECT_TRUE(f.ctx.quit);
}

TEST(MenuScreen, EscapeIsIgnoredInTheFrameOfAnActivatedButton) {
    ScreenFrame f(1280, 800);
    ScreenFrame::startWith(ui::GameState{ui::Menu});
    double x = 0, y = 0;
    buttonCentre(f.ctx, 3, &x, &y);
    // release hands back the frame's input, so the key arrives together with the click; Settings
    // opening without quit shows that the button wins.
    f.release(x, y).keys.push_back(SDLK_ESCAPE);
    f.run();
    EXPECT_FALSE(f.ctx.quit);
    EXPECT_EQ(ScreenFrame::top().kind, ui::Settings);
}

}  // namespace
