#include "ui/piece_atlas.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <mutex>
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
    }

    std::atomic<bool> cancelled{false};
    std::atomic<int> piecesDone{0};
    std::mutex mutex;
    std::vector<cairo_surface_t*> painted;

    PieceCut cut;
    AtlasLayout layout;
    std::vector<core::Piece> pieces;  // in slot order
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

void paintPage(AtlasWork& w, int page) {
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
        paintPieceImage(cr, w.cut, w.pieces[static_cast<size_t>(i)], w.image, w.noBorder, w.scale);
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

// A copy of the photograph's pixels: cairo keeps state on a source surface while it paints from
// it, so the worker paints from a surface of its own rather than the one the screen uses.
cairo_surface_t* copyOf(cairo_surface_t* image) {
    const int w = cairo_image_surface_get_width(image);
    const int h = cairo_image_surface_get_height(image);
    cairo_surface_t* copy = cairo_image_surface_create(cairo_image_surface_get_format(image), w, h);
    if (cairo_surface_status(copy) != CAIRO_STATUS_SUCCESS) {
        cairo_surface_destroy(copy);
        return nullptr;
    }
    const int from = cairo_image_surface_get_stride(image);
    const int to = cairo_image_surface_get_stride(copy);
    const unsigned char* src = cairo_image_surface_get_data(image);
    unsigned char* dst = cairo_image_surface_get_data(copy);
    for (int y = 0; y < h; ++y)
        std::memcpy(dst + static_cast<size_t>(y) * to, src + static_cast<size_t>(y) * from,
                    static_cast<size_t>(std::min(from, to)));
    cairo_surface_mark_dirty(copy);
    return copy;
}

void cutPages(AtlasWork& work, bool onWorker) {
    if (work.image && onWorker) {
        cairo_surface_t* own = copyOf(work.image);
        cairo_surface_destroy(work.image);
        // Without memory for the copy, the pieces show their shapes rather than nothing.
        work.image = own;
    }
    for (int p = 0; p < work.layout.pages() && !work.cancelled; ++p) paintPage(work, p);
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
        // Pages are painted in order: nothing after this one is ready either.
        if (!surface) return budget;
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
        // Laid out as the board is, a row of the puzzle to a row of the page where it fits.
        next->layout = AtlasLayout(cut.rows * cut.cols, cut.cols, boxW, boxH,
                                   std::min(gpuMaxTextureSide(), kPageSide));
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
        work->image = image ? cairo_surface_reference(image) : nullptr;
        work->noBorder = noBorder;
        work->scale = scale;
        next->work = work;
        inFrame = static_cast<long>(boxW) * boxH * next->layout.count() <= kInFramePixels;
        if (inFrame) {
            cutPages(*work, false);
        } else {
            platform::startDetached([work] { cutPages(*work, true); });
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
