/*
 * Animates and draws the menu's background swarm, one update a frame. Each update decodes at most
 * one photograph, steps the simulation, then blits every piece whose picture is ready from a
 * cached texture. Swarm, photographs and decoding progress share one state record, whose
 * destructor frees the surfaces.
 */
#include "ui/floating_pieces.h"

#include <algorithm>
#include <cmath>

#include "core/catalog.h"
#include "platform/image.h"
#include "platform/record.h"
#include "ui/floating_pieces_model.h"
#include "ui/floating_pieces_state.h"
#include "ui/gpu.h"

namespace ui {

namespace {

using floating::BgPiece;

using State = FloatingPiecesState;

State& st() {
    return platform::record<State>();
}

size_t imageCount() {
    return std::min(st().images.size(), core::levels().size());
}

void loadNextImage(State& s) {
    // Counted before the load, so a failed photograph is not tried again. Needs imagesTried <
    // imageCount(), or the index runs past the images.
    const size_t i = s.imagesTried++;
    s.images[i] = platform::loadImage(core::levelImagePath(core::levels()[i]), 900, 900);
}

}  // namespace

FloatingPiecesState::~FloatingPiecesState() {
    for (cairo_surface_t* image : images) {
        if (image) cairo_surface_destroy(image);
    }
}

void backgroundPiecesUpdate(Ctx& ctx) {
    State& s = st();
    if (s.firstFrameDone && s.imagesTried < imageCount()) loadNextImage(s);
    s.firstFrameDone = true;
    // After a stall, a piece doing 80 pixels a second still jumps only 8.
    const double dt = std::min(ctx.dt, 0.1);
    ctx.keepsDrifting();
    floating::stepSwarm(s.swarm, static_cast<int>(core::levels().size()), ctx.width, ctx.height,
                        dt);

    const int size = static_cast<int>(std::lround(gpuScale() * floating::kBox));
    const double half = floating::kBox / 2;
    // With no levels imageCount() is 0, so nothing is waited for and the pieces show their flat
    // colour.
    for (const BgPiece& p : s.swarm.pieces) {
        // Its texture would keep the stand-in look for good.
        if (static_cast<size_t>(p.image) >= s.imagesTried && s.imagesTried < imageCount()) continue;
        floating::PaintJob job{&p, s.images[static_cast<size_t>(p.image)]};
        SDL_Texture* texture = gpuTexture(p.key, size, size, floating::paintBgPiece, &job);
        if (!texture) continue;
        gpuBlitRotated(texture, p.x + half, p.y + half, floating::kBox, floating::kBox, p.angle,
                       0.85);
    }
}

void backgroundPiecesReset() {
    // stepSwarm takes an empty vector as its cue to build a new swarm.
    st().swarm.pieces.clear();
}

}  // namespace ui
