#include <SDL_keycode.h>
#include <gtest/gtest.h>
#include <stdlib.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

#include "paths/paths.h"
#include "store/own_photos.h"
#include "store/saves.h"
#include "tests/support/photo_check.h"
#include "tests/support/screen_frame.h"
#include "ui/game.h"
#include "ui/screens/photo_offer.h"
#include "ui/screens/photo_offer_view.h"
#include "ui/screens/photo_picker_grid.h"

namespace {

constexpr int kW = 1280;
constexpr int kH = 800;
constexpr double kHeader = 60;  // the large layout's

// A picker over a pictures folder of the test's own, with the home, configuration and cache
// directories beside it.
// A file with a JPEG's first bytes and nothing of a JPEG after them, made just now.
void writeBroken(const std::string& path) {
    std::ofstream(path, std::ios::binary) << "\xFF\xD8\xFF\xE0 cut off";
}

class PickerFrame : public ScreenFrame {
  public:
    PickerFrame() : ScreenFrame(kW, kH, Assets::Private) {
        pictures = root + "/home/Pictures";
        std::filesystem::create_directories(pictures);
        setenv("HOME", (root + "/home").c_str(), 1);
        setenv("XDG_CONFIG_HOME", (root + "/home/.config").c_str(), 1);
        setenv("XDG_CACHE_HOME", (root + "/cache").c_str(), 1);
    }

    // A w x h PNG of one colour, under any name, modified `age` seconds ago.
    static void photo(const std::string& path, unsigned rgb, int age, int w = 90, int h = 60) {
        writeImage(path, w, h, rgb);
        std::filesystem::last_write_time(
            path, std::filesystem::file_time_type::clock::now() - std::chrono::seconds(age));
    }

    static ui::Rect card(int k, bool galleryTab = true) {
        return ui::pickCardRect(ui::pickGrid(kW, false), k, ui::pickGridTop(kHeader, galleryTab),
                                0);
    }
    // What the GPU layer shows in the middle of card k's thumbnail.
    unsigned thumbColor(int k) {
        const ui::Rect c = card(k);
        return gpuPixel(static_cast<int>(c.x + c.w / 2), static_cast<int>(c.y + c.w / 2));
    }
    // Runs frames, giving the workers time, until the condition holds or a generous deadline
    // has passed.
    template <typename F>
    bool runUntil(F done) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        for (;;) {
            next();
            run();
            if (done()) return true;
            if (std::chrono::steady_clock::now() > deadline) return false;
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
    }
    using Frame::click;
    void click(const ui::Rect& r, bool doubleClick = false) {
        Frame::click(r.x + r.w / 2, r.y + r.h / 2, doubleClick);
        run();
    }
    // Two clicks in a row, in frames of their own, as a player's hand gives them.
    void doubleClick(const ui::Rect& r) {
        click(r);
        click(r, true);
    }

    std::string pictures;
};

TEST(PhotoPickerScreen, FoldersFirstThenPhotosNewestFirstWithTheirThumbnails) {
    PickerFrame f;
    PickerFrame::photo(f.pictures + "/old.png", 0xFF0000, 300);
    PickerFrame::photo(f.pictures + "/new.jpg", 0x00FF00, 10, 40, 120);
    PickerFrame::photo(f.pictures + "/middle.PNG", 0x0000FF, 100);
    std::filesystem::create_directories(f.pictures + "/Trips");
    PickerFrame::open(ui::GameState{ui::PhotoPicker});
    ASSERT_TRUE(f.runUntil([&] {
        return f.thumbColor(1) == 0x00FF00 && f.thumbColor(2) == 0x0000FF &&
               f.thumbColor(3) == 0xFF0000;
    })) << std::hex
        << f.thumbColor(1) << " " << f.thumbColor(2) << " " << f.thumbColor(3);
    // The thumbnails were kept for the next visit.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(f.root + "/cache/vostrel/thumbs"),
                            std::filesystem::directory_iterator()),
              3);
    f.key(SDLK_ESCAPE);
    f.run();
    EXPECT_EQ(ScreenFrame::top().kind, ui::Menu);
}

TEST(PhotoPickerScreen, ASubfolderIsEnteredAndLeftButNeverThePicturesFolder) {
    PickerFrame f;
    std::filesystem::create_directories(f.pictures + "/Trips/Empty");
    PickerFrame::photo(f.pictures + "/top.png", 0xFF0000, 10);
    PickerFrame::photo(f.pictures + "/Trips/beach.png", 0x00FFFF, 10);
    PickerFrame::open(ui::GameState{ui::PhotoPicker});
    ASSERT_TRUE(f.runUntil([&] { return f.thumbColor(1) == 0xFF0000; }));
    f.click(PickerFrame::card(0));  // Trips
    // The way up, the empty folder, then the photo.
    ASSERT_TRUE(f.runUntil([&] { return f.thumbColor(2) == 0x00FFFF; }));
    f.click(PickerFrame::card(0));  // up
    ASSERT_TRUE(f.runUntil([&] { return f.thumbColor(1) == 0xFF0000; }));
    // At the top there is no way up: the first card is the folder again.
    f.click(PickerFrame::card(0));
    ASSERT_TRUE(f.runUntil([&] { return f.thumbColor(2) == 0x00FFFF; }));
    f.click(PickerFrame::card(1));  // Empty
    // Its only card is the way up; the line saying it is empty stands below it.
    const ui::Rect below = PickerFrame::card(ui::pickGrid(kW, false).columns);
    int left = 0;
    int right = 0;
    ASSERT_TRUE(f.runUntil([&] {
        f.inkColumns(&left, &right, static_cast<int>(below.y), static_cast<int>(below.y + 40));
        return right > left;
    }));
    EXPECT_LT(left, kW / 2);
    EXPECT_GT(right, kW / 2);
    EXPECT_NE(f.thumbColor(2), 0x00FFFFu);
    EXPECT_EQ(ScreenFrame::top().kind, ui::PhotoPicker);
}

TEST(PhotoPickerScreen, AnImportedPhotoComesFirstAndCanBeRemovedFromTheList) {
    PickerFrame f;
    const std::string digits = "0123456789abcdef";
    std::filesystem::create_directories(paths::ownPhotosDir());
    ScreenFrame::writeOwnPhotoCopy(digits, 90, 60, 0xFFFF00);
    store::OwnPhoto own;
    own.id = "photo-" + digits;
    own.name = "Harbour";
    own.width = 90;
    own.height = 60;
    store::addOwnPhoto(own);
    PickerFrame::photo(f.pictures + "/a.png", 0xFF00FF, 10);
    PickerFrame::open(ui::GameState{ui::PhotoPicker});
    ASSERT_TRUE(
        f.runUntil([&] { return f.thumbColor(0) == 0xFFFF00 && f.thumbColor(1) == 0xFF00FF; }));
    // The remove control in the thumbnail's corner.
    const ui::Rect c = PickerFrame::card(0);
    f.click(c.x + c.w - 6 - 13, c.y + 6 + 13);
    f.run();
    EXPECT_TRUE(store::ownPhotos().empty());
    EXPECT_EQ(ScreenFrame::top().kind, ui::PhotoPicker);
    ASSERT_TRUE(f.runUntil([&] { return f.thumbColor(0) == 0xFF00FF; }));
}

TEST(PhotoPickerScreen, APhotoCardOffersItsFile) {
    PickerFrame f;
    PickerFrame::photo(f.pictures + "/only.png", 0x00FF00, 10);
    writeBroken(f.pictures + "/broken.jpg");
    PickerFrame::open(ui::GameState{ui::PhotoPicker});
    // The broken file, newer, comes first and shows as failed; picked, it gets its message.
    ASSERT_TRUE(f.runUntil([&] { return f.thumbColor(1) == 0x00FF00; }));
    f.click(PickerFrame::card(0));
    ASSERT_TRUE(photoChecked());
    EXPECT_FALSE(ui::photoOfferOpen());
    EXPECT_FALSE(ui::photoOfferMessage().empty());
    f.click(PickerFrame::card(1));
    ASSERT_TRUE(photoChecked());
    EXPECT_TRUE(ui::photoOfferOpen());
    EXPECT_EQ(ScreenFrame::top().kind, ui::PhotoPicker);
}

// A file browser's habit: the first click of a double click enters the folder or opens the
// photo's dialog, and the second is not taken by the cards or the dialog that came of it.
TEST(PhotoPickerScreen, ADoubleClickActsOnlyOnTheCardItWasOn) {
    PickerFrame f;
    ui::Game::instance().setOverlay(ui::photoOfferFrame);
    std::filesystem::create_directories(f.pictures + "/Trips");
    PickerFrame::photo(f.pictures + "/top.png", 0xFF0000, 10);
    PickerFrame::photo(f.pictures + "/Trips/beach.png", 0x00FFFF, 10);
    PickerFrame::open(ui::GameState{ui::PhotoPicker});
    ASSERT_TRUE(f.runUntil([&] { return f.thumbColor(1) == 0xFF0000; }));
    f.doubleClick(PickerFrame::card(0));  // Trips; its way up takes the card's place
    EXPECT_TRUE(f.runUntil([&] { return f.thumbColor(1) == 0x00FFFF; }));
    // Beach; its check is done before the second click, which lands beside the dialog.
    f.click(PickerFrame::card(1));
    ASSERT_TRUE(photoChecked());
    f.click(PickerFrame::card(1), true);
    f.next();
    f.run();
    EXPECT_TRUE(ui::photoOfferOpen());
    EXPECT_EQ(ScreenFrame::top().kind, ui::PhotoPicker);
    // In the dialog a double click on a choice still starts it.
    f.doubleClick(ui::offerLayout(kW, kH, 8, false, ui::OfferKind::Photo).choices[1]);
    EXPECT_TRUE(f.runUntil([&] { return ScreenFrame::top().kind == ui::Playing; }));
    EXPECT_FALSE(ui::photoOfferOpen());
    ui::Game::instance().setOverlay(nullptr);
}

TEST(PhotoPickerScreen, PageDownAndPageUpSwitchTheTabs) {
    PickerFrame f;
    PickerFrame::open(ui::GameState{ui::PhotoPicker});
    f.next();
    f.run();
    ui::Game::instance().setOverlay(ui::photoOfferFrame);
    // The gallery of an empty pictures folder has no card to choose.
    f.key(SDLK_PAGEDOWN);
    f.run();
    f.next();
    f.run();
    f.click(PickerFrame::card(0, false));
    EXPECT_TRUE(ui::photoOfferOpen()) << "Page Down did not show the built-in photos";
    f.key(SDLK_ESCAPE);
    f.run();
    f.next();
    f.run();
    ASSERT_FALSE(ui::photoOfferOpen());
    ASSERT_EQ(ScreenFrame::top().kind, ui::PhotoPicker);
    f.key(SDLK_PAGEUP);
    f.run();
    f.next();
    f.run();
    f.click(PickerFrame::card(0, false));
    EXPECT_FALSE(ui::photoOfferOpen()) << "Page Up did not go back to the gallery";
    ui::Game::instance().setOverlay(nullptr);
}

TEST(PhotoPickerScreen, TemplatesOfferTheUnlockedLevelsOnly) {
    PickerFrame f;
    PickerFrame::open(ui::GameState{ui::PhotoPicker});
    f.next();
    f.run();
    // The tab on the right of the two, in the middle of the window.
    f.click(kW / 2 + 4 + 60, kHeader + ui::kPickTabsTop + ui::kPickTabH / 2);
    f.run();
    f.next();
    f.run();
    // The dialog runs over the screens, as in the game.
    ui::Game::instance().setOverlay(ui::photoOfferFrame);
    f.click(PickerFrame::card(2, false));  // level 3, locked for a new player
    EXPECT_FALSE(ui::photoOfferOpen());
    f.click(PickerFrame::card(0, false));
    EXPECT_TRUE(ui::photoOfferOpen());
    // In piece counts, as a photo puzzle beside the level.
    EXPECT_EQ(ui::photoOfferChoices().size(), 8u);
    f.next();
    f.run();
    f.key(SDLK_RETURN);
    f.run();
    f.next();
    f.run();
    ui::Game::instance().setOverlay(nullptr);
    EXPECT_EQ(ScreenFrame::top().kind, ui::Playing);
    EXPECT_EQ(ScreenFrame::top().levelId, "picture-level1");
}

}  // namespace
