// Where the frame benchmark grabs a piece on the playing screen of a fresh 10 x 11 puzzle of
// "level1": prints "wheelX wheelY pressX pressY awayX" in window pixels. The wheel point is
// where the board is zoomed (ten wheel steps reach zoom 4 about it); the press point lies on a
// loose piece that is still under it after that zoom, or on the first tray thumbnail; the held
// piece circles about the away point, out of the tray. The screen is laid out at the
// automatic interface scale of a window of that size on a display of unknown density.
//   bench_piece_spot W H LAYOUT ZOOM   (LAYOUT 0, 1, 2; ZOOM 1 or 4)
#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "app/interface_scale.h"
#include "core/puzzle.h"

namespace {

constexpr double kHeaderH = 96;  // header with its second row of tools
constexpr double kTrayT = 112;

struct View {
    double zoom = 1;
    double panX = 0;
    double panY = 0;
};

// Ten wheel steps about (mx, my), each kept in 1..4 and followed by the pan limits.
View wheelZoom(const core::Puzzle& p, double W, double H, double mx, double my, bool zoomIn) {
    View v;
    if (!zoomIn) return v;
    for (int i = 0; i < 10; ++i) {
        const double z = std::min(4.0, v.zoom * 1.15);
        v.panX = mx - (mx - v.panX) * z / v.zoom;
        v.panY = my - (my - v.panY) * z / v.zoom;
        v.zoom = z;
        v.panX = std::min(std::max(v.panX, 80 - (p.boardX + p.boardW) * z), W - 80 - p.boardX * z);
        v.panY = std::min(std::max(v.panY, 80 - (p.boardY + p.boardH) * z), H - 80 - p.boardY * z);
    }
    return v;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 5) {
        std::fprintf(stderr, "Aufruf: %s B H 0|1|2 1|4\n", argv[0]);
        return 2;
    }
    const double scale = app::interfaceScale(store::InterfaceSize::Automatic, std::atof(argv[1]),
                                             std::atof(argv[2]), 0);
    const double W = std::atof(argv[1]) / scale;
    const double H = std::atof(argv[2]) / scale;
    // In window pixels: the layout's units times the interface scale.
    const auto say = [scale](double wheelX, double wheelY, double pressX, double pressY,
                             double awayX) {
        std::printf("%d %d %d %d %d\n", static_cast<int>(wheelX * scale),
                    static_cast<int>(wheelY * scale), static_cast<int>(pressX * scale),
                    static_cast<int>(pressY * scale), static_cast<int>(awayX * scale));
    };
    const auto layout = static_cast<core::BoardLayout>(std::atoi(argv[3]));
    const bool zoomIn = std::atoi(argv[4]) > 1;
    core::Puzzle p("level1", 10, 11);
    p.layout(W, H, kHeaderH, layout, kTrayT);
    p.applyRotationMode(core::RotationMode::Off);

    if (layout == core::BoardLayout::ScrollTray) {
        // Landscape trays: the first thumbnail sits at the top of the left tray.
        say(W / 2, H / 2, 64, kHeaderH + 52, 64 + 220);
        return 0;
    }
    const double bw = p.cellW + 2 * p.pad;
    const double bh = p.cellH + 2 * p.pad;
    for (core::Piece& piece : p.pieces) {
        if (piece.placed || piece.inTray) continue;
        const double mx = piece.x + bw / 2;
        const double my = piece.y + bh / 2;
        if (my <= kHeaderH + 10 || p.hitTest(mx, my) != &piece) continue;
        const View v = wheelZoom(p, W, H, mx, my, zoomIn);
        const double px = (mx - v.panX) / v.zoom;
        const double py = (my - v.panY) / v.zoom;
        if (p.hitTest(px, py) != &piece) continue;
        say(mx, my, mx, my, mx);
        return 0;
    }
    std::fprintf(stderr, "kein greifbares Teil\n");
    return 1;
}
