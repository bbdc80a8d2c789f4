#include <SDL_keycode.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "i18n/i18n.h"
#include "paths/paths.h"
#include "store/own_photos.h"
#include "store/saves.h"
#include "store/settings.h"
#include "tests/support/screen_frame.h"
#include "ui/screens/settings_screen_rules.h"

namespace {

TEST(SettingsRules, ColumnIsAtMost900WideAndCentred) {
    struct Case {
        double window, margin, width;
    } cases[] = {
        {1280, 190, 900}, {941, 20.5, 900}, {940, 20, 900}, {800, 20, 760}, {320, 20, 280}};
    for (const Case& c : cases) {
        const ui::SettingsColumn col = ui::settingsColumn(c.window);
        EXPECT_DOUBLE_EQ(col.margin, c.margin) << c.window;
        EXPECT_DOUBLE_EQ(col.width, c.width) << c.window;
    }
}

TEST(SettingsRules, PickedColourIsHslAtSaturation065) {
    struct Case {
        double hue, brightness;
        unsigned rgb;
    } cases[] = {
        {0, 0.5, 0xD22D2D},    // 0.825 and 0.175 of 255, rounded to nearest
        {360, 0.5, 0xD22D2D},  // the strip's right end is red again
        {120, 0.5, 0x2DD22D}, {240, 0.5, 0x2D2DD2},
        {0, 0.0, 0x150404},  // brightness kept at 0.05 at least
        {0, 1.0, 0xFBEAEA},  // and at 0.95 at most
        {210, 0.5, 0x2D80D2},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ui::pickedColor(c.hue, c.brightness), c.rgb) << c.hue << " " << c.brightness;
    }
}

TEST(SettingsRules, HueStripRunsThroughFullColours) {
    EXPECT_EQ(ui::hueStripColor(0), 0xFF0000u);
    EXPECT_EQ(ui::hueStripColor(60), 0xFFFF00u);
    EXPECT_EQ(ui::hueStripColor(120), 0x00FF00u);
    EXPECT_EQ(ui::hueStripColor(240), 0x0000FFu);
    EXPECT_EQ(ui::hueStripColor(300), 0xFF00FFu);
}

TEST(SettingsRules, PreviewGridOnlyOnBackgroundsThatAreNotVeryLight) {
    EXPECT_TRUE(ui::previewShowsGrid({}));
    EXPECT_FALSE(ui::previewShowsGrid({true, 0xFFFFFF}));
    EXPECT_FALSE(ui::previewShowsGrid({true, 0xE0E0E0}));  // luma 224000
    EXPECT_TRUE(ui::previewShowsGrid({true, 0xDCDCDC}));   // luma 220000
    EXPECT_TRUE(ui::previewShowsGrid({true, 0x0A0A14}));
}

// The column of a 1280 x 1700 window fits without scrolling: margin 190, width 900, header 60.
constexpr double kMusicSliderY = 1292;
constexpr double kInterfaceSizeY = 1480;
constexpr double kLanguageButtonY = 1570;
constexpr double kResetButtonY = 1646;
constexpr double kBackgroundCustomY = 662;

class SettingsScreenTest : public ::testing::Test {
  protected:
    SettingsScreenTest() : f(1280, 1700) {
        ui::Game::instance().resetTo(ui::GameState{ui::Menu});
        ui::Game::instance().push(ui::GameState{ui::Settings});
        f.next();
        f.run();
    }
    void click(double x, double y) {
        f.click(x, y);
        f.run();
    }
    void press(int key) {
        f.next().keys.push_back(key);
        f.run();
    }
    // A press on the music slider at value.
    void dragMusicTo(double value) {
        ui::Input& in = f.next();
        in.mousePressed = in.mouseDown = true;
        in.mouseX = 190 + value * 830;
        in.mouseY = kMusicSliderY + 12;
        f.run();
    }
    bool settingsFileExists() const {
        store::flush();
        return std::filesystem::exists(paths::dataDir() + "/settings.dat");
    }
    ScreenFrame f;
};

TEST_F(SettingsScreenTest, MusicSliderStoresItsValueAtOnce) {
    ASSERT_DOUBLE_EQ(store::settings().musicVolume, 0.55);
    dragMusicTo(0.36);
    EXPECT_NEAR(store::settings().musicVolume, 0.36, 1e-9);
    EXPECT_FALSE(settingsFileExists());  // saved only when leaving
}

TEST_F(SettingsScreenTest, EscapeClosesTheLanguageListFirstThenSavesAndLeaves) {
    click(300, kLanguageButtonY + 23);
    dragMusicTo(0.9);  // the list is modal: the column below ignores the pointer
    EXPECT_DOUBLE_EQ(store::settings().musicVolume, 0.55);

    press(SDLK_ESCAPE);
    EXPECT_EQ(ScreenFrame::top().kind, ui::Settings);
    dragMusicTo(0.9);
    EXPECT_NEAR(store::settings().musicVolume, 0.9, 1e-9);

    press(SDLK_ESCAPE);
    EXPECT_EQ(ScreenFrame::top().kind, ui::Menu);
    EXPECT_TRUE(settingsFileExists());
}

// Five buttons of (900 - 4 * 8) / 5 = 173.6 across the column: Automatic, then 100 to 200 %.
TEST_F(SettingsScreenTest, InterfaceSizeButtonsChooseTheirSize) {
    const struct {
        int button;
        store::InterfaceSize size;
    } cases[] = {{3, store::InterfaceSize::Percent150},
                 {4, store::InterfaceSize::Percent200},
                 {1, store::InterfaceSize::Percent100},
                 {2, store::InterfaceSize::Percent125},
                 {0, store::InterfaceSize::Automatic}};
    for (const auto& c : cases) {
        click(190 + c.button * 181.6 + 86.8, kInterfaceSizeY + 22);
        EXPECT_EQ(store::settings().interfaceSize, c.size) << c.button;
    }
}

TEST_F(SettingsScreenTest, ChoosingALanguageSwitchesSavesAndRebuilds) {
    const auto& langs = i18n::languages();
    size_t row = 0;
    for (size_t i = 0; i < langs.size(); ++i) {
        if (langs[i].code == "de") row = i + 1;
    }
    ASSERT_GT(row, 0u);
    click(300, kLanguageButtonY + 23);
    const int revision = ui::Game::instance().revision;
    // The list box of a 1700-high window is 560 high from y 570; its rows start at 622.
    click(640, 622 + 40.0 * row + 18);
    EXPECT_EQ(store::settings().language, "de");
    EXPECT_EQ(i18n::currentLanguage(), "de");
    EXPECT_EQ(ui::Game::instance().revision, revision + 1);
    EXPECT_TRUE(settingsFileExists());
    EXPECT_EQ(ScreenFrame::top().kind, ui::Settings);

    // The rebuilt screen starts with every overlay closed.
    dragMusicTo(0.5);
    EXPECT_NEAR(store::settings().musicVolume, 0.5, 1e-9);
}

TEST_F(SettingsScreenTest, CustomColourFromTheHueStrip) {
    click(1025, kBackgroundCustomY + 15);
    // Picker box 420 x 320 centred: x 430, y 690; the hue strip starts at 454, 750.
    ui::Input& in = f.next();
    in.mousePressed = in.mouseDown = true;
    in.mouseX = 454;
    in.mouseY = 767;
    f.run();
    EXPECT_FALSE(store::settings().bgColor.has);
    click(648 + 89, 946 + 22);  // OK
    EXPECT_TRUE(store::settings().bgColor.has);
    EXPECT_EQ(store::settings().bgColor.rgb, 0xD22D2Du);

    // Reopening starts again at hue 210 and brightness 0.5.
    click(1025, kBackgroundCustomY + 15);
    click(648 + 89, 946 + 22);
    EXPECT_EQ(store::settings().bgColor.rgb, ui::pickedColor(210, 0.5));
}

TEST_F(SettingsScreenTest, EscapeClosesThePickerWithoutChangingTheColour) {
    click(1025, kBackgroundCustomY + 15);
    press(SDLK_ESCAPE);
    EXPECT_EQ(ScreenFrame::top().kind, ui::Settings);
    EXPECT_FALSE(store::settings().bgColor.has);
    press(SDLK_ESCAPE);
    EXPECT_EQ(ScreenFrame::top().kind, ui::Menu);
}

// The imported photos are the player's own pictures, not progress: they stay.
TEST_F(SettingsScreenTest, ConfirmedResetClearsSolvesAndEverySavedGame) {
    store::addOwnPhoto(store::OwnPhoto{"photo-0123456789abcdef", "Strand", 2500, 1667, 0, {}});
    store::recordSolve("photo-0123456789abcdef", 5, 6, 1000);
    store::recordSolve("level1", 5, 6, 61000);
    store::SavedPuzzle saved;
    saved.imageId = "level2";
    saved.rows = 5;
    saved.cols = 6;
    store::savePuzzle(saved);
    saved.rows = 6;
    saved.cols = 7;
    store::savePuzzle(saved);
    ASSERT_EQ(store::savedPuzzles().size(), 2u);

    click(300, kResetButtonY + 23);
    press(SDLK_RETURN);  // confirms the dialog
    EXPECT_TRUE(store::solves().empty());
    EXPECT_TRUE(store::savedPuzzles().empty());
    ASSERT_EQ(store::ownPhotos().size(), 1u);
    EXPECT_EQ(store::ownPhotos()[0].id, "photo-0123456789abcdef");
}

TEST_F(SettingsScreenTest, EscapeClosesTheResetDialogOnlyThenLeaves) {
    store::recordSolve("level1", 5, 6, 61000);
    click(300, kResetButtonY + 23);
    press(SDLK_ESCAPE);
    EXPECT_EQ(ScreenFrame::top().kind, ui::Settings);
    EXPECT_EQ(store::solves().size(), 1u);
    // The dialog is closed: Enter confirms nothing now.
    press(SDLK_RETURN);
    EXPECT_EQ(store::solves().size(), 1u);
    press(SDLK_ESCAPE);
    EXPECT_EQ(ScreenFrame::top().kind, ui::Menu);
}

TEST_F(SettingsScreenTest, CancelledResetKeepsEverything) {
    store::recordSolve("level1", 5, 6, 61000);
    click(300, kResetButtonY + 23);
    click(5, 5);  // outside the dialog box: cancel
    EXPECT_EQ(store::solves().size(), 1u);
    EXPECT_EQ(ScreenFrame::top().kind, ui::Settings);
}

// The column spans x 190..1090 of the 1280 x 1700 window. In Arabic and Hebrew its rows read
// from the right: the six difficulty buttons at y 100..140 and the three layout options at
// y 186..230 stand mirrored, and the music slider at {260, 1208, 830, 24} fills from the right.
TEST(SettingsMirror, RowsReadFromTheRightInArabicAndHebrew) {
    const struct {
        const char* language;
        double x;
        int difficulty;
        store::BoardLayout layout;
        double musicX, music;
    } cases[] = {
        {"en", 250, 0, store::BoardLayout::Scatter, 400, (400 - 190) / 830.0},
        {"en", 1030, 5, store::BoardLayout::ScrollTray, 400, (400 - 190) / 830.0},
        {"ar", 250, 5, store::BoardLayout::ScrollTray, 400, (1090 - 400) / 830.0},
        {"ar", 1030, 0, store::BoardLayout::Scatter, 1000, (1090 - 1000) / 830.0},
        {"he", 1030, 0, store::BoardLayout::Scatter, 400, (1090 - 400) / 830.0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.language) + " " + std::to_string(c.x));
        ScreenFrame f(1280, 1700);
        i18n::setLanguage(c.language);
        ScreenFrame::open(ui::GameState{ui::Settings});
        f.next();
        f.run();
        f.click(c.x, 120);
        f.run();
        f.click(c.x, 208);
        f.run();
        ui::Input& in = f.next();
        in.mousePressed = in.mouseDown = true;
        in.mouseX = c.musicX;
        in.mouseY = kMusicSliderY + 12;
        f.run();
        EXPECT_EQ(store::settings().difficulty, c.difficulty);
        EXPECT_EQ(store::settings().boardLayout, c.layout);
        EXPECT_NEAR(store::settings().musicVolume, c.music, 1e-9);
    }
    i18n::setLanguage("en");
}

// The picker's box is {430, 690, 420, 320}: its hue strip {454, 750, 372, 34} runs from the
// right in Arabic, and OK stands left of Cancel at y 946..990.
TEST(SettingsMirror, ColourPickerReadsFromTheRightInArabic) {
    ScreenFrame f(1280, 1700);
    i18n::setLanguage("ar");
    ScreenFrame::open(ui::GameState{ui::Settings});
    f.next();
    f.run();
    f.click(1280 - 1025, kBackgroundCustomY + 15);  // the background's "Custom", mirrored
    f.run();
    ui::Input& in = f.next();
    in.mousePressed = in.mouseDown = true;
    in.mouseX = 826 - 372 / 3.0;  // a third of the way from the right end: hue 120
    in.mouseY = 767;
    f.run();
    f.click(454 + 89, 946 + 22);  // OK
    f.run();
    EXPECT_TRUE(store::settings().bgColor.has);
    EXPECT_EQ(store::settings().bgColor.rgb, ui::pickedColor(120, 0.5));
    i18n::setLanguage("en");
}

// The pixels of the Japanese row of the language list, scrolled to its end, with the given
// interface language active.
std::vector<uint32_t> japaneseRow(ScreenFrame& f, const char* active) {
    const auto& langs = i18n::languages();
    size_t row = 0;
    for (size_t i = 0; i < langs.size(); ++i) {
        if (langs[i].code == "ja") row = i + 1;
    }
    EXPECT_GT(row, 0u);
    i18n::setLanguage(active);
    ui::Game::instance().resetTo(ui::GameState{ui::Menu});
    ui::Game::instance().push(ui::GameState{ui::Settings});
    f.next();
    f.run();
    f.click(300, kLanguageButtonY + 23);
    f.run();
    ui::Input& in = f.next();
    in.mouseX = 640;
    in.mouseY = 640;  // over the list, far from the Japanese row
    in.wheel = -20;
    f.run();
    // The list box of a 1700-high window: rows of 40 from y 622 inside x 442..838, the
    // list of 23 rows scrolled by its overflow of 424.
    const int top = static_cast<int>(622 + 40.0 * row - 424);
    std::vector<uint32_t> pixels;
    cairo_surface_flush(f.surface);
    const unsigned char* data = cairo_image_surface_get_data(f.surface);
    const int stride = cairo_image_surface_get_stride(f.surface);
    for (int y = top; y < top + 36; ++y) {
        const auto* line = reinterpret_cast<const uint32_t*>(data + y * stride);
        pixels.insert(pixels.end(), line + 442, line + 838);
    }
    return pixels;
}

TEST(SettingsScreen, LanguageListShowsEachNameInTheFormsOfItsOwnLanguage) {
    ScreenFrame f(1280, 1700);
    const std::vector<uint32_t> underJapanese = japaneseRow(f, "ja");
    // "日本語" has a character whose Chinese form differs from its Japanese one.
    EXPECT_TRUE(underJapanese == japaneseRow(f, "zh"));
    EXPECT_TRUE(underJapanese == japaneseRow(f, "de"));
}

TEST(SettingsScreen, ClickOnTheHeaderDoesNotReachAButtonScrolledBelowIt) {
    ScreenFrame f(1280, 800);
    ui::Game::instance().resetTo(ui::GameState{ui::Menu});
    ui::Game::instance().push(ui::GameState{ui::Settings});
    ui::Input& in = f.next();
    in.mouseX = 640;
    in.mouseY = 400;
    in.wheel = -1;  // scroll by 60: the difficulty buttons now span 40..80
    f.run();
    // Over the fourth difficulty button, but inside the 60-high header.
    f.click(190 + 3 * (860.0 / 6 + 8) + 40, 50);
    f.run();
    EXPECT_EQ(store::settings().difficulty, 1);
    f.click(190 + 3 * (860.0 / 6 + 8) + 40, 70);
    f.run();
    EXPECT_EQ(store::settings().difficulty, 3);
}

}  // namespace
