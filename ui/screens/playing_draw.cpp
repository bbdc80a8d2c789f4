// What the playing screen draws of the game.puzzle itself: the board frame, the ghost of the
// photograph, the pieces, the photograph fading in after the solve or held up to look at, the
// pause veil, the rotation hint and the solve glow and flash.
#include <algorithm>
#include <cmath>
#include <cstddef>
#include <string>
#include <utility>
#include <vector>

#include "core/edges.h"
#include "core/level_photo.h"
#include "i18n/i18n.h"
#include "ui/draw.h"
#include "ui/gpu.h"
#include "ui/icons.h"
#include "ui/imagery.h"
#include "ui/screens/playing_screen_impl.h"
#include "ui/still_compositor.h"
#include "ui/widgets.h"

namespace ui::playing {

namespace {

constexpr double kCornerMark = 22;
// How strongly the ghost of the photograph shows on the empty board: enough to tell where a
// piece belongs, too little to be mistaken for placed pieces.
constexpr double kGhostAlpha = 0.18;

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

// How far the solve glow reaches beyond the board, in logical units at 100 %.
constexpr double kSolveGlowMargin = 10;

struct GlowLine {
    unsigned color;
    double alpha, width;
};

// The current path stroked wide in the halo's colour, then narrow in the core's; clears it.
void strokeGlow(cairo_t* cr, const GlowLine& halo, const GlowLine& core) {
    for (const GlowLine* line : {&halo, &core}) {
        setColor(cr, line->color, line->alpha);
        cairo_set_line_width(cr, line->width);
        cairo_stroke_preserve(cr);
    }
    cairo_new_path(cr);
}

struct SolveGlowPainter {
    const core::Puzzle* puzzle;
    PieceCut cut;
    unsigned color;
    double margin;
};

// Every piece's outline, glowing, as the board shows them all placed; painted at half the
// texture's logical size.
void paintSolveGlow(cairo_t* cr, void* user) {
    const SolveGlowPainter& g = *static_cast<const SolveGlowPainter*>(user);
    cairo_scale(cr, 0.5, 0.5);
    cairo_translate(cr, g.margin, g.margin);
    for (const core::Piece& piece : g.puzzle->pieces) {
        cairo_save(cr);
        cairo_translate(cr, piece.col * g.cut.cellW - g.cut.pad,
                        piece.row * g.cut.cellH - g.cut.pad);
        core::buildPiecePath(cr, g.cut.cellW, g.cut.cellH, g.cut.pad, piece.edges);
        strokeGlow(cr, {g.color, 0.55, 16}, {0xFFFFFF, 1, 5});
        cairo_restore(cr);
    }
}

struct OverlayPainter {
    cairo_surface_t* image;
    double boardW, boardH;
};

// The photograph stretched over w x h user units from the current origin, at alpha.
void paintPhoto(cairo_t* cr, cairo_surface_t* image, double w, double h, double alpha) {
    const int iw = cairo_image_surface_get_width(image);
    const int ih = cairo_image_surface_get_height(image);
    if (iw <= 0 || ih <= 0) return;
    cairo_save(cr);
    cairo_scale(cr, w / iw, h / ih);
    cairo_set_source_surface(cr, image, 0, 0);
    cairo_paint_with_alpha(cr, alpha);
    cairo_restore(cr);
}

void paintOverlay(cairo_t* cr, void* user) {
    const OverlayPainter& o = *static_cast<const OverlayPainter*>(user);
    paintPhoto(cr, o.image, o.boardW, o.boardH, 1);
}

void paintGhost(cairo_t* cr, void* user) {
    const OverlayPainter& o = *static_cast<const OverlayPainter*>(user);
    paintPhoto(cr, o.image, o.boardW, o.boardH, kGhostAlpha);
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

GpuSprite spriteOf(const TableBlit& b) {
    GpuSprite sp;
    sp.texture = b.texture;
    sp.src = b.src;
    if (sp.src.w <= 0 && b.texture != nullptr) {
        sp.src.x = sp.src.y = 0;
        SDL_QueryTexture(b.texture, nullptr, nullptr, &sp.src.w, &sp.src.h);
    }
    sp.x = b.angle != 0 ? b.x - b.w / 2 : b.x;
    sp.y = b.angle != 0 ? b.y - b.h / 2 : b.y;
    sp.w = b.w;
    sp.h = b.h;
    sp.angle = b.angle;
    sp.alpha = b.alpha;
    return sp;
}

// The blits first .. end in order, those from one atlas page together in one draw.
void drawBlits(const std::vector<TableBlit>& blits, size_t first, size_t end) {
    static std::vector<GpuSprite> sprites;
    sprites.clear();
    for (size_t i = first; i < end && i < blits.size(); ++i) sprites.push_back(spriteOf(blits[i]));
    gpuDrawSprites(sprites.data(), sprites.size());
}

void drawBlits(const std::vector<TableBlit>& blits) {
    drawBlits(blits, 0, blits.size());
}

// A w x h blit centred on (cx, cy) and turned by angle degrees.
TableBlit blitAbout(SDL_Texture* t, double cx, double cy, double w, double h, int angle,
                    double alpha) {
    if (angle != 0) return {t, cx, cy, w, h, static_cast<double>(angle), alpha};
    return {t, cx - w / 2, cy - h / 2, w, h, 0, alpha};
}

BlitBox boxOf(const Rect& r) {
    return {r.x, r.y, r.x + r.w, r.y + r.h};
}

void drawTray(const TrayPaint& tray) {
    const Rect& r = tray.rect;
    gpuFillRect(r.x, r.y, r.w, r.h, tray.background, 0.88);
    gpuStrokeRect(r.x, r.y, r.w, r.h, tray.border, 1);
    gpuSetClip(r.x + 1, r.y + 1, r.w - 2, r.h - 2);
    drawBlits(tray.thumbs);
    gpuClearClip();
}

// Logical bounds of what a blit may touch; a turned one stays inside the circle through its
// corners.
BlitBox boxOf(const TableBlit& b) {
    if (b.angle == 0) return {b.x, b.y, b.x + b.w, b.y + b.h};
    const double r = 0.5 * std::hypot(b.w, b.h);
    return {b.x - r, b.y - r, b.x + r, b.y + r};
}

// Logical bounds of everything in the layer: its blits and its trays.
std::vector<BlitBox> boxesOf(const StillLayer& layer) {
    std::vector<BlitBox> boxes;
    boxes.reserve(layer.blits.size() + layer.trays.size());
    for (const TableBlit& b : layer.blits) boxes.push_back(boxOf(b));
    for (const TrayPaint& t : layer.trays) boxes.push_back(boxOf(t.rect));
    return boxes;
}

// Logical bounds of the blits from first on.
std::vector<BlitBox> boxesFrom(const std::vector<TableBlit>& blits, size_t first) {
    std::vector<BlitBox> boxes;
    for (size_t i = first; i < blits.size(); ++i) boxes.push_back(boxOf(blits[i]));
    return boxes;
}

// Paints the window background, the still table and the resting trays, as the frame would.
void paintStill(void* user) {
    const StillLayer& layer = *static_cast<const StillLayer*>(user);
    gpuClear(layer.background);
    drawBlits(layer.blits);
    for (const TrayPaint& t : layer.trays) drawTray(t);
}

}  // namespace

std::vector<const TrayPaint*> PlayingScreen::drawTable(const std::vector<TableBlit>& blits,
                                                       size_t moving,
                                                       const std::vector<TrayPaint>& trays,
                                                       const store::Settings& s) {
    const double scale = gpuScale();
    const SDL_Rect movingHole = deviceBounds(boxesFrom(blits, moving), scale);
    StillLayer layer;
    layer.blits.assign(blits.begin(), blits.begin() + static_cast<std::ptrdiff_t>(moving));
    // A tray that looked the same last frame rests in the target, unless the held piece, which
    // passes beneath the trays, has been over it since it was taken: a piece moved in and out
    // along a tray would repaint the target at every crossing. While the photograph fades in
    // the trays stay on the GPU.
    if (movingHole.w <= 0) tray[0].crossed = tray[1].crossed = false;
    std::vector<const TrayPaint*> live;
    for (const TrayPaint& t : trays) {
        const SDL_Rect span = deviceSpan(boxOf(t.rect), scale);
        bool& crossed = tray[t.index].crossed;
        if (SDL_HasIntersection(&movingHole, &span)) crossed = true;
        const bool resting = game.solvedAt < 0 && !crossed &&
                             std::find(lastTrays.begin(), lastTrays.end(), t) != lastTrays.end();
        if (resting) {
            layer.trays.push_back(t);
        } else {
            live.push_back(&t);
        }
    }
    lastTrays = trays;
    SDL_GetRendererOutputSize(gpuRenderer(), &layer.w, &layer.h);
    // The same colour the frame clears the window with.
    layer.background = s.bgColor.orElse(kInk);
    layer.cacheMisses = gpuCacheMisses();
    const bool steady = layer == still;
    still = std::move(layer);
    SDL_Texture* target = nullptr;
    if (steady) {
        target =
            gpuRenderTarget("playing_still", still.w, still.h, paintStill, &still, !stillPainted);
    }
    stillPainted = target != nullptr;
    if (!target) {
        drawBlits(blits);
        std::vector<const TrayPaint*> all;
        for (const TrayPaint& t : trays) all.push_back(&t);
        return all;
    }
    // The target replaces the cleared window beneath. Outside the covered areas it holds what
    // the window was cleared to, but leaving this copy out measured slower on llvmpipe.
    gpuCopyOpaque(target);
    // The table stays on the GPU rather than riding along in the frame's cairo layer: copying
    // it there cost a full-window copy on the CPU every frame, and it left the layer full, so
    // the whole layer had to be uploaded. The moving pieces and the live trays go over it.
    blitStillThrough(target, still.w, still.h,
                     coveredAreas(boxesOf(still), still.w, still.h, scale));
    drawBlits(blits, moving, blits.size());
    return live;
}

void PlayingScreen::drawBoard(Ctx& ctx, const store::Settings& s,
                              const std::vector<TrayPaint>& trays) {
    const core::Puzzle& p = game.puzzle;
    const PieceCut cut = cutOf(p, game.frame.unit);
    const double zoom = view.zoom;
    const double scale = gpuScale();
    const unsigned frameColor = s.boardColor.orElse(kAccent);
    BoardPainter board{cut.boardW + 4,
                       cut.boardH + 4,
                       p.rows,
                       p.cols,
                       cut.cellW,
                       cut.cellH,
                       frameColor,
                       !brightBackground(s),
                       s.gridColor.orElse(frameColor),
                       s.gridColor.has ? 0.38 : 0.09};
    const int tw = rounded(scale * board.width);
    const int th = rounded(scale * board.height);
    const std::string key =
        boardTextureKey(cut, board.frameColor, board.gridColor, board.grid, tw, th);
    std::vector<TableBlit> blits;
    blits.reserve(p.pieces.size() + 2);
    if (SDL_Texture* t = gpuTexture(key, tw, th, paintBoard, &board)) {
        blits.push_back({t, toWindowX(0) - 2 * zoom, toWindowY(0) - 2 * zoom, zoom * board.width,
                         zoom * board.height, 0});
    }

    cairo_surface_t* image = tableImage(cut);
    addGhost(blits, image, s);
    // A level's photograph is part of the build; only an imported photo's copy can go missing.
    photoGone = image == nullptr && !photoLoading && core::levelById(game.levelId) == nullptr &&
                core::levelByPhotoId(game.levelId) == nullptr;

    const core::Piece* carried = dragging ? held : nullptr;
    lift.step(carried, ctx.dt);
    if (lift.moving()) ctx.keepsMoving();
    // The piece in hand with its group, or the one settling after it, rides above the rest.
    const core::Piece* lead = carried != nullptr ? carried : held != nullptr ? held : lift.piece;
    const auto rides = [lead](const core::Piece& piece) {
        return lead != nullptr &&
               (&piece == lead || (lead->group != 0 && piece.group == lead->group));
    };
    std::vector<const core::Piece*> order, riding;
    for (const core::Piece& piece : p.pieces) {
        if ((piece.inTray && &piece != carried) || game.setAside(piece)) continue;
        (rides(piece) ? riding : order).push_back(&piece);
    }
    const auto below = [](const core::Piece* a, const core::Piece* b) {
        if (a->placed != b->placed) return a->placed;
        return a->z < b->z;
    };
    std::stable_sort(order.begin(), order.end(), below);
    std::stable_sort(riding.begin(), riding.end(), below);
    const double bw = p.boxW();
    const double bh = p.boxH();
    SDL_Rect src{};
    const auto texture = [&](const core::Piece& piece) {
        // Seams inside a group are drawn as those between placed pieces, once they are cut.
        const bool joined = piece.placed || piece.group != 0;
        const PieceAtlas& atlas =
            pieceImages[s.hideConnectedBorder && joined && pieceImages[1].ready() ? 1 : 0];
        return atlas.texture(piece, &src);
    };
    // A piece is drawn centred on (cx, cy), turned by its rotation.
    const auto pieceBlit = [&](SDL_Texture* t, double cx, double cy, double w, double h,
                               int angle) {
        TableBlit b = blitAbout(t, cx, cy, w, h, angle, 1);
        b.src = src;
        return b;
    };
    for (const core::Piece* piece : order) {
        if (SDL_Texture* t = texture(*piece)) {
            blits.push_back(pieceBlit(t, toWindowX(bw / 2 + piece->x), toWindowY(bh / 2 + piece->y),
                                      cut.boxW() * zoom, cut.boxH() * zoom, piece->rotation));
        }
    }
    const size_t firstMoving = blits.size();
    if (!riding.empty()) {
        // Carried, the group follows the pointer; lifted, it grows about the piece in hand and
        // casts its shadow beneath all of its pieces at once.
        const double dx = carried != nullptr ? heldX - carried->x : 0;
        const double dy = carried != nullptr ? heldY - carried->y : 0;
        const bool raised = lift.raises(lead);
        const double k = raised ? lift.scale() : 1;
        const double px = toWindowX(bw / 2 + lead->x + dx), py = toWindowY(bh / 2 + lead->y + dy);
        const auto centre = [&](const core::Piece& piece, double& cx, double& cy) {
            cx = px + (toWindowX(bw / 2 + piece.x + dx) - px) * k;
            cy = py + (toWindowY(bh / 2 + piece.y + dy) - py) * k;
        };
        if (raised) {
            const double blur = kShadowBlurPads * cut.pad;
            const LiftShadow shadow = lift.shadow();
            const double off = shadow.offset * cut.pad * zoom;
            for (const core::Piece* piece : riding) {
                SDL_Texture* st = pieceShadowTexture(game.levelId, cut, *piece, blur);
                if (st == nullptr) continue;
                double cx = 0, cy = 0;
                centre(*piece, cx, cy);
                blits.push_back(
                    blitAbout(st, cx + off, cy + off, (cut.boxW() + 2 * blur) * zoom * k,
                              (cut.boxH() + 2 * blur) * zoom * k, piece->rotation, shadow.alpha));
            }
        }
        for (const core::Piece* piece : riding) {
            SDL_Texture* t = texture(*piece);
            if (t == nullptr) continue;
            double cx = 0, cy = 0;
            centre(*piece, cx, cy);
            blits.push_back(pieceBlit(t, cx, cy, cut.boxW() * zoom * k, cut.boxH() * zoom * k,
                                      piece->rotation));
        }
    }
    const std::vector<const TrayPaint*> live = drawTable(blits, firstMoving, trays, s);

    const double a = game.solvedAt < 0 ? 0 : std::min((now - game.solvedAt - 0.8) / 0.8, 1.0);
    if (a > 0) drawPhoto(cut, image, a);
    for (const TrayPaint* t : live) drawTray(*t);
    if (previewShown(ctx)) {
        const double top = headerHeight(s);
        gpuSetClip(0, top, ctx.width, std::max(ctx.height - top, 0.0));
        drawPhoto(cut, image, 1);
        gpuClearClip();
    }
}

void PlayingScreen::drawPhoto(const PieceCut& cut, cairo_surface_t* image, double alpha) const {
    if (image == nullptr) return;
    // As detailed as the pieces, but never beyond the photograph's own pixels.
    const double scale = gpuScale() * pieceDetail;
    const double k = std::min(1.0, cairo_image_surface_get_width(image) / (scale * cut.boardW));
    const int ow = std::max(rounded(k * scale * cut.boardW), 1);
    const int oh = std::max(rounded(k * scale * cut.boardH), 1);
    OverlayPainter overlay{image, ow / gpuScale(), oh / gpuScale()};
    if (SDL_Texture* t = gpuTexture("full_" + game.levelId + "_" + std::to_string(ow), ow, oh,
                                    paintOverlay, &overlay)) {
        gpuBlit(t, toWindowX(0), toWindowY(0), view.zoom * cut.boardW, view.zoom * cut.boardH,
                alpha);
    }
}

cairo_surface_t* PlayingScreen::tableImage(const PieceCut& cut) {
    // Decoded once for every zoom: at the most any zoom shows of it, so that zooming never
    // waits for the photograph, and the worker's pieces are cut from its full detail.
    const double scale = gpuScale();
    return boardImageSoon(game.levelId, rounded(kPhotoZoom * scale * cut.boardW),
                          rounded(kPhotoZoom * scale * cut.boardH), &photoLoading);
}

void PlayingScreen::addGhost(std::vector<TableBlit>& blits, cairo_surface_t* image,
                             const store::Settings& s) const {
    // Placed pieces cover their cells, so beneath them the ghost shows only on the empty ones.
    if (!s.ghostImage || image == nullptr) return;
    const PieceCut cut = cutOf(game.puzzle, game.frame.unit);
    const double scale = gpuScale();
    const int gw = rounded(scale * cut.boardW);
    const int gh = rounded(scale * cut.boardH);
    OverlayPainter ghost{image, cut.boardW, cut.boardH};
    if (SDL_Texture* t = gpuTexture(
            "ghost_" + game.levelId + "_" + std::to_string(gw) + "x" + std::to_string(gh), gw, gh,
            paintGhost, &ghost)) {
        blits.push_back(
            {t, toWindowX(0), toWindowY(0), view.zoom * cut.boardW, view.zoom * cut.boardH, 0});
    }
}

void PlayingScreen::drawPauseVeil(Ctx& ctx, const store::Settings& s) {
    if (!game.paused) return;
    const double top = headerHeight(s);
    const Rect veil{0, top, ctx.width, std::max(ctx.height - top, 0.0)};
    fillRect(ctx.cr, veil, s.bgColor.orElse(kInk), 1);
    const double cx = ctx.width / 2;
    const double cy = top + veil.h / 2;
    drawPauseIcon(ctx.cr, cx, cy - 44, 48, kAccent, 1);
    TextStyle style;
    style.size = 34;
    style.bold = true;
    style.color = kLightText;
    style.maxWidth = ctx.width - 40;
    drawTextCentered(ctx.cr, cx, cy + 24, i18n::tr("playing.pause"), style);
}

void PlayingScreen::drawRotationHint(Ctx& ctx, const store::Settings& s) {
    if (s.rotationMode == store::RotationMode::Off) return;
    if (hintStart < 0) hintStart = ctx.time;
    const double d = ctx.time - hintStart;
    if (d > 6 || game.puzzle.placedCount() != 0) return;
    const double alpha = d > 5 ? 1 - (d - 5) : 1;
    if (d > 5) {
        ctx.keepsMoving();
    } else {
        ctx.changesAt(hintStart + 5);
    }
    TextStyle style;
    style.size = 14;
    style.bold = true;
    style.color = kInk;
    style.alpha = alpha;
    const std::string text = i18n::tr(ctx.input.padInUse ? "playing.rotateHintPad"
                                      : ctx.input.touch  ? "playing.pieceRotateHint"
                                                         : "playing.rotateHintMouse");
    double tw = 0, th = 0;
    measureText(ctx.cr, text, style, &tw, &th);
    const Rect board = boardRect();
    const Rect pill{ctx.width / 2 - tw / 2 - 20, board.y + board.h / 2 - 22, tw + 40, 44};
    fillRoundedRect(ctx.cr, pill, 12, kAccent, 0.92 * alpha);
    drawTextCentered(ctx.cr, pill.x + pill.w / 2, pill.y + pill.h / 2, text, style);
}

void PlayingScreen::drawSolveAnimation(Ctx& ctx, const store::Settings& s) {
    if (game.solvedAt < 0) return;
    // The glow, the picture's fade-in and the hand-over to the solved screen follow.
    ctx.keepsMoving();
    const double d = ctx.time - game.solvedAt;
    cairo_t* cr = ctx.cr;
    if (d >= 0 && d < 1.4) {
        double g = 1;
        if (d < 0.6) {
            g = d / 0.6;
        } else if (d >= 1) {
            g = 1 - (d - 1) / 0.4;
        }
        if (g > 0) drawSolveGlow(s, g);
    }
    if (d > 1.6 && d < 2.2) {
        const double f = d < 1.75 ? (d - 1.6) / 0.15 * 0.9 : (1 - (d - 1.75) / 0.45) * 0.9;
        if (f > 0) fillRect(cr, {0, 0, ctx.width, ctx.height}, 0xFFFFFF, f);
    }
}

void PlayingScreen::drawSolveGlow(const store::Settings& s, double alpha) const {
    const PieceCut cut = cutOf(game.puzzle, game.frame.unit);
    // Painted once at half the display's detail, since a glow is soft anyway, and faded on
    // the GPU: stroking every outline each frame would hold up a big puzzle's frames.
    SolveGlowPainter glow{&game.puzzle, cut, s.boardColor.orElse(kAccent), kSolveGlowMargin};
    const double w = cut.boardW + 2 * kSolveGlowMargin, h = cut.boardH + 2 * kSolveGlowMargin;
    const double detail = 0.5 * gpuScale();
    const std::string key = "solveglow_" + game.levelId + "_" + std::to_string(rounded(w)) + "x" +
                            std::to_string(rounded(h)) + "_" + std::to_string(glow.color);
    if (SDL_Texture* t = gpuTexture(key, std::max(rounded(detail * w), 1),
                                    std::max(rounded(detail * h), 1), paintSolveGlow, &glow)) {
        gpuBlit(t, toWindowX(0) - kSolveGlowMargin * view.zoom,
                toWindowY(0) - kSolveGlowMargin * view.zoom, w * view.zoom, h * view.zoom, alpha);
    }
}

void PlayingScreen::drawJoinGlow(Ctx& ctx, const store::Settings& s) {
    constexpr double kGlowSeconds = 0.6;
    const double d = ctx.time - joinedAt;
    if (joinedAt < 0 || d >= kGlowSeconds) return;
    ctx.keepsMoving();
    const double g = 1 - d / kGlowSeconds;
    const core::Puzzle& p = game.puzzle;
    const PieceCut cut = cutOf(p, game.frame.unit);
    cairo_t* cr = ctx.cr;
    const double top = headerHeight(s);
    cairo_save(cr);
    cairo_rectangle(cr, 0, top, ctx.width, std::max(ctx.height - top, 0.0));
    cairo_clip(cr);
    std::vector<int> seam = joinSeam;
    std::sort(seam.begin(), seam.end());
    seam.erase(std::unique(seam.begin(), seam.end()), seam.end());
    for (int index : seam) {
        const core::Piece& piece = p.pieces[static_cast<size_t>(index)];
        if (piece.inTray || game.setAside(piece)) continue;
        const double cx = toWindowX(p.boxW() / 2 + piece.x);
        const double cy = toWindowY(p.boxH() / 2 + piece.y);
        cairo_save(cr);
        cairo_translate(cr, cx, cy);
        cairo_scale(cr, view.zoom, view.zoom);
        cairo_rotate(cr, piece.rotation * M_PI / 180);
        cairo_translate(cr, -cut.boxW() / 2, -cut.boxH() / 2);
        core::buildPiecePath(cr, cut.cellW, cut.cellH, cut.pad, piece.edges);
        strokeGlow(cr, {s.boardColor.orElse(kAccent), 0.5 * g, 8 * g + 1},
                   {0xFFFFFF, 0.8 * g, 2.5 * g + 0.5});
        cairo_restore(cr);
    }
    cairo_restore(cr);
}

}  // namespace ui::playing
