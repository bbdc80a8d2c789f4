/*
 * Checks the tables behind the About and Licenses screens, then drives both screens through input.
 * Photo credits are verified by parsing the CREDITS text separately into CreditsBlock records and
 * shortening its package and licence strings to the form the table uses, so that table and text
 * have to agree level by level. The screen tests prepare the game's stack, feed one frame of input
 * at a time and look at which screen ends on top.
 */
#include <SDL_keycode.h>
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "core/catalog.h"
#include "tests/support/screen_frame.h"
#include "ui/screens/about_screen_scale.h"
#include "ui/screens/licenses_screen_data.h"

namespace {

// Holds the strings as written in CREDITS; a field whose line is absent stays empty.
struct CreditsBlock {
    int level = 0;
    std::string author;
    std::string package;
    std::string licence;
};

// The level blocks of assets/levels/CREDITS, read here on their own so that the generated
// table is checked against the file rather than against its generator.
std::vector<CreditsBlock> readCreditsFile() {
    std::ifstream in(std::string(VOSTREL_SOURCE_DIR) + "/assets/levels/CREDITS");
    // regex_match has to cover the whole line: "level12.jpg, level12_blur.jpg (1920x1080)" opens a
    // block for level 12.
    const std::regex header(R"(level(\d+)\.jpg, level\d+_blur\.jpg \(\d+x\d+\))");
    // Fields are indented by exactly two spaces and belong to the last header; those before the
    // first header are ignored, as there is no block to fill.
    const std::regex field(R"(  (author|package|licence):\s+(.*))");
    std::vector<CreditsBlock> blocks;
    std::string line;
    std::smatch m;
    while (std::getline(in, line)) {
        if (std::regex_match(line, m, header)) {
            blocks.push_back(CreditsBlock{std::stoi(m[1]), "", "", ""});
        } else if (!blocks.empty() && std::regex_match(line, m, field)) {
            const std::string key = m[1];
            const std::string value = m[2];
            if (key == "author") blocks.back().author = value;
            if (key == "package") blocks.back().package = value;
            if (key == "licence") blocks.back().licence = value;
        }
    }
    return blocks;
}

// "mate-backgrounds 1.26.0-1 (Debian main)" is shown without the archive.
std::string packageAndVersion(const std::string& package) {
    // Without " (" find gives npos and the whole string is kept.
    return package.substr(0, package.find(" ("));
}

// The licence as named before its URL or path, in its short form.
std::string shortLicence(const std::string& licence) {
    static const std::map<std::string, std::string> names = {
        {"Creative Commons Attribution 4.0", "CC BY 4.0"},
        {"Creative Commons Attribution-ShareAlike 3.0", "CC BY-SA 3.0"},
        {"Creative Commons Attribution-ShareAlike 4.0", "CC BY-SA 4.0"},
        {"CC0 1.0 Universal (public domain dedication)", "CC0 1.0"},
        {"GNU General Public License, version 2 or later", "GPL-2.0+"},
        {"GNU Lesser General Public License, version 3", "LGPL-3.0"},
        {"GNU Lesser General Public License, version 3 or later", "LGPL-3.0+"},
    };
    // Only the last comma separates the address, so "GNU General Public License, version 2 or
    // later" followed by ", " and a path keeps its inner comma.
    const std::string name = licence.substr(0, licence.rfind(", "));
    const auto it = names.find(name);
    // An unlisted name comes back in angle brackets, so a failed comparison prints the name that
    // has no entry.
    return it == names.end() ? "<" + name + ">" : it->second;
}

TEST(AboutScale, ShrinksForShortThenForNarrowWindows) {
    // Height is judged first: 900x619 gives 0.62 although it is wide enough, while 899x620 gives
    // 0.78. The limits themselves, 900 and 620, count as full size.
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
    // The set merges equal names, so 22 counts distinct ones.
    EXPECT_EQ(names.size(), 22u);
    // The content height leaves 20 below the last row.
    EXPECT_DOUBLE_EQ(ui::kLicensesContentHeight, 50 + ui::kLicenseCount * 92 + 20);
}

TEST(PhotoCredits, EveryLevelHasTheAuthorLicenceAndPackageOfTheCreditsFile) {
    const std::vector<CreditsBlock> file = readCreditsFile();
    // Has to stop here on a mismatch, since the loop indexes both lists with the same i.
    ASSERT_EQ(file.size(), static_cast<size_t>(ui::kPhotoCreditCount));
    for (int i = 0; i < ui::kPhotoCreditCount; ++i) {
        const ui::PhotoCredit& credit = ui::kPhotoCredits[i];
        SCOPED_TRACE("level" + std::to_string(i + 1));
        EXPECT_EQ(file[i].level, i + 1);
        EXPECT_EQ(credit.level, i + 1);
        EXPECT_EQ(credit.author, file[i].author);
        EXPECT_EQ(credit.package, packageAndVersion(file[i].package));
        EXPECT_EQ(credit.licence, shortLicence(file[i].licence));
    }
}

TEST(PhotoCredits, EveryLevelOfTheGameFindsItsOwnCredit) {
    ASSERT_EQ(core::levels().size(), static_cast<size_t>(ui::kPhotoCreditCount));
    for (const core::Level& level : core::levels()) {
        const ui::PhotoCredit* credit = ui::photoCredit(level.number);
        ASSERT_NE(credit, nullptr) << level.id;
        EXPECT_EQ(credit->level, level.number);
    }
    // Level numbers start at 1, so 0 and count + 1 are the nearest numbers outside the table.
    EXPECT_EQ(ui::photoCredit(0), nullptr);
    EXPECT_EQ(ui::photoCredit(ui::kPhotoCreditCount + 1), nullptr);
}

TEST(AboutScreen, LicensesButtonPushesTheListAndEscapeComesBack) {
    // So short a window that the button sits at its lowest: 80 f above the bottom edge.
    ScreenFrame f(640, 400);
    // Menu below About gives the second Escape somewhere to return to.
    ui::Game::instance().resetTo(ui::GameState{ui::Menu});
    ui::Game::instance().push(ui::GameState{ui::About});
    // A height of 400 is under 620, hence the scale 0.62; the click lands at 400 - 49.6 + 16.12 =
    // 366.52.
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
