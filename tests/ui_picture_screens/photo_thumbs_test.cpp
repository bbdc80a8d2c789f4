#include "ui/screens/photo_thumbs.h"
#include "ui/screens/photo_picker_folder.h"
#include "ui/screens/photo_thumb_cache.h"

#include <gtest/gtest.h>
#include <linux/capability.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <future>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "tests/support/temp_dir.h"

namespace {

// Waits for a condition with a deadline generous enough for a loaded machine.
template <typename F>
bool eventually(F done) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (!done()) {
        if (std::chrono::steady_clock::now() > deadline) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return true;
}

class ThumbLoaderTest : public TempDir {
  protected:
    // A w x h PNG of one colour, in the top left a square of another.
    std::string writePhoto(const std::string& name, int w, int h) {
        cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_RGB24, w, h);
        cairo_t* cr = cairo_create(s);
        cairo_set_source_rgb(cr, 0, 0, 1);
        cairo_paint(cr);
        cairo_destroy(cr);
        const std::string path = at(name);
        cairo_surface_write_to_png(s, path.c_str());
        cairo_surface_destroy(s);
        return path;
    }
    std::string cache() const { return at("cache/thumbs"); }

    // Everything finished, taken until count results came or the deadline passed.
    static std::vector<ui::ThumbResult> takeAll(ui::ThumbLoader& loader, size_t count) {
        std::vector<ui::ThumbResult> all;
        eventually([&] {
            for (ui::ThumbResult& r : loader.take(3)) all.push_back(r);
            return all.size() >= count;
        });
        return all;
    }
    static void release(std::vector<ui::ThumbResult>& results) {
        for (ui::ThumbResult& r : results) {
            if (r.surface) cairo_surface_destroy(r.surface);
        }
    }
};

TEST_F(ThumbLoaderTest, EveryRequestGetsASquareAndTheCacheServesTheNextVisit) {
    std::vector<std::string> paths;
    for (int i = 0; i < 12; ++i) {
        paths.push_back(writePhoto("p" + std::to_string(i) + ".png", 40 + 13 * i, 90 - 4 * i));
    }
    std::atomic<int> decodes{0};
    auto counting = [&](const std::string& path, int side, const std::atomic<bool>&) {
        ++decodes;
        return ui::squareThumb(path, side);
    };
    for (int visit = 0; visit < 2; ++visit) {
        SCOPED_TRACE(visit);
        ui::ThumbLoader loader(cache(), counting);
        for (const std::string& p : paths) loader.request({p, 1, 2, 32});
        // Asked again while queued or in hand: still one result each.
        for (const std::string& p : paths) loader.request({p, 1, 2, 32});
        std::vector<ui::ThumbResult> results = takeAll(loader, paths.size());
        ASSERT_EQ(results.size(), paths.size());
        for (const ui::ThumbResult& r : results) {
            ASSERT_NE(r.surface, nullptr) << r.path;
            EXPECT_EQ(cairo_image_surface_get_width(r.surface), 32);
            EXPECT_EQ(cairo_image_surface_get_height(r.surface), 32);
            EXPECT_EQ(r.side, 32);
        }
        release(results);
        EXPECT_EQ(loader.take(100).size(), 0u);
        EXPECT_EQ(decodes, static_cast<int>(paths.size()));
    }
    size_t files = 0;
    for (const auto& e : std::filesystem::directory_iterator(cache())) {
        EXPECT_EQ(e.path().extension(), ".jpg") << e.path();
        ++files;
    }
    EXPECT_EQ(files, paths.size());
}

TEST_F(ThumbLoaderTest, TheNewestRequestIsServedFirst) {
    std::atomic<bool> open{false};
    std::atomic<int> started{0};
    std::vector<std::string> order;
    std::mutex orderMutex;
    auto gated = [&](const std::string& path, int side, const std::atomic<bool>&) {
        ++started;
        eventually([&] { return open.load(); });
        std::lock_guard<std::mutex> lock(orderMutex);
        order.push_back(path);
        return cairo_image_surface_create(CAIRO_FORMAT_RGB24, side, side);
    };
    ui::ThumbLoader loader(cache(), gated, 1);
    loader.request({"first", 0, 0, 8});
    ASSERT_TRUE(eventually([&] { return started == 1; }));
    for (const char* p : {"a", "b", "c", "d"}) loader.request({p, 0, 0, 8});
    loader.request({"b", 0, 0, 8});  // scrolled back into view
    open = true;
    std::vector<ui::ThumbResult> results = takeAll(loader, 5);
    release(results);
    EXPECT_EQ(order, (std::vector<std::string>{"first", "b", "d", "c", "a"}));
}

TEST_F(ThumbLoaderTest, ACorruptFileGivesOneFailureAndIsNotTriedAgain) {
    // A JPEG signature with nothing of a JPEG after it.
    writeText(at("broken.jpg"), std::string("\xFF\xD8\xFF\xE0") + " not really a jpeg");
    writeText(at("notes.png"), "plain text");
    const std::string good = writePhoto("good.png", 64, 48);
    ui::ThumbLoader loader(cache());
    for (const char* name : {"broken.jpg", "notes.png", "missing.jpg"}) {
        loader.request({at(name), 1, 1, 16});
    }
    loader.request({good, 1, 1, 16});
    std::vector<ui::ThumbResult> results = takeAll(loader, 4);
    ASSERT_EQ(results.size(), 4u);
    int failures = 0;
    for (const ui::ThumbResult& r : results) {
        EXPECT_EQ(r.surface == nullptr, r.path != good) << r.path;
        failures += r.surface ? 0 : 1;
    }
    EXPECT_EQ(failures, 3);
    release(results);
    // Nothing comes back by itself: a failure is told once, not retried.
    loader.request({good, 1, 1, 17});
    results = takeAll(loader, 1);
    ASSERT_EQ(results.size(), 1u);
    EXPECT_EQ(results[0].path, good);
    release(results);
    EXPECT_EQ(loader.take(10).size(), 0u);
}

// Going away drops the queue and tells the workers to stop: with a thousand waiting, only
// those begun are made.
TEST_F(ThumbLoaderTest, DestroyedWithWorkQueuedItStopsAtOnce) {
    std::atomic<int> started{0};
    auto slow = [&](const std::string&, int side, const std::atomic<bool>& stop) {
        ++started;
        // Stands for a long decode, which the stop cuts short.
        eventually([&] { return stop.load(); });
        return cairo_image_surface_create(CAIRO_FORMAT_RGB24, side, side);
    };
    auto loader = std::make_unique<ui::ThumbLoader>(cache(), slow, 2);
    for (int i = 0; i < 1000; ++i) loader->request({"p" + std::to_string(i), 0, 0, 8});
    ASSERT_TRUE(eventually([&] { return started == 2; }));
    loader.reset();
    EXPECT_EQ(started, 2);
    // Nothing made while stopping is written to the cache.
    EXPECT_FALSE(std::filesystem::exists(cache()));
}

// Leaving the picker while a huge photo, or one on a hung share, is decoded never waits for
// the decode; what it makes then is neither handed out nor written to the cache.
TEST_F(ThumbLoaderTest, GoingAwayNeverWaitsForADecodeInHand) {
    auto gate = std::make_shared<std::promise<void>>();
    std::shared_future<void> open = gate->get_future().share();
    auto started = std::make_shared<std::atomic<bool>>(false);
    // Held by the decode alone: gone once the last worker has let go of it.
    auto token = std::make_shared<int>(0);
    std::weak_ptr<int> alive = token;
    // Deaf to the stop, like a decode inside a library.
    auto held = [open, started, token](const std::string&, int side, const std::atomic<bool>&) {
        *started = true;
        open.wait();
        return cairo_image_surface_create(CAIRO_FORMAT_RGB24, side, side);
    };
    token.reset();
    // Made and dropped on a thread of its own, so a drop that waited shows as a failure, not
    // a test that never ends.
    std::atomic<bool> dropped{false};
    std::thread owner([&] {
        {
            ui::ThumbLoader loader(cache(), std::move(held), 1);
            loader.request({at("huge.png"), 0, 0, 8});
            EXPECT_TRUE(eventually([&] { return started->load(); })) << "the decode began";
        }
        dropped = true;
    });
    const bool droppedFirst = eventually([&] { return dropped.load(); });
    gate->set_value();
    owner.join();
    EXPECT_TRUE(droppedFirst) << "going away waited for the decode";
    EXPECT_TRUE(eventually([&] { return alive.expired(); })) << "the worker ended";
    EXPECT_FALSE(std::filesystem::exists(cache())) << "written after the loader went";
}

TEST_F(ThumbLoaderTest, SquareThumbIsCutFromTheMiddle) {
    // A wide photo: red on the left and right quarters, green in the middle half.
    cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_RGB24, 400, 100);
    cairo_t* cr = cairo_create(s);
    cairo_set_source_rgb(cr, 1, 0, 0);
    cairo_paint(cr);
    cairo_set_source_rgb(cr, 0, 1, 0);
    cairo_rectangle(cr, 100, 0, 200, 100);
    cairo_fill(cr);
    cairo_destroy(cr);
    cairo_surface_write_to_png(s, at("wide.png").c_str());
    cairo_surface_destroy(s);

    cairo_surface_t* t = ui::squareThumb(at("wide.png"), 50);
    ASSERT_NE(t, nullptr);
    ASSERT_EQ(cairo_image_surface_get_width(t), 50);
    ASSERT_EQ(cairo_image_surface_get_height(t), 50);
    cairo_surface_flush(t);
    const auto* data = cairo_image_surface_get_data(t);
    const int stride = cairo_image_surface_get_stride(t);
    for (int x : {0, 25, 49}) {
        const uint32_t p = *reinterpret_cast<const uint32_t*>(data + 25 * stride + 4 * x);
        EXPECT_EQ(p & 0xFFFFFF, 0x00FF00u) << x;
    }
    cairo_surface_destroy(t);
    EXPECT_EQ(ui::squareThumb(at("wide.png"), 0), nullptr);
    EXPECT_EQ(ui::squareThumb(at("missing.png"), 50), nullptr);
}

}  // namespace

namespace {

// A name as the cache gives its thumbnails.
std::string thumbName(int n) {
    char name[32];
    std::snprintf(name, sizeof name, "%016x.jpg", n);
    return name;
}

TEST_F(ThumbLoaderTest, TheCacheKeepsWhatWasUsedLastWithinItsBound) {
    namespace stdfs = std::filesystem;
    const std::string dir = cache();
    stdfs::create_directories(dir + "/kept-folder");
    const auto longAgo = stdfs::file_time_type::clock::now() - std::chrono::hours(24 * 400);
    for (int i = 0; i < 8; ++i) {
        const std::string path = dir + "/" + thumbName(i);
        writeText(path, std::string(1000, 'x'));
        stdfs::last_write_time(path, longAgo + std::chrono::hours(i));
    }
    EXPECT_EQ(ui::trimThumbCache(dir, 8000), 0) << "within the bound";
    // 8000 bytes over a bound of 4000: down to three quarters of it, the oldest first.
    EXPECT_EQ(ui::trimThumbCache(dir, 4000), 5);
    for (int i = 0; i < 8; ++i) {
        EXPECT_EQ(stdfs::exists(dir + "/" + thumbName(i)), i >= 5) << i;
    }
    EXPECT_TRUE(stdfs::is_directory(dir + "/kept-folder"));

    // A thumbnail read back from the cache counts as used now.
    const std::string photo = writePhoto("p.png", 60, 40);
    const ui::ThumbRequest request{photo, 1, 2, 24};
    std::string cached;
    {
        ui::ThumbLoader loader(dir);
        loader.request(request);
        std::vector<ui::ThumbResult> made = takeAll(loader, 1);
        ASSERT_EQ(made.size(), 1u);
        release(made);
        cached = dir + "/" + ui::thumbCacheName(request);
        ASSERT_TRUE(stdfs::is_regular_file(cached));
        stdfs::last_write_time(cached, longAgo);
        loader.request(request);
        std::vector<ui::ThumbResult> read = takeAll(loader, 1);
        ASSERT_EQ(read.size(), 1u);
        release(read);
    }
    EXPECT_GT(stdfs::last_write_time(cached), longAgo + std::chrono::hours(24 * 365));
}

TEST_F(ThumbLoaderTest, AReplacedPhotoAskedForWithoutItsStampGetsANewThumbnail) {
    namespace stdfs = std::filesystem;
    const std::string path = writePhoto("level.png", 40, 40);
    std::atomic<int> decodes{0};
    auto counting = [&](const std::string& p, int side, const std::atomic<bool>&) {
        ++decodes;
        return ui::squareThumb(p, side);
    };
    auto visit = [&] {
        ui::ThumbLoader loader(cache(), counting);
        loader.request({path, 0, 0, 16});
        std::vector<ui::ThumbResult> r = takeAll(loader, 1);
        ASSERT_EQ(r.size(), 1u);
        release(r);
    };
    visit();
    visit();
    EXPECT_EQ(decodes, 1) << "the second visit reads the cache";
    // A newer build ships another photo under the same name.
    writePhoto("level.png", 48, 30);
    stdfs::last_write_time(path, stdfs::last_write_time(path) + std::chrono::hours(1));
    visit();
    EXPECT_EQ(decodes, 2);
}

// Runs f on a thread of its own without the capabilities that let root past permission bits,
// so that a folder's mode counts as it does for a player.
template <typename F>
void asAPlayer(F f) {
    std::thread([&] {
        __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
        __user_cap_data_struct data[2] = {};
        if (syscall(SYS_capget, &header, data) == 0) {
            for (int cap : {CAP_DAC_OVERRIDE, CAP_DAC_READ_SEARCH}) {
                data[cap / 32].effective &= ~(1u << (cap % 32));
            }
            ASSERT_EQ(syscall(SYS_capset, &header, data), 0);
        }
        f();
    }).join();
}

class ListFolderTest : public TempDir {};

TEST_F(ListFolderTest, AFolderThatMayNotBeReadOrEnteredIsToldApartFromAnEmptyOne) {
    namespace stdfs = std::filesystem;
    for (const char* name : {"empty", "unreadable", "closed", "open"}) {
        stdfs::create_directories(at(name));
    }
    writeText(at("closed/photo.png"), "x");
    writeText(at("open/photo.png"), "x");
    writeText(at("file.png"), "x");
    stdfs::permissions(at("unreadable"), stdfs::perms::owner_write | stdfs::perms::owner_exec);
    stdfs::permissions(at("closed"), stdfs::perms::owner_read | stdfs::perms::owner_write);
    struct Case {
        const char* name;
        ui::FolderAccess access;
        size_t items;
    } cases[] = {
        {"empty", ui::FolderAccess::Listed, 0},
        {"open", ui::FolderAccess::Listed, 1},
        {"unreadable", ui::FolderAccess::Unreadable, 0},
        {"closed", ui::FolderAccess::Closed, 0},
        {"missing", ui::FolderAccess::Unreadable, 0},
        {"file.png", ui::FolderAccess::Unreadable, 0},
    };
    asAPlayer([&] {
        for (const Case& c : cases) {
            const ui::FolderContents contents = ui::listFolder(at(c.name));
            EXPECT_EQ(contents.access, c.access) << c.name;
            EXPECT_EQ(contents.items.size(), c.items) << c.name;
        }
    });
    for (const char* name : {"unreadable", "closed"}) {
        stdfs::permissions(at(name), stdfs::perms::owner_all);
    }
}

// The trim runs when the picker opens: whatever else the cache folder holds or leads to is
// the player's, not the cache's.
TEST_F(ThumbLoaderTest, TheTrimRemovesOnlyThumbnailsAndFollowsNoLink) {
    namespace stdfs = std::filesystem;
    const auto longAgo = stdfs::file_time_type::clock::now() - std::chrono::hours(24 * 400);
    const auto fill = [&](const std::string& folder, const std::vector<std::string>& names) {
        stdfs::create_directories(folder);
        for (const std::string& name : names) {
            writeText(folder + "/" + name, std::string(1000, 'x'));
            stdfs::last_write_time(folder + "/" + name, longAgo);
        }
    };
    const auto count = [](const std::string& folder) {
        return std::distance(stdfs::directory_iterator(folder), stdfs::directory_iterator());
    };
    std::vector<std::string> thumbs;
    for (int i = 0; i < 120; ++i) thumbs.push_back(thumbName(i));
    const std::vector<std::string> others = {"Urlaub.jpg", "0123456789ABCDEF.jpg",
                                             "0123456789abcdef.jpg.7.tmp", "0123456789abcde.jpg",
                                             "notes.txt"};

    // Files of other names in the cache itself are kept, however old and large.
    fill(cache(), others);
    EXPECT_EQ(ui::trimThumbCache(cache(), 1000), 0);
    EXPECT_EQ(count(cache()), static_cast<long>(others.size()));

    // The cache folder a link to a folder of the player's: nothing there goes.
    fill(at("elsewhere"), thumbs);
    stdfs::remove_all(cache());
    stdfs::create_directory_symlink(at("elsewhere"), cache());
    EXPECT_EQ(ui::trimThumbCache(cache(), 1000), 0);
    EXPECT_EQ(count(at("elsewhere")), 120);

    // Links in the cache under a thumbnail's name: neither they nor what they lead to go.
    stdfs::remove(cache());
    stdfs::create_directories(cache());
    for (int i = 0; i < 120; ++i) {
        stdfs::create_symlink(at("elsewhere/" + thumbName(i)), cache() + "/" + thumbName(i));
    }
    fill(cache(), {thumbName(500), thumbName(501)});
    EXPECT_EQ(ui::trimThumbCache(cache(), 1000), 2) << "only the two real thumbnails";
    EXPECT_EQ(count(cache()), 120);
    EXPECT_EQ(count(at("elsewhere")), 120);
}

TEST_F(ThumbLoaderTest, WhatAKilledGameLeftHalfWrittenIsRemovedAndNothingElse) {
    namespace stdfs = std::filesystem;
    stdfs::create_directories(cache());
    const std::vector<std::string> leftovers = {"0123456789abcdef.jpg.1.tmp",
                                                "0123456789abcdef.jpg.40213.tmp"};
    const std::vector<std::string> kept = {
        "0123456789abcdef.jpg",       "0123456789abcdef.jpg.tmp", "0123456789abcdef.jpg.x.tmp",
        "0123456789ABCDEF.jpg.1.tmp", "Urlaub.jpg.1.tmp",         "0123456789abcdef.jpg.1.tmp.bak"};
    for (const std::string& name : leftovers) writeText(cache() + "/" + name, "half");
    for (const std::string& name : kept) writeText(cache() + "/" + name, "theirs");
    EXPECT_EQ(ui::removeThumbLeftovers(cache()), 2);
    for (const std::string& name : leftovers) EXPECT_FALSE(stdfs::exists(cache() + "/" + name));
    for (const std::string& name : kept) EXPECT_TRUE(stdfs::exists(cache() + "/" + name)) << name;
}

TEST(ThumbCacheNames, TheCacheTrimsTheNamesTheLoaderGives) {
    for (const ui::ThumbRequest& r :
         {ui::ThumbRequest{"/a.jpg", 1, 2, 24}, ui::ThumbRequest{"/b/ü.png", 123456789, -5, 480}}) {
        EXPECT_TRUE(ui::isThumbCacheName(ui::thumbCacheName(r))) << ui::thumbCacheName(r);
    }
}

TEST(FolderListing, GoingAwayNeverWaitsForAListingStillRunning) {
    // A lister held up like a hung network folder, let go only after its owner has gone.
    auto gate = std::make_shared<std::promise<void>>();
    std::shared_future<void> open = gate->get_future().share();
    auto finished = std::make_shared<std::atomic<bool>>(false);
    auto held = [open, finished](const std::string&) {
        open.wait();
        *finished = true;
        return ui::FolderContents{{ui::FolderItem{}}, ui::FolderAccess::Listed};
    };
    // Made and dropped on a thread of its own, so a drop that waited shows as a failure, not
    // a test that never ends.
    std::atomic<bool> dropped{false};
    std::thread owner([&] {
        {
            ui::FolderListing listing("/anywhere", held);
            ui::FolderContents contents;
            EXPECT_FALSE(listing.take(&contents));
        }
        dropped = true;
    });
    const bool droppedFirst = eventually([&] { return dropped.load(); });
    gate->set_value();
    owner.join();
    EXPECT_TRUE(droppedFirst) << "going away waited for the listing";
    EXPECT_TRUE(eventually([&] { return finished->load(); }));

    ui::FolderListing quick("/anywhere", [](const std::string&) {
        return ui::FolderContents{std::vector<ui::FolderItem>(3), ui::FolderAccess::Listed};
    });
    ui::FolderContents contents;
    EXPECT_TRUE(eventually([&] { return quick.take(&contents); }));
    EXPECT_EQ(contents.items.size(), 3u);
    EXPECT_FALSE(quick.take(&contents)) << "handed over once";
}

}  // namespace
