// The real program on a virtual X server: window size, options, keys and signals.
// Skipped when Xvfb or xdotool is not installed.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "app/start_screen.h"
#include "store/settings.h"
#include "tests/support/child_process.h"
#include "tests/support/temp_dir.h"

extern char** environ;

namespace {

using namespace std::chrono_literals;

bool onPath(const std::string& tool) {
    return std::system(("command -v " + tool + " >/dev/null 2>&1").c_str()) == 0;
}

// --sync waits for ever for a window that never comes; timeout bounds every call.
const std::string kXdotool = "timeout 60 xdotool ";

std::string capture(const std::string& command) {
    std::string out;
    if (FILE* p = popen(command.c_str(), "r")) {
        char buf[256];
        while (fgets(buf, sizeof buf, p)) out += buf;
        pclose(p);
    }
    return out;
}

std::string readFile(const std::string& path) {
    std::ifstream in(path);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// Polls cond until it holds or the deadline passes.
bool eventually(const std::function<bool()>& cond, std::chrono::milliseconds limit = 10s) {
    const auto end = std::chrono::steady_clock::now() + limit;
    while (std::chrono::steady_clock::now() < end) {
        if (cond()) return true;
        std::this_thread::sleep_for(50ms);
    }
    return cond();
}

// Exit status, 128 + signal for a signal death, -1 when the process is still running.
int waitFor(pid_t pid, std::chrono::milliseconds limit = 10s) {
    int status = 0;
    if (!eventually([&] { return waitpid(pid, &status, WNOHANG) == pid; }, limit)) return -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

pid_t spawn(const std::vector<std::string>& args, const std::string& out, const std::string& err) {
    posix_spawn_file_actions_t fa;
    posix_spawn_file_actions_init(&fa);
    posix_spawn_file_actions_addopen(&fa, 1, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_addopen(&fa, 2, err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    std::vector<char*> argv;
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    pid_t pid = -1;
    if (posix_spawnp(&pid, argv[0], &fa, nullptr, argv.data(), environ) != 0) pid = -1;
    posix_spawn_file_actions_destroy(&fa);
    return pid;
}

struct Geometry {
    int x = -1, y = -1, w = 0, h = 0;
};

class Window : public ::testing::Test {
  protected:
    void SetUp() override {
        if (!onPath("Xvfb") || !onPath("xdotool")) GTEST_SKIP() << "Xvfb or xdotool missing";
        dir = makeTempDir();
        ASSERT_FALSE(dir.empty());
        startServer();
        setenv("DISPLAY", (":" + std::to_string(display_)).c_str(), 1);
        setenv("SDL_VIDEODRIVER", "x11", 1);
        setenv("XDG_DATA_HOME", dir.c_str(), 1);
        setenv("XDG_RUNTIME_DIR", dir.c_str(), 1);
        // The X11 and GL libraries SDL loads are unloaded again by SDL_Quit, leaving a few
        // allocations the leak checker can no longer attribute or suppress by library.
        const char* asan = std::getenv("ASAN_OPTIONS");
        setenv("ASAN_OPTIONS", (std::string(asan ? asan : "") + ":detect_leaks=0").c_str(), 1);
        unsetenv("VOSTREL_SCREEN");
        unsetenv("VOSTREL_STATS");
    }

    void TearDown() override {
        int status = 0;
        if (game_ > 0) {
            EXPECT_TRUE(child_process::killAndReap(game_, &status)) << "the game's end";
        }
        if (windowManager_ > 0) {
            EXPECT_TRUE(child_process::killAndReap(windowManager_, &status))
                << "the window manager's end";
        }
        if (server_ > 0) {
            kill(server_, SIGCONT);
            kill(server_, SIGTERM);
            if (!child_process::waitForExit(server_, &status, 10s)) {
                EXPECT_TRUE(child_process::killAndReap(server_, &status)) << "Xvfb's end";
            }
        }
        removeTempDir(dir);
    }

    // Xvfb picks a free display itself and reports its number.
    void startServer() {
        int fds[2];
        ASSERT_EQ(pipe(fds), 0);
        server_ = fork();
        ASSERT_GE(server_, 0);
        if (server_ == 0) {
            close(fds[0]);
            int devnull = open("/dev/null", O_WRONLY);
            dup2(devnull, 1);
            dup2(devnull, 2);
            const std::string fd = std::to_string(fds[1]);
            execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", "1920x1080x24",
                   "-nolisten", "tcp", static_cast<char*>(nullptr));
            _exit(127);
        }
        close(fds[1]);
        std::string number;
        char c;
        while (child_process::readByteWithin(fds[0], &c) == child_process::Read::Byte && c != '\n')
            number += c;
        close(fds[0]);
        ASSERT_FALSE(number.empty()) << "Xvfb did not start";
        display_ = std::stoi(number);
    }

    // openbox, which frames windows with a title bar; true once it manages the display.
    bool startWindowManager() {
        windowManager_ = spawn({"openbox"}, dir + "/wm.out", dir + "/wm.err");
        return windowManager_ > 0 && eventually([] {
                   return capture("xprop -root _NET_SUPPORTING_WM_CHECK").find("window id") !=
                          std::string::npos;
               });
    }

    // The inside of the game's window on the screen, as xwininfo has it: xdotool's position is
    // off by the frame under a window manager that reparents.
    Geometry absoluteGeometry() {
        Geometry g;
        std::istringstream in(capture("xwininfo -id " + window_));
        std::string line;
        while (std::getline(in, line)) {
            const auto colon = line.find(':');
            if (colon == std::string::npos) continue;
            const std::string k = line.substr(0, colon);
            const int v = std::atoi(line.c_str() + colon + 1);
            if (k == "  Absolute upper-left X") g.x = v;
            if (k == "  Absolute upper-left Y") g.y = v;
            if (k == "  Width") g.w = v;
            if (k == "  Height") g.h = v;
        }
        return g;
    }

    // _NET_FRAME_EXTENTS of the game's window: left, right, top, bottom.
    std::vector<int> frameExtents() {
        const std::string line = capture("xprop -id " + window_ + " _NET_FRAME_EXTENTS");
        std::vector<int> extents;
        const auto eq = line.find('=');
        if (eq == std::string::npos) return extents;
        std::istringstream in(line.substr(eq + 1));
        std::string part;
        while (std::getline(in, part, ',')) extents.push_back(std::atoi(part.c_str()));
        return extents;
    }

    void startGame(std::vector<std::string> args = {}) {
        args.insert(args.begin(), VOSTREL_EXE);
        game_ = spawn(args, dir + "/out.txt", dir + "/err.txt");
        ASSERT_GT(game_, 0);
        window_ = capture(kXdotool + "search --sync --onlyvisible --name \"Pelvaro's Puzzle\"");
        window_ = window_.substr(0, window_.find('\n'));
        ASSERT_FALSE(window_.empty());
    }

    int endGame(int sig, std::chrono::milliseconds limit = 10s) {
        if (sig != 0) kill(game_, sig);
        const int status = waitFor(game_, limit);
        if (status >= 0) game_ = -1;
        return status;
    }

    Geometry geometry() {
        Geometry g;
        std::istringstream in(capture(kXdotool + "getwindowgeometry --shell " + window_));
        std::string line;
        while (std::getline(in, line)) {
            const auto eq = line.find('=');
            if (eq == std::string::npos) continue;
            const std::string k = line.substr(0, eq);
            const int v = std::atoi(line.c_str() + eq + 1);
            if (k == "X") g.x = v;
            if (k == "Y") g.y = v;
            if (k == "WIDTH") g.w = v;
            if (k == "HEIGHT") g.h = v;
        }
        return g;
    }

    void key(const std::string& keys) {
        std::system((kXdotool + "windowfocus --sync " + window_ + " key " + keys).c_str());
    }

    // What the game saved, read back the way the game reads it.
    store::Settings saved() {
        store::loadSettings();
        return store::settings();
    }

    std::string dir;
    pid_t game_ = -1;
    pid_t server_ = -1;
    pid_t windowManager_ = -1;

  private:
    int display_ = 0;

  protected:
    std::string window_;
};

TEST_F(Window, OpensWithStoredSizeAndKeepsTheNewSize) {
    startGame();
    Geometry g = geometry();
    EXPECT_EQ(g.w, 1280);
    EXPECT_EQ(g.h, 800);
    EXPECT_TRUE(g.x >= 0 && g.x + g.w <= 1920 && g.y >= 0 && g.y + g.h <= 1080)
        << g.x << "," << g.y;

    std::system((kXdotool + "windowsize " + window_ + " 1000 700").c_str());
    EXPECT_TRUE(eventually([&] { return geometry().w == 1000; }));
    // Window changes reach the file while the game runs, without waiting for the end.
    EXPECT_TRUE(eventually([&] {
        const store::Settings s = saved();
        return s.windowW == 1000 && s.windowH == 700;
    }));
    EXPECT_EQ(endGame(SIGTERM), 0);

    startGame();
    g = geometry();
    EXPECT_EQ(g.w, 1000);
    EXPECT_EQ(g.h, 700);
    EXPECT_EQ(endGame(SIGINT), 0);
}

// The stored position is the frame's corner and the stored size the inside's: a window saved
// as tall as the display allows, low on it, comes back with its title bar and borders on the
// display too, not pushed past its bottom edge by the title bar's height.
TEST_F(Window, RestoredWindowKeepsItsFrameOnTheDisplay) {
    if (!onPath("openbox") || !onPath("xprop") || !onPath("xwininfo")) {
        GTEST_SKIP() << "openbox, xprop or xwininfo missing";
    }
    ASSERT_TRUE(startWindowManager()) << "openbox did not take the display";
    store::Settings& s = store::settings();
    s.windowX = 10;
    s.windowY = 80;
    s.windowW = 1900;
    s.windowH = 1000;
    store::saveSettings();
    store::flush();

    startGame();
    std::vector<int> frame;
    ASSERT_TRUE(eventually([&] {
        frame = frameExtents();
        return frame.size() == 4 && frame[2] > 0;
    })) << "no title bar drawn";
    const Geometry g = absoluteGeometry();
    EXPECT_EQ(g.w, 1900);
    EXPECT_EQ(g.h, 1000);
    EXPECT_GE(g.x - frame[0], 0);
    EXPECT_LE(g.x + g.w + frame[1], 1920);
    EXPECT_GE(g.y - frame[2], 0);
    EXPECT_LE(g.y + g.h + frame[3], 1080) << "the frame's bottom at " << g.y + g.h + frame[3];
    EXPECT_EQ(endGame(SIGTERM), 0);
}

TEST_F(Window, SizeOptionAndCtrlQ) {
    startGame({"--size", "1024x700"});
    const Geometry g = geometry();
    EXPECT_EQ(g.w, 1024);
    EXPECT_EQ(g.h, 700);
    key("q");
    key("ctrl+q");
    EXPECT_EQ(endGame(0), 0);
    const store::Settings s = saved();
    EXPECT_EQ(s.windowW, 1024);
    EXPECT_EQ(s.windowH, 700);
}

TEST_F(Window, F11TogglesFullScreenAndSavesAtOnce) {
    startGame();
    key("F11");
    EXPECT_TRUE(eventually([&] { return saved().fullscreen; }));
    key("F11");
    EXPECT_TRUE(eventually([&] { return !saved().fullscreen; }));
    EXPECT_EQ(endGame(SIGHUP), 0);
}

TEST_F(Window, SecondSigintDuringStuckFrameExitsAt130) {
    startGame();
    // A stopped X server leaves the frame waiting on the display connection.
    kill(server_, SIGSTOP);
    std::this_thread::sleep_for(300ms);
    kill(game_, SIGINT);
    EXPECT_EQ(endGame(0, 500ms), -1) << "the first signal only asks the loop to stop";
    EXPECT_EQ(endGame(SIGINT), 130);
    kill(server_, SIGCONT);
}

// Frames per second of each "[stats]" line written after the first `skip` bytes of err.txt.
std::vector<int> statsRates(const std::string& err, size_t skip) {
    std::vector<int> rates;
    std::istringstream lines(err.size() > skip ? err.substr(skip) : std::string());
    std::string line;
    int fps = 0;
    while (std::getline(lines, line)) {
        if (std::sscanf(line.c_str(), "[stats] %d fps", &fps) == 1) rates.push_back(fps);
    }
    return rates;
}

TEST_F(Window, UnmappedWindowDrawsNothingUntilMappedAgain) {
    setenv("VOSTREL_STATS", "", 1);
    setenv("VOSTREL_SCREEN", "Menu", 1);
    startGame();
    const std::string err = dir + "/err.txt";
    // Whether a line after the first `skip` bytes reports frames as `drawing` says.
    const auto reports = [&](size_t skip, bool drawing) {
        for (int fps : statsRates(readFile(err), skip)) {
            if ((fps > 0) == drawing) return true;
        }
        return false;
    };
    ASSERT_TRUE(eventually([&] { return reports(0, true); }));

    std::system((kXdotool + "windowunmap --sync " + window_).c_str());
    size_t mark = readFile(err).size();
    EXPECT_TRUE(eventually([&] { return reports(mark, false); })) << "frames went on while hidden";

    std::system((kXdotool + "windowmap --sync " + window_).c_str());
    mark = readFile(err).size();
    EXPECT_TRUE(eventually([&] { return reports(mark, true); })) << "no frames once mapped again";

    // Waiting for events while hidden still lets a termination signal end the game.
    std::system((kXdotool + "windowunmap --sync " + window_).c_str());
    mark = readFile(err).size();
    ASSERT_TRUE(eventually([&] { return reports(mark, false); }));
    EXPECT_EQ(endGame(SIGTERM), 0);
}

TEST_F(Window, APhotoHandedOverWhileUnmappedIsJudgedAtOnce) {
    setenv("VOSTREL_STATS", "", 1);
    setenv("VOSTREL_SCREEN", "Menu", 1);
    startGame();
    const std::string err = dir + "/err.txt";
    ASSERT_TRUE(eventually([&] { return !statsRates(readFile(err), 0).empty(); }));
    std::system((kXdotool + "windowunmap --sync " + window_).c_str());
    const size_t mark = readFile(err).size();
    ASSERT_TRUE(eventually([&] {
        for (int fps : statsRates(readFile(err), mark)) {
            if (fps == 0) return true;
        }
        return false;
    }));

    // A file that is no photo is refused with a console line, which shows it was looked at.
    const std::string notes = dir + "/Notizen.txt";
    std::ofstream(notes) << "Einkaufsliste\n";
    const pid_t second = spawn({VOSTREL_EXE, notes}, dir + "/second.out", dir + "/second.err");
    ASSERT_GT(second, 0);
    EXPECT_EQ(waitFor(second), 0) << readFile(dir + "/second.err");
    EXPECT_NE(readFile(dir + "/second.err")
                  .find("[start] Foto an das laufende Spiel übergeben: " + notes),
              std::string::npos);
    EXPECT_TRUE(eventually([&] {
        return readFile(err).find("[photo] " + notes + " ist kein JPEG- oder PNG-Bild") !=
               std::string::npos;
    })) << readFile(err);
    EXPECT_EQ(endGame(SIGTERM), 0);
}

TEST_F(Window, ConsoleLines) {
    setenv("VOSTREL_STATS", "", 1);
    setenv("VOSTREL_SCREEN", "Menu", 1);
    startGame();
    EXPECT_TRUE(eventually(
        [&] { return readFile(dir + "/err.txt").find("[stats] ") != std::string::npos; }));
    EXPECT_EQ(endGame(SIGTERM), 0);

    const std::string out = readFile(dir + "/out.txt");
    EXPECT_EQ(out.rfind("[video] Treiber x11, Renderer ", 0), 0u) << out;
    EXPECT_NE(out.find(", VSync "), std::string::npos) << out;
    const std::string err = readFile(dir + "/err.txt");
    EXPECT_NE(err.find(app::kStartScreenUsage), std::string::npos) << err;
    std::istringstream lines(err);
    std::string line;
    int stats = 0;
    while (std::getline(lines, line)) {
        if (line.rfind("[stats]", 0) != 0) continue;
        ++stats;
        int fps = 0, calls = 0, w = 0, h = 0;
        double cpu = 0, gpu = 0;
        EXPECT_EQ(
            std::sscanf(line.c_str(), "[stats] %d fps   CPU %lf ms   GPU %lf ms   %d Kopien  %dx%d",
                        &fps, &cpu, &gpu, &calls, &w, &h),
            6)
            << line;
        EXPECT_EQ(w, 1280);
        EXPECT_EQ(h, 800);
    }
    EXPECT_GE(stats, 1);
}

}  // namespace
