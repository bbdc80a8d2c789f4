#include "ui/piece_atlas.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdint>
#include <limits>
#include <mutex>
#include <thread>
#include <utility>

#include "platform/detached_thread.h"
#include "ui/gpu.h"

namespace ui {
namespace {

// Pixels uploaded per frame: a strip of a page, so that a big cut never holds up a frame.
constexpr int kUploadPixels = 1 << 21;
// A cut of up to this many pixels is painted within the frame, as fast as the worker would
// hand it over: the puzzles of the levels at their usual sizes.
constexpr long kInFramePixels = 1500000;
// The most pixels an atlas holds beyond the display's own detail (128 MB), however close the
// view comes.
constexpr double kMaxDetailPixels = 32e6;
// Threads that paint one cut at most.
constexpr int kMaxPainters = 4;
// Pages beyond this side gain nothing and cost more to upload at once.
constexpr int kPageSide = 4096;

// What the worker paints and hands over, page by page. The worker holds it as long as it runs,
// so a cut dropped meanwhile only tells it to stop.
struct AtlasWork {
    AtlasWork(const AtlasWork&) = delete;
    AtlasWork& operator=(const AtlasWork&) = delete;
    AtlasWork(int pages) : painted(pages, nullptr) {}
    ~AtlasWork() {
        for (cairo_surface_t* s : painted)
            if (s) cairo_surface_destroy(s);
        if (image) cairo_surface_destroy(image);
        if (source) cairo_surface_destroy(source);
    }

    std::atomic<bool> cancelled{false};
    std::atomic<int> piecesDone{0};
    std::mutex mutex;
    std::vector<cairo_surface_t*> painted;

    PieceCut cut;
    AtlasLayout layout;
    std::vector<core::Piece> pieces;  // in slot order
    // The screen's photograph, held while the work reads it, and the one the pieces are cut
    // from.
    cairo_surface_t* source = nullptr;
    cairo_surface_t* image = nullptr;
    bool noBorder = false;
    double scale = 1;
};

int deviceSide(double logical, double scale) {
    return static_cast<int>(std::lround(logical * scale));
}

int slotOf(const core::Piece& piece, int cols) {
    return piece.row * cols + piece.col;
}

// Paints one page from photo, which is the work's photograph or a view of its pixels.
void paintPage(AtlasWork& w, int page, cairo_surface_t* photo) {
    const int pageW = w.layout.pageW();
    const int pageH = w.layout.pageH(page);
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, pageW, pageH);
    if (cairo_surface_status(surface) != CAIRO_STATUS_SUCCESS) {
        cairo_surface_destroy(surface);
        return;
    }
    cairo_surface_set_device_scale(surface, w.scale, w.scale);
    cairo_t* cr = cairo_create(surface);
    const int first = page * w.layout.perPage();
    const int last = std::min(first + w.layout.perPage(), w.layout.count());
    for (int i = first; i < last && !w.cancelled; ++i) {
        const SDL_Rect r = w.layout.slot(i).rect;
        cairo_save(cr);
        cairo_rectangle(cr, r.x / w.scale, r.y / w.scale, r.w / w.scale, r.h / w.scale);
        cairo_clip(cr);
        cairo_translate(cr, r.x / w.scale, r.y / w.scale);
        paintPieceImage(cr, w.cut, w.pieces[static_cast<size_t>(i)], photo, w.noBorder, w.scale);
        cairo_restore(cr);
        ++w.piecesDone;
    }
    cairo_destroy(cr);
    cairo_surface_flush(surface);
    std::lock_guard<std::mutex> lock(w.mutex);
    w.painted[static_cast<size_t>(page)] = surface;
}

// The pieces' shapes, so that a new cut of the same puzzle at another size may stand in for
// the old one while it is painted, but never one of other pieces.
std::string identityOf(const std::string& levelId, const PieceCut& cut,
                       const std::vector<core::Piece>& pieces, const cairo_surface_t* image,
                       bool noBorder) {
    uint64_t h = 1469598103934665603ull;
    const auto mix = [&h](int v) {
        h ^= static_cast<uint64_t>(v + 2);
        h *= 1099511628211ull;
    };
    for (const core::Piece& p : pieces) {
        mix(slotOf(p, cut.cols));
        mix(p.edges.top);
        mix(p.edges.right);
        mix(p.edges.bottom);
        mix(p.edges.left);
    }
    return levelId + "_" + std::to_string(cut.rows) + "x" + std::to_string(cut.cols) + "_" +
           std::to_string(h) + (noBorder ? "_n" : "_b") + (image ? "" : "_shape");
}

// The photograph at the atlas's own scale, so that each piece is cut from it by a shift alone:
// shrinking the photograph once is far cheaper than shrinking it again for every piece.
cairo_surface_t* scaledTo(cairo_surface_t* image, const PieceCut& cut, double scale) {
    const int w = std::max(deviceSide(cut.boardW, scale), 1);
    const int h = std::max(deviceSide(cut.boardH, scale), 1);
    const int iw = cairo_image_surface_get_width(image);
    const int ih = cairo_image_surface_get_height(image);
    // Never enlarged: a photograph smaller than the board is stretched per piece as before.
    if (iw <= w || ih <= h) return cairo_surface_reference(image);
    cairo_surface_t* out = cairo_image_surface_create(CAIRO_FORMAT_RGB24, w, h);
    if (cairo_surface_status(out) != CAIRO_STATUS_SUCCESS) {
        cairo_surface_destroy(out);
        return nullptr;
    }
    cairo_t* cr = cairo_create(out);
    cairo_scale(cr, static_cast<double>(w) / iw, static_cast<double>(h) / ih);
    cairo_set_source_surface(cr, image, 0, 0);
    cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_GOOD);
    cairo_paint(cr);
    cairo_destroy(cr);
    return out;
}

// Another surface over the same pixels, which are only read from then on.
cairo_surface_t* viewOf(cairo_surface_t* image) {
    if (!image) return nullptr;
    cairo_surface_t* view = cairo_image_surface_create_for_data(
        cairo_image_surface_get_data(image), cairo_image_surface_get_format(image),
        cairo_image_surface_get_width(image), cairo_image_surface_get_height(image),
        cairo_image_surface_get_stride(image));
    if (cairo_surface_status(view) == CAIRO_STATUS_SUCCESS) return view;
    cairo_surface_destroy(view);
    return nullptr;
}

// Makes the photograph the work paints from: the screen's at the atlas's scale. On the worker
// it is read through a surface of its own, since cairo keeps state on a source surface while
// it paints from it; its pixels stay, held by the work.
void preparePhoto(AtlasWork& work, bool onWorker) {
    if (!work.source) return;
    cairo_surface_t* from = onWorker ? viewOf(work.source) : cairo_surface_reference(work.source);
    // Without memory for it, the pieces show their shapes rather than nothing.
    work.image = from ? scaledTo(from, work.cut, work.scale) : nullptr;
    if (from) cairo_surface_destroy(from);
    // Painted before the painters start; from then on its pixels are only read.
    if (work.image) cairo_surface_flush(work.image);
}

// Threads that paint a big cut's pages side by side, leaving a core to the frame.
int painters(int pages) {
    const int cores = static_cast<int>(std::thread::hardware_concurrency());
    return std::clamp(std::min(cores - 1, kMaxPainters), 1, std::max(pages, 1));
}

}  // namespace

struct PieceAtlas::Cut {
    std::string identity;
    // The identity with the sizes: names the pages' textures.
    std::string key;
    int cols = 0;
    AtlasLayout layout;
    std::shared_ptr<AtlasWork> work;
    std::vector<int> uploadedRows;
    std::vector<SDL_Texture*> textures;

    std::string pageKey(int page) const { return key + "_p" + std::to_string(page); }
    bool complete() const {
        for (SDL_Texture* t : textures)
            if (!t) return false;
        return true;
    }
    // Uploads what is painted, up to budget pixels; returns the pixels left in the budget.
    int upload(int budget);
    // Whether every complete page is still in the GPU layer's cache.
    bool kept();
    void drop() {
        if (work) work->cancelled = true;
        for (int p = 0; p < layout.pages(); ++p) gpuDropTexture(pageKey(p));
    }
};

int PieceAtlas::Cut::upload(int budget) {
    for (int p = 0; p < layout.pages() && budget > 0; ++p) {
        if (textures[static_cast<size_t>(p)]) continue;
        cairo_surface_t* surface = nullptr;
        {
            std::lock_guard<std::mutex> lock(work->mutex);
            surface = work->painted[static_cast<size_t>(p)];
        }
        if (!surface) continue;
        const int w = layout.pageW(), h = layout.pageH(p);
        SDL_Texture* texture = gpuBlankTexture(pageKey(p), w, h);
        if (!texture) return budget;
        int& done = uploadedRows[static_cast<size_t>(p)];
        const int rows = std::clamp(budget / w, 1, h - done);
        const int stride = cairo_image_surface_get_stride(surface);
        gpuUpload(texture, SDL_Rect{0, done, w, rows},
                  cairo_image_surface_get_data(surface) + static_cast<size_t>(done) * stride,
                  stride);
        done += rows;
        budget -= rows * w;
        if (done < h) return budget;
        textures[static_cast<size_t>(p)] = texture;
        std::lock_guard<std::mutex> lock(work->mutex);
        cairo_surface_destroy(work->painted[static_cast<size_t>(p)]);
        work->painted[static_cast<size_t>(p)] = nullptr;
    }
    return budget;
}

bool PieceAtlas::Cut::kept() {
    for (int p = 0; p < layout.pages(); ++p) {
        SDL_Texture*& t = textures[static_cast<size_t>(p)];
        if (!t) continue;
        t = gpuCachedTexture(pageKey(p), layout.pageW(), layout.pageH(p));
        if (!t) return false;
    }
    return true;
}

PieceAtlas::PieceAtlas() = default;

PieceAtlas::~PieceAtlas() {
    clear();
}

void PieceAtlas::clear() {
    if (shown_) shown_->drop();
    if (pending_) pending_->drop();
    shown_.reset();
    pending_.reset();
}

void PieceAtlas::update(const std::string& levelId, const PieceCut& cut,
                        const std::vector<core::Piece>& pieces, cairo_surface_t* image,
                        bool noBorder, double detail) {
    const double pieceArea = cut.boxW() * cut.boxH() * std::max(cut.rows * cut.cols, 1);
    double scale = gpuScale();
    if (detail > 1)
        scale *= std::clamp(std::sqrt(kMaxDetailPixels / pieceArea) / scale, 1.0, detail);
    const int boxW = deviceSide(cut.boxW(), scale), boxH = deviceSide(cut.boxH(), scale);
    const std::string identity = identityOf(levelId, cut, pieces, image, noBorder);
    const std::string key = "atlas_" + identity + "_" + std::to_string(boxW) + "x" +
                            std::to_string(boxH) + "_" +
                            std::to_string(std::lround(cut.cellW * scale * 64)) + "_" +
                            std::to_string(std::lround(cut.cellH * scale * 64)) + "_" +
                            std::to_string(std::lround(cut.pad * scale * 64));
    keep();
    if (shown_ && shown_->identity != identity) {
        shown_->drop();
        shown_.reset();
    }
    bool inFrame = false;
    const bool wanted = (shown_ && shown_->key == key) || (pending_ && pending_->key == key);
    if (pending_ && pending_->key != key) {
        pending_->drop();
        pending_.reset();
    }
    if (!wanted && boxW >= 1 && boxH >= 1 && !pieces.empty()) {
        auto next = std::make_unique<Cut>();
        next->identity = identity;
        next->key = key;
        next->cols = cut.cols;
        const int count = cut.rows * cut.cols;
        inFrame = static_cast<long>(boxW) * boxH * count <= kInFramePixels;
        // Laid out as the board is, a row of the puzzle to a row of the page where it fits;
        // on the worker in pages small enough for the painters to share.
        next->layout =
            AtlasLayout(count, cut.cols, boxW, boxH, std::min(gpuMaxTextureSide(), kPageSide),
                        inFrame ? std::numeric_limits<int>::max()
                                : (cut.rows + kMaxPainters - 1) / kMaxPainters);
        next->uploadedRows.assign(static_cast<size_t>(next->layout.pages()), 0);
        next->textures.assign(static_cast<size_t>(next->layout.pages()), nullptr);
        auto work = std::make_shared<AtlasWork>(next->layout.pages());
        work->cut = cut;
        work->layout = next->layout;
        work->pieces.resize(static_cast<size_t>(next->layout.count()));
        for (const core::Piece& p : pieces) {
            const int slot = slotOf(p, cut.cols);
            if (slot >= 0 && slot < next->layout.count())
                work->pieces[static_cast<size_t>(slot)] = p;
        }
        // The worker keeps its own hold on the photograph, which the screen may replace.
        work->source = image ? cairo_surface_reference(image) : nullptr;
        work->noBorder = noBorder;
        work->scale = scale;
        next->work = work;
        if (inFrame) {
            preparePhoto(*work, false);
            for (int p = 0; p < work->layout.pages(); ++p) paintPage(*work, p, work->image);
        } else {
            const int threads = painters(work->layout.pages());
            platform::startDetached([work, threads] {
                preparePhoto(*work, true);
                // Page after page from a shared counter, so a slow thread holds up no other.
                auto next = std::make_shared<std::atomic<int>>(0);
                const auto paint = [work, next] {
                    // Each painter reads the photograph through a surface of its own: cairo
                    // keeps state on a source surface while it paints from it.
                    cairo_surface_t* photo = viewOf(work->image);
                    for (int p = (*next)++; p < work->layout.pages() && !work->cancelled;
                         p = (*next)++)
                        paintPage(*work, p, photo);
                    if (photo) cairo_surface_destroy(photo);
                };
                for (int i = 1; i < threads; ++i) platform::startDetached(paint);
                paint();
            });
        }
        pending_ = std::move(next);
    }
    if (pending_) {
        pending_->upload(inFrame ? std::numeric_limits<int>::max() : kUploadPixels);
        if (pending_->complete()) {
            if (shown_) shown_->drop();
            shown_ = std::move(pending_);
            shown_->work.reset();
        }
    }
}

void PieceAtlas::keep() {
    // A page lost from the cache (evicted, or the renderer was made anew) is cut again. Asking
    // for the pages marks them used, so that a cut under way keeps those already uploaded.
    if (shown_ && !shown_->kept()) {
        shown_->drop();
        shown_.reset();
    }
    if (pending_ && !pending_->kept()) {
        pending_->drop();
        pending_.reset();
    }
}

double PieceAtlas::progress() const {
    if (!pending_) return 1;
    const int total = std::max(pending_->layout.count(), 1);
    return std::min(static_cast<double>(pending_->work->piecesDone) / total, 1.0);
}

SDL_Texture* PieceAtlas::texture(const core::Piece& piece, SDL_Rect* src) const {
    if (!shown_) return nullptr;
    const int slot = slotOf(piece, shown_->cols);
    if (slot < 0 || slot >= shown_->layout.count()) return nullptr;
    const AtlasSlot at = shown_->layout.slot(slot);
    *src = at.rect;
    return shown_->textures[static_cast<size_t>(at.page)];
}

}  // namespace ui
