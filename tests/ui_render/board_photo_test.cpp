// The board photograph decoded on a worker, so that no frame waits for its file.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <future>
#include <thread>

#include "tests/support/child_process.h"
#include "tests/support/pattern_image.h"
#include "ui/imagery.h"

namespace {

namespace fs = std::filesystem;

// A private asset directory: each test runs in its own process, and the asset directory is
// fixed at its first lookup.
class BoardPhotoSoon : public ::testing::Test {
  protected:
    void SetUp() override {
        dir = fs::temp_directory_path() / ("vostrel_board_photo_" + std::to_string(getpid()));
        fs::create_directories(dir / "assets/fonts");
        fs::create_directories(dir / "assets/levels");
        setenv("VOSTREL_ASSET_DIR", dir.c_str(), 1);
    }
    void TearDown() override {
        ui::imagesShutdown();
        fs::remove_all(dir);
    }
    fs::path level(const char* name) { return dir / "assets/levels" / name; }
    fs::path dir;
};

// Frames of boardImageSoon until the picture is decoded; every frame meanwhile must show
// meanwhile. Counts the frames that waited into *waited.
cairo_surface_t* decodedSoon(const std::string& id, int maxW, int maxH, cairo_surface_t* meanwhile,
                             int* waited) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    for (;;) {
        bool pending = false;
        cairo_surface_t* image = ui::boardImageSoon(id, maxW, maxH, &pending);
        if (!pending) return image;
        EXPECT_EQ(image, meanwhile) << id << " at " << maxW << " x " << maxH;
        ++*waited;
        if (std::chrono::steady_clock::now() > deadline) {
            ADD_FAILURE() << id << " at " << maxW << " x " << maxH
                          << " not decoded within a minute";
            return nullptr;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
}

TEST_F(BoardPhotoSoon, BoardPhotographIsDecodedOnAWorkerWhileThePreviousShows) {
    writePatternImage(level("level3.jpg"), 1200, 900,
                      [](int x, int y) { return uint32_t(x ^ y) * 77u; });
    int waited = 0;
    cairo_surface_t* shown = decodedSoon("level3", 1000, 1000, nullptr, &waited);
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(cairo_image_surface_get_width(shown), 1000);
    // Another box each time, as the window grows: the picture before it shows meanwhile.
    for (int w : {900, 800, 700, 600}) {
        cairo_surface_t* next = decodedSoon("level3", w, 1000, shown, &waited);
        ASSERT_NE(next, nullptr) << w;
        EXPECT_EQ(cairo_image_surface_get_width(next), w);
        shown = next;
    }
    // A frame hardly ever outruns a decode; five in a row did not wait only if none went to
    // the worker.
    EXPECT_GT(waited, 0);
    bool pending = false;
    EXPECT_EQ(ui::boardImageSoon("level3", 600, 1000, &pending), shown);
    EXPECT_FALSE(pending);
    // Another picture never stands in for the one asked for.
    ::testing::internal::CaptureStderr();
    EXPECT_EQ(decodedSoon("level5", 600, 1000, nullptr, &waited), nullptr);
    EXPECT_NE(::testing::internal::GetCapturedStderr().find("[image]"), std::string::npos);
}

TEST_F(BoardPhotoSoon, FailedPhotographIsReadInTheFrameUntilRewritten) {
    const auto solid = [](int, int) { return 0x336699u; };
    writePatternImage(level("level3.jpg"), 280, 150, solid);
    fs::resize_file(level("level3.jpg"), fs::file_size(level("level3.jpg")) / 2);
    int waited = 0;
    ::testing::internal::CaptureStderr();
    EXPECT_EQ(decodedSoon("level3", 1000, 1000, nullptr, &waited), nullptr);
    const std::string told = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(std::count(told.begin(), told.end(), '\n'), 1) << told;

    // Every frame asks again: no worker is started for it, and the file is not decoded again.
    const long decodes = ui::imageDecodes();
    ::testing::internal::CaptureStderr();
    for (int frame = 0; frame < 3; ++frame) {
        bool pending = true;
        EXPECT_EQ(ui::boardImageSoon("level3", 1000, 1000, &pending), nullptr);
        EXPECT_FALSE(pending) << frame;
    }
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), "");
    EXPECT_EQ(ui::imageDecodes(), decodes);

    writePatternImage(level("level3.jpg"), 280, 150, solid);
    bool pending = true;
    cairo_surface_t* mended = ui::boardImageSoon("level3", 1000, 1000, &pending);
    EXPECT_FALSE(pending);
    ASSERT_NE(mended, nullptr);
    EXPECT_EQ(cairo_image_surface_get_width(mended), 280);
}

// A file system that never answers (tests/e2e/hung_share.py), mounted at mountpoint for the
// object's life; leaving unmounts it lazily and ends the server, so that every look at a file
// below it that still waits fails at once.
class HungShare {
  public:
    explicit HungShare(const fs::path& mountpoint) : at_(mountpoint) {
        fs::create_directories(at_);
        const std::string ready = at_.string() + ".ready";
        server_ = fork();
        if (server_ == 0) {
            execlp("python3", "python3", VOSTREL_HUNG_SHARE, at_.c_str(), ready.c_str(), nullptr);
            _exit(127);
        }
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        while (!fs::exists(ready) && std::chrono::steady_clock::now() < deadline) {
            int status = 0;
            if (waitpid(server_, &status, WNOHANG) == server_) {
                server_ = -1;
                // The kernel refused the mount, as in a container without FUSE.
                refused_ = WIFEXITED(status) && WEXITSTATUS(status) == 3;
                return;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        up_ = fs::exists(ready);
    }
    HungShare(const HungShare&) = delete;
    HungShare& operator=(const HungShare&) = delete;
    ~HungShare() { end(); }

    bool up() const { return up_; }
    bool refused() const { return refused_; }
    void end() {
        if (up_) std::system(("umount -l '" + at_.string() + "'").c_str());
        up_ = false;
        int status = 0;
        if (server_ > 0) child_process::killAndReap(server_, &status);
        server_ = -1;
    }

  private:
    fs::path at_;
    pid_t server_ = -1;
    bool up_ = false;
    bool refused_ = false;
};

TEST_F(BoardPhotoSoon, APhotographOnAHungShareNeverHoldsUpTheFrame) {
    writePatternImage(dir / "photo.png", 280, 150, [](int, int) { return 0x336699u; });
    fs::create_symlink(dir / "photo.png", level("level3.jpg"));
    int waited = 0;
    cairo_surface_t* shown = decodedSoon("level3", 1000, 1000, nullptr, &waited);
    ASSERT_NE(shown, nullptr);
    const int threads = child_process::threadCount();

    HungShare share(dir / "share");
    if (share.refused()) GTEST_SKIP() << "the kernel refuses FUSE mounts here";
    ASSERT_TRUE(share.up()) << "the hung share did not come up within 30 s";
    fs::remove(level("level3.jpg"));
    fs::create_symlink(dir / "share/level3.jpg", level("level3.jpg"));
    // The window grew: the photograph is decoded again for the new box, from the hung share.
    // Frames go on meanwhile, showing the picture before, however long the share takes.
    auto frames = std::async(std::launch::async, [&] {
        int pendingFrames = 0;
        for (int frame = 0; frame < 20; ++frame) {
            bool pending = false;
            if (ui::boardImageSoon("level3", 900, 1000, &pending) == shown && pending)
                ++pendingFrames;
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        return pendingFrames;
    });
    const bool returned = frames.wait_for(std::chrono::seconds(60)) == std::future_status::ready;
    if (!returned) share.end();
    EXPECT_TRUE(returned) << "a frame waited for the hung share";
    EXPECT_EQ(frames.get(), 20);

    // The share gives up: the decode fails, and the file is read in the frame from then on.
    ::testing::internal::CaptureStderr();
    share.end();
    EXPECT_EQ(decodedSoon("level3", 900, 1000, shown, &waited), nullptr);
    bool pending = true;
    EXPECT_EQ(ui::boardImageSoon("level3", 900, 1000, &pending), nullptr);
    EXPECT_FALSE(pending);
    const std::string told = ::testing::internal::GetCapturedStderr();
    EXPECT_NE(told.find("[image] " + level("level3.jpg").string()), std::string::npos) << told;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (child_process::threadCount() > threads && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    EXPECT_EQ(child_process::threadCount(), threads) << "the decode's worker did not end";
}

}  // namespace
