// Everything shown of a puzzle's picture (a level's photograph or an imported photo): the board
// photograph, thumbnails and the puzzle pieces cut from the photograph, painted once into
// cached GPU textures.
#pragma once

#include <SDL2/SDL.h>
#include <cairo.h>

#include <string>

#include "core/puzzle.h"

namespace ui {

// A puzzle's cut at its size on screen: cells, pads and board in logical pixels.
struct PieceCut {
    int rows = 0, cols = 0;
    double cellW = 0, cellH = 0, pad = 0;
    double boardW = 0, boardH = 0;
    double boxW() const { return cellW + 2 * pad; }
    double boxH() const { return cellH + 2 * pad; }
};

// The puzzle cut with a table unit of `unit` logical pixels.
PieceCut cutOf(const core::Puzzle& puzzle, double unit);

// The picture shrunk into maxW x maxH device pixels, decoded once per picture and box; owned by
// the cache and valid until the next call with other arguments. Null when the id is unknown
// or the file cannot be read (a stored copy gone missing, say); a file that failed is read again
// only once it has changed.
cairo_surface_t* boardImage(const std::string& levelId, int maxW, int maxH);

// As boardImage, but a picture not yet decoded is decoded on a worker so that no frame waits
// for it. Until it is done, *pending is set and the picture decoded last for the same id is
// returned (null when there is none).
cairo_surface_t* boardImageSoon(const std::string& levelId, int maxW, int maxH, bool* pending);

// A w x h device-pixel thumbnail of the picture (or its blurred variant), cropped to cover the
// whole texture; black where the file cannot be read. Null for an unknown id.
SDL_Texture* levelThumb(const std::string& levelId, bool blurred, int w, int h);

// Paints the piece cut out of image (may be null: its shape only) along its outline, its
// drawing box's corner at the origin, for a surface of deviceScale pixels per logical unit.
// Safe on any thread, for a surface and an image no other thread changes.
void paintPieceImage(cairo_t* cr, const PieceCut& cut, const core::Piece& piece,
                     cairo_surface_t* image, bool noBorder, double deviceScale);

// The piece with its outline shrunk into size logical units: a size x size square with the
// piece centred, or a box fitted to the piece. outW and outH receive its logical size.
SDL_Texture* pieceThumbTexture(const std::string& levelId, const PieceCut& cut,
                               const core::Piece& piece, cairo_surface_t* image, int size,
                               bool square, double* outW, double* outH);

// The soft shadow of the piece's outline, fading out over blur logical units: its texture is
// the drawing box grown by blur on every side.
SDL_Texture* pieceShadowTexture(const std::string& levelId, const PieceCut& cut,
                                const core::Piece& piece, double blur);

std::string boardTextureKey(const PieceCut& cut, unsigned frameColor, unsigned gridColor, bool grid,
                            int w, int h);

// Photographs decoded since start (by every screen), for the statistics line.
long imageDecodes();

// Releases the cached photograph; run before the GPU layer shuts down.
void imagesShutdown();

}  // namespace ui
