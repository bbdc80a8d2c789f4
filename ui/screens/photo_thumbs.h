// The photo picker's thumbnails, made on worker threads: each a square cut from the middle of
// a photo at the card's device-pixel size, kept in a cache directory and read back from there
// on the next visit. The frame only hands in requests and takes finished surfaces; no lock is
// held while a worker reads, decodes or writes, and nobody waits for a worker to finish.
#pragma once

#include <cairo.h>

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace ui {

struct ThumbRequest {
    std::string path;
    // Of the file, so that a changed file gets a thumbnail of its own; both 0 to have the
    // worker look them up.
    int64_t size = 0;
    int64_t mtime = 0;  // nanoseconds since the epoch
    int side = 0;       // device pixels
};

struct ThumbResult {
    std::string path;
    int side = 0;
    // A side x side CAIRO_FORMAT_RGB24 surface owned by the taker, or null when the photo
    // could not be read.
    cairo_surface_t* surface = nullptr;
};

// The cache file's name for a request: 16 hex digits of a hash of its path, size, time and
// side, and ".jpg".
std::string thumbCacheName(const ThumbRequest& request);

// The photo at path, upright, decoded just large enough that a side x side square cut from
// its middle needs no enlarging, and that square; null when it cannot be read. aspect, where
// given, gets the photo's width over height as it stands upright.
cairo_surface_t* squareThumb(const std::string& path, int side, double* aspect = nullptr);

class ThumbLoader {
  public:
    // Makes a thumbnail; stop turns true when the loader is being destroyed, which a long
    // decode may heed.
    using Decode = std::function<cairo_surface_t*(const std::string& path, int side,
                                                  const std::atomic<bool>& stop)>;

    // Thumbnails missing from the cache directory (made when the first one is written) come
    // from decode, or without one from squareThumb.
    explicit ThumbLoader(std::string cacheDir, Decode decode = nullptr, int workers = 2);
    // Returns at once: the queued thumbnails are dropped, and those in hand (a huge photo, a
    // file on a hung share) are finished by their workers, which then end by themselves
    // without writing them to the cache.
    ~ThumbLoader();
    ThumbLoader(const ThumbLoader&) = delete;
    ThumbLoader& operator=(const ThumbLoader&) = delete;

    // Queues a thumbnail, in front of those asked for before; one already queued moves to the
    // front, one in hand or finished and not yet taken is not asked for again. The oldest
    // requests give way when too many are waiting.
    void request(const ThumbRequest& request);
    // Drops every queued request, as when another folder is shown.
    void clearQueue();
    // Up to most finished thumbnails, oldest first.
    std::vector<ThumbResult> take(size_t most);
    // Whether thumbnails are queued, in hand or finished and not yet taken.
    bool waiting();

  private:
    // Everything the workers touch; the last of them or the loader frees it.
    struct Shared;
    std::shared_ptr<Shared> shared_;
};

}  // namespace ui
