#include <algorithm>
#include <cmath>

#include <map>
#include <vector>

#include "core/catalog.h"
#include "core/groups.h"
#include "core/puzzle.h"

namespace core {

bool isPortrait(double viewW, double viewH) {
    return viewH > viewW;
}

Area Area::unitedWith(const Area& other) const {
    if (other.empty()) return *this;
    if (empty()) return other;
    const double left = std::min(x, other.x);
    const double top = std::min(y, other.y);
    return Area{left, top, std::max(right(), other.right()) - left,
                std::max(bottom(), other.bottom()) - top};
}

double Puzzle::boardAspect() const {
    // The handed-over aspect, else the level's; a board of 3:2 when neither is known.
    if (std::isfinite(aspect) && aspect > 0) return aspect;
    const Level* level = levelById(levelId);
    if (level == nullptr || level->imageH <= 0) return 1.5;
    return static_cast<double>(level->imageW) / level->imageH;
}

double Puzzle::pad() const {
    return 0.22 * std::min(cellW(), cellH());
}

void Puzzle::setOut(const Table& table, BoardLayout mode) {
    layoutMode = mode;
    room = Area{};
    scatter(0, table);
    if (mode == BoardLayout::ScrollTray) fillTray();
}

void Puzzle::rearrange(const Table& table, BoardLayout mode, bool turned) {
    if (mode != layoutMode) {
        // The new mode's arrangement rule applies, so switch before scattering.
        layoutMode = mode;
        if (mode == BoardLayout::ScrollTray) {
            fillTray();
        } else {
            clearTray();
            scatter(0, table);
        }
    } else if (turned && mode != BoardLayout::ScrollTray) {
        // Kept by the board, pieces beside a landscape board would land on a portrait one (and
        // stay there on the way back), so they take the new zones instead.
        scatter(0, table);
    }
    keepOnTable(table);
}

Area Puzzle::reach(const Table& table) const {
    return table.bounds.unitedWith(room);
}

void Puzzle::keepOnTable(const Table& table) {
    const Area within = reach(table);
    std::map<int, std::vector<int>> groups;
    for (int i = 0; i < static_cast<int>(pieces.size()); ++i) {
        Piece& piece = pieces[i];
        if (!isLoose(piece)) continue;
        if (piece.group != 0) {
            groups[piece.group].push_back(i);
        } else {
            clampPiece(piece, within);
        }
    }
    // A group is kept whole, moved as one.
    for (const auto& entry : groups) keepGroupWithin(*this, entry.second, within);
}

void Puzzle::claimRoom(const Table& table) {
    room = Area{};
    Area lying;
    for (const Piece& piece : pieces) {
        if (isLoose(piece)) lying = lying.unitedWith(Area{piece.x, piece.y, 1e-6, 1e-6});
    }
    const Area& b = table.bounds;
    if (lying.empty()) return;
    if (lying.x < b.x || lying.y < b.y || lying.right() > b.right() ||
        lying.bottom() > b.bottom()) {
        room = lying;
    }
}

Area Puzzle::extent() const {
    Area all{0, 0, boardW(), boardH()};
    for (const Piece& piece : pieces) {
        if (isLoose(piece)) all = all.unitedWith(Area{piece.x, piece.y, boxW(), boxH()});
    }
    return all;
}

}  // namespace core
