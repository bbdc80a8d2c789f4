/*
 * Finds, moves, turns, joins and checks groups of pieces. Membership is only a number in each
 * piece, 0 meaning none, and a group's member list is gathered from those numbers when needed.
 * Where a neighbour belongs is worked out in one place, neighbourSpot, which both the joining
 * after a drop and the check of existing groups rely on.
 */
#include "core/groups.h"

#include <algorithm>
#include <cmath>
#include <map>

namespace core {

namespace {

// Row and column steps to the neighbours above, below, left and right.
constexpr int kSides[4][2] = {{-1, 0}, {1, 0}, {0, -1}, {0, 1}};

// (x, y) turned clockwise on the screen, where y grows downward, by a quarter turn count.
void turnVector(double& x, double& y, int degrees) {
    // One quarter turns (10, 0) into (0, 10): what lay to the right now lies below.
    for (int quarter = normalizeRotation(degrees) / 90; quarter > 0; --quarter) {
        const double t = x;
        x = -y;
        y = t;
    }
}

bool loose(const Piece& piece) {
    return !piece.placed && !piece.inTray;
}

}  // namespace

// Walks through all the pieces when the piece has a group, so the list comes out in index order.
std::vector<int> groupOf(const Puzzle& p, int index) {
    const int group = p.pieces[index].group;
    if (group == 0) return {index};
    std::vector<int> members;
    for (int i = 0; i < static_cast<int>(p.pieces.size()); ++i) {
        if (p.pieces[i].group == group) members.push_back(i);
    }
    return members;
}

void neighbourSpot(const Puzzle& p, double x, double y, int rotation, int dr, int dc, double& nx,
                   double& ny) {
    // The offset is taken in the upright picture and then turned. At 90 degrees the right-hand
    // neighbour lies one cell width below.
    double ox = dc * p.cellW(), oy = dr * p.cellH();
    turnVector(ox, oy, rotation);
    nx = x + ox;
    ny = y + oy;
}

void moveGroup(Puzzle& p, const std::vector<int>& members, double dx, double dy) {
    for (int i : members) {
        p.pieces[i].x += dx;
        p.pieces[i].y += dy;
    }
}

void turnGroup(Puzzle& p, const std::vector<int>& members, int pivot, int step) {
    const Piece& centre = p.pieces[pivot];
    // The pivot's own offset is zero, so it turns in place.
    const double cx = centre.x, cy = centre.y;
    for (int i : members) {
        Piece& piece = p.pieces[i];
        // Boxes are the same size, so turning their top-left corners about the pivot's turns
        // their centres about its centre.
        double ox = piece.x - cx, oy = piece.y - cy;
        turnVector(ox, oy, step);
        piece.x = cx + ox;
        piece.y = cy + oy;
        piece.rotation = normalizeRotation(piece.rotation + step);
    }
}

void keepGroupWithin(Puzzle& p, const std::vector<int>& members, const Area& within) {
    if (members.empty()) return;
    // Start values beyond any real coordinate, so that the first member replaces them.
    double left = 1e300, top = 1e300, right = -1e300, bottom = -1e300;
    for (int i : members) {
        left = std::min(left, p.pieces[i].x);
        top = std::min(top, p.pieces[i].y);
        right = std::max(right, p.pieces[i].x);
        bottom = std::max(bottom, p.pieces[i].y);
    }
    double dx = 0, dy = 0;
    if (right > within.right()) dx = within.right() - right;
    // Checked after the right edge and with its shift included, so the left edge wins. Within 0 to
    // 100, a group from 10 to 130 first gets -30, then -10, and ends at 0 to 120.
    if (left + dx < within.x) dx = within.x - left;
    if (bottom > within.bottom()) dy = within.bottom() - bottom;
    if (top + dy < within.y) dy = within.y - top;
    moveGroup(p, members, dx, dy);
}

bool joinNeighbours(Puzzle& p, std::vector<int>& members, std::vector<int>& seam) {
    bool joined = false;
    bool aligned = false;
    const double threshold = p.snapThreshold();
    // Members joined on the way are looked at too: their neighbours may fit as well.
    for (size_t k = 0; k < members.size(); ++k) {
        const int m = members[k];
        for (const auto& side : kSides) {
            const Piece& piece = p.pieces[m];
            const int r = piece.row + side[0], c = piece.col + side[1];
            if (r < 0 || c < 0 || r >= p.rows || c >= p.cols) continue;
            const int n = r * p.cols + c;
            const Piece& other = p.pieces[n];
            if (!loose(other) || p.setAside(other) || other.rotation != piece.rotation) continue;
            // Two pieces without a group both carry 0, which must not count as being in the same
            // one.
            if (piece.group != 0 && other.group == piece.group) continue;
            double nx = 0, ny = 0;
            neighbourSpot(p, piece.x, piece.y, piece.rotation, side[0], side[1], nx, ny);
            const double ex = other.x - nx, ey = other.y - ny;
            if (std::hypot(ex, ey) >= threshold) continue;
            // The dropped part settles onto what already lay there, once; later edges of the
            // same drop only join where they already meet.
            if (!aligned) {
                // Runs before the neighbour's pieces enter the list, so only the dropped part
                // moves and what lay there stays put.
                moveGroup(p, members, ex, ey);
                aligned = true;
            }
            // Gathered before any number changes, as it is found by the old one. The member's
            // group number wins, then the neighbour's, then a new one: group 3 dropped on group 5
            // makes all of them 3.
            const std::vector<int> theirs = groupOf(p, n);
            int id = p.pieces[m].group != 0 ? p.pieces[m].group : other.group;
            if (id == 0) id = p.nextGroup++;
            for (int i : members) p.pieces[i].group = id;
            for (int i : theirs) {
                p.pieces[i].group = id;
                if (std::find(members.begin(), members.end(), i) == members.end()) {
                    members.push_back(i);
                }
            }
            seam.push_back(m);
            seam.push_back(n);
            joined = true;
        }
    }
    return joined;
}

std::vector<int> dropMisfitGroups(Puzzle& p) {
    // Within this much of a unit, as stored numbers come back.
    constexpr double kTolerance = 0.01;
    // Ordered by group number, so the returned ids are ascending.
    std::map<int, std::vector<int>> groups;
    for (int i = 0; i < static_cast<int>(p.pieces.size()); ++i) {
        if (p.pieces[i].group != 0) groups[p.pieces[i].group].push_back(i);
    }
    std::vector<int> dropped;
    for (const auto& [id, members] : groups) {
        // The places of all members are reckoned from this one, so where the group lies as a whole
        // does not matter.
        const Piece& first = p.pieces[members.front()];
        // A group of one never fits, even though its only member is in its own place.
        bool fits = members.size() > 1;
        for (int i : members) {
            const Piece& piece = p.pieces[i];
            double ex = 0, ey = 0;
            neighbourSpot(p, first.x, first.y, first.rotation, piece.row - first.row,
                          piece.col - first.col, ex, ey);
            fits = fits && loose(piece) && piece.rotation == first.rotation &&
                   std::hypot(piece.x - ex, piece.y - ey) < kTolerance;
        }
        if (fits) continue;
        for (int i : members) p.pieces[i].group = 0;
        dropped.push_back(id);
    }
    p.noteGroups();
    return dropped;
}

}  // namespace core
