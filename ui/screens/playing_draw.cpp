// What the playing screen draws of the puzzle itself: the board frame, the pieces, the
// photograph fading in after the solve, the rotation hint and the solve glow and flash.
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "core/edges.h"
#include "i18n/i18n.h"
#include "ui/draw.h"
#include "ui/gpu.h"
#include "ui/imagery.h"
#include "ui/screens/playing_screen_impl.h"
#include "ui/widgets.h"

namespace ui::playing {

namespace {

constexpr unsigned kHintPill = 0xF5A623;
constexpr unsigned kHintText = 0x0E1320;
constexpr double kCornerMark = 22;

struct BoardPainter {
    double width, height;
    int rows, cols;
    double cellW, cellH;
    unsigned frameColor;
    bool grid;
    unsigned gridColor;
    double gridAlpha;
};

void paintBoard(cairo_t* cr, void* user) {
    const BoardPainter& b = *static_cast<const BoardPainter*>(user);
    const Rect r{2, 2, b.width - 4, b.height - 4};
    fillRoundedRect(cr, r, 6, b.frameColor, 0.04);
    strokeRoundedRect(cr, r, 6, 1, b.frameColor, 0.35);
    if (b.grid) {
        for (int i = 1; i < b.cols; ++i) {
            const double x = r.x + i * b.cellW;
            drawLine(cr, x, r.y, x, r.y + r.h, 1, b.gridColor, b.gridAlpha);
        }
        for (int i = 1; i < b.rows; ++i) {
            const double y = r.y + i * b.cellH;
            drawLine(cr, r.x, y, r.x + r.w, y, 1, b.gridColor, b.gridAlpha);
        }
    }
    const double m = kCornerMark;
    const double x = r.x, y = r.y, w = r.w, h = r.h;
    cairo_new_path(cr);
    cairo_move_to(cr, x, y + m);
    cairo_line_to(cr, x, y);
    cairo_line_to(cr, x + m, y);
    cairo_move_to(cr, x + w - m, y);
    cairo_line_to(cr, x + w, y);
    cairo_line_to(cr, x + w, y + m);
    cairo_move_to(cr, x, y + h - m);
    cairo_line_to(cr, x, y + h);
    cairo_line_to(cr, x + m, y + h);
    cairo_move_to(cr, x + w - m, y + h);
    cairo_line_to(cr, x + w, y + h);
    cairo_line_to(cr, x + w, y + h - m);
    setColor(cr, b.frameColor, 1);
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
}

struct OverlayPainter {
    cairo_surface_t* image;
    double boardW, boardH;
};

void paintOverlay(cairo_t* cr, void* user) {
    const OverlayPainter& o = *static_cast<const OverlayPainter*>(user);
    const int iw = cairo_image_surface_get_width(o.image);
    const int ih = cairo_image_surface_get_height(o.image);
    if (iw <= 0 || ih <= 0) return;
    cairo_scale(cr, o.boardW / iw, o.boardH / ih);
    cairo_set_source_surface(cr, o.image, 0, 0);
    cairo_paint(cr);
}

// A set background brighter than this luminance would drown the faint grid lines.
bool brightBackground(const store::Settings& s) {
    if (!s.bgColor.has) return false;
    const unsigned c = s.bgColor.rgb;
    const unsigned luminance =
        (299 * ((c >> 16) & 0xFF) + 587 * ((c >> 8) & 0xFF) + 114 * (c & 0xFF)) / 1000;
    return luminance > 220;
}

int rounded(double v) {
    return static_cast<int>(std::lround(v));
}

}  // namespace

void PlayingScreen::drawBoard(const store::Settings& s) {
    const core::Puzzle& p = puzzle;
    const double scale = gpuScale();
    const unsigned frameColor = s.boardColor.has ? s.boardColor.rgb : kAccent;
    BoardPainter board{p.boardW + 4,
                       p.boardH + 4,
                       p.rows,
                       p.cols,
                       p.cellW,
                       p.cellH,
                       frameColor,
                       !brightBackground(s),
                       s.gridColor.has ? s.gridColor.rgb : frameColor,
                       s.gridColor.has ? 0.38 : 0.09};
    const int tw = rounded(scale * board.width);
    const int th = rounded(scale * board.height);
    const std::string key =
        boardTextureKey(p, board.frameColor, board.gridColor, board.grid, tw, th);
    if (SDL_Texture* t = gpuTexture(key, tw, th, paintBoard, &board)) {
        gpuBlit(t, p.boardX * zoom + panX - 2 * zoom, p.boardY * zoom + panY - 2 * zoom,
                zoom * board.width, zoom * board.height, 1);
    }

    const double c = std::min(zoom, 2.0);
    cairo_surface_t* image =
        boardImage(levelId, rounded(c * scale * p.boardW), rounded(c * scale * p.boardH));

    std::vector<const core::Piece*> order;
    for (const core::Piece& piece : p.pieces) {
        if (!piece.inTray) order.push_back(&piece);
    }
    std::stable_sort(order.begin(), order.end(), [](const core::Piece* a, const core::Piece* b) {
        if (a->placed != b->placed) return a->placed;
        return a->z < b->z;
    });
    const double bw = p.cellW + 2 * p.pad;
    const double bh = p.cellH + 2 * p.pad;
    for (const core::Piece* piece : order) {
        SDL_Texture* t =
            pieceTexture(levelId, p, *piece, image, s.hideConnectedBorder && piece->placed);
        if (t == nullptr) continue;
        const double cx = (bw / 2 + piece->x) * zoom + panX;
        const double cy = (bh / 2 + piece->y) * zoom + panY;
        if (piece->rotation != 0) {
            gpuBlitRotated(t, cx, cy, bw * zoom, bh * zoom, piece->rotation, 1);
        } else {
            gpuBlit(t, cx - bw * zoom / 2, cy - bh * zoom / 2, bw * zoom, bh * zoom, 1);
        }
    }

    if (image == nullptr || solvedAt < 0) return;
    const double a = std::min((now - solvedAt - 0.8) / 0.8, 1.0);
    if (a <= 0) return;
    OverlayPainter overlay{image, p.boardW, p.boardH};
    const int ow = rounded(scale * p.boardW);
    if (SDL_Texture* t = gpuTexture("full_" + levelId + "_" + std::to_string(ow), ow,
                                    rounded(scale * p.boardH), paintOverlay, &overlay)) {
        gpuBlit(t, p.boardX * zoom + panX, p.boardY * zoom + panY, zoom * p.boardW, zoom * p.boardH,
                a);
    }
}

void PlayingScreen::drawRotationHint(Ctx& ctx, const store::Settings& s) {
    if (s.rotationMode == store::RotationMode::Off) return;
    if (hintStart < 0) hintStart = ctx.time;
    const double d = ctx.time - hintStart;
    if (d > 6 || puzzle.placedCount() != 0) return;
    const double alpha = d > 5 ? 1 - (d - 5) : 1;
    TextStyle style;
    style.size = 14;
    style.bold = true;
    style.color = kHintText;
    style.alpha = alpha;
    const std::string text = i18n::tr("playing.rotateHintMouse");
    double tw = 0, th = 0;
    measureText(ctx.cr, text, style, &tw, &th);
    const Rect pill{ctx.width / 2 - tw / 2 - 20, puzzle.boardY + puzzle.boardH / 2 - 22, tw + 40,
                    44};
    fillRoundedRect(ctx.cr, pill, 12, kHintPill, 0.92 * alpha);
    drawTextCentered(ctx.cr, pill.x + pill.w / 2, pill.y + pill.h / 2, text, style);
}

void PlayingScreen::drawSolveAnimation(Ctx& ctx, const store::Settings& s) {
    if (solvedAt < 0) return;
    const double d = ctx.time - solvedAt;
    cairo_t* cr = ctx.cr;
    if (d >= 0 && d < 1.4) {
        double g = 1;
        if (d < 0.6) {
            g = d / 0.6;
        } else if (d >= 1) {
            g = 1 - (d - 1) / 0.4;
        }
        if (g > 0) {
            const core::Puzzle& p = puzzle;
            const unsigned glowColor = s.boardColor.has ? s.boardColor.rgb : kAccent;
            cairo_save(cr);
            cairo_translate(cr, p.boardX * zoom + panX, p.boardY * zoom + panY);
            cairo_scale(cr, zoom, zoom);
            for (const core::Piece& piece : p.pieces) {
                cairo_save(cr);
                cairo_translate(cr, piece.col * p.cellW - p.pad, piece.row * p.cellH - p.pad);
                core::buildPiecePath(cr, p.cellW, p.cellH, p.pad, piece.edges);
                setColor(cr, glowColor, 0.55 * g);
                cairo_set_line_width(cr, 14 * g + 2);
                cairo_stroke_preserve(cr);
                setColor(cr, 0xFFFFFF, g);
                cairo_set_line_width(cr, 4.5 * g + 0.5);
                cairo_stroke(cr);
                cairo_restore(cr);
            }
            cairo_restore(cr);
        }
    }
    if (d > 1.6 && d < 2.2) {
        const double f = d < 1.75 ? (d - 1.6) / 0.15 * 0.9 : (1 - (d - 1.75) / 0.45) * 0.9;
        if (f > 0) fillRect(cr, {0, 0, ctx.width, ctx.height}, 0xFFFFFF, f);
    }
}

}  // namespace ui::playing
