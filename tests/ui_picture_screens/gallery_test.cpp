#include <SDL_keycode.h>
#include <gtest/gtest.h>

#include <string>

#include "store/settings.h"
#include "tests/support/screen_frame.h"
#include "tests/ui_picture_screens/wheel.h"
#include "ui/screens/level_select_screen_grid.h"

namespace {

constexpr int kW = 1280;
constexpr int kH = 800;

store::SolveEntry entry(const std::string& id, int rows, int cols, long long ms) {
    store::SolveEntry e;
    e.imageId = id;
    e.rows = rows;
    e.cols = cols;
    e.elapsedMs = ms;
    return e;
}

ui::Rect card(int k) {
    return ui::cardRect(ui::cardGrid(kW, kH, 52), k, 60, 0);
}

bool inkNear(ScreenFrame& s, int cx, int cy) {
    for (int y = cy - 10; y <= cy + 10; ++y) {
        for (int x = cx - 60; x <= cx + 60; ++x) {
            if (s.cairoAlpha(x, y) > 0) return true;
        }
    }
    return false;
}

TEST(GalleryScreen, RecordsOfUnknownLevelsLeaveItEmpty) {
    ScreenFrame s(kW, kH, ScreenFrame::Assets::Private);
    store::solves() = {entry("level99", 5, 6, 1000)};
    ScreenFrame::open(ui::GameState{ui::Gallery});
    s.next();
    s.run();
    EXPECT_TRUE(inkNear(s, kW / 2, kH / 2));  // the empty text
    const ui::Rect c = card(0);
    s.release(c.x + c.w / 2, c.y + c.h / 2);
    s.run();
    EXPECT_EQ(ScreenFrame::top().kind, ui::Gallery);
}

TEST(GalleryScreen, CardOpensTheSolvedPictureOfItsRecord) {
    ScreenFrame s(kW, kH, ScreenFrame::Assets::Private);
    s.writePhoto("level2", 60, 40, 0x00FF00);
    store::solves() = {entry("level2", 7, 8, 65000), entry("level99", 5, 6, 1),
                       entry("level1", 5, 6, 3725000)};
    ScreenFrame::open(ui::GameState{ui::Gallery});
    s.next();
    s.run();
    const ui::Rect first = card(0);
    EXPECT_EQ(s.gpuPixel(static_cast<int>(first.x + 200), static_cast<int>(first.y + 150)),
              0x00FF00u);  // sharp photograph

    const ui::Rect second = card(1);
    s.release(second.x + second.w / 2, second.y + 100);
    s.run();
    const ui::GameState& top = ScreenFrame::top();
    EXPECT_EQ(top.kind, ui::Solved);
    EXPECT_EQ(top.levelId, "level1");
    EXPECT_EQ(top.rows, 5);
    EXPECT_EQ(top.cols, 6);
    EXPECT_EQ(top.elapsedMs, 3725000);
}

// Ten records fill four rows; after five wheel steps the first row lies partly under the
// header and the second wholly below it.
TEST(GalleryScreen, ScrolledCardsOpenOnlyBelowTheHeader) {
    const ui::Rect second = card(3);
    const struct {
        const char* what;
        double x, y;
        int screen;
    } cases[] = {{"header band", 220, 55, ui::Gallery},
                 {"visible card", second.x + second.w / 2, second.y + 100 - 300, ui::Solved}};
    for (const auto& c : cases) {
        ScreenFrame s(kW, kH, ScreenFrame::Assets::Private);
        store::solves().clear();
        for (int i = 1; i <= 10; ++i) {
            store::solves().push_back(entry("level" + std::to_string(i), 5, 6, 1000 * i));
        }
        ScreenFrame::open(ui::GameState{ui::Gallery});
        wheelDown(s, 5);
        s.release(c.x, c.y);
        s.run();
        EXPECT_EQ(ScreenFrame::top().kind, c.screen) << c.what;
    }
}

TEST(GalleryScreen, EscapeReturns) {
    ScreenFrame s(kW, kH, ScreenFrame::Assets::Private);
    store::solves() = {entry("level1", 5, 6, 1000)};
    ScreenFrame::open(ui::GameState{ui::Gallery});
    s.next();
    s.run();
    s.key(SDLK_ESCAPE);
    s.run();
    EXPECT_EQ(ScreenFrame::depth(), 1u);
}

}  // namespace
