#include <algorithm>
#include <cmath>

#include "core/puzzle.h"

namespace core {

namespace {

struct Slots {
    const Area* zone;
    int cols;
    long long capacity;
    long long used;
};

// Random draws beyond this many for one piece give up on scattering without overlap.
constexpr int kPlacementTries = 200;
// Pieces dropped at random rarely cover more of the free table than this without overlap.
constexpr double kScatterDensity = 0.45;
// Between neighbouring slots of the tray layout, in table units.
constexpr double kSlotGap = 0.08;

int drawIndex(Mulberry32& rng, int bound) {
    int j = static_cast<int>(std::floor(rng.next() * bound));
    return j >= bound ? bound - 1 : j;
}

// The square a piece may cover in any turn, about its box's centre.
struct Footprint {
    double cx, cy, half;
    bool overlaps(const Footprint& o) const {
        return std::abs(cx - o.cx) < half + o.half && std::abs(cy - o.cy) < half + o.half;
    }
};

}  // namespace

void Puzzle::scatter(int salt, const Table& table) {
    shuffleSalt += salt;
    room = Area{};
    const double pw = boxW();
    const double ph = boxH();
    const Area& bounds = table.bounds;
    std::vector<const Area*> usable;
    double area = 0;
    for (const Area& zone : table.free) {
        if (zone.w > pw && zone.h > ph) {
            usable.push_back(&zone);
            area += zone.w * zone.h;
        }
    }
    Mulberry32 rng(seed * 31u + static_cast<uint32_t>(shuffleSalt) * 97u + 11u);
    std::vector<Piece*> loose;
    for (Piece& piece : pieces) {
        if (piece.placed || piece.inTray) continue;
        // Shuffled anew, the pieces come apart.
        piece.group = 0;
        loose.push_back(&piece);
    }

    if (layoutMode == BoardLayout::Tray) {
        const int n = static_cast<int>(pieces.size());
        std::vector<int> order(n);
        for (int i = 0; i < n; ++i) order[i] = i;
        for (int i = n; i >= 2; --i) std::swap(order[i - 1], order[drawIndex(rng, i)]);

        const double s = std::max(pw, ph) + kSlotGap;
        std::vector<Slots> slots;
        long long capacity = 0;
        for (const Area* zone : usable) {
            const int zc = std::max(1, static_cast<int>(std::floor(zone->w / s)));
            const int zr = std::max(1, static_cast<int>(std::floor(zone->h / s)));
            slots.push_back(Slots{zone, zc, static_cast<long long>(zc) * zr, 0});
            capacity += static_cast<long long>(zc) * zr;
        }
        if (capacity < static_cast<long long>(loose.size())) {
            spreadOut(table);
            return;
        }
        for (int index : order) {
            Piece& piece = pieces[index];
            if (piece.placed || piece.inTray) continue;
            // Least filled zone by used / capacity, compared exactly; the first on a tie.
            Slots* pick = &slots[0];
            for (Slots& cand : slots) {
                if (cand.used * pick->capacity < pick->used * cand.capacity) pick = &cand;
            }
            const long long k = pick->used;
            const Area& z = *pick->zone;
            const double x = std::min(z.x + (k % pick->cols) * s, z.x + std::max(z.w - pw, 0.0));
            const double y = std::min(z.y + (k / pick->cols) * s, z.y + std::max(z.h - ph, 0.0));
            piece.x = clampInto(x, bounds.x, bounds.right());
            piece.y = clampInto(y, bounds.y, bounds.bottom());
            ++pick->used;
        }
        return;
    }

    const double side = std::max(pw, ph);
    if (usable.empty() || loose.size() * side * side > kScatterDensity * area) {
        spreadOut(table);
        return;
    }
    // Draws past the first of each piece come from a stream of their own, so a piece that
    // lands clear lies where it always did.
    Mulberry32 retry(seed * 131u + static_cast<uint32_t>(shuffleSalt) * 7u + 3u);
    std::vector<Footprint> taken;
    taken.reserve(loose.size());
    for (Piece* piece : loose) {
        Mulberry32* source = &rng;
        bool clear = false;
        for (int attempt = 0; attempt < kPlacementTries && !clear; ++attempt) {
            double t = source->next() * area;
            const Area* chosen = usable.front();
            for (const Area* zone : usable) {
                t -= zone->w * zone->h;
                if (t <= 0) {
                    chosen = zone;
                    break;
                }
            }
            const double x = chosen->x + std::max(chosen->w - pw, 0.0) * source->next();
            const double y = chosen->y + std::max(chosen->h - ph, 0.0) * source->next();
            piece->x = clampInto(x, bounds.x, bounds.right());
            piece->y = clampInto(y, bounds.y, bounds.bottom());
            const Footprint mine{piece->x + pw / 2, piece->y + ph / 2, side / 2};
            clear = std::none_of(taken.begin(), taken.end(),
                                 [&](const Footprint& other) { return mine.overlaps(other); });
            if (clear) taken.push_back(mine);
            source = &retry;
        }
        if (!clear) {
            spreadOut(table);
            return;
        }
    }
}

void Puzzle::restart(const Table& table) {
    for (Piece& piece : pieces) {
        piece.placed = false;
        piece.rotation = 0;
        piece.inTray = false;
        piece.z = 0;
        piece.group = 0;
    }
    elapsedMs = 0;
    nextZ = 1;
    if (layoutMode == BoardLayout::ScrollTray) fillTray();
    scatter(7, table);
}

}  // namespace core
