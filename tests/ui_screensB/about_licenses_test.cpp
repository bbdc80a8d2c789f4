#include <SDL_keycode.h>
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "tests/support/screen_frame.h"
#include "ui/screens/about_screen_scale.h"
#include "ui/screens/licenses_screen_data.h"

namespace {

TEST(AboutScale, ShrinksForShortThenForNarrowWindows) {
    struct Case {
        double w, h, f;
    } cases[] = {{1280, 800, 1},   {1280, 600, 0.62}, {800, 800, 0.78}, {800, 600, 0.62},
                 {899, 620, 0.78}, {900, 619, 0.62},  {900, 620, 1}};
    for (const Case& c : cases)
        EXPECT_DOUBLE_EQ(ui::aboutScale(c.w, c.h), c.f) << c.w << "x" << c.h;
}

TEST(Licenses, EveryRowNamesItsLicenceHolderAndAddress) {
    std::set<std::string> names;
    for (const ui::LicenseRow& row : ui::kLicenses) {
        EXPECT_NE(std::string(row.name), "") << row.name;
        EXPECT_NE(std::string(row.licence), "") << row.name;
        EXPECT_NE(std::string(row.holder), "") << row.name;
        const std::string address = row.address;
        EXPECT_TRUE(address.rfind("https://", 0) == 0 || address.rfind("http://", 0) == 0)
            << row.name;
        names.insert(row.name);
    }
    EXPECT_EQ(names.size(), 22u);
    // The content height leaves 20 below the last row.
    EXPECT_DOUBLE_EQ(ui::kLicensesContentHeight, 50 + ui::kLicenseCount * 92 + 20);
}

TEST(Licenses, VersionLineJoinsVersionAndLicence) {
    const ui::LicenseRow& sodium = ui::kLicenses[16];
    EXPECT_STREQ(sodium.name, "libsodium");
    EXPECT_EQ(ui::licenseVersionLine(sodium), "v1.0.18  \u00B7  ISC");
    const ui::LicenseRow& music = ui::kLicenses[20];
    EXPECT_EQ(ui::licenseVersionLine(music), "CC0 1.0");
    EXPECT_STREQ(music.address, ui::kMusicAddress);
}

TEST(AboutScreen, LicensesButtonPushesTheListAndEscapeComesBack) {
    // So short a window that the button sits at its lowest: 80 f above the bottom edge.
    ScreenFrame f(640, 400);
    ui::Game::instance().resetTo(ui::GameState{ui::Menu});
    ui::Game::instance().push(ui::GameState{ui::About});
    const double f62 = 0.62;
    f.release(320, 400 - 80 * f62 + 26 * f62);
    f.run();
    EXPECT_EQ(ScreenFrame::top().kind, ui::Licenses);

    f.next().keys.push_back(SDLK_ESCAPE);
    f.run();
    EXPECT_EQ(ScreenFrame::top().kind, ui::About);
    f.next().keys.push_back(SDLK_ESCAPE);
    f.run();
    EXPECT_EQ(ScreenFrame::top().kind, ui::Menu);
}

TEST(LicensesScreen, BackButtonReturns) {
    ScreenFrame f(1280, 800);
    ui::Game::instance().resetTo(ui::GameState{ui::About});
    ui::Game::instance().push(ui::GameState{ui::Licenses});
    f.next().wheel = -100;  // scrolling far past the end is harmless
    f.run();
    f.release(40, 30);
    f.run();
    EXPECT_EQ(ScreenFrame::top().kind, ui::About);
}

}  // namespace
