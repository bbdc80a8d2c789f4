#include <SDL_keycode.h>
#include <gtest/gtest.h>

#include <string>

#include "i18n/i18n.h"
#include "store/own_photos.h"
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
    s.click(c.x + c.w / 2, c.y + c.h / 2);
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
    s.click(second.x + second.w / 2, second.y + 100);
    s.run();
    const ui::GameState& top = ScreenFrame::top();
    EXPECT_EQ(top.kind, ui::Solved);
    EXPECT_EQ(top.levelId, "level1");
    EXPECT_EQ(top.rows, 5);
    EXPECT_EQ(top.cols, 6);
    EXPECT_EQ(top.elapsedMs, 3725000);
}

// In Hebrew the newest record's card stands at the right end of the first row, the mirror image
// of its place in English, with its badge in the card's top right corner.
TEST(GalleryScreen, CardsAndBadgesReadFromTheRightInHebrew) {
    ScreenFrame s(kW, kH, ScreenFrame::Assets::Private);
    s.writePhoto("level2", 60, 40, 0x00FF00);
    store::solves() = {entry("level2", 7, 8, 65000), entry("level1", 5, 6, 3725000)};
    i18n::setLanguage("he");
    ScreenFrame::open(ui::GameState{ui::Gallery});
    s.next();
    s.run();
    const ui::Rect ltr = card(0);
    const ui::Rect c{kW - ltr.x - ltr.w, ltr.y, ltr.w, ltr.h};
    EXPECT_EQ(s.gpuPixel(static_cast<int>(c.x + c.w - 200), static_cast<int>(c.y + 150)),
              0x00FF00u);
    // The badge's plate, 8 in from the corner, where the photograph alone shows in English.
    EXPECT_GT(s.cairoAlpha(static_cast<int>(c.x + c.w - 12), static_cast<int>(c.y + 20)), 0u);
    EXPECT_EQ(s.cairoAlpha(static_cast<int>(c.x + 12), static_cast<int>(c.y + 20)), 0u);

    s.click(c.x + c.w / 2, c.y + 100);
    s.run();
    i18n::setLanguage("en");
    EXPECT_EQ(ScreenFrame::top().kind, ui::Solved);
    EXPECT_EQ(ScreenFrame::top().levelId, "level2");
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
        s.click(c.x, c.y);
        s.run();
        EXPECT_EQ(ScreenFrame::top().kind, c.screen) << c.what;
    }
}

constexpr const char* kPhotoHex = "00c0ffee00c0ffee";
const std::string kPhotoId = std::string("photo-") + kPhotoHex;

// Whether the badge's orange text shows in the corner of card k.
bool badgeTextAt(ScreenFrame& s, const ui::Rect& c) {
    for (int y = static_cast<int>(c.y + 10); y < c.y + 30; ++y) {
        for (int x = static_cast<int>(c.x + 12); x < c.x + 80; ++x) {
            const long rgb = s.rgb(x, y);
            if (rgb >= 0 && ((rgb >> 16) & 0xFF) > 0xC0 && (rgb & 0xFF) < 0x60) return true;
        }
    }
    return false;
}

// A solve of an imported photo keeps its card: its picture, its name on the badge, and the
// way to its solved picture; a record of a photo taken off the list is left out.
TEST(GalleryScreen, AnImportedPhotoKeepsItsCardWithItsPictureAndName) {
    ScreenFrame s(kW, kH, ScreenFrame::Assets::Private);
    store::addOwnPhoto(store::OwnPhoto{kPhotoId, "Urlaub am Meer", 1500, 2000, 0, {}});
    ScreenFrame::writeOwnPhotoCopy(kPhotoHex, 30, 40, 0x0000FF);
    store::solves() = {entry(kPhotoId, 6, 7, 42000), entry("photo-1111111111111111", 5, 6, 1)};
    ScreenFrame::open(ui::GameState{ui::Gallery});
    s.next();
    s.run();
    const ui::Rect first = card(0);
    EXPECT_EQ(s.gpuPixel(static_cast<int>(first.x + 200), static_cast<int>(first.y + 150)),
              0x0000FFu);
    EXPECT_TRUE(badgeTextAt(s, first));
    // No second card.
    EXPECT_FALSE(
        inkNear(s, static_cast<int>(card(1).x + card(1).w / 2), static_cast<int>(card(1).y + 40)));

    s.click(first.x + first.w / 2, first.y + 100);
    s.run();
    EXPECT_EQ(ScreenFrame::top().kind, ui::Solved);
    EXPECT_EQ(ScreenFrame::top().levelId, kPhotoId);
    EXPECT_EQ(ScreenFrame::top().rows, 6);
}

// As for a level whose photograph is missing, the card stays, its picture a dark placeholder.
TEST(GalleryScreen, AMissingCopyLeavesAPlaceholderOnTheCard) {
    ScreenFrame s(kW, kH, ScreenFrame::Assets::Private);
    s.writePhoto("level1", 60, 40, 0x00FF00);
    store::addOwnPhoto(store::OwnPhoto{kPhotoId, "Urlaub", 2500, 1667, 0, {}});
    store::solves() = {entry(kPhotoId, 5, 6, 1000), entry("level1", 5, 6, 2000)};
    ScreenFrame::open(ui::GameState{ui::Gallery});
    s.next();
    s.run();
    const ui::Rect photo = card(0), level = card(1);
    EXPECT_EQ(s.gpuPixel(static_cast<int>(photo.x + 200), static_cast<int>(photo.y + 150)),
              0x000000u);
    EXPECT_EQ(s.gpuPixel(static_cast<int>(level.x + 200), static_cast<int>(level.y + 150)),
              0x00FF00u);
    EXPECT_TRUE(badgeTextAt(s, photo));
    s.click(photo.x + photo.w / 2, photo.y + 100);
    s.run();
    EXPECT_EQ(ScreenFrame::top().kind, ui::Solved);
    EXPECT_EQ(ScreenFrame::top().levelId, kPhotoId);
    // Its solved screen draws without the copy too.
    s.next();
    s.run();
    EXPECT_EQ(ScreenFrame::top().kind, ui::Solved);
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
