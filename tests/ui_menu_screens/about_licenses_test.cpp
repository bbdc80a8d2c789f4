/*
 * Compares the credits built into the program with text files in the source tree that name the
 * same works, then drives the two screens that show them. The readers at the top parse those files
 * into blocks, and the tests match a block with its row by level number or, for music, by title.
 * The screen tests put states on the shared game's stack, feed it one frame of input at a time and
 * then look at the top of the stack or at the drawn pixels. The source tree has to be present when
 * the tests run.
 */
#include <SDL_keycode.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "core/catalog.h"
#include "tests/support/screen_frame.h"
#include "ui/screens/about_screen_scale.h"
#include "ui/screens/licenses_screen_data.h"
#include "ui/text.h"
#include "ui/widgets.h"

namespace {

// package and licence hold the file's text unshortened; packageAndVersion and shortLicence cut it
// to the form used in the table.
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
    // Has to match the whole line: "level7.jpg, level7_blur.jpg (1920x1080)" gives 7.
    const std::regex header(R"(level(\d+)\.jpg, level\d+_blur\.jpg \(\d+x\d+\))");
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
        {"GNU Free Documentation License, version 1.2 or later, no invariant sections",
         "GFDL-1.2+"},
        {"public domain", "Public Domain"},
    };
    // Cuts at the last comma, since the names contain commas themselves: "GNU General Public
    // License, version 2 or later, /path" keeps its version. Text without a comma, such as "public
    // domain", stays whole. A name with a comma therefore needs a URL or path behind it, or it
    // loses its version here.
    const std::string name = licence.substr(0, licence.rfind(", "));
    const auto it = names.find(name);
    // An unlisted licence comes back in angle brackets, so the failed comparison shows which name
    // the map lacks.
    return it == names.end() ? "<" + name + ">" : it->second;
}

// A file that cannot be opened reads as empty text, which callers notice only by what they then
// miss in it.
std::string readFile(const std::string& relative) {
    std::ifstream in(std::string(VOSTREL_SOURCE_DIR) + "/" + relative);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

struct MusicBlock {
    std::string title;
    std::string author;
    std::string licenceId;
};

// The tracks of assets/audio/MUSIC by file name.
std::map<std::string, MusicBlock> readMusicFile() {
    std::istringstream in(readFile("assets/audio/MUSIC"));
    const std::regex header(R"((music_\w+\.ogg))");
    const std::regex field(R"(  (title|author|licence-id):\s+(.*))");
    std::map<std::string, MusicBlock> tracks;
    std::string current;
    std::string line;
    std::smatch m;
    while (std::getline(in, line)) {
        if (std::regex_match(line, m, header)) {
            current = m[1];
            // Creates the entry even if no field follows, so a track without fields is found and
            // fails for its empty title rather than as missing from the file.
            tracks[current];
        } else if (!current.empty() && std::regex_match(line, m, field)) {
            MusicBlock& block = tracks[current];
            if (m[1] == "title") block.title = m[2];
            if (m[1] == "author") block.author = m[2];
            if (m[1] == "licence-id") block.licenceId = m[2];
        }
    }
    return tracks;
}

// The "Files:" paragraph of packaging/copyright that lists a path, or empty.
std::string copyrightParagraphOf(const std::string& copyright, const std::string& path) {
    std::size_t start = 0;
    while (start < copyright.size()) {
        std::size_t end = copyright.find("\n\n", start);
        if (end == std::string::npos) end = copyright.size();
        const std::string paragraph = copyright.substr(start, end - start);
        // The path has to fill the rest of its line, either behind "Files:" or on an indented line
        // of its own. Another line must follow in the paragraph, as the closing line break is part
        // of the pattern.
        const std::regex listed("(^Files:|\n) +" + path + "\n");
        if (paragraph.rfind("Files:", 0) == 0 && std::regex_search(paragraph, listed))
            return paragraph;
        // Steps over the blank line; after the last paragraph this lies past the end of the text
        // and ends the loop.
        start = end + 2;
    }
    return "";
}

TEST(MusicCredits, EveryTrackIsCreditedOnTheLicensesScreenInTheCopyrightAndTheReadme) {
    std::vector<std::string> files;
    for (const auto& entry :
         std::filesystem::directory_iterator(std::string(VOSTREL_SOURCE_DIR) + "/assets/audio")) {
        const std::string name = entry.path().filename().string();
        if (name.rfind("music_", 0) == 0) files.push_back(name);
    }
    // Keeps the test from passing with nothing checked when the file names no longer match the
    // prefix.
    ASSERT_GE(files.size(), 5u);
    const std::map<std::string, MusicBlock> music = readMusicFile();
    // From the licence ids of MUSIC to the names on the screen. A track under another licence
    // needs an entry here; the count check in the loop stops the test before at() would throw.
    const std::map<std::string, std::string> shortLicences = {{"CC-BY-SA-3.0", "CC BY-SA 3.0"}};
    const std::string copyright = readFile("packaging/copyright");
    const std::string readme = readFile("assets/audio/README");
    std::set<std::string> credited;
    for (const std::string& file : files) {
        SCOPED_TRACE(file);
        const auto block = music.find(file);
        ASSERT_NE(block, music.end()) << "not in assets/audio/MUSIC";
        const MusicBlock& track = block->second;
        ASSERT_FALSE(track.title.empty());
        ASSERT_FALSE(track.author.empty());
        ASSERT_EQ(shortLicences.count(track.licenceId), 1u) << track.licenceId;
        credited.insert("Musik: " + track.title);

        const ui::LicenseRow* row = nullptr;
        for (const ui::LicenseRow& r : ui::kLicenses)
            if ("Musik: " + track.title == r.name) row = &r;
        ASSERT_NE(row, nullptr) << "no row on the licenses screen";
        EXPECT_EQ(row->holder, track.author);
        EXPECT_EQ(row->licence, shortLicences.at(track.licenceId));

        const std::string paragraph = copyrightParagraphOf(copyright, "assets/audio/" + file);
        ASSERT_FALSE(paragraph.empty()) << "no paragraph of packaging/copyright lists it";
        EXPECT_NE(paragraph.find("\nLicense: " + track.licenceId + "\n"), std::string::npos)
            << paragraph;
        // The comment is wrapped, so the title and author are looked for with any breaks.
        std::string flat = std::regex_replace(paragraph, std::regex("\n "), " ");
        EXPECT_NE(flat.find("\"" + track.title + "\" (" + file), std::string::npos) << paragraph;
        EXPECT_NE(flat.find("Music by " + track.author), std::string::npos) << paragraph;

        EXPECT_NE(readme.find(file), std::string::npos) << "assets/audio/README does not name it";
    }
    // No row credits a track that is gone.
    for (const ui::LicenseRow& r : ui::kLicenses) {
        if (std::string(r.name).rfind("Musik: ", 0) == 0) {
            EXPECT_EQ(credited.count(r.name), 1u) << r.name;
        }
    }
}

// A height below 620 gives 0.62 whatever the width; only otherwise does a width below 900 give
// 0.78. 800x600 is under both limits and gets 0.62, while 900x620 is under neither and keeps 1.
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
    // The set drops repeated names, so this counts different ones. It has to be raised when a row
    // is added.
    EXPECT_EQ(names.size(), 27u);
    // The content height leaves 20 below the last photograph.
    EXPECT_DOUBLE_EQ(ui::kLicensesContentHeight,
                     ui::kPhotoRowsTop + ui::kPhotoCreditCount * ui::kPhotoRowHeight + 20);
}

TEST(PhotoCredits, EveryLevelHasTheAuthorLicenceAndPackageOfTheCreditsFile) {
    const std::vector<CreditsBlock> file = readCreditsFile();
    // Must hold before the loop, which indexes both by i. Levels count from 1, so index 0 is level
    // 1 in the file and in the table.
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
    // One below the first level and one above the last: no credit, rather than a neighbour's.
    EXPECT_EQ(ui::photoCredit(0), nullptr);
    EXPECT_EQ(ui::photoCredit(ui::kPhotoCreditCount + 1), nullptr);
}

TEST(PhotoCredits, HeadlineNamesTheLevelAndATitleWhereThereIsOne) {
    // Made by hand rather than taken from the table, so the wording is tested apart from the
    // table's contents. Without a title the separator goes too.
    const ui::PhotoCredit titled{3, "Yellow Flower", "A", "GPL-2.0+", "mate-backgrounds 1.26.0-1"};
    const ui::PhotoCredit untitled{2, "", "B", "CC BY 4.0", "lomiri-wallpapers-16.04 20.04.0-2"};
    EXPECT_EQ(ui::photoHeadline(titled), "Level 3  \u00B7  Yellow Flower");
    EXPECT_EQ(ui::photoHeadline(untitled), "Level 2");
    EXPECT_EQ(ui::photoLicenceLine(untitled),
              "CC BY 4.0  \u00B7  lomiri-wallpapers-16.04 20.04.0-2");
}

TEST(Licenses, VersionLineJoinsVersionAndLicence) {
    // Rows are picked by position, so one added before them shifts both; the name check tells when
    // that has happened.
    const ui::LicenseRow& sodium = ui::kLicenses[16];
    EXPECT_STREQ(sodium.name, "libsodium");
    EXPECT_EQ(ui::licenseVersionLine(sodium), "v1.0.18  \u00B7  ISC");
    const ui::LicenseRow& music = ui::kLicenses[21];
    EXPECT_EQ(ui::licenseVersionLine(music), "CC BY-SA 3.0");
    EXPECT_STREQ(music.address, ui::kMusicAddress);
}

TEST(AboutScreen, LicensesButtonPushesTheListAndEscapeComesBack) {
    // So short a window that the button sits at its lowest: 80 f above the bottom edge.
    ScreenFrame f(640, 400);
    ui::Game::instance().resetTo(ui::GameState{ui::Menu});
    ui::Game::instance().push(ui::GameState{ui::About});
    const double f62 = 0.62;
    // A height of 400 gives the factor 0.62, so the button starts at 400 - 49.6 = 350.4 and the
    // click lands at 366.52, 26 f below that.
    f.click(320, 400 - 80 * f62 + 26 * f62);
    f.run();
    EXPECT_EQ(ScreenFrame::top().kind, ui::Licenses);

    f.next().keys.push_back(SDLK_ESCAPE);
    f.run();
    EXPECT_EQ(ScreenFrame::top().kind, ui::About);
    f.next().keys.push_back(SDLK_ESCAPE);
    f.run();
    EXPECT_EQ(ScreenFrame::top().kind, ui::Menu);
}

// Scrolled to the end, the last photograph's rows sit at the bottom with the 20 margin below:
// its headline centred 82 above the window's bottom edge, its author 41 above it.
TEST(LicensesScreen, ScrollsDownToTheLastPhotograph) {
    const struct { int w, h; } sizes[] = {{800, 560}, {1920, 1080}};
    const ui::PhotoCredit& last = ui::kPhotoCredits[ui::kPhotoCreditCount - 1];
    for (const auto& size : sizes) {
        SCOPED_TRACE(std::to_string(size.w) + "x" + std::to_string(size.h));
        ScreenFrame f(size.w, size.h);
        ui::Game::instance().resetTo(ui::GameState{ui::About});
        ui::Game::instance().push(ui::GameState{ui::Licenses});
        ui::Input& in = f.next();
        in.mouseX = size.w / 2;
        in.mouseY = size.h / 2;
        // Far more than the list is long, so the position has to stop at the end in both windows.
        in.wheel = -1000;
        f.run();
        // The scrollbar's thumb at the right edge is not part of the rows.
        cairo_save(f.ctx.cr);
        // Clearing makes the strip transparent, so it does not count as ink. Save and restore keep
        // this operator from whatever uses the context next.
        cairo_set_operator(f.ctx.cr, CAIRO_OPERATOR_CLEAR);
        cairo_rectangle(f.ctx.cr, size.w - 12, 0, 12, size.h);
        cairo_fill(f.ctx.cr);
        cairo_restore(f.ctx.cr);

        const struct {
            std::string text;
            ui::TextStyle style;
            int y;
        } rows[] = {
            {ui::photoHeadline(last), ui::textStyle(16, true, ui::kLightText), size.h - 82},
            {last.author, ui::textStyle(12, false, ui::kMutedText), size.h - 41},
        };
        for (const auto& row : rows) {
            SCOPED_TRACE(row.text);
            double w = 0;
            double h = 0;
            ui::measureText(f.ctx.cr, row.text, row.style, &w, &h);
            int left = 0;
            int right = 0;
            f.inkColumns(&left, &right, row.y - 5, row.y + 5);
            // Both columns hold ink, hence the + 1: with left 300 and right 499 the text is 200
            // wide and its middle is at 400, the middle of an 800 wide window.
            EXPECT_NEAR(right - left + 1, w, 4);
            EXPECT_NEAR((left + right + 1) / 2.0, size.w / 2.0, 3);
        }
        int left = 0;
        int right = 0;
        f.inkColumns(&left, &right, size.h - 20, size.h);
        // Without any ink right stays below left, so this says that the bottom margin is empty.
        EXPECT_LT(right, left);
    }
}

TEST(LicensesScreen, BackButtonReturns) {
    ScreenFrame f(1280, 800);
    ui::Game::instance().resetTo(ui::GameState{ui::About});
    ui::Game::instance().push(ui::GameState{ui::Licenses});
    f.next().wheel = -100;  // scrolling far past the end is harmless
    f.run();
    // The list has been scrolled by now, and the button is still found at the top left: it does
    // not move with the rows.
    f.click(40, 30);
    f.run();
    EXPECT_EQ(ScreenFrame::top().kind, ui::About);
}

}  // namespace
