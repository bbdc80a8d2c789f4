#include "ui/screens/photo_thumbs.h"

#include <algorithm>
#include <cinttypes>
#include <cmath>
#include <condition_variable>
#include <cstdio>
#include <list>
#include <mutex>
#include <set>
#include <unordered_map>

#include "platform/detached_thread.h"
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

cairo_surface_t* squareThumb(const std::string& path, int side, double* aspect) {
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
    if (aspect && w > 0 && h > 0) {
        // The head's size, turned where the upright picture's shape is the other way round.
        const bool turned = (cairo_image_surface_get_width(image) >
                             cairo_image_surface_get_height(image)) != (w > h);
        *aspect = turned ? static_cast<double>(h) / w : static_cast<double>(w) / h;
    }
    cairo_surface_t* square = middleSquare(image, side);
    cairo_surface_destroy(image);
    return square;
}

struct ThumbLoader::Shared {
    Shared(std::string dir, Decode decode) : dir(std::move(dir)), decode(std::move(decode)) {}
    ~Shared() {
        for (ThumbResult& r : done) {
            if (r.surface) cairo_surface_destroy(r.surface);
        }
    }

    void work();
    cairo_surface_t* make(const ThumbRequest& request);

    const std::string dir;
    const Decode decode;
    std::atomic<bool> stop{false};
    std::atomic<long> tmpSerial{0};
    std::mutex mutex;
    std::condition_variable wake;
    // Newest first; the index finds a request by path and side.
    std::list<ThumbRequest> queue;
    std::unordered_map<std::string, std::list<ThumbRequest>::iterator> queued;
    // In hand or finished and not yet taken.
    std::set<std::string> busy;
    std::vector<ThumbResult> done;
};

ThumbLoader::ThumbLoader(std::string cacheDir, Decode decode, int workers)
    : shared_(std::make_shared<Shared>(std::move(cacheDir), std::move(decode))) {
    // The first worker bounds the cache before it takes a request, off the frame.
    for (int i = 0; i < std::max(1, workers); ++i) {
        platform::startDetached([shared = shared_, i] {
            if (i == 0) trimThumbCache(shared->dir);
            shared->work();
        });
    }
}

ThumbLoader::~ThumbLoader() {
    {
        std::lock_guard<std::mutex> lock(shared_->mutex);
        shared_->stop = true;
        shared_->queue.clear();
        shared_->queued.clear();
    }
    shared_->wake.notify_all();
}

void ThumbLoader::request(const ThumbRequest& request) {
    Shared& sh = *shared_;
    const std::string key = keyOf(request.path, request.side);
    {
        std::lock_guard<std::mutex> lock(sh.mutex);
        if (sh.busy.count(key) != 0) return;
        const auto found = sh.queued.find(key);
        if (found != sh.queued.end()) {
            sh.queue.splice(sh.queue.begin(), sh.queue, found->second);
            return;
        }
        sh.queue.push_front(request);
        sh.queued[key] = sh.queue.begin();
        if (sh.queue.size() > kMaxQueued) {
            sh.queued.erase(keyOf(sh.queue.back().path, sh.queue.back().side));
            sh.queue.pop_back();
        }
    }
    sh.wake.notify_one();
}

void ThumbLoader::clearQueue() {
    std::lock_guard<std::mutex> lock(shared_->mutex);
    shared_->queue.clear();
    shared_->queued.clear();
}

std::vector<ThumbResult> ThumbLoader::take(size_t most) {
    Shared& sh = *shared_;
    std::lock_guard<std::mutex> lock(sh.mutex);
    const size_t n = std::min(most, sh.done.size());
    std::vector<ThumbResult> out(sh.done.begin(), sh.done.begin() + static_cast<long>(n));
    sh.done.erase(sh.done.begin(), sh.done.begin() + static_cast<long>(n));
    for (const ThumbResult& r : out) sh.busy.erase(keyOf(r.path, r.side));
    return out;
}

bool ThumbLoader::waiting() {
    std::lock_guard<std::mutex> lock(shared_->mutex);
    return !shared_->queue.empty() || !shared_->busy.empty();
}

void ThumbLoader::Shared::work() {
    std::unique_lock<std::mutex> lock(mutex);
    for (;;) {
        wake.wait(lock, [this] { return stop || !queue.empty(); });
        if (stop) return;
        const ThumbRequest request = queue.front();
        const std::string key = keyOf(request.path, request.side);
        queue.pop_front();
        queued.erase(key);
        busy.insert(key);
        lock.unlock();
        cairo_surface_t* surface = make(request);
        lock.lock();
        // Nobody takes it any more: freed here rather than with the last worker.
        if (stop) {
            if (surface) cairo_surface_destroy(surface);
            return;
        }
        done.push_back(ThumbResult{request.path, request.side, surface});
    }
}

cairo_surface_t* ThumbLoader::Shared::make(const ThumbRequest& asked) {
    // A request without the file's stamp (a level's photo, an imported copy) is stamped here,
    // so a photo replaced under the same name never keeps its old thumbnail.
    ThumbRequest request = asked;
    if (request.size == 0 && request.mtime == 0) {
        fileStamp(request.path, &request.size, &request.mtime);
    }
    const std::string cached = dir + "/" + thumbCacheName(request);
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
    // Nobody wants it any more: a decode now would only hold memory others wait for.
    if (stop) return nullptr;
    cairo_surface_t* s =
        decode ? decode(request.path, request.side, stop) : squareThumb(request.path, request.side);
    if (!s || stop) return s;
    // Written beside its place and renamed over it, so a reader never sees half a file.
    std::string bytes;
    if (platform::fs::ensureDir(dir) &&
        platform::encodeJpeg(s, kThumbQuality, platform::ChromaSampling::Half, &bytes) && !stop) {
        const std::string tmp = cached + "." + std::to_string(++tmpSerial) + ".tmp";
        platform::fs::writeReplacing(cached, tmp, bytes);
    }
    return s;
}

}  // namespace ui
