/*
 * Simulates the pieces as equal discs and paints their pictures. stepSwarm drives a frame: it
 * rebuilds the swarm if needed, moves every piece, bounces the pairs that touch and sends strays
 * back in through spawnFromEdge. Painting is separate: paintBgPiece reads only the photo, cell and
 * edges, which are fixed when the swarm is built, so a moving or recycled piece keeps its texture
 * key.
 */
#include "ui/floating_pieces_model.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "ui/draw.h"
#include "ui/widgets.h"

namespace ui::floating {

namespace {

constexpr double kContact = 109.2;  // centres closer than this touch
// Must stay above 315, the farthest spawnFromEdge places a piece, or a fresh piece could be
// recycled before it drifts in.
constexpr double kRecycleMargin = 390;
constexpr double kPhotoWidth = 6 * kCell;

// The swarm is meant to look the same in every run, so rand() is never seeded.
double unit() {
    return std::rand() / 2147483647.0;
}

void kickSpin(BgPiece& p) {
    // Each bump adds -40 to 40 degrees a second; the clamp keeps repeated bumps from winding a
    // piece up.
    p.spin = std::clamp(p.spin + unit() * 80 - 40, -120.0, 120.0);
}

void collidePair(BgPiece& a, BgPiece& b) {
    // All boxes are the same size, so the offset between top-left corners equals that between
    // centres.
    const double dx = b.x - a.x;
    const double dy = b.y - a.y;
    const double d2 = dx * dx + dy * dy;
    // Coincident centres give no direction to push in and would divide by zero below.
    if (!(d2 > 0 && d2 < kContact * kContact)) return;
    const double d = std::sqrt(d2);
    const double nx = dx / d;
    const double ny = dy / d;
    const double rv = (b.vx - a.vx) * nx + (b.vy - a.vy) * ny;
    // rv is the speed along the line of centres, negative while closing. Pairs already parting are
    // left alone, or the exchange below would pull them together again.
    if (rv >= 0) return;
    // Equal masses swap their speeds along that line: with nx = 1, vx of 50 and -30 give rv = -80
    // and become -30 and 50. The sideways parts stay.
    a.vx += rv * nx;
    a.vy += rv * ny;
    b.vx -= rv * nx;
    b.vy -= rv * ny;
    // Each takes half the overlap plus half a pixel: at d = 100 both move 5.1, ending 110.2 apart,
    // just out of contact.
    const double push = (kContact - d) * 0.5 + 0.5;
    a.x -= push * nx;
    a.y -= push * ny;
    b.x += push * nx;
    b.y += push * ny;
    kickSpin(a);
    kickSpin(b);
}

// Must cover everything paintBgPiece draws from; a property left out would let two different
// pictures share one texture.
std::string pieceKey(const BgPiece& p) {
    std::string key = "bg";
    for (const int v :
         {p.image, p.row, p.col, p.edges.top, p.edges.right, p.edges.bottom, p.edges.left}) {
        key += "_" + std::to_string(v);
    }
    return key;
}

void regenerate(Swarm& swarm, int levelCount, double w, double h) {
    swarm.lastW = w;
    swarm.lastH = h;
    const int n = swarmSize(w, h);
    // At most 4, the size of the images array the index goes into, and at least 1, since the
    // modulo below cannot take 0.
    const int m = levelCount > 3 ? 4 : std::max(levelCount, 1);
    swarm.pieces.assign(static_cast<size_t>(n), BgPiece{});
    for (BgPiece& p : swarm.pieces) {
        p.image = std::rand() % m;
        p.row = std::rand() % 5;
        p.col = std::rand() % 6;
        for (int* side : {&p.edges.top, &p.edges.right, &p.edges.bottom, &p.edges.left}) {
            *side = (std::rand() % 2) ? 1 : -1;
        }
        p.angle = unit() * 360;
        // Built only once image, cell and edges are set, as it is made from them.
        p.key = pieceKey(p);
        spawnFromEdge(p, w, h);
    }
}

}  // namespace

int swarmSize(double w, double h) {
    long n = 0;
    if (std::min(w, h) < 600 && h > w) {
        n = std::min(std::lround(w * h / 160000), 40L);
    } else {
        // 1920 x 1080 gives 25.92, so 26 pieces; a 400 x 800 window gives 2 above and is raised to
        // 18.
        n = std::min(std::lround(w * h / 80000), 80L);
    }
    return static_cast<int>(std::max(n, 18L));
}

void spawnFromEdge(BgPiece& p, double w, double h) {
    const int e = std::rand();
    // Even at 215 beyond the left edge the centre is 150 outside, more than the box's half
    // diagonal of about 92, so no rotation lets a corner show.
    const double l = 215 + unit() * 100;
    // Inward speed is 30 to 90, while the sideways part stays within 30 either way, so the piece
    // does head for the window.
    const double s = 30 + unit() * 60;
    switch (e % 4) {
        case 0:
            p.x = -l;
            p.y = unit() * (h + 260) - 130;
            p.vx = s;
            p.vy = unit() * 60 - 30;
            break;
        case 1:
            p.x = w + l;
            p.y = unit() * (h + 260) - 130;
            p.vx = -s;
            p.vy = unit() * 60 - 30;
            break;
        case 2:
            p.x = unit() * (w + 260) - 130;
            p.y = -l;
            p.vx = unit() * 60 - 30;
            p.vy = s;
            break;
        default:
            p.x = unit() * (w + 260) - 130;
            p.y = h + l;
            p.vx = unit() * 60 - 30;
            p.vy = -s;
            break;
    }
    const double sign = (std::rand() % 2) ? 1 : -1;
    p.spin = sign * (6 + unit() * 24);
}

void collidePieces(std::vector<BgPiece>& pieces) {
    // Each pair is met once. A push acts at once on the pairs that follow, so the order of the
    // vector affects the result.
    for (size_t i = 0; i < pieces.size(); ++i) {
        for (size_t j = i + 1; j < pieces.size(); ++j) collidePair(pieces[i], pieces[j]);
    }
}

void stepSwarm(Swarm& swarm, int levelCount, double w, double h, double dt) {
    // Compared with the size the swarm was built for, not last frame's, so slow resizing adds up
    // until it counts.
    if (swarm.pieces.empty() || std::fabs(swarm.lastW - w) >= 1 ||
        std::fabs(swarm.lastH - h) >= 1) {
        regenerate(swarm, levelCount, w, h);
    }
    for (BgPiece& p : swarm.pieces) {
        p.x += p.vx * dt;
        p.y += p.vy * dt;
        p.angle += p.spin * dt;
    }
    collidePieces(swarm.pieces);
    // Recycled after the collisions, so a piece pushed over the margin is caught in the same
    // frame.
    for (BgPiece& p : swarm.pieces) {
        if (p.x < -kRecycleMargin || p.x > w + kRecycleMargin || p.y < -kRecycleMargin ||
            p.y > h + kRecycleMargin) {
            spawnFromEdge(p, w, h);
        }
    }
}

void paintBgPiece(cairo_t* cr, void* user) {
    const auto* job = static_cast<const PaintJob*>(user);
    const BgPiece& p = *job->piece;
    core::buildPiecePath(cr, kCell, kCell, kPad, p.edges);
    if (!job->photo) {
        setColor(cr, kAccent, 0.25);
        cairo_fill(cr);
        return;
    }
    cairo_clip(cr);
    const int iw = cairo_image_surface_get_width(job->photo);
    const int ih = cairo_image_surface_get_height(job->photo);
    if (iw < 1 || ih < 1) return;
    // Scaled to six cells across, the photo keeps its aspect and is cut into five rows.
    const double photoH = kPhotoWidth * ih / iw;
    // The box of an outer cell is moved back inside the photo: its tabs, and in a photo
    // wider than 6:5 the last row's lower part, would otherwise lie beyond the photo and
    // show as a straight cut. Only a photo under one box high relies on its edge pixels.
    const double left = std::clamp(p.col * kCell - kPad, 0.0, std::max(kPhotoWidth - kBox, 0.0));
    // A 900 x 600 photo is 374.4 high here; row 4 would start at 281.32 and is moved up to 244.4,
    // while row 0 moves from -18.2 to 0.
    const double top = std::clamp(p.row * photoH / 5 - kPad, 0.0, std::max(photoH - kBox, 0.0));
    // Translated before scaling, because left and top are in box units, not photo pixels.
    cairo_translate(cr, -left, -top);
    cairo_scale(cr, kPhotoWidth / iw, photoH / ih);
    cairo_set_source_surface(cr, job->photo, 0, 0);
    cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_GOOD);
    cairo_pattern_set_extend(cairo_get_source(cr), CAIRO_EXTEND_PAD);
    cairo_paint(cr);
}

}  // namespace ui::floating
