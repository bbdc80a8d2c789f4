#include "ui/screens/photo_thumbs.h"

#include <algorithm>
#include <cinttypes>
#include <cmath>
#include <cstdio>

#include "platform/fs.h"
#include "platform/image.h"
#include "platform/jpeg_codec.h"
#include "platform/photo_import.h"
#include "ui/draw.h"
#include "ui/screens/photo_picker_folder.h"
#include "ui/screens/photo_thumb_cache.h"

namespace ui {

namespace {

// Requests beyond this many are the oldest, for cards long scrolled away.
constexpr size_t kMaxQueued = 512;
// A panorama's thumbnail is cut from a decode at most this many sides long.
constexpr int kMaxStretch = 8;
// Thumbnails are kept as JPEGs: a few times smaller than PNGs of a photo and quick to write.
constexpr int kThumbQuality = 85;

std::string keyOf(const std::string& path, int side) {
    return path + '\n' + std::to_string(side);
}

uint64_t fnv1a(const std::string& bytes) {
    uint64_t h = 14695981039346656037ull;
    for (unsigned char c : bytes) {
        h ^= c;
        h *= 1099511628211ull;
    }
    return h;
}

// The middle square of image, scaled to side x side.
cairo_surface_t* middleSquare(cairo_surface_t* image, int side) {
    cairo_surface_t* out = cairo_image_surface_create(CAIRO_FORMAT_RGB24, side, side);
    if (cairo_surface_status(out) != CAIRO_STATUS_SUCCESS) {
        cairo_surface_destroy(out);
        return nullptr;
    }
    cairo_t* cr = cairo_create(out);
    paintCovering(cr, image, side, side);
    cairo_destroy(cr);
    cairo_surface_flush(out);
    return out;
}

}  // namespace

std::string thumbCacheName(const ThumbRequest& r) {
    const uint64_t h = fnv1a(r.path + '\0' + std::to_string(r.size) + ':' +
                             std::to_string(r.mtime) + ':' + std::to_string(r.side));
    char name[32];
    std::snprintf(name, sizeof name, "%016" PRIx64 ".jpg", h);
    return name;
}

cairo_surface_t* squareThumb(const std::string& path, int side) {
    int w = 0;
    int h = 0;
    // Judged by the file's head, so the photo is read in full only once, by its decode.
    if (side < 1 || platform::probeImage(path, &w, &h) != platform::ImageStatus::Ok) {
        return nullptr;
    }
    // The short side must reach side; turning by the EXIF orientation keeps the ratio. A size
    // the head does not tell is taken for a square's.
    const double ratio =
        w > 0 && h > 0 ? static_cast<double>(std::max(w, h)) / std::min(w, h) : 1.0;
    const int longSide = static_cast<int>(std::ceil(side * std::min<double>(ratio, kMaxStretch)));
    cairo_surface_t* image = platform::decodePhoto(path, longSide);
    if (!image) return nullptr;
    cairo_surface_t* square = middleSquare(image, side);
    cairo_surface_destroy(image);
    return square;
}

ThumbLoader::ThumbLoader(std::string cacheDir, Decode decode, int workers)
    : dir_(std::move(cacheDir)), decode_(std::move(decode)) {
    // The first worker bounds the cache before it takes a request, off the frame.
    for (int i = 0; i < std::max(1, workers); ++i) {
        workers_.emplace_back([this, i] {
            if (i == 0) trimThumbCache(dir_);
            work();
        });
    }
}

ThumbLoader::~ThumbLoader() {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        stop_ = true;
        queue_.clear();
        queued_.clear();
    }
    wake_.notify_all();
    for (std::thread& t : workers_) t.join();
    for (ThumbResult& r : done_) {
        if (r.surface) cairo_surface_destroy(r.surface);
    }
}

void ThumbLoader::request(const ThumbRequest& request) {
    const std::string key = keyOf(request.path, request.side);
    {
        std::lock_guard<std::mutex> lock(mutex_);
        if (busy_.count(key) != 0) return;
        const auto found = queued_.find(key);
        if (found != queued_.end()) {
            queue_.splice(queue_.begin(), queue_, found->second);
            return;
        }
        queue_.push_front(request);
        queued_[key] = queue_.begin();
        if (queue_.size() > kMaxQueued) {
            queued_.erase(keyOf(queue_.back().path, queue_.back().side));
            queue_.pop_back();
        }
    }
    wake_.notify_one();
}

void ThumbLoader::clearQueue() {
    std::lock_guard<std::mutex> lock(mutex_);
    queue_.clear();
    queued_.clear();
}

bool ThumbLoader::pending() {
    const std::lock_guard<std::mutex> lock(mutex_);
    return !queue_.empty() || !busy_.empty();
}

std::vector<ThumbResult> ThumbLoader::take(size_t most) {
    std::lock_guard<std::mutex> lock(mutex_);
    const size_t n = std::min(most, done_.size());
    std::vector<ThumbResult> out(done_.begin(), done_.begin() + static_cast<long>(n));
    done_.erase(done_.begin(), done_.begin() + static_cast<long>(n));
    for (const ThumbResult& r : out) busy_.erase(keyOf(r.path, r.side));
    return out;
}

void ThumbLoader::work() {
    std::unique_lock<std::mutex> lock(mutex_);
    for (;;) {
        wake_.wait(lock, [this] { return stop_ || !queue_.empty(); });
        if (stop_) return;
        const ThumbRequest request = queue_.front();
        const std::string key = keyOf(request.path, request.side);
        queue_.pop_front();
        queued_.erase(key);
        busy_.insert(key);
        lock.unlock();
        cairo_surface_t* surface = make(request);
        lock.lock();
        done_.push_back(ThumbResult{request.path, request.side, surface});
    }
}

cairo_surface_t* ThumbLoader::make(const ThumbRequest& asked) {
    // A request without the file's stamp (a level's photo, an imported copy) is stamped here,
    // so a photo replaced under the same name never keeps its old thumbnail.
    ThumbRequest request = asked;
    if (request.size == 0 && request.mtime == 0) {
        fileStamp(request.path, &request.size, &request.mtime);
    }
    const std::string cached = dir_ + "/" + thumbCacheName(request);
    if (platform::fs::isFile(cached)) {
        cairo_surface_t* s = platform::decodePhoto(cached, request.side);
        if (s && cairo_image_surface_get_width(s) == request.side &&
            cairo_image_surface_get_height(s) == request.side) {
            // Used now: the cache's trimming removes the thumbnails used longest ago.
            platform::fs::touch(cached);
            return s;
        }
        if (s) cairo_surface_destroy(s);
    }
    cairo_surface_t* s = decode_ ? decode_(request.path, request.side, stop_)
                                 : squareThumb(request.path, request.side);
    if (!s || stop_) return s;
    // Written beside its place and renamed over it, so a reader never sees half a file.
    std::string bytes;
    if (platform::fs::ensureDir(dir_) &&
        platform::encodeJpeg(s, kThumbQuality, platform::ChromaSampling::Half, &bytes)) {
        const std::string tmp = cached + "." + std::to_string(++tmpSerial_) + ".tmp";
        platform::fs::writeReplacing(cached, tmp, bytes);
    }
    return s;
}

}  // namespace ui
