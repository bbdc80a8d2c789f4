#include <algorithm>
#include <cmath>

#include "core/catalog.h"
#include "core/puzzle.h"

namespace core {

namespace {

// The handed-over aspect, else the level's; a board of 3:2 when neither is known.
double aspectOf(const std::string& levelId, double handedOver) {
    if (std::isfinite(handedOver) && handedOver > 0) return handedOver;
    const Level* level = levelById(levelId);
    if (level == nullptr || level->imageH <= 0) return 1.5;
    return static_cast<double>(level->imageW) / level->imageH;
}

Zone zoneOf(double x, double y, double w, double h) {
    return Zone{x, y, std::max(w, 0.0), std::max(h, 0.0)};
}

}  // namespace

bool isPortrait(double viewW, double viewH) {
    return viewH > viewW;
}

void Puzzle::computeZones(double W, double H, double top, BoardLayout mode, double T) {
    const bool portrait = isPortrait(W, H);
    const bool scrollTray = mode == BoardLayout::ScrollTray;
    double ox = 0, aw = W, bw = W, t = top, r = 8;
    if (scrollTray && portrait) {
        t = top + T;
        r = 8 + T;
    } else if (scrollTray) {
        ox = 16 + T;
        aw = W - ox;
        bw = W - 2 * ox;
    }
    const double v = std::max(bw, 100.0);
    const double D = std::max(H - t - r, 100.0);
    const double a = aspectOf(levelId, aspect);

    double widthLimit = 0.6 * v, heightLimit = 0.85 * D;
    if (scrollTray) {
        widthLimit = 0.94 * v;
        heightLimit = 0.94 * D;
    } else if (portrait) {
        widthLimit = 0.92 * v;
        heightLimit = 0.55 * D;
    }
    boardW = widthLimit;
    boardH = boardW / a;
    if (boardH > heightLimit) {
        boardH = heightLimit;
        boardW = a * heightLimit;
    }
    boardX = ox + (v - boardW) / 2;
    boardY = t + (D - boardH) / 2;

    cellW = boardW / cols;
    cellH = boardH / rows;
    pad = 0.22 * std::min(cellW, cellH);
    const double pw = boxW();
    const double ph = boxH();

    minX = 4 + ox;
    maxX = std::max(4 + ox, aw - pw - 4);
    minY = t;
    maxY = std::max(t, H - r - ph);

    const double g = 8 + pad;
    const double zl = ox + g;
    const double zr = aw - g;
    const double zt = t + pad;
    const double zb = H - r - pad;
    zones.clear();
    if (portrait) {
        zones.push_back(zoneOf(zl, zt, zr - zl, boardY - zt - g));
        const double below = boardY + boardH + g;
        zones.push_back(zoneOf(zl, below, zr - zl, zb - below));
    } else {
        zones.push_back(zoneOf(zl, zt, boardX - g - zl, zb - zt));
        const double right = boardX + boardW + g;
        zones.push_back(zoneOf(right, zt, zr - right, zb - zt));
    }
}

void Puzzle::layout(double W, double H, double top, BoardLayout mode, double T) {
    const double oldX = boardX, oldY = boardY, oldW = boardW, oldH = boardH;
    const bool turned = oldW > 0 && isPortrait(viewW, viewH) != isPortrait(W, H);
    computeZones(W, H, top, mode, T);
    viewW = W;
    viewH = H;

    if (oldW <= 0) {
        layoutMode = mode;
        scatter(0);
        if (mode == BoardLayout::ScrollTray) fillTray();
        return;
    }

    const bool changed = std::abs(boardX - oldX) > 0.5 || std::abs(boardY - oldY) > 0.5 ||
                         std::abs(boardW - oldW) > 0.5 || std::abs(boardH - oldH) > 0.5;
    // Pieces re-scattered for the new mode already lie in the new geometry.
    bool rescattered = false;
    if (mode != layoutMode) {
        // The new mode's arrangement rule applies, so switch before scattering.
        layoutMode = mode;
        if (mode == BoardLayout::ScrollTray) {
            fillTray();
        } else {
            clearTray();
            scatter(0);
            rescattered = true;
        }
    } else if (turned && mode != BoardLayout::ScrollTray) {
        // Mapped by the board, pieces beside a landscape board would land on a portrait one
        // (and stay there on the way back), so they take the new zones instead.
        scatter(0);
        rescattered = true;
    }
    if (!changed) return;

    const double sx = oldW > 0 ? boardW / oldW : 1;
    const double sy = oldH > 0 ? boardH / oldH : 1;
    for (Piece& piece : pieces) {
        if (piece.placed) {
            targetOf(piece, piece.x, piece.y);
        } else if (!piece.inTray && !rescattered) {
            piece.x = (piece.x - oldX) * sx + boardX;
            piece.y = (piece.y - oldY) * sy + boardY;
        }
    }
    clampLoose();
}

}  // namespace core
