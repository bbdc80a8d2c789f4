/*
 * Supplies a puzzle's photograph as a cairo surface and its thumbnails, pieces and shadows as GPU
 * textures. The photograph sits in a cache of one entry, filled either within the call by
 * boardImage or through a worker by boardImageSoon. The texture functions each build a key, a size
 * in device pixels and a paint record, and pass them to gpuTexture with a matching callback. Those
 * records are locals that borrow the caller's cut and piece, so a callback may use them only while
 * gpuTexture runs. paintPieceImage stays apart from the cache and works on its arguments alone.
 */
#include "ui/imagery.h"

#include <algorithm>
#include <cmath>

#include "core/edges.h"
#include "platform/image.h"
#include "platform/record.h"
#include "ui/draw.h"
#include "ui/gpu.h"
#include "ui/imagery_state.h"
#include "ui/pictures.h"

namespace ui {
namespace {

BoardCache& boardCache() {
    return platform::record<BoardCache>();
}

// How far, in device pixels, a piece's photograph reaches beyond its outline.
constexpr double kBleedPixels = 1.0;

// Here w and h are device pixels; paintThumb divides them by the GPU scale before drawing.
struct ThumbPaint {
    std::string path;
    int w = 0;
    int h = 0;
};

// The offsets are logical units of the finished texture, not of the piece, because paintPiece
// translates before it scales.
struct PiecePaint {
    const PieceCut* cut = nullptr;
    const core::Piece* piece = nullptr;
    cairo_surface_t* image = nullptr;
    bool noBorder = false;
    double scale = 1;
    double offsetX = 0;
    double offsetY = 0;
};

// Logical sizes rounded to whole units: the display scale is not part of the key, since a
// texture of another size replaces the slot anyway.
std::string sizeKey(double w, double h) {
    return std::to_string(std::lround(w)) + "x" + std::to_string(std::lround(h));
}

// A piece painted without its photograph is kept apart from one painted with it, so that the
// photograph shows once its file can be read again.
const char* shapeKey(const cairo_surface_t* image) {
    return image ? "" : "_shape";
}

// Names what changes the painting. Level a, piece b, a 4 x 6 cut, size 48, square and a box of 100
// x 80 give th_a_b_4x6_48_q_100x80, with _shape added when there is no photograph.
std::string pieceThumbKey(const std::string& levelId, const PieceCut& cut, const core::Piece& piece,
                          int size, bool square, const cairo_surface_t* image) {
    return "th_" + levelId + "_" + piece.id + "_" + std::to_string(cut.rows) + "x" +
           std::to_string(cut.cols) + "_" + std::to_string(size) + (square ? "_q" : "_f") + "_" +
           sizeKey(cut.boxW(), cut.boxH()) + shapeKey(image);
}

void paintThumb(cairo_t* cr, void* user) {
    const auto* t = static_cast<const ThumbPaint*>(user);
    const double s = gpuScale();
    const double tw = t->w / s;
    const double th = t->h / s;
    cairo_set_source_rgb(cr, 0, 0, 0);
    cairo_paint(cr);
    // Decoding into twice the size leaves spare pixels for the cropping: for a 200 x 200 thumbnail
    // a 2:1 photograph comes out at 400 x 200 and still covers it without being enlarged.
    cairo_surface_t* img = platform::loadImage(t->path, 2 * t->w, 2 * t->h);
    if (!img) return;
    paintCovering(cr, img, tw, th);
    cairo_surface_destroy(img);
}

void paintPiece(cairo_t* cr, void* user) {
    const auto* p = static_cast<const PiecePaint*>(user);
    cairo_save(cr);
    cairo_translate(cr, p->offsetX, p->offsetY);
    cairo_scale(cr, p->scale, p->scale);
    // The shrink factor is part of the device scale, so the bleed stays one device pixel wide on a
    // shrunken piece too.
    paintPieceImage(cr, *p->cut, *p->piece, p->image, p->noBorder, gpuScale() * p->scale);
    cairo_restore(cr);
}

struct ShadowPaint {
    const PieceCut* cut = nullptr;
    const core::Piece* piece = nullptr;
    double blur = 0;
};

void paintShadow(cairo_t* cr, void* user) {
    const auto* p = static_cast<const ShadowPaint*>(user);
    // Moves the drawing box in by the margin pieceShadowTexture added, so the blur has room on the
    // left and top as well.
    cairo_translate(cr, p->blur, p->blur);
    core::buildPiecePath(cr, p->cut->cellW, p->cut->cellH, p->cut->pad, p->piece->edges);
    softShadowFromPath(cr, 0, 0, p->blur, 0x000000, 1);
    cairo_new_path(cr);
}

}  // namespace

// Builds the outline once and reuses it for the fill, the bleed and the border; the preserve calls
// keep it alive between them.
void paintPieceImage(cairo_t* cr, const PieceCut& pz, const core::Piece& pc, cairo_surface_t* image,
                     bool noBorder, double deviceScale) {
    cairo_save(cr);
    core::buildPiecePath(cr, pz.cellW, pz.cellH, pz.pad, pc.edges);
    if (image) {
        // Place the board's origin where the photograph's must be, so the cell shows its own
        // part of the photograph and the knobs the neighbours' parts they reach into.
        cairo_matrix_t m;
        const int iw = cairo_image_surface_get_width(image);
        const int ih = cairo_image_surface_get_height(image);
        // An empty image would give a scale of zero, a matrix that cannot be inverted and that
        // cairo does not accept for a pattern.
        if (iw > 0 && ih > 0)
            cairo_matrix_init_scale(&m, iw / pz.boardW, ih / pz.boardH);
        else
            cairo_matrix_init_identity(&m);
        // A pattern's matrix leads from drawing units to photograph pixels. With a 600 wide board,
        // a 1200 wide photograph, cells of 100, a pad of 20 and column 2, x = 0 reads pixel (200 -
        // 20) * 2 = 360, and the cell's own edge at x = 20 reads pixel 400.
        cairo_matrix_translate(&m, pc.col * pz.cellW - pz.pad, pc.row * pz.cellH - pz.pad);
        cairo_pattern_t* photo = cairo_pattern_create_for_surface(image);
        cairo_pattern_set_matrix(photo, &m);
        cairo_pattern_set_filter(photo, CAIRO_FILTER_GOOD);
        cairo_set_source(cr, photo);
        cairo_fill_preserve(cr);
        // Each piece lands on whole device pixels, so neighbours can be up to a pixel apart
        // and their anti-aliased edges only partly cover the pixels they share. Letting the
        // photograph reach a little past the outline closes those seams; the overlap shows
        // the same part of the photograph as the neighbour.
        cairo_set_line_width(cr, 2 * kBleedPixels / deviceScale);
        // Only half of the line lies outside the outline, hence the factor of two above. Round
        // joins keep sharp corners from throwing spikes beyond the bleed.
        cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
        cairo_stroke_preserve(cr);
        cairo_pattern_destroy(photo);
    } else {
        cairo_set_source_rgba(cr, 245 / 255.0, 166 / 255.0, 35 / 255.0, 0.4);
        cairo_fill_preserve(cr);
    }
    // Either branch must end with an empty path, since cairo_restore does not remove it and the
    // caller's next drawing would include it.
    if (!noBorder) {
        cairo_set_source_rgba(cr, 1, 1, 1, 0.35);
        cairo_set_line_width(cr, 1.5);
        cairo_stroke(cr);
    } else {
        cairo_new_path(cr);
    }
    cairo_restore(cr);
}

PieceCut cutOf(const core::Puzzle& puzzle, double unit) {
    PieceCut c;
    c.rows = puzzle.rows;
    c.cols = puzzle.cols;
    c.cellW = puzzle.cellW() * unit;
    c.cellH = puzzle.cellH() * unit;
    c.pad = puzzle.pad() * unit;
    c.boardW = puzzle.boardW() * unit;
    c.boardH = puzzle.boardH() * unit;
    return c;
}

BoardCache::~BoardCache() {
    if (image) cairo_surface_destroy(image);
}

// A failure leaves the cache as it was, so the photograph held before stays. On success keep frees
// that one, which ends the life of pointers handed out earlier.
cairo_surface_t* boardImage(const std::string& levelId, int maxW, int maxH) {
    BoardCache& c = boardCache();
    if (c.holds(levelId, maxW, maxH)) return c.image;
    PictureRef picture;
    if (!pictureById(levelId, &picture)) return nullptr;
    cairo_surface_t* image = platform::loadImage(picture.imagePath, maxW, maxH);
    if (!image) return nullptr;
    c.keep(levelId, maxW, maxH, image);
    return image;
}

// Meant to be called again until *pending stays false: the first call starts the worker, later
// ones with the same arguments ask for its result.
cairo_surface_t* boardImageSoon(const std::string& levelId, int maxW, int maxH, bool* pending) {
    *pending = false;
    BoardCache& c = boardCache();
    if (c.holds(levelId, maxW, maxH)) return c.image;
    const std::string key = levelId + "@" + std::to_string(maxW) + "x" + std::to_string(maxH);
    // Without this check, every call after a failure would start another worker for the same file.
    if (key == c.failedKey) return boardImage(levelId, maxW, maxH);
    PictureRef picture;
    if (!pictureById(levelId, &picture)) return nullptr;
    // A request for another picture or box replaces the job under way, whose result is then never
    // taken.
    if (c.loadingKey != key) {
        const std::string path = picture.imagePath;
        c.loading =
            std::make_unique<platform::DetachedWork<BoardCache::Decoded>>([path, maxW, maxH] {
                // The deleter frees the surface even if nobody collects it. It tests for null
                // because shared_ptr runs a custom deleter for a null pointer as well.
                return BoardCache::Decoded{std::shared_ptr<cairo_surface_t>(
                    platform::loadImage(path, maxW, maxH), [](cairo_surface_t* s) {
                        if (s) cairo_surface_destroy(s);
                    })};
            });
        c.loadingKey = key;
    }
    BoardCache::Decoded done;
    if (!c.loading->take(&done)) {
        *pending = true;
        return c.levelId == levelId ? c.image : nullptr;
    }
    c.loading.reset();
    c.loadingKey.clear();
    if (!done.surface) {
        c.failedKey = key;
        return boardImage(levelId, maxW, maxH);
    }
    c.failedKey.clear();
    // The cache needs a reference of its own: done gives up its one on return, and keep later
    // destroys the one it was handed.
    c.keep(levelId, maxW, maxH, cairo_surface_reference(done.surface.get()));
    return c.image;
}

long imageDecodes() {
    return platform::imageDecodes();
}

SDL_Texture* levelThumb(const std::string& levelId, bool blurred, int w, int h) {
    if (w < 1 || h < 1) return nullptr;
    PictureRef picture;
    if (!pictureById(levelId, &picture)) return nullptr;
    ThumbPaint paint{blurred ? picture.blurPath : picture.imagePath, w, h};
    const std::string key = "thumb_" + levelId + (blurred ? "_b_" : "_s_") + std::to_string(w) +
                            "x" + std::to_string(h);
    return gpuTexture(key, w, h, paintThumb, &paint);
}

SDL_Texture* pieceThumbTexture(const std::string& levelId, const PieceCut& cut,
                               const core::Piece& piece, cairo_surface_t* image, int size,
                               bool square, double* outW, double* outH) {
    if (size < 1) return nullptr;
    const double bw = cut.boxW();
    const double bh = cut.boxH();
    const double m = std::max(bw, bh);
    // A box of 120 x 80 at size 60 gives k = 0.5 and a piece of 60 x 40; as a square it moves down
    // by (60 - 40) / 2 = 10. A box without extent falls back to 1 instead of dividing by zero.
    const double k = m > 0 ? size / m : 1;
    PiecePaint paint{&cut, &piece, image, false, k, 0, 0};
    double w = k * bw;
    double h = k * bh;
    if (square) {
        paint.offsetX = (size - k * bw) / 2;
        paint.offsetY = (size - k * bh) / 2;
        w = size;
        h = size;
    }
    // Set before the texture is requested, so they hold even if that yields null; a size below 1
    // leaves them untouched.
    if (outW) *outW = w;
    if (outH) *outH = h;
    const double s = gpuScale();
    return gpuTexture(pieceThumbKey(levelId, cut, piece, size, square, image),
                      static_cast<int>(std::lround(w * s)), static_cast<int>(std::lround(h * s)),
                      paintPiece, &paint);
}

// The blur is not in the key but enters w and h: a box of 100 with a blur of 10 at scale 2 is 240
// pixels wide.
SDL_Texture* pieceShadowTexture(const std::string& levelId, const PieceCut& cut,
                                const core::Piece& piece, double blur) {
    const double s = gpuScale();
    const int w = static_cast<int>(std::lround((cut.boxW() + 2 * blur) * s));
    const int h = static_cast<int>(std::lround((cut.boxH() + 2 * blur) * s));
    ShadowPaint paint{&cut, &piece, blur};
    const std::string key = "sh_" + levelId + "_" + piece.id + "_" + std::to_string(cut.rows) +
                            "x" + std::to_string(cut.cols) + "_" + sizeKey(cut.boxW(), cut.boxH());
    return gpuTexture(key, w, h, paintShadow, &paint);
}

std::string boardTextureKey(const PieceCut& cut, unsigned frameColor, unsigned gridColor, bool grid,
                            int w, int h) {
    return "board_" + std::to_string(w) + "x" + std::to_string(h) + "_" + std::to_string(cut.rows) +
           "x" + std::to_string(cut.cols) + "_" + std::to_string(frameColor) + "_" +
           std::to_string(gridColor) + (grid ? "g" : "n");
}

void imagesShutdown() {
    BoardCache& c = boardCache();
    // Giving up the worker's job first means no late result can refill the cache.
    c.loading.reset();
    c.loadingKey.clear();
    c.failedKey.clear();
    if (c.image) cairo_surface_destroy(c.image);
    // Must be cleared, or the cache's destructor would free the surface a second time.
    c.image = nullptr;
    c.levelId.clear();
    c.maxW = 0;
    c.maxH = 0;
}

}  // namespace ui
