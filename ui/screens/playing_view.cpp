// How the playing screen looks at its table: the frame at 100 %, the zoom out to the whole
// table and back, and the moves that change what it shows.
#include <algorithm>
#include <cmath>

#include "audio/audio.h"
#include "ui/screens/playing_screen_impl.h"

namespace ui::playing {

namespace {

// A join is heard as a snap, softer than a piece going into its cell.
constexpr double kJoinLoudness = 0.5;

// A move without a sound carries None, which plays nothing, so play can pass on the sound of each
// result unchecked.
void playSound(core::Sound sound) {
    switch (sound) {
        case core::Sound::Drop:
            audio::play(audio::Sfx::Drop);
            break;
        case core::Sound::Snap:
            audio::play(audio::Sfx::Snap);
            break;
        case core::Sound::Join:
            audio::play(audio::Sfx::Snap, kJoinLoudness);
            break;
        case core::Sound::Click:
            audio::play(audio::Sfx::Click);
            break;
        case core::Sound::None:
            break;
    }
}

}  // namespace

Rect PlayingScreen::atHome(const core::Area& area) const {
    return playing::atHome(game.frame, area);
}

Rect PlayingScreen::boardRect() const {
    const core::Puzzle& p = game.puzzle;
    return atHome(core::Area{0, 0, p.boardW(), p.boardH()});
}

Rect PlayingScreen::tableRect() const {
    return atHome(game.puzzle.extent());
}

// The height is kept at 1 or more, so a window shorter than the header still gives the zoom
// arithmetic a positive size.
Rect PlayingScreen::tableWindow(const Ctx& ctx, const store::Settings& s) const {
    const double top = headerHeight(s);
    return {0, top, ctx.width, std::max(ctx.height - top, 1.0)};
}

double PlayingScreen::fitZoom(const Ctx& ctx, const store::Settings& s) const {
    return playing::fitZoom(tableRect(), tableWindow(ctx, s));
}

// A fit of 0.999 or more counts as 100 % and resets the view, so a table smaller than the window
// is not blown up to fill it.
void PlayingScreen::zoomToFit(const Ctx& ctx, const store::Settings& s) {
    const double z = fitZoom(ctx, s);
    if (z >= 1 - 1e-3) {
        view.reset();
        return;
    }
    view.centre(tableRect(), tableWindow(ctx, s), z);
}

// The new zoom is held between the whole-table fit and kMaxZoom: with a fit of 0.6, a step of
// -0.25 from 0.7 ends at 0.6, not 0.45. Above 1 the board is centred in the whole window, below 1
// the table in the part under the header.
void PlayingScreen::zoomStep(const Ctx& ctx, const store::Settings& s, double delta) {
    const double z = std::clamp(view.zoom + delta, fitZoom(ctx, s), kMaxZoom);
    // At a limit the clamped zoom equals the current one; returning here keeps the view where it
    // is instead of centring it again.
    if (std::abs(z - view.zoom) < 1e-6) return;
    // Repeated steps gather rounding errors, as 0.7 plus three times 0.1 gives slightly less than
    // 1, so a near hit becomes the exact 100 % view.
    if (std::abs(z - 1) < 1e-3) {
        view.reset();
    } else if (z > 1) {
        view.centre(boardRect(), Rect{0, 0, ctx.width, ctx.height}, z);
    } else {
        view.centre(tableRect(), tableWindow(ctx, s), z);
    }
}

core::MoveResult PlayingScreen::play(const core::Move& move, const store::Settings& s) {
    const core::MoveResult result = game.play(move, s);
    playSound(result.sound);
    // A move without a join leaves the time and seam of the last join in place.
    if (result.joined) {
        joinedAt = frameTime;
        joinSeam = result.seam;
    }
    return result;
}

// Goes through play, so that these moves get the same sound and join record.
core::MoveResult PlayingScreen::playOn(core::MoveKind kind, const core::Piece& piece,
                                       const store::Settings& s) {
    return play(core::Move::onPiece(kind, game.indexOf(piece)), s);
}

}  // namespace ui::playing
