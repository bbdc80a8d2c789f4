#include <algorithm>
#include <cmath>

#include "core/puzzle.h"

namespace core {

namespace {

struct Slots {
    const Zone* zone;
    int cols;
    long long capacity;
    long long used;
};

int drawIndex(Mulberry32& rng, int bound) {
    int j = static_cast<int>(std::floor(rng.next() * bound));
    return j >= bound ? bound - 1 : j;
}

}  // namespace

void Puzzle::scatter(int salt) {
    shuffleSalt += salt;
    const double pw = boxW();
    const double ph = boxH();
    std::vector<const Zone*> usable;
    double area = 0;
    for (const Zone& zone : zones) {
        if (zone.w > pw && zone.h > ph) {
            usable.push_back(&zone);
            area += zone.w * zone.h;
        }
    }
    Mulberry32 rng(seed * 31u + static_cast<uint32_t>(shuffleSalt) * 97u + 11u);

    if (layoutMode == BoardLayout::Tray) {
        const int n = static_cast<int>(pieces.size());
        std::vector<int> order(n);
        for (int i = 0; i < n; ++i) order[i] = i;
        for (int i = n; i >= 2; --i) std::swap(order[i - 1], order[drawIndex(rng, i)]);

        const double s = std::max(pw, ph) + 6;
        std::vector<Slots> slots;
        for (const Zone* zone : usable) {
            const int zc = std::max(1, static_cast<int>(std::floor(zone->w / s)));
            const int zr = std::max(1, static_cast<int>(std::floor(zone->h / s)));
            slots.push_back(Slots{zone, zc, static_cast<long long>(zc) * zr, 0});
        }
        for (int index : order) {
            Piece& piece = pieces[index];
            if (piece.placed) continue;
            if (slots.empty()) {
                piece.x = minX;
                piece.y = minY;
                continue;
            }
            // Least filled zone by used / capacity, compared exactly; the first on a tie.
            Slots* pick = &slots[0];
            for (Slots& cand : slots) {
                if (cand.used * pick->capacity < pick->used * cand.capacity) pick = &cand;
            }
            const long long k = pick->used % pick->capacity;
            const long long layer = pick->used / pick->capacity;
            const double o = std::min(24.0, 5.0 * layer);
            const Zone& z = *pick->zone;
            const double x =
                std::min(z.x + (k % pick->cols) * s + o, z.x + std::max(z.w - pw, 0.0));
            const double y =
                std::min(z.y + (k / pick->cols) * s + o, z.y + std::max(z.h - ph, 0.0));
            piece.x = clampInto(x, minX, maxX);
            piece.y = clampInto(y, minY, maxY);
            ++pick->used;
        }
        return;
    }

    for (Piece& piece : pieces) {
        if (piece.placed) continue;
        if (usable.empty() || area <= 0) {
            piece.x = std::min(minX, maxX);
            piece.y = std::min(minY, maxY);
            continue;
        }
        double t = rng.next() * area;
        const Zone* chosen = usable.front();
        for (const Zone* zone : usable) {
            t -= zone->w * zone->h;
            if (t <= 0) {
                chosen = zone;
                break;
            }
        }
        const double x = chosen->x + std::max(chosen->w - pw, 0.0) * rng.next();
        const double y = chosen->y + std::max(chosen->h - ph, 0.0) * rng.next();
        piece.x = clampInto(x, minX, maxX);
        piece.y = clampInto(y, minY, maxY);
    }
}

void Puzzle::restart() {
    for (Piece& piece : pieces) {
        piece.placed = false;
        piece.rotation = 0;
        piece.inTray = false;
        piece.z = 0;
    }
    undoStack.clear();
    elapsedMs = 0;
    nextZ = 1;
    scatter(7);
    if (layoutMode == BoardLayout::ScrollTray) fillTray();
}

}  // namespace core
