// Plans real drags for the end-to-end tests. The puzzle core is deterministic, so building the
// same puzzle for the same view, with the stored game restored the way the playing screen
// restores it, gives the piece positions the game shows. For each move it prints a pointer
// point that hits the piece and the point to release it at so that it lands on its cell:
//   board <x> <y> <w> <h>
//   move <id> <grab x> <grab y> <release x> <release y>
// Usage: piece_positions LEVEL ROWS COLS WIDTH HEIGHT HEADER LAYOUT COUNT [DEMO_PERCENT]
// LAYOUT is 0 scatter or 1 tray; pieces in the scrolling trays are not planned.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "core/puzzle.h"
#include "store/own_photos.h"
#include "store/saved_puzzle.h"
#include "store/saves.h"
#include "store/settings.h"

namespace {

constexpr double kTrayThickness = 112;

struct Point {
    int x = 0;
    int y = 0;
};

// Pointer points inside the piece's box that hit it, the box centre first.
bool grabPoint(core::Puzzle& puzzle, core::Piece& piece, double top, double viewW, double viewH,
               Point& out) {
    const double w = puzzle.cellW + 2 * puzzle.pad;
    const double h = puzzle.cellH + 2 * puzzle.pad;
    const double cx = piece.x + w / 2, cy = piece.y + h / 2;
    std::vector<Point> candidates;
    for (int y = static_cast<int>(std::ceil(piece.y + 3)); y <= piece.y + h - 3; y += 3) {
        for (int x = static_cast<int>(std::ceil(piece.x + 3)); x <= piece.x + w - 3; x += 3) {
            if (x < 1 || y <= top + 1 || x >= viewW - 1 || y >= viewH - 1) continue;
            candidates.push_back({x, y});
        }
    }
    std::sort(candidates.begin(), candidates.end(), [&](const Point& a, const Point& b) {
        return std::hypot(a.x - cx, a.y - cy) < std::hypot(b.x - cx, b.y - cy);
    });
    for (const Point& p : candidates) {
        if (puzzle.hitTest(p.x, p.y) == &piece) {
            out = p;
            return true;
        }
    }
    return false;
}

// The same start as the playing screen's first frame.
void prepare(core::Puzzle& puzzle, double viewW, double viewH, long demoPercent,
             store::BoardLayout layout) {
    const store::Settings& s = store::settings();
    if (demoPercent >= 1) {
        const long n = std::min(demoPercent, 100L) * puzzle.rows * puzzle.cols / 100;
        for (long i = 0; i < n && i < static_cast<long>(puzzle.pieces.size()); ++i) {
            core::Piece& piece = puzzle.pieces[i];
            piece.rotation = 0;
            piece.inTray = false;
            puzzle.targetOf(piece, piece.x, piece.y);
            puzzle.drop(piece, layout);
        }
    }
    const store::SavedPuzzle& saved = store::savedPuzzle(puzzle.levelId, puzzle.rows, puzzle.cols);
    if (store::restoreInto(puzzle, saved, viewW > viewH)) {
        if (saved.rotationMode != s.rotationMode) puzzle.applyRotationMode(s.rotationMode);
    } else {
        puzzle.applyRotationMode(s.rotationMode);
    }
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 9) {
        std::fprintf(stderr, "usage: %s LEVEL ROWS COLS WIDTH HEIGHT HEADER LAYOUT COUNT [DEMO]\n",
                     argv[0]);
        return 2;
    }
    const std::string level = argv[1];
    const int rows = std::atoi(argv[2]);
    const int cols = std::atoi(argv[3]);
    const double viewW = std::atof(argv[4]);
    const double viewH = std::atof(argv[5]);
    const double top = std::atof(argv[6]);
    const auto layout = static_cast<store::BoardLayout>(std::atoi(argv[7]));
    const int count = std::atoi(argv[8]);
    const long demo = argc > 9 ? std::strtol(argv[9], nullptr, 10) : 0;

    store::init();
    // An imported photo's board takes its aspect, as the playing screen's does.
    const store::OwnPhoto* photo = store::ownPhotoById(level);
    const double aspect =
        photo && photo->height > 0 ? static_cast<double>(photo->width) / photo->height : 0;
    core::Puzzle puzzle(level, rows, cols, aspect);
    puzzle.layout(viewW, viewH, top, layout, kTrayThickness);
    prepare(puzzle, viewW, viewH, demo, layout);
    std::printf("board %.3f %.3f %.3f %.3f\n", puzzle.boardX, puzzle.boardY, puzzle.boardW,
                puzzle.boardH);

    for (int planned = 0; planned < count;) {
        bool moved = false;
        for (core::Piece& piece : puzzle.pieces) {
            if (piece.placed || piece.inTray) continue;
            if (piece.rotation != 0) {
                std::fprintf(stderr, "piece %s is turned\n", piece.id.c_str());
                return 1;
            }
            Point grab;
            if (!grabPoint(puzzle, piece, top, viewW, viewH, grab)) continue;
            double hx = 0, hy = 0;
            puzzle.targetOf(piece, hx, hy);
            const int rx = grab.x + static_cast<int>(std::lround(hx - piece.x));
            const int ry = grab.y + static_cast<int>(std::lround(hy - piece.y));
            // The game moves the piece by the pointer's travel, then drops it.
            const double grabX = grab.x - piece.x, grabY = grab.y - piece.y;
            puzzle.bringToFront(piece);
            piece.x = rx - grabX;
            piece.y = ry - grabY;
            if (!puzzle.drop(piece, layout)) {
                std::fprintf(stderr, "piece %s would not snap\n", piece.id.c_str());
                return 1;
            }
            std::printf("move %s %d %d %d %d\n", piece.id.c_str(), grab.x, grab.y, rx, ry);
            moved = true;
            break;
        }
        if (!moved) break;
        ++planned;
    }
    return 0;
}
