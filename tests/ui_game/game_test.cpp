/*
 * Drives the stack of screens frame by frame and reads back what happened from lists that a
 * recording factory fills. The fixture clears those lists and hands the factory to a fresh game
 * before each of its tests. A push, pop, replace or reset changes the stack at once, but the
 * screen for the new top is built in the next frame, so frame() has to run before a test looks at
 * screens. The last part raises a signal in a child process and reads the crash report it leaves.
 */
#include <gtest/gtest.h>
#include <stdlib.h>

#include <csignal>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "platform/crash.h"
#include "platform/record.h"
#include "tests/support/temp_dir.h"
#include "tests/ui_game/recording_screens.h"
#include "ui/claim_state.h"
#include "ui/game.h"

namespace {

using testing_screens::alive;
using testing_screens::built;
using testing_screens::destroyed;
using testing_screens::peakAlive;
using testing_screens::updated;

class GameTest : public ::testing::Test {
  protected:
    // The lists outlive a test, and the game of the test before adds its last screen to
    // destroyed() when its fixture goes, after the test's body has ended. Clearing at the start
    // rather than at the end removes that entry too.
    void SetUp() override {
        built().clear();
        destroyed().clear();
        updated().clear();
        peakAlive() = alive();
        game.setScreenFactory(testing_screens::recordingScreen);
    }
    void frame() { game.update(ctx); }

    ui::Game game;
    ui::Ctx ctx;
};

TEST_F(GameTest, StartsWithSplashAndBuildsItOnFirstUpdate) {
    ASSERT_EQ(game.stack.size(), 1u);
    EXPECT_EQ(game.stack.back().kind, ui::Splash);
    EXPECT_EQ(game.current, nullptr);
    frame();
    ASSERT_EQ(built().size(), 1u);
    EXPECT_EQ(built()[0].kind, ui::Splash);
    EXPECT_EQ(updated(), (std::vector<int>{ui::Splash}));
    frame();
    EXPECT_EQ(built().size(), 1u);
    EXPECT_EQ(updated().size(), 2u);
}

// The second half of a double click, or the release of a press made on the screen before,
// lands on a control of the same name in the same place on the new screen: no click there.
TEST_F(GameTest, ClicksBegunOnTheScreenBeforeAreNotTheNewOnes) {
    const ui::Rect button{0, 0, 100, 100};
    const ui::ClaimId back = 7;
    // Four rounds. With held false, the first frame has a whole click and the second brings the
    // second half of a double click; with held true, the first frame only presses and the second
    // only releases. On the same screen the second frame gives a click either way, after a push it
    // gives none.
    for (const bool pushed : {false, true}) {
        for (const bool held : {false, true}) {
            // Fresh claims for each round, so that a press of the round before cannot decide this
            // one.
            platform::Installed<ui::ClaimState> claims;
            ctx = ui::Ctx{};
            ctx.input.mouseX = ctx.input.mouseY = 50;
            ctx.input.mousePressed = true;
            ctx.input.mouseDown = held;
            ctx.input.mouseReleased = !held;
            frame();
            EXPECT_EQ(ui::claimClick(ctx, back, button), !held);
            if (pushed) game.push(ui::GameState{ui::Menu});
            ui::endPointerFrame(ctx.input);

            ctx.input.mousePressed = !held;
            ctx.input.mouseDown = false;
            ctx.input.mouseReleased = true;
            ctx.input.doubleClick = !held;
            frame();
            EXPECT_EQ(ui::claimClick(ctx, back, button), !pushed)
                << (pushed ? "a new screen, " : "the same screen, ") << (held ? "held" : "double");
            game.resetTo(ui::GameState{});
        }
    }
}

// What the overlay was handed, frame by frame.
std::vector<ui::Screen*>& overlaid() {
    static std::vector<ui::Screen*> calls;
    return calls;
}

// Does not call update on the screen below, which is why updated() stays empty in the test.
void recordingOverlay(ui::Ctx&, ui::Screen* below) {
    overlaid().push_back(below);
}

TEST_F(GameTest, AnOverlayRunsTheFrameWithTheCurrentScreenBelowIt) {
    overlaid().clear();
    game.setOverlay(recordingOverlay);
    frame();
    ASSERT_EQ(overlaid().size(), 1u);
    EXPECT_EQ(overlaid()[0], game.current.get());
    EXPECT_NE(overlaid()[0], nullptr);
    // The overlay decides whether the screen runs; the stack does not run it on its own.
    EXPECT_TRUE(updated().empty());
    game.push(ui::GameState{ui::Menu});
    frame();
    ASSERT_EQ(overlaid().size(), 2u);
    EXPECT_EQ(overlaid()[1], game.current.get());
    EXPECT_EQ(built().back().kind, ui::Menu);
}

TEST_F(GameTest, PopOnLastEntryKeepsItButRebuildsItsScreen) {
    frame();
    game.pop();
    ASSERT_EQ(game.stack.size(), 1u);
    EXPECT_EQ(game.stack.back().kind, ui::Splash);
    frame();
    ASSERT_EQ(built().size(), 2u);
    EXPECT_EQ(built()[1].kind, ui::Splash);
    EXPECT_EQ(destroyed(), (std::vector<int>{ui::Splash}));
}

// The top is of the same kind before and after, so only the second build shows that the two
// operations were not taken for no change.
TEST_F(GameTest, PushThenPopInOneFrameStillRebuildsTop) {
    game.resetTo({ui::Menu});
    frame();
    game.push({ui::Settings});
    game.pop();
    ASSERT_EQ(game.stack.size(), 1u);
    EXPECT_EQ(game.stack.back().kind, ui::Menu);
    frame();
    ASSERT_EQ(built().size(), 2u);
    EXPECT_EQ(built()[1].kind, ui::Menu);
}

TEST_F(GameTest, StackOperations) {
    game.push({ui::Menu});
    game.push({ui::Gallery});
    game.replace({ui::Playing, "level2", 6, 7, 0});
    ASSERT_EQ(game.stack.size(), 3u);
    EXPECT_EQ(game.stack[1].kind, ui::Menu);
    EXPECT_EQ(game.stack[2].kind, ui::Playing);
    EXPECT_EQ(game.stack[2].levelId, "level2");
    game.pop();
    EXPECT_EQ(game.stack.back().kind, ui::Menu);
    game.resetTo({ui::About});
    ASSERT_EQ(game.stack.size(), 1u);
    EXPECT_EQ(game.stack[0].kind, ui::About);
    // Push, push, replace, pop and reset: each counts once, without a frame in between.
    EXPECT_EQ(game.revision, 5);
}

TEST_F(GameTest, NewScreenIsBuiltBeforeOldOneIsDestroyed) {
    frame();
    game.replace({ui::Menu});
    frame();
    // Menu's constructor ran while Splash still existed. Had the old screen gone first, the peak
    // would be 1.
    EXPECT_EQ(peakAlive(), 2);
    EXPECT_EQ(alive(), 1);
    EXPECT_EQ(destroyed(), (std::vector<int>{ui::Splash}));
    EXPECT_EQ(updated(), (std::vector<int>{ui::Splash, ui::Menu}));
}

TEST_F(GameTest, SolvedStateHandsItsFieldsToTheFactory) {
    // The time needs more than 32 bits, so it arrives whole only if no step on the way narrows it.
    game.resetTo({ui::Solved, "level12", 8, 9, 123456789012LL});
    frame();
    ASSERT_EQ(built().size(), 1u);
    const testing_screens::Built& b = built()[0];
    EXPECT_EQ(b.kind, ui::Solved);
    EXPECT_EQ(b.levelId, "level12");
    EXPECT_EQ(b.rows, 8);
    EXPECT_EQ(b.cols, 9);
    EXPECT_EQ(b.elapsedMs, 123456789012LL);
}

TEST_F(GameTest, UnknownKindKeepsPreviousScreenRunning) {
    game.resetTo({ui::Menu});
    frame();
    // Kind 9 lies past the last one the factory knows, so the factory returns null and Menu stays
    // current: it runs once before the push and twice after.
    game.push({9});
    frame();
    frame();
    EXPECT_EQ(built().size(), 1u);
    EXPECT_TRUE(destroyed().empty());
    EXPECT_EQ(updated(), (std::vector<int>{ui::Menu, ui::Menu, ui::Menu}));
}

TEST_F(GameTest, UnknownKindWithoutScreenDrawsNothing) {
    game.resetTo({-1});
    frame();
    EXPECT_TRUE(built().empty());
    EXPECT_TRUE(updated().empty());
    EXPECT_EQ(game.current, nullptr);
}

TEST(GameInstance, IsOneObject) {
    EXPECT_EQ(&ui::Game::instance(), &ui::Game::instance());
}

std::string readFile(const std::string& path) {
    std::ifstream in(path);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// A crash report names the screen built last.
class CrashContextTest : public ::testing::TestWithParam<std::pair<ui::GameState, const char*>> {};

TEST_P(CrashContextTest, ReportNamesTheScreen) {
    const std::string dir = makeTempDir();
    ASSERT_FALSE(dir.empty());
    setenv("XDG_RUNTIME_DIR", dir.c_str(), 1);
    const ui::GameState state = GetParam().first;
    // The block runs in a child process, so the signal ends that one while this one goes on to
    // read the report. The child has to die of the signal itself, not exit normally, and the empty
    // pattern accepts whatever it prints. The environment variable is set beforehand because the
    // child inherits it.
    EXPECT_EXIT(
        {
            platform::installCrashHandler(dir);
            ui::Game game;
            game.resetTo(state);
            game.ensureScreen();
            std::raise(SIGSEGV);
        },
        ::testing::KilledBySignal(SIGSEGV), "");
    const std::string path = dir + "/vostrel_crash.txt";
    // The line breaks on both sides make this match a whole line, so that 5x6 is not found in
    // 5x60.
    EXPECT_NE(readFile(path).find(std::string("\nZuletzt: ") + GetParam().second + "\n"),
              std::string::npos)
        << readFile(path);
    removeTempDir(dir);
}

// An empty level id is reported as a dash and an unset grid as 0x0. Kind 12 is past the kinds the
// recording factory knows and is still reported by its number.
INSTANTIATE_TEST_SUITE_P(
    States, CrashContextTest,
    ::testing::Values(std::make_pair(ui::GameState{ui::Playing, "level7", 6, 7, 0},
                                     "Bildschirm 3, Bild level7, Raster 6x7"),
                      std::make_pair(ui::GameState{ui::Menu}, "Bildschirm 1, Bild -, Raster 0x0"),
                      std::make_pair(ui::GameState{12, "level1", 5, 6, 0},
                                     "Bildschirm 12, Bild level1, Raster 5x6")));

}  // namespace
