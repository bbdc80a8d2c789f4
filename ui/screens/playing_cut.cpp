// The pieces cut for the table: on a worker for a big puzzle, with a ring that shows how far
// the cut has come once it takes long enough to be noticed.
#include <algorithm>
#include <cmath>

#include "ui/draw.h"
#include "ui/screens/playing_screen_impl.h"
#include "ui/widgets.h"

namespace ui::playing {

namespace {

// A cut shorter than this passes unnoticed; a ring would only flicker.
constexpr double kRingDelay = 0.3;
// The zooms past which the pieces are cut with more detail, and below which with less.
constexpr double kSharpFrom = 1.2;
constexpr double kBlurFrom = 0.8;
// How often a frame looks for what the worker has painted.
constexpr double kPollSeconds = 0.016;

}  // namespace

void PlayingScreen::cutPieces(Ctx& ctx, const PieceCut& cut, cairo_surface_t* image,
                              const store::Settings& s) {
    // Pieces are cut from the photograph, never from its absence while it is decoded.
    if (photoLoading && image == nullptr) {
        if (cutSince < 0) cutSince = ctx.time;
        ctx.changesAt(ctx.time + kPollSeconds);
        return;
    }
    // Close up the pieces are cut again with the photograph's own detail; the cut goes back
    // to the display's once the view is well out again, not at every step across 100 %.
    if (view.zoom > kSharpFrom) pieceDetail = kPhotoZoom;
    if (view.zoom < kBlurFrom) pieceDetail = 1;
    pieceImages[0].update(game.levelId, cut, game.puzzle.pieces, image, false, pieceDetail);
    // The pieces without outlines wait for those with them, which make the table playable;
    // until they are cut, joined pieces show their outlines.
    if (!s.hideConnectedBorder) {
        pieceImages[1].clear();
    } else if (!pieceImages[0].cutting()) {
        pieceImages[1].update(game.levelId, cut, game.puzzle.pieces, image, true, pieceDetail);
    } else {
        pieceImages[1].keep();
    }
    if (!photoLoading && !pieceImages[0].cutting() && !pieceImages[1].cutting()) {
        cutSince = -1;
        return;
    }
    if (cutSince < 0) cutSince = ctx.time;
    ctx.changesAt(ctx.time + kPollSeconds);
}

void PlayingScreen::drawCutProgress(Ctx& ctx, const store::Settings& s) {
    if (piecesReady() || cutSince < 0 || ctx.time - cutSince < kRingDelay) return;
    const Rect table = tableWindow(ctx, s);
    const double cx = table.x + table.w / 2, cy = table.y + table.h / 2;
    constexpr double kRadius = 28, kWidth = 6;
    // The ring turns while it fills, so that it shows life before the first pieces are done.
    const double done = std::clamp(pieceImages[0].progress(), 0.0, 1.0);
    const double start = -M_PI / 2 + std::fmod(ctx.time - cutSince, 2.0) * M_PI;
    cairo_t* cr = ctx.cr;
    fillCircle(cr, cx, cy, kRadius + kWidth, s.bgColor.orElse(kInk), 0.7);
    strokeCircle(cr, cx, cy, kRadius, kWidth, kMutedText, 0.35);
    cairo_save(cr);
    cairo_new_path(cr);
    cairo_arc(cr, cx, cy, kRadius, start, start + std::max(done, 0.04) * 2 * M_PI);
    setColor(cr, kAccent, 1);
    cairo_set_line_width(cr, kWidth);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_stroke(cr);
    cairo_restore(cr);
    ctx.keepsMoving();
}

}  // namespace ui::playing
