// The floating pieces as a small rigid-disc simulation, apart from the GPU drawing: how
// many there are, where they enter, how they move, bounce and come back, and how one is
// painted.
#pragma once

#include <cairo.h>

#include <string>
#include <vector>

#include "core/edges.h"

namespace ui::floating {

// Each piece lives in a 130 x 130 box: a 93.6 cell with 18.2 of room for its tabs.
inline constexpr double kBox = 130;
inline constexpr double kCell = 93.6;
inline constexpr double kPad = 18.2;

struct BgPiece {
    int image = 0;  // index of the photograph, 0 to 3
    int row = 0;    // photo cell shown, 0 to 4
    int col = 0;    // 0 to 5
    core::PieceEdges edges;
    double x = 0;  // top-left of the box
    double y = 0;
    double vx = 0;  // logical pixels per second
    double vy = 0;
    double angle = 0;  // degrees, clockwise on screen
    double spin = 0;   // degrees per second
    std::string key;   // texture cache key of the picture
};

struct Swarm {
    std::vector<BgPiece> pieces;
    double lastW = 0;  // window size the swarm was made for
    double lastH = 0;
};

// Pieces for a W x H window: one per 80000 square pixels (160000 in a small portrait
// window), at least 18, at most 80 (40).
int swarmSize(double w, double h);

// Puts the piece beyond a random window edge, heading inwards with a fresh spin.
void spawnFromEdge(BgPiece& piece, double w, double h);

// Bounces every overlapping pair that is still closing, in vector order.
void collidePieces(std::vector<BgPiece>& pieces);

// One frame: a new swarm when there is none or the window size changed by a pixel or more,
// then movement, collisions and recycling of pieces that drifted far out. levelCount is the
// number of levels whose photographs the pieces may show.
void stepSwarm(Swarm& swarm, int levelCount, double w, double h, double dt);

// What the painter of a piece's texture needs.
struct PaintJob {
    const BgPiece* piece;
    cairo_surface_t* photo;  // may be null
};

// Texture painter; user is a PaintJob. Draws in logical units of the 130 x 130 box.
void paintBgPiece(cairo_t* cr, void* user);

}  // namespace ui::floating
