// A puzzle's pieces painted into a few large textures, so that the table draws them in one call
// per page. The pages are painted on a worker thread and uploaded a strip per frame, so that no
// frame waits for the cut of a big puzzle; until a new cut is ready, the one before it (of the
// same pieces at another size) goes on showing.
#pragma once

#include <SDL2/SDL.h>
#include <cairo.h>

#include <memory>
#include <string>
#include <vector>

#include "core/puzzle.h"
#include "ui/atlas_layout.h"
#include "ui/imagery.h"

namespace ui {

class PieceAtlas {
  public:
    PieceAtlas();
    PieceAtlas(const PieceAtlas&) = delete;
    PieceAtlas& operator=(const PieceAtlas&) = delete;
    ~PieceAtlas();

    // Once a frame: the pieces cut as cut shows them, from image (may be null: the pieces'
    // shapes only), at detail times the display's scale, less where the atlas would grow
    // beyond its memory. Starts a new cut when that differs from the one shown or under way,
    // and uploads what the worker has painted since.
    void update(const std::string& levelId, const PieceCut& cut,
                const std::vector<core::Piece>& pieces, cairo_surface_t* image, bool noBorder,
                double detail = 1);

    // Once a frame in which update is not called while the pieces are drawn: keeps the pages
    // in the texture cache, and drops a cut that lost one.
    void keep();

    // Whether the pieces can be drawn: a cut of these pieces is complete.
    bool ready() const { return shown_ != nullptr; }
    // Whether a cut is under way, and how much of it is painted (0 to 1).
    bool cutting() const { return pending_ != nullptr; }
    double progress() const;

    // The page and the part of it that shows the piece; a null texture when none is ready.
    SDL_Texture* texture(const core::Piece& piece, SDL_Rect* src) const;

    // Drops every page and stops the worker, as when the puzzle is left.
    void clear();

    struct Cut;

  private:
    std::unique_ptr<Cut> shown_;
    std::unique_ptr<Cut> pending_;
};

}  // namespace ui
