// Where the frame benchmark grabs a piece on the playing screen of a fresh 10 x 11 puzzle of
// "level1", or of the photo grid ROWSxCOLS as VOSTREL_DEMO_GRID names it: prints "wheelX wheelY
// pressX pressY awayX" in window pixels. The wheel point is where the table is zoomed in by ten
// wheel steps; the press point lies on a loose piece that is still under it after that zoom, or on
// the first tray thumbnail; the held piece circles about the away point, out of the tray. A new
// game spread beyond the window starts zoomed out to show it all, as the playing screen does. The
// screen is laid out at the automatic interface scale of a window of that size on a display of
// unknown density. With GROUP, the game's first GROUP pieces are joined as VOSTREL_DEMO_GROUP joins
// them, and the press point lies on that group.
//   bench_piece_spot W H LAYOUT ZOOM [GROUP [ROWSxCOLS]]   (LAYOUT 0, 1, 2; ZOOM 1 or 4)
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "app/interface_scale.h"
#include "core/demo_group.h"
#include "core/puzzle.h"
#include "ui/camera.h"
#include "ui/screens/playing_frame.h"

namespace {

constexpr double kHeaderH = 96;  // header with its second row of tools
constexpr double kTrayT = 112;
constexpr double kMaxZoom = 4;
constexpr double kPanMargin = 80;

struct Scene {
    core::Puzzle& p;
    ui::playing::TableFrame frame;
    double W, H;

    ui::Rect table() const { return ui::playing::atHome(frame, p.extent()); }
    ui::Rect window() const { return {0, kHeaderH, W, H - kHeaderH}; }
    double fit() const { return ui::playing::fitZoom(table(), window()); }
};

// The view a new game starts with: 100 %, or zoomed out to the whole table.
ui::Camera startView(const Scene& s) {
    ui::Camera v;
    const double z = s.fit();
    if (!s.p.room.empty() && z < 1 - 1e-3) v.centre(s.table(), s.window(), z);
    return v;
}

// Ten wheel steps about (mx, my), each within the zoom range and followed by the pan limits.
void wheelIn(const Scene& s, ui::Camera& v, double mx, double my) {
    for (int i = 0; i < 10; ++i) {
        v.zoomAbout(mx, my, v.wheelZoom(1, s.fit(), kMaxZoom));
        if (std::abs(v.zoom - 1) < 1e-3) v.reset();
        if (!v.atHome()) v.keepInSight(s.table(), ui::Rect{0, 0, s.W, s.H}, kPanMargin);
    }
}

core::Piece* pieceUnder(const Scene& s, const ui::Camera& v, double x, double y) {
    return s.p.hitTest(s.frame.toTableX(v.toContentX(x)), s.frame.toTableY(v.toContentY(y)));
}

}  // namespace

int main(int argc, char** argv) {
    int rows = 10, cols = 11;
    if (argc < 5 || argc > 7 || (argc == 7 && std::sscanf(argv[6], "%dx%d", &rows, &cols) != 2)) {
        std::fprintf(stderr, "Aufruf: %s B H 0|1|2 1|4 [GRUPPE [ZEILENxSPALTEN]]\n", argv[0]);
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
    core::Puzzle p("level1", rows, cols);
    const Scene scene{p, ui::playing::frameFor(p, W, H, kHeaderH, layout, kTrayT), W, H};
    p.setOut(scene.frame.table, layout);
    p.applyRotationMode(core::RotationMode::Off);
    const int group = argc >= 6 ? std::atoi(argv[5]) : 0;
    core::History history;
    core::joinDemoGroup(p, history, scene.frame.table, core::RotationMode::Off, group);
    const int wanted = group > 0 ? p.pieces[0].group : 0;
    if (group > 0 && wanted == 0) {
        std::fprintf(stderr, "keine Gruppe gefügt\n");
        return 1;
    }

    if (layout == core::BoardLayout::ScrollTray) {
        // Landscape trays: the first thumbnail sits at the top of the left tray.
        say(W / 2, H / 2, 64, kHeaderH + 52, 64 + 220);
        return 0;
    }
    const ui::Camera start = startView(scene);
    for (core::Piece& piece : p.pieces) {
        if (piece.placed || piece.inTray || (group > 0 && piece.group != wanted)) continue;
        const double mx = start.toWindowX(scene.frame.toWindowX(piece.x + p.boxW() / 2));
        const double my = start.toWindowY(scene.frame.toWindowY(piece.y + p.boxH() / 2));
        if (mx < 10 || mx > W - 10 || my <= kHeaderH + 10 || my > H - 10) continue;
        if (pieceUnder(scene, start, mx, my) != &piece) continue;
        ui::Camera v = start;
        if (zoomIn) wheelIn(scene, v, mx, my);
        if (pieceUnder(scene, v, mx, my) != &piece) continue;
        say(mx, my, mx, my, mx);
        return 0;
    }
    std::fprintf(stderr, "kein greifbares Teil\n");
    return 1;
}
