// Plans real drags for the end-to-end tests. The puzzle core is deterministic, so building the
// same puzzle for the same view, with the stored game restored the way the playing screen
// restores it, gives the piece positions the game shows. For each move it prints a pointer
// point that hits the piece and the point to release it at so that it lands on its cell:
//   board <x> <y> <w> <h>
//   home <x> <y>
//   loose <id> <left> <top> <grab x> <grab y> <left on its cell> <top on its cell>
//   unit <window units of a table unit> <a cell's height in table units>
//   move <id> <grab x> <grab y> <release x> <release y>
// Usage: piece_positions LEVEL ROWS COLS WIDTH HEIGHT HEADER LAYOUT COUNT [DEMO_PERCENT]
// LAYOUT is 0 scatter or 1 tray; pieces in the scrolling trays are not planned.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "core/moves.h"
#include "core/puzzle.h"
#include "store/own_photos.h"
#include "store/saved_puzzle.h"
#include "store/saves.h"
#include "store/settings.h"
#include "ui/camera.h"
#include "ui/screens/playing_frame.h"

namespace {

constexpr double kTrayThickness = 112;

struct Point {
    int x = 0;
    int y = 0;
};

// The table in the window as the playing screen first shows it: at 100 %, or zoomed out to
// the whole table when the pieces were spread beyond the window.
struct View {
    ui::playing::TableFrame frame;
    ui::Camera camera;
    double toWindowX(double x) const { return camera.toWindowX(frame.toWindowX(x)); }
    double toWindowY(double y) const { return camera.toWindowY(frame.toWindowY(y)); }
    double toTableX(double x) const { return frame.toTableX(camera.toContentX(x)); }
    double toTableY(double y) const { return frame.toTableY(camera.toContentY(y)); }
    double unit() const { return frame.unit * camera.zoom; }
};

// Pointer points inside the piece's box that hit it, the box centre first.
bool grabPoint(core::Puzzle& puzzle, const View& f, core::Piece& piece, double top, double viewW,
               double viewH, Point& out) {
    const double left = f.toWindowX(piece.x), upper = f.toWindowY(piece.y);
    const double w = puzzle.boxW() * f.unit();
    const double h = puzzle.boxH() * f.unit();
    const double cx = left + w / 2, cy = upper + h / 2;
    std::vector<Point> candidates;
    for (int y = static_cast<int>(std::ceil(upper + 3)); y <= upper + h - 3; y += 3) {
        for (int x = static_cast<int>(std::ceil(left + 3)); x <= left + w - 3; x += 3) {
            if (x < 1 || y <= top + 1 || x >= viewW - 1 || y >= viewH - 1) continue;
            candidates.push_back({x, y});
        }
    }
    std::sort(candidates.begin(), candidates.end(), [&](const Point& a, const Point& b) {
        return std::hypot(a.x - cx, a.y - cy) < std::hypot(b.x - cx, b.y - cy);
    });
    for (const Point& p : candidates) {
        if (puzzle.hitTest(f.toTableX(p.x), f.toTableY(p.y)) == &piece) {
            out = p;
            return true;
        }
    }
    return false;
}

// The same start as the playing screen's first frame.
void prepare(core::Puzzle& puzzle, const ui::playing::TableFrame& f, long demoPercent,
             store::BoardLayout layout, core::History& history) {
    const store::Settings& s = store::settings();
    puzzle.setOut(f.table, layout);
    if (demoPercent >= 1) {
        const long n = std::min(demoPercent, 100L) * puzzle.rows * puzzle.cols / 100;
        for (long i = 0; i < n && i < static_cast<long>(puzzle.pieces.size()); ++i) {
            core::Piece& piece = puzzle.pieces[i];
            piece.rotation = 0;
            double tx = 0, ty = 0;
            puzzle.targetOf(piece, tx, ty);
            core::apply(puzzle, history, core::Move::drop(static_cast<int>(i), tx, ty), f.table,
                        s.rotationMode);
        }
    }
    const store::SavedPuzzle& saved = store::savedPuzzle(puzzle.levelId, puzzle.rows, puzzle.cols);
    if (store::restoreInto(puzzle, saved, store::BoardPlace{f.boardX, f.boardY, f.unit}, f.table,
                           f.viewW > f.viewH)) {
        if (saved.rotationMode != s.rotationMode) puzzle.applyRotationMode(s.rotationMode);
    } else {
        puzzle.applyRotationMode(s.rotationMode);
    }
    if (layout == store::BoardLayout::ScrollTray) {
        puzzle.fillTray();
    } else {
        puzzle.clearTray();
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
    const ui::playing::TableFrame f =
        ui::playing::frameFor(puzzle, viewW, viewH, top, layout, kTrayThickness);
    core::History history;
    prepare(puzzle, f, demo, layout, history);
    View view{f, {}};
    if (!puzzle.room.empty()) {
        const ui::Rect table = ui::playing::atHome(f, puzzle.extent());
        const ui::Rect window{0, top, viewW, viewH - top};
        const double z = ui::playing::fitZoom(table, window);
        if (z < 1 - 1e-3) view.camera.centre(table, window, z);
    }
    // Where the board shows, and its size at 100 %; where its corner lies at 100 %.
    std::printf("board %.3f %.3f %.3f %.3f\n", view.toWindowX(0), view.toWindowY(0),
                puzzle.boardW() * f.unit, puzzle.boardH() * f.unit);
    std::printf("home %.3f %.3f\n", f.boardX, f.boardY);
    // Every loose piece the pointer can take, in window units as shown: its box's top-left,
    // a point that grabs it, and its box's top-left on its cell; then a table unit's size.
    for (core::Piece& piece : puzzle.pieces) {
        Point grab;
        if (piece.placed || piece.inTray ||
            !grabPoint(puzzle, view, piece, top, viewW, viewH, grab))
            continue;
        double hx = 0, hy = 0;
        puzzle.targetOf(piece, hx, hy);
        std::printf("loose %s %.3f %.3f %d %d %.3f %.3f\n", piece.id.c_str(),
                    view.toWindowX(piece.x), view.toWindowY(piece.y), grab.x, grab.y,
                    view.toWindowX(hx), view.toWindowY(hy));
    }
    std::printf("unit %.4f %.4f\n", view.unit(), puzzle.cellH());

    for (int planned = 0; planned < count;) {
        bool moved = false;
        for (core::Piece& piece : puzzle.pieces) {
            if (piece.placed || piece.inTray) continue;
            if (piece.rotation != 0) {
                std::fprintf(stderr, "piece %s is turned\n", piece.id.c_str());
                return 1;
            }
            Point grab;
            if (!grabPoint(puzzle, view, piece, top, viewW, viewH, grab)) continue;
            double hx = 0, hy = 0;
            puzzle.targetOf(piece, hx, hy);
            const int rx = grab.x + static_cast<int>(std::lround((hx - piece.x) * view.unit()));
            const int ry = grab.y + static_cast<int>(std::lround((hy - piece.y) * view.unit()));
            // The game moves the piece by the pointer's travel, then drops it.
            const double x = piece.x + (rx - grab.x) / view.unit();
            const double y = piece.y + (ry - grab.y) / view.unit();
            const int index = static_cast<int>(&piece - puzzle.pieces.data());
            if (!core::apply(puzzle, history, core::Move::drop(index, x, y), f.table,
                             store::settings().rotationMode)
                     .snapped) {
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
