/*
 * Feeds made-up command lines to the functions that read them, and start names and grid texts to
 * those that prepare a game state. The option functions each scan the whole argument list for
 * their own concern, so the tests also check that they agree on which argument is an option, a
 * value or a photo. Results land in a Settings or GameState passed in by the caller, and the
 * return value tells whether something was taken. Refused input has to leave the earlier values in
 * place.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/options.h"
#include "app/start_screen.h"
#include "core/catalog.h"

namespace {

// Builds an argument list like main's, with the program's name at index 0, so real arguments start
// at 1. No null pointer follows the last entry, so code reading it has to stop at argc. The vector
// stores bare pointers, which is fine for the string literals used here.
struct Args {
    explicit Args(std::vector<const char*> rest) : argv{"vostrel"} {
        argv.insert(argv.end(), rest.begin(), rest.end());
    }
    int argc() const { return static_cast<int>(argv.size()); }
    std::vector<const char*> argv;
};

// The order on the command line decides, not a ranking of the two, and other options may come
// before. Names match exactly: "--Version", "-h" and "help" ask for nothing.
TEST(InfoRequest, FirstOfVersionAndHelpWins) {
    struct Case {
        std::vector<const char*> args;
        app::InfoRequest want;
    } cases[] = {
        {{}, app::InfoRequest::None},
        {{"--fullscreen", "--size", "800x600"}, app::InfoRequest::None},
        {{"--help", "--version"}, app::InfoRequest::Help},
        {{"--version", "--help"}, app::InfoRequest::Version},
        {{"--windowed", "--version"}, app::InfoRequest::Version},
        {{"--Version", "-h", "help"}, app::InfoRequest::None},
    };
    for (const Case& c : cases) {
        Args a(c.args);
        EXPECT_EQ(app::findInfoRequest(a.argc(), a.argv.data()), c.want) << a.argc();
    }
}

// Compares the whole output, so a changed space or line break fails too. The build number belongs
// to the version text alone.
TEST(InfoRequest, Texts) {
    EXPECT_EQ(app::infoText(app::InfoRequest::Version), "Pelvaro's Puzzle 1.1.0 (Build 1000)\n");
    EXPECT_EQ(app::infoText(app::InfoRequest::Help),
              "Pelvaro's Puzzle 1.1.0\n"
              "  --version    Version ausgeben\n"
              "  --fullscreen im Vollbild starten\n"
              "  --windowed   im Fenster starten\n"
              "  --size BxH   mit dieser Fenstergroesse starten\n"
              "  FOTO         dieses Foto als Puzzle anbieten\n");
}

// 640 by 480 is the smallest size accepted, and one unit less in either direction refuses the pair
// as a whole. The 1280 by 800 in the refused rows is what a fresh Settings holds. In the last row
// the unreadable second size does not undo the 900 by 600 before it.
TEST(Options, Size) {
    struct Case {
        std::vector<const char*> args;
        bool given;
        int w, h;
    } cases[] = {
        {{"--size", "1024x700"}, true, 1024, 700},
        {{"--size", "640x480"}, true, 640, 480},
        {{"--size", "639x480"}, false, 1280, 800},
        {{"--size", "800x479"}, false, 1280, 800},
        {{"--size", "1024"}, false, 1280, 800},
        {{"--size", "x700"}, false, 1280, 800},
        {{"--size"}, false, 1280, 800},
        {{"--size", "900x600", "--size", "junk"}, true, 900, 600},
    };
    for (const Case& c : cases) {
        Args a(c.args);
        store::Settings s;
        // Naming the case by argv[1] needs at least one argument in each row, which holds for this
        // table.
        EXPECT_EQ(app::applyOptions(a.argc(), a.argv.data(), s), c.given) << a.argv[1];
        EXPECT_EQ(s.windowW, c.w) << a.argv[1];
        EXPECT_EQ(s.windowH, c.h) << a.argv[1];
    }
}

TEST(Options, SizeValueIsConsumedEvenWhenInvalid) {
    // "--fullscreen" here is the value of "--size", not an option.
    Args a({"--size", "--fullscreen"});
    store::Settings s;
    // False means that no size was taken; it says nothing about the other options.
    EXPECT_FALSE(app::applyOptions(a.argc(), a.argv.data(), s));
    EXPECT_FALSE(s.fullscreen);
}

TEST(Options, LaterModeWinsAndTrailingSizeKeepsEarlierOptions) {
    Args a({"--fullscreen", "--windowed", "--fullscreen", "--size"});
    store::Settings s;
    // Fullscreen is applied although the call returns false, because the last "--size" has no
    // value.
    EXPECT_FALSE(app::applyOptions(a.argc(), a.argv.data(), s));
    EXPECT_TRUE(s.fullscreen);

    Args b({"--fullscreen", "--windowed"});
    // Uses the same settings, still fullscreen from the call before, so the false below proves
    // that "--windowed" switched it off.
    EXPECT_FALSE(app::applyOptions(b.argc(), b.argv.data(), s));
    EXPECT_FALSE(s.fullscreen);
}

TEST(Options, PhotoIsTheFirstArgumentThatIsNoOption) {
    struct Case {
        std::vector<const char*> args;
        const char* photo;
    } cases[] = {
        {{}, ""},
        {{"--fullscreen", "--size", "900x600"}, ""},
        {{"/home/a/Bilder/Hafen.jpg"}, "/home/a/Bilder/Hafen.jpg"},
        {{"--windowed", "Hafen.jpg", "--fullscreen"}, "Hafen.jpg"},
        {{"a.jpg", "b.png"}, "a.jpg"},
        // The value of --size, even an unreadable one, is not a photo.
        {{"--size", "photo.jpg", "b.png"}, "b.png"},
        // An unknown option stays an option, skipped like before.
        {{"--fotos", "-x", "c.png"}, "c.png"},
        {{"--size"}, ""},
    };
    for (const Case& c : cases) {
        Args a(c.args);
        EXPECT_EQ(app::photoArgument(a.argc(), a.argv.data()), c.photo) << a.argc();
    }
}

// Starting with the photo shows that a plain argument does not end the scan: the mode and the size
// after it still count.
TEST(Options, APhotoLeavesTheOtherOptionsAsTheyWere) {
    Args a({"Hafen.jpg", "--fullscreen", "--size", "900x600"});
    store::Settings s;
    EXPECT_TRUE(app::applyOptions(a.argc(), a.argv.data(), s));
    EXPECT_TRUE(s.fullscreen);
    EXPECT_EQ(s.windowW, 900);
    EXPECT_EQ(app::findInfoRequest(a.argc(), a.argv.data()), app::InfoRequest::None);
}

TEST(StartScreen, KnownNames) {
    struct Case {
        const char* name;
        int kind;
    } cases[] = {
        {"menu", ui::Menu},          {"levels", ui::LevelSelect}, {"gallery", ui::Gallery},
        {"settings", ui::Settings},  {"about", ui::About},        {"licenses", ui::Licenses},
        {"photos", ui::PhotoPicker},
    };
    for (const Case& c : cases) {
        // Starts from a state with each field filled, so that a field the call forgot to reset
        // shows up as a leftover.
        ui::GameState st{ui::Solved, "x", 3, 4, 5};
        ASSERT_TRUE(app::startScreenState(c.name, 1, st)) << c.name;
        EXPECT_EQ(st.kind, c.kind);
        EXPECT_EQ(st.levelId, "");
        EXPECT_EQ(st.rows, 0);
        EXPECT_EQ(st.cols, 0);
        EXPECT_EQ(st.elapsedMs, 0);
    }
}

// The second argument is an index into core::difficulties(), from which the rows and columns come.
// The level is "level1" whichever index is given.
TEST(StartScreen, PlayingUsesStoredDifficulty) {
    const auto& table = core::difficulties();
    for (int i = 0; i < static_cast<int>(table.size()); ++i) {
        ui::GameState st;
        ASSERT_TRUE(app::startScreenState("playing", i, st));
        EXPECT_EQ(st.kind, ui::Playing);
        EXPECT_EQ(st.levelId, "level1");
        EXPECT_EQ(st.rows, table[i].rows);
        EXPECT_EQ(st.cols, table[i].cols);
    }
}

// A grid is taken only if the whole text reads as rows, "x" and columns, the numbers are
// acceptable and the state is already Playing. Otherwise the state keeps its 10 by 11.
TEST(StartScreen, DemoGridCutsThePlayingLevelIntoAPhotoGrid) {
    struct Case {
        const char* text;
        int kind;
        bool taken;
    } cases[] = {
        {"26x39", ui::Playing, true},   {"1x1000", ui::Playing, false},
        {"26x39x", ui::Playing, false}, {"x39", ui::Playing, false},
        {"", ui::Playing, false},       {nullptr, ui::Playing, false},
        {"26x39", ui::Menu, false},
    };
    for (const Case& c : cases) {
        // Building a std::string from a null pointer is undefined, so the null case gets a name of
        // its own for the messages.
        const std::string name = c.text == nullptr ? "(none)" : c.text;
        ui::GameState st{c.kind, "level1", 10, 11};
        EXPECT_EQ(app::applyDemoGrid(c.text, st), c.taken) << name;
        // Both accepted numbers can be written out here because 26x39 is the one grid the table
        // expects to be taken.
        EXPECT_EQ(st.rows, c.taken ? 26 : 10) << name;
        EXPECT_EQ(st.cols, c.taken ? 39 : 11) << name;
        EXPECT_EQ(st.levelId, "level1") << name;
    }
}

// Names must match to the letter, including case and trailing spaces. "solved" and "splash" are
// refused although such states exist.
TEST(StartScreen, UnknownNamesKeepTheState) {
    for (const char* name : {"", "Menu", "splash", "solved", "menu "}) {
        ui::GameState st{ui::Splash};
        EXPECT_FALSE(app::startScreenState(name, 1, st)) << name;
        EXPECT_EQ(st.kind, ui::Splash);
    }
}

}  // namespace
