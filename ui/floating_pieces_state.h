#pragma once

#include <cairo.h>

#include <array>
#include <cstddef>

#include "ui/floating_pieces_model.h"

namespace ui {

// The swarm behind the main menu and the photographs its pieces show.
struct FloatingPiecesState {
    FloatingPiecesState() = default;
    FloatingPiecesState(const FloatingPiecesState&) = delete;
    FloatingPiecesState& operator=(const FloatingPiecesState&) = delete;
    ~FloatingPiecesState();

    floating::Swarm swarm;
    // Kept while the record lives; only the swarm is dropped on a reset.
    std::array<cairo_surface_t*, 4> images{};
    // Photographs decoded so far (a failed one counts). Every swarm starts beyond the window
    // edges, so the first frame shows none of them and the decoding is spread over the frames
    // after it: the menu appears without waiting for four photographs.
    size_t imagesTried = 0;
    bool firstFrameDone = false;
};

}  // namespace ui
