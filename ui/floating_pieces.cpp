#include "ui/floating_pieces.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "core/catalog.h"
#include "platform/image.h"
#include "ui/floating_pieces_model.h"
#include "ui/gpu.h"

namespace ui {

namespace {

using floating::BgPiece;

struct State {
    floating::Swarm swarm;
    // The photographs stay until process exit; only the swarm is released then.
    std::array<cairo_surface_t*, 4> images{};
    // Photographs decoded so far (a failed one counts). Every swarm starts beyond the window
    // edges, so the first frame shows none of them and the decoding is spread over the frames
    // after it: the menu appears without waiting for four photographs.
    size_t imagesTried = 0;
    bool firstFrameDone = false;
};

State& st() {
    static State s;
    return s;
}

size_t imageCount() {
    return std::min(st().images.size(), core::levels().size());
}

void loadNextImage(State& s) {
    const size_t i = s.imagesTried++;
    s.images[i] = platform::loadImage(core::levelImagePath(core::levels()[i]), 900, 900);
}

}  // namespace

void backgroundPiecesUpdate(Ctx& ctx) {
    State& s = st();
    if (s.firstFrameDone && s.imagesTried < imageCount()) loadNextImage(s);
    s.firstFrameDone = true;
    const double dt = std::min(ctx.dt, 0.1);
    floating::stepSwarm(s.swarm, static_cast<int>(core::levels().size()), ctx.width, ctx.height,
                        dt);

    const int size = static_cast<int>(std::lround(gpuScale() * floating::kBox));
    const double half = floating::kBox / 2;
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
    st().swarm.pieces.clear();
}

}  // namespace ui
