#include <SDL_keycode.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "core/catalog.h"
#include "i18n/i18n.h"
#include "paths/paths.h"
#include "store/file_notices.h"
#include "store/own_photos.h"
#include "store/saves.h"
#include "store/settings.h"
#include "tests/support/frame.h"
#include "tests/support/screen_frame.h"
#include "ui/screens/menu_screen_layout.h"
#include "ui/screens/menu_screen_notices.h"
#include "ui/screens/screens.h"
#include "ui/text.h"
#include "ui/widgets.h"

namespace {

ui::Ctx window(double w, double h) {
    ui::Ctx ctx;
    ctx.width = w;
    ctx.height = h;
    return ctx;
}

TEST(MenuLayout, LargeWindowWithSavedGame) {
    // Eight buttons leave too little room under the title where it usually stands, so it
    // moves up by what the column lacks.
    const ui::MenuLayout m = ui::menuLayout(window(1280, 800), true);
    EXPECT_DOUBLE_EQ(m.titleSize, 56);
    EXPECT_NEAR(m.titleY, 171.2, 1e-9);
    EXPECT_DOUBLE_EQ(m.buttonH, 52);
    EXPECT_DOUBLE_EQ(m.buttonW, 320);
    EXPECT_DOUBLE_EQ(m.buttonX, 480);
    EXPECT_NEAR(m.firstTop, 244.8, 1e-9);
    EXPECT_NEAR(m.firstTop + 7 * m.step, 692.8, 1e-9);  // the quit button, eighth
}

TEST(MenuLayout, TallWindowWithoutSavedGameCentresTheColumn) {
    // free height 1000 - (7 * 52 + 72) = 564: max(564 / 2 + 30, 178 + 56 + 40)
    EXPECT_DOUBLE_EQ(ui::menuLayout(window(1280, 1000), false).firstTop, 312);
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
                const double lastBottom = m.firstTop + (buttons - 1) * m.step + m.buttonH;
                EXPECT_LE(lastBottom, ui::footerTop(size.h) - 8) << where;
            }
        }
    }
}

TEST(MenuLayout, SavedGameAddsTheContinueButton) {
    const ui::Ctx ctx = window(800, 560);
    const ui::MenuLayout seven = ui::menuLayout(ctx, false);
    const ui::MenuLayout eight = ui::menuLayout(ctx, true);
    const ui::MenuLayout column = ui::menuColumn(ctx, 8);
    EXPECT_DOUBLE_EQ(eight.firstTop, column.firstTop);
    EXPECT_DOUBLE_EQ(eight.step, column.step);
    // At the smallest window the title is already as high as it goes: the buttons shrink.
    EXPECT_LE(eight.firstTop, seven.firstTop);
    EXPECT_LT(eight.step, seven.step);
}

TEST(MenuLayout, NarrowWindowShrinksTitleAndButtons) {
    const ui::MenuLayout m = ui::menuLayout(window(400, 700), false);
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

// A note about a photo stands above the title, clear of every button, the Quit button at
// the bottom of the smallest window too, and of the footer.
TEST(MenuScreen, APhotoNoteLeavesTheButtonsFree) {
    const std::unique_ptr<ui::Screen> menu = ui::makeMenuScreen();
    for (const ui::Ctx& ctx : {window(800, 560), window(1280, 800), window(1920, 1080)}) {
        const ui::Rect band = menu->noteBand(ctx);
        const ui::MenuLayout m = ui::menuLayout(ctx, false);
        EXPECT_GE(band.y, 0) << ctx.width;
        EXPECT_GE(band.h, 56) << ctx.width << ": room for two lines";
        EXPECT_LE(band.y + band.h, m.titleTop) << ctx.width;
        EXPECT_LT(band.y + band.h, m.firstTop) << ctx.width;
    }
}

TEST(NewPuzzleLevel, FirstLevelWithoutAnySolve) {
    EXPECT_EQ(ui::newPuzzleLevel({}).id, "level1");
    // Order and difficulty of the records do not matter.
    std::vector<store::SolveEntry> solves{solveOf("level3"), solveOf("level1"), solveOf("level2")};
    solves[0].rows = 10;
    EXPECT_EQ(ui::newPuzzleLevel(solves).id, "level4");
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
    saved.imageId = "level41";
    EXPECT_FALSE(ui::canContinue(saved));
}

// Centre of the n-th button (0 = top) of the column the menu shows now.
void buttonCentre(const ui::Ctx& ctx, int n, double* x, double* y) {
    const ui::MenuLayout m = ui::menuLayout(ctx, ui::canContinue(store::currentPuzzle()));
    *x = m.buttonX + m.buttonW / 2;
    *y = m.firstTop + n * m.step + m.buttonH / 2;
}

// A click on the n-th button of a fresh menu.
void clickOnTheMenu(ScreenFrame& f, int n) {
    ScreenFrame::startWith(ui::GameState{ui::Menu});
    double x = 0, y = 0;
    buttonCentre(f.ctx, n, &x, &y);
    f.click(x, y);
    f.run();
}

// New Puzzle starts the next unsolved level at the chosen difficulty and keeps every saved
// game, so that one of the same level and grid is resumed instead of thrown away.
TEST(MenuScreen, NewPuzzleStartsTheNextLevelAndKeepsTheSavedGames) {
    for (int savedRows : {5, 7}) {
        SCOPED_TRACE(savedRows);
        ScreenFrame f(1280, 800);
        store::settings().difficulty = 2;
        store::recordSolve("level1", 5, 6, 1000);
        store::recordSolve("level2", 6, 7, 1000);
        store::SavedPuzzle saved;
        saved.imageId = "level3";
        saved.rows = savedRows;
        saved.cols = savedRows + 1;
        store::savePuzzle(saved);
        ASSERT_TRUE(ui::canContinue(store::currentPuzzle()));

        ScreenFrame::startWith(ui::GameState{ui::Menu});
        double x = 0, y = 0;
        buttonCentre(f.ctx, 2, &x, &y);  // continue, select level, new puzzle
        f.click(x, y);
        f.run();
        const core::DifficultyDef& d = core::difficulties()[2];
        EXPECT_EQ(ScreenFrame::top().kind, ui::Playing);
        EXPECT_EQ(ScreenFrame::top().levelId, "level3");
        EXPECT_EQ(ScreenFrame::top().rows, d.rows);
        EXPECT_EQ(ScreenFrame::top().cols, d.cols);
        EXPECT_TRUE(store::savedPuzzle("level3", savedRows, savedRows + 1).valid);
    }
}

TEST(MenuScreen, ContinueResumesTheSavedGame) {
    ScreenFrame f(1280, 800);
    store::SavedPuzzle saved;
    saved.imageId = "level7";
    saved.rows = 8;
    saved.cols = 9;
    store::savePuzzle(saved);
    clickOnTheMenu(f, 0);
    EXPECT_EQ(ScreenFrame::top().kind, ui::Playing);
    EXPECT_EQ(ScreenFrame::top().levelId, "level7");
    EXPECT_EQ(ScreenFrame::top().rows, 8);
    EXPECT_EQ(ScreenFrame::top().cols, 9);
    EXPECT_TRUE(store::currentPuzzle().valid);
}

// A game of an imported photo is continued like a level's while the photo is on the list.
TEST(MenuScreen, ContinueResumesAGameOfAnImportedPhotoOnTheList) {
    ScreenFrame f(1280, 800);
    const std::string id = "photo-0123456789abcdef";
    store::addOwnPhoto(store::OwnPhoto{id, "Strand", 2500, 1667, 0, {}});
    store::SavedPuzzle saved;
    saved.imageId = id;
    saved.rows = 6;
    saved.cols = 7;
    store::savePuzzle(saved);
    ASSERT_TRUE(ui::canContinue(store::currentPuzzle()));
    clickOnTheMenu(f, 0);
    EXPECT_EQ(ScreenFrame::top().kind, ui::Playing);
    EXPECT_EQ(ScreenFrame::top().levelId, id);
    EXPECT_EQ(ScreenFrame::top().rows, 6);

    store::removeOwnPhoto(id);
    EXPECT_FALSE(ui::canContinue(store::currentPuzzle()));
}

TEST(MenuScreen, EachButtonLeadsToItsScreen) {
    ScreenFrame f(800, 600);
    const int kinds[] = {ui::LevelSelect, -1,           ui::PhotoPicker,
                         ui::Gallery,     ui::Settings, ui::About};
    for (int n = 0; n < 6; ++n) {
        if (kinds[n] < 0) continue;
        ScreenFrame::startWith(ui::GameState{ui::Menu});
        double x = 0, y = 0;
        buttonCentre(f.ctx, n, &x, &y);
        f.click(x, y);
        f.run();
        EXPECT_EQ(ScreenFrame::top().kind, kinds[n]) << "button " << n;
        EXPECT_EQ(ui::Game::instance().stack.size(), 2u);
    }
}

TEST(MenuScreen, QuitButtonEndsTheProgram) {
    ScreenFrame f(1280, 800);
    ScreenFrame::startWith(ui::GameState{ui::Menu});
    double x = 0, y = 0;
    buttonCentre(f.ctx, 6, &x, &y);
    f.click(x, y);
    f.run();
    EXPECT_TRUE(f.ctx.quit);
}

// Escape asks before quitting; in the question Escape and Cancel close only the question, and
// Enter or the quit button end the program. Enter on the menu itself does nothing.
TEST(MenuScreen, EscapeAsksBeforeQuittingAndClosesTheQuestionAgain) {
    enum Step { Escape, Enter, ClickQuit, ClickCancel, ClickUnderQuestion };
    const struct {
        const char* name;
        std::vector<Step> steps;
        bool quits;
    } cases[] = {
        {"escape asks", {Escape}, false},
        {"enter answers", {Escape, Enter}, true},
        {"quit button answers", {Escape, ClickQuit}, true},
        {"second escape closes the question", {Escape, Escape, Enter}, false},
        {"cancel closes the question", {Escape, ClickCancel, Enter}, false},
        {"third escape asks again", {Escape, Escape, Escape, ClickQuit}, true},
        {"the menu beneath takes no click", {Escape, ClickUnderQuestion, Enter}, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ScreenFrame f(1280, 800);
        ScreenFrame::startWith(ui::GameState{ui::Menu});
        f.run();
        // The question's box is 360 wide and 220 high in the middle of the window, Cancel on
        // the left and the quit button on the right of its foot.
        const double buttonY = (800 - 220) / 2.0 + 220 - 66 + 23;
        for (Step step : c.steps) {
            double x = 0, y = 0;
            switch (step) {
                case Escape:
                    f.key(SDLK_ESCAPE);
                    break;
                case Enter:
                    f.key(SDLK_RETURN);
                    break;
                case ClickQuit:
                    f.click(1280 / 2.0 + 10 + 75, buttonY);
                    break;
                case ClickCancel:
                    f.click(1280 / 2.0 - 10 - 75, buttonY);
                    break;
                case ClickUnderQuestion:
                    // Own Photo, whose button lies under the question's box.
                    buttonCentre(f.ctx, 3, &x, &y);
                    f.click(x, y);
                    break;
            }
            f.run();
        }
        EXPECT_EQ(f.ctx.quit, c.quits);
        EXPECT_EQ(ScreenFrame::top().kind, ui::Menu);
        EXPECT_EQ(ui::Game::instance().stack.size(), 1u);
    }
}

TEST(MenuScreen, EscapeIsIgnoredInTheFrameOfAnActivatedButton) {
    ScreenFrame f(1280, 800);
    ScreenFrame::startWith(ui::GameState{ui::Menu});
    double x = 0, y = 0;
    buttonCentre(f.ctx, 4, &x, &y);
    f.click(x, y).keys.push_back(SDLK_ESCAPE);
    f.run();
    EXPECT_FALSE(f.ctx.quit);
    EXPECT_EQ(ScreenFrame::top().kind, ui::Settings);
}

TEST(ShortenedPath, OnlyTheHomeDirectoryItselfBecomesTilde) {
    const struct {
        const char* path;
        const char* home;
        const char* shown;
    } cases[] = {
        {"/home/ana/.local/share/vostrel/saves.dat", "/home/ana",
         "~/.local/share/vostrel/saves.dat"},
        {"/home/ana/.local/share/vostrel/saves.dat", "/home/ana/",
         "~/.local/share/vostrel/saves.dat"},
        {"/home/ana", "/home/ana", "~"},
        {"/home/anabel/saves.dat", "/home/ana", "/home/anabel/saves.dat"},
        {"/srv/games/saves.dat", "/home/ana", "/srv/games/saves.dat"},
        {"/srv/games/saves.dat", "/", "/srv/games/saves.dat"},
        {"/srv/games/saves.dat", "", "/srv/games/saves.dat"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ui::shortenedPath(c.path, c.home), c.shown) << c.path << " in " << c.home;
    }
}

TEST(NoticeText, NamesTheFileOnALineOfItsOwn) {
    using store::FileTrouble;
    i18n::setLanguage("en");
    const std::string file = "/home/ana/.local/share/vostrel/saves.dat";
    const std::string copy = file + ".manipuliert";
    // The path is isolated left to right, between U+2066 and U+2069.
    const struct {
        store::FileNotice notice;
        const char* text;
    } cases[] = {
        {{FileTrouble::SetAside, file, copy},
         "A damaged file was set aside. Its copy is kept next to it:\n"
         "\u2066~/.local/share/vostrel/saves.dat\u2069"},
        {{FileTrouble::SetAside, file, ""},
         "A damaged file was set aside. Its copy is kept next to it:\n"
         "\u2066~/.local/share/vostrel/saves.dat\u2069"},
        {{FileTrouble::SetAsideFailed, file, ""},
         "A damaged file could not be set aside and was left as it is:\n"
         "\u2066~/.local/share/vostrel/saves.dat\u2069"},
        {{FileTrouble::Unreadable, file, copy},
         "A file could not be read and is left untouched:\n"
         "\u2066~/.local/share/vostrel/saves.dat\u2069"},
        {{FileTrouble::Unwritable, file, ""},
         "Your progress could not be saved. The disk may be full or read-only:\n"
         "\u2066~/.local/share/vostrel/saves.dat\u2069"},
        {{FileTrouble::Missing, "/home/ana/.local/share/vostrel/puzzle-0123456789abcdef.dat", ""},
         "A saved game's file is missing, so that game is lost:\n"
         "\u2066~/.local/share/vostrel/puzzle-0123456789abcdef.dat\u2069"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ui::noticeText(c.notice, "/home/ana"), c.text);
    }
}

// No language shows the German name of a set-aside copy, and every one puts the path on the
// last line, whole.
TEST(NoticeText, EveryLanguageShowsThePathAloneOnItsLastLine) {
    const std::string file = "/home/ana/.local/share/vostrel/saves.dat";
    const store::FileTrouble troubles[] = {
        store::FileTrouble::SetAside, store::FileTrouble::SetAsideFailed,
        store::FileTrouble::Unreadable, store::FileTrouble::Unwritable,
        store::FileTrouble::Missing};
    for (const i18n::Language& language : i18n::languages()) {
        i18n::setLanguage(language.code);
        for (store::FileTrouble trouble : troubles) {
            const std::string text =
                ui::noticeText({trouble, file, file + ".manipuliert"}, "/home/ana");
            EXPECT_EQ(text.find("manipuliert"), std::string::npos) << language.code << ": " << text;
            const size_t lineEnd = text.rfind('\n');
            ASSERT_NE(lineEnd, std::string::npos) << language.code << ": " << text;
            EXPECT_EQ(text.substr(lineEnd + 1), "\u2066~/.local/share/vostrel/saves.dat\u2069")
                << language.code;
        }
    }
    i18n::setLanguage("en");
}

TEST(NoticeQueue, EachNoticeStaysItsTimeOrUntilDismissedThenTheNextFollows) {
    ui::NoticeQueue q;
    for (const char* name : {"a", "b", "c"}) {
        q.notices.push_back({store::FileTrouble::Unwritable, name, ""});
    }
    EXPECT_DOUBLE_EQ(ui::noticeAlpha(q), 1);
    ui::stepNotices(q, ui::kNoticeSeconds - ui::kNoticeFadeSeconds / 2);
    EXPECT_NEAR(ui::noticeAlpha(q), 0.5, 1e-9);
    ASSERT_EQ(q.notices.size(), 3u);
    ui::stepNotices(q, ui::kNoticeFadeSeconds / 2);
    ASSERT_EQ(q.notices.size(), 2u);
    EXPECT_EQ(q.notices.front().path, "b");
    EXPECT_DOUBLE_EQ(ui::noticeAlpha(q), 1);

    ui::stepNotices(q, 1);
    ui::dismissNotice(q);
    ASSERT_EQ(q.notices.size(), 1u);
    EXPECT_EQ(q.notices.front().path, "c");
    ui::stepNotices(q, ui::kNoticeSeconds - 0.1);
    EXPECT_EQ(q.notices.size(), 1u) << "the dismissed notice's time was passed on";

    ui::dismissNotice(q);
    EXPECT_DOUBLE_EQ(ui::noticeAlpha(q), 0);
    ui::stepNotices(q, 1);
    ui::dismissNotice(q);
    EXPECT_TRUE(q.notices.empty());
}

// The smallest box around the frame's ink, edges inside; right < left when the frame is empty.
struct Ink {
    int left, top, right, bottom;
};

Ink inkBox(Frame& f) {
    cairo_surface_flush(f.surface);
    const int w = cairo_image_surface_get_width(f.surface);
    const int h = cairo_image_surface_get_height(f.surface);
    const unsigned char* data = cairo_image_surface_get_data(f.surface);
    const int stride = cairo_image_surface_get_stride(f.surface);
    Ink ink{w, h, -1, -1};
    for (int y = 0; y < h; ++y) {
        const auto* row = reinterpret_cast<const uint32_t*>(data + y * stride);
        for (int x = 0; x < w; ++x) {
            if ((row[x] >> 24) == 0) continue;
            ink = {std::min(ink.left, x), std::min(ink.top, y), std::max(ink.right, x), y};
        }
    }
    return ink;
}

// Every language's notices, with a path of the usual length, stay inside their bar, and the
// bar stays inside the window and above the title, in the largest and the smallest window.
TEST(NoticeBar, EveryNoticeFitsAboveTheTitle) {
    ASSERT_TRUE(ui::registerBundledFonts());
    const struct { int w, h; } windows[] = {{1280, 800}, {800, 560}};
    const std::string path = "/home/annemarie/.local/share/vostrel/settings.dat";
    const store::FileTrouble troubles[] = {
        store::FileTrouble::SetAside, store::FileTrouble::SetAsideFailed,
        store::FileTrouble::Unreadable, store::FileTrouble::Unwritable,
        store::FileTrouble::Missing};
    for (const i18n::Language& language : i18n::languages()) {
        i18n::setLanguage(language.code);
        for (const auto& window : windows) {
            Frame f(window.w, window.h);
            const ui::MenuLayout m = ui::menuLayout(f.ctx, true);
            for (store::FileTrouble trouble : troubles) {
                const std::string text =
                    ui::noticeText({trouble, path, path + ".manipuliert"}, "/home/annemarie");
                const std::string where =
                    language.code + " " + std::to_string(window.w) + ": " + text;
                f.clear();
                ui::noticeBar(f.ctx, m.noticeTop, text, 1);
                const ui::Rect bar = ui::noticeBarRect(f.ctx, m.noticeTop, text);
                const Ink ink = inkBox(f);
                ASSERT_GE(ink.bottom, ink.top) << where;
                // The border's stroke reaches half a pixel beyond the bar.
                EXPECT_GE(ink.left, bar.x - 1) << where;
                EXPECT_LE(ink.right, bar.x + bar.w) << where;
                EXPECT_GE(ink.top, m.noticeTop - 1) << where;
                EXPECT_LE(ink.bottom, bar.y + bar.h) << where;
                EXPECT_LT(bar.y + bar.h, m.titleTop) << where;
                EXPECT_GE(bar.x, 0) << where;
                EXPECT_LE(bar.x + bar.w, window.w) << where;
            }
        }
    }
}

// The title bobs with a period of 2.8 s and tilts with one of 4 s; over the 28 s in which
// both come round again, no letter reaches above titleTop, where a notice may end.
TEST(MenuLayout, TheMovingTitleStaysBelowItsTop) {
    ASSERT_TRUE(ui::registerBundledFonts());
    const struct { int w, h; } windows[] = {{1280, 800}, {800, 560}};
    for (const auto& window : windows) {
        Frame f(window.w, window.h);
        const ui::MenuLayout m = ui::menuLayout(f.ctx, true);
        for (int step = 0; step < 160; ++step) {
            f.clear();
            f.ctx.time = step * 28.0 / 160;
            ui::wavyTitle(f.ctx, window.w * 0.5, m.titleY, "Pelvaro's Puzzle", m.titleSize);
            EXPECT_GE(inkBox(f).top, m.titleTop) << window.w << " at " << f.ctx.time << " s";
        }
    }
}

// Alpha of the frame's drawing where the notice bar starts, left of its warning mark.
unsigned noticeBarAlpha(ScreenFrame& f) {
    const ui::MenuLayout m = ui::menuLayout(f.ctx, false);
    const ui::Rect bar = ui::noticeBarRect(f.ctx, m.noticeTop, "x");
    return f.cairoAlpha(static_cast<int>(bar.x + 6), static_cast<int>(bar.y + bar.h / 2));
}

TEST(MenuScreen, ADamagedSaveFileIsToldOnTheMenu) {
    ScreenFrame f(1280, 800);
    std::ofstream(paths::dataDir() + "/saves.dat", std::ios::binary)
        << "VSTL" << std::string(120, '\x5a');
    store::init();
    ScreenFrame::startWith(ui::GameState{ui::Menu});
    f.run();
    EXPECT_GT(noticeBarAlpha(f), 200u);
}

TEST(MenuScreen, ANoticeLeavesWhenClickedOrWhenItsTimeIsUpAndLaterOnesStillCome) {
    ScreenFrame f(1280, 800);
    ScreenFrame::startWith(ui::GameState{ui::Menu});
    f.run();
    EXPECT_EQ(noticeBarAlpha(f), 0u);

    // Noted while the menu is shown, as a failed write can be at any time.
    store::noteFileTrouble(store::FileTrouble::Unwritable, "/d/saves.dat");
    f.next();
    f.run();
    EXPECT_GT(noticeBarAlpha(f), 200u);
    const ui::MenuLayout m = ui::menuLayout(f.ctx, false);
    const ui::Rect bar = ui::noticeBarRect(f.ctx, m.noticeTop, "x");
    f.click(bar.x + bar.w / 2, bar.y + bar.h / 2);
    f.run();
    EXPECT_EQ(ScreenFrame::depth(), 1u);
    f.next();
    f.run();
    EXPECT_EQ(noticeBarAlpha(f), 0u);

    // Left alone, it stays while the player is elsewhere and leaves after its time on the menu.
    store::noteFileTrouble(store::FileTrouble::Unwritable, "/d/settings.dat");
    f.next();
    f.run();
    ui::Game::instance().push(ui::GameState{ui::About});
    f.ctx.dt = 1;
    for (int i = 0; i < 20; ++i) {
        f.next();
        f.run();
    }
    ui::Game::instance().pop();
    f.next();
    f.run();
    EXPECT_GT(noticeBarAlpha(f), 200u);
    for (int i = 0; i < ui::kNoticeSeconds; ++i) {
        f.next();
        f.run();
    }
    EXPECT_EQ(noticeBarAlpha(f), 0u);
}

}  // namespace
