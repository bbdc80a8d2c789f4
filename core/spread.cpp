#include <algorithm>
#include <cmath>

#include "core/puzzle.h"

namespace core {

namespace {

// Slots of the spread lie this much further apart than a piece's largest side, so neighbours
// never touch in any turn.
constexpr double kSpreadPitch = 1.12;

struct Slot {
    double x, y, ring;
};

bool inside(const Area& outer, double x, double y, double w, double h) {
    return x >= outer.x && y >= outer.y && x + w <= outer.right() && y + h <= outer.bottom();
}

bool meets(const Area& a, double x, double y, double w, double h) {
    return x < a.right() && a.x < x + w && y < a.bottom() && a.y < y + h;
}

// Slots on a lattice from the board's corner over centre ± grow × half the view's table: those
// in the free zones, and those beyond the window's view clear of the board and of the groups.
std::vector<Slot> slotsWithin(const Table& table, const Area& board,
                              const std::vector<Area>& groups, double pitch, double side,
                              double grow) {
    const Area& b = table.bounds;
    const double cx = board.x + board.w / 2, cy = board.y + board.h / 2;
    const double hw = std::max(b.w, board.w) / 2, hh = std::max(b.h, board.h) / 2;
    const Area keepOff{board.x - pitch / 4, board.y - pitch / 4, board.w + pitch / 2,
                       board.h + pitch / 2};
    std::vector<Slot> slots;
    const int i0 = static_cast<int>(std::floor((cx - grow * hw) / pitch));
    const int i1 = static_cast<int>(std::ceil((cx + grow * hw) / pitch));
    const int j0 = static_cast<int>(std::floor((cy - grow * hh) / pitch));
    const int j1 = static_cast<int>(std::ceil((cy + grow * hh) / pitch));
    const double inset = (pitch - side) / 2;
    for (int j = j0; j <= j1; ++j) {
        for (int i = i0; i <= i1; ++i) {
            const double x = i * pitch + inset, y = j * pitch + inset;
            if (meets(keepOff, x, y, side, side)) continue;
            if (std::any_of(groups.begin(), groups.end(),
                            [&](const Area& g) { return meets(g, x, y, side, side); })) {
                continue;
            }
            // Within the window at 100 % only the free zones take pieces: the rest lies beneath
            // the header or the trays.
            const bool onView = meets(table.shown, x, y, side, side);
            if (onView && std::none_of(table.free.begin(), table.free.end(), [&](const Area& z) {
                    return inside(z, x, y, side, side);
                })) {
                continue;
            }
            const double ring =
                std::max(std::abs(x + side / 2 - cx) / hw, std::abs(y + side / 2 - cy) / hh);
            slots.push_back(Slot{x, y, ring});
        }
    }
    return slots;
}

}  // namespace

void Puzzle::spreadOut(const Table& table) {
    const double pw = boxW(), ph = boxH();
    const double side = std::max(pw, ph);
    // Groups stay where they were built; the pieces alone spread around them.
    std::vector<Piece*> loose;
    std::vector<Area> groups;
    for (Piece& piece : pieces) {
        if (piece.placed || piece.inTray) continue;
        if (piece.group != 0) {
            groups.push_back(
                Area{piece.x + (pw - side) / 2, piece.y + (ph - side) / 2, side, side});
        } else {
            loose.push_back(&piece);
        }
    }
    if (loose.empty()) {
        claimRoom(table);
        return;
    }
    const double pitch = side * kSpreadPitch;
    const Area board{0, 0, boardW(), boardH()};
    std::vector<Slot> slots;
    for (double grow = 1; slots.size() < loose.size(); grow += 0.5) {
        slots = slotsWithin(table, board, groups, pitch, side, grow);
    }
    // Ring by ring outward from the board, so the table grows evenly about it.
    std::sort(slots.begin(), slots.end(), [](const Slot& a, const Slot& b) {
        if (a.ring != b.ring) return a.ring < b.ring;
        if (a.y != b.y) return a.y < b.y;
        return a.x < b.x;
    });
    slots.resize(loose.size());
    Mulberry32 rng(seed * 53u + static_cast<uint32_t>(shuffleSalt) * 29u + 17u);
    for (size_t i = slots.size(); i >= 2; --i) {
        size_t j = static_cast<size_t>(std::floor(rng.next() * static_cast<double>(i)));
        if (j >= i) j = i - 1;
        std::swap(slots[i - 1], slots[j]);
    }
    for (size_t k = 0; k < loose.size(); ++k) {
        // The box's centre on the slot's, so a turned piece stays inside it.
        loose[k]->x = slots[k].x + (side - pw) / 2;
        loose[k]->y = slots[k].y + (side - ph) / 2;
    }
    claimRoom(table);
}

}  // namespace core
