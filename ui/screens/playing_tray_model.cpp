/*
 * Moves a tray's scroll, a plain number that grows toward the last piece. A drag feeds its
 * movement to velocity and glide() plays that out frame by frame, until the wheel or an end of the
 * scroll stops it. The hit tests read the rect, bar and slots of the last layout.
 */
#include "ui/screens/playing_tray_model.h"

#include <algorithm>

#include "core/puzzle.h"

namespace ui::playing {

// Positive steps go back toward the first slot, so paging forward passes a negative count.
void Tray::wheel(double steps, double maxScroll) {
    scroll = std::clamp(scroll - steps * kTraySlot, 0.0, maxScroll);
    velocity.stop();
}

void Tray::drag(double movement, double dt) {
    scroll += movement;
    velocity.track(movement, dt);
    // Only the start is held here; glide() and layTrays() clamp the far end to maxScroll.
    if (scroll < 0) {
        scroll = 0;
        velocity.stop();
    }
}

void Tray::glide(double dt, double maxScroll) {
    if (velocity.gliding()) {
        scroll += velocity.glide(dt);
        if (scroll <= 0 || scroll >= maxScroll) velocity.stop();
    }
    scroll = std::clamp(scroll, 0.0, maxScroll);
}

core::Piece* Tray::pieceAt(double x, double y) const {
    // A slot partly scrolled out reaches past the tray, so the tray's own rect is tested first.
    if (!rect.contains(x, y)) return nullptr;
    for (const TraySlot& slot : slots) {
        if (slot.box.contains(x, y)) return slot.piece;
    }
    return nullptr;
}

bool Tray::onBar(double x, double y) const {
    if (bar.w <= 0) return false;
    constexpr double kGrip = 6;
    return Rect{bar.x - kGrip, bar.y - kGrip, bar.w + 2 * kGrip, bar.h + 2 * kGrip}.contains(x, y);
}

Rect trayRectFor(int t, double w, double h, double headerH) {
    const double m = kTrayMargin, T = kTrayThickness;
    if (core::isPortrait(w, h))
        return t == 0 ? Rect{m, headerH, w - 2 * m, T} : Rect{m, h - T - m, w - 2 * m, T};
    const double length = h - headerH - 2 * m;
    return t == 0 ? Rect{m, headerH, T, length} : Rect{w - T - m, headerH, T, length};
}

Rect foldTabRect(int t, double w, double h, double headerH, bool collapsed) {
    if (core::isPortrait(w, h)) {
        const double x = (w - 16) / 2 + 8 - 23;
        if (t == 0) return {x, collapsed ? headerH : headerH + 92, 46, 20};
        return {x, collapsed ? h - 28 : h - 120, 46, 20};
    }
    // Centred on the tray's length. An open tray's tab ends flush with its inner edge: the left
    // tray spans 8..120, its tab 100..120.
    const double y = (h - headerH - 16) / 2 + headerH - 23;
    if (t == 0) return {collapsed ? 8.0 : 100.0, y, 20, 46};
    return {collapsed ? w - 28 : w - 120, y, 20, 46};
}

}  // namespace ui::playing
