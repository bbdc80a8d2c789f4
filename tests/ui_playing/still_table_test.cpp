// The still table is drawn from a cached target once it stood still for a frame: after a drop,
// an undo, a zoom, a tray's scroll and during a drag the cached frame must equal one drawn
// piece by piece.
#include <SDL2/SDL_keycode.h>

#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "harness.h"
#include "store/saves.h"
#include "store/settings.h"
#include "ui/widgets.h"

namespace playing_test {
namespace {

class StillTable : public Harness {
  protected:
    // One frame from cleared layers, the cairo layer put over the GPU layer as the window
    // shows them.
    std::vector<uint32_t> shot() {
        view.clear();
        SDL_SetRenderDrawColor(view.renderer, (ui::kInk >> 16) & 0xFF, (ui::kInk >> 8) & 0xFF,
                               ui::kInk & 0xFF, 255);
        SDL_RenderClear(view.renderer);
        // No time passes, so the header's clock shows the same in frames that are compared.
        frame(0);
        SDL_RenderFlush(view.renderer);
        cairo_surface_flush(view.surface);
        std::vector<uint32_t> out(static_cast<size_t>(width * height));
        const int stride = cairo_image_surface_get_stride(view.surface);
        const uint8_t* top = cairo_image_surface_get_data(view.surface);
        const auto* bottom = static_cast<const uint8_t*>(view.target->pixels);
        for (int y = 0; y < static_cast<int>(height); ++y) {
            const auto* t = reinterpret_cast<const uint32_t*>(top + y * stride);
            const auto* b = reinterpret_cast<const uint32_t*>(bottom + y * view.target->pitch);
            for (int x = 0; x < static_cast<int>(width); ++x) {
                const uint32_t a = t[x] >> 24;
                uint32_t px = 0;
                for (int shift = 0; shift < 24; shift += 8) {
                    const uint32_t c = (t[x] >> shift) & 0xFF;
                    const uint32_t g = (b[x] >> shift) & 0xFF;
                    px |= std::min<uint32_t>(255, c + (g * (255 - a) + 127) / 255) << shift;
                }
                out[static_cast<size_t>(y * width + x)] = px;
            }
        }
        return out;
    }

    // The frame drawn without the cached target.
    std::vector<uint32_t> freshShot() {
        screen->still = ui::playing::StillLayer{};
        screen->stillPainted = false;
        return shot();
    }

    // Largest difference of one colour channel between two frames. The table is blended with
    // what is drawn over it in the same way whether it comes from the target or not, so a
    // cached frame equals a fresh one to the last step.
    static int difference(const std::vector<uint32_t>& a, const std::vector<uint32_t>& b) {
        int worst = 0;
        for (size_t i = 0; i < a.size(); ++i) {
            for (int shift = 0; shift < 24; shift += 8) {
                const int d = std::abs(static_cast<int>((a[i] >> shift) & 0xFF) -
                                       static_cast<int>((b[i] >> shift) & 0xFF));
                worst = std::max(worst, d);
            }
        }
        return worst;
    }

    // Once the change settled, the frame comes from the target, shows the change against
    // before and equals a frame drawn piece by piece; then the screen is let go.
    void expectCachedFrameMatchesFresh(const std::vector<uint32_t>& before) {
        frames(3);
        const std::vector<uint32_t> cached = shot();
        EXPECT_TRUE(screen->stillPainted);
        const std::vector<uint32_t> fresh = freshShot();
        EXPECT_GT(difference(before, fresh), 0);
        EXPECT_EQ(difference(cached, fresh), 0);
        if (screen->held) release();
        screen.reset();
    }

    core::Piece* loosePiece() {
        core::Puzzle& p = screen->game.puzzle;
        for (core::Piece& piece : p.pieces) {
            const double bw = p.boxW();
            const double bh = p.boxH();
            if (!piece.inTray && !piece.placed &&
                p.hitTest(piece.x + bw / 2, piece.y + bh / 2) == &piece) {
                return &piece;
            }
        }
        return nullptr;
    }

    // Drags the topmost loose piece onto its home cell (pressed only when hold is set).
    void dragHome(bool hold) {
        core::Piece* piece = loosePiece();
        ASSERT_NE(piece, nullptr);
        core::Puzzle& p = screen->game.puzzle;
        double tx = 0, ty = 0;
        p.targetOf(*piece, tx, ty);
        moveTo(centreX(*piece), centreY(*piece));
        press();
        glideTo(screen->toWindowX(tx + p.boxW() / 2), screen->toWindowY(ty + p.boxH() / 2));
        if (!hold) release();
    }
};

TEST_F(StillTable, CachedFrameMatchesAFreshOneAfterEveryChange) {
    enum Change { Drop, Undo, Zoom, Drag };
    for (store::BoardLayout layout :
         {store::BoardLayout::Scatter, store::BoardLayout::Tray, store::BoardLayout::ScrollTray}) {
        // Every piece starts in the trays there, so only the zoom changes the table.
        const bool trays = layout == store::BoardLayout::ScrollTray;
        for (Change c : {Drop, Undo, Zoom, Drag}) {
            if (trays && c != Zoom) continue;
            SCOPED_TRACE("change " + std::to_string(c) + " in layout " +
                         std::to_string(static_cast<int>(layout)));
            store::clearPuzzle();
            store::settings().boardLayout = layout;
            start(4, 5);
            frames(3);
            std::vector<uint32_t> before = shot();
            switch (c) {
                case Drop:
                    dragHome(false);
                    break;
                case Undo:
                    // Undone, the table is as it was before the drop: compared with the drop.
                    dragHome(false);
                    frames(3);
                    before = shot();
                    key(SDLK_z, true);
                    break;
                case Zoom:
                    moveTo(640, 450);
                    wheel(3);
                    break;
                case Drag:
                    dragHome(true);
                    ASSERT_NE(screen->held, nullptr);
                    break;
            }
            expectCachedFrameMatchesFresh(before);
        }
    }
}

TEST_F(StillTable, TablePiecesStayBeneathTheScrollTrays) {
    store::clearPuzzle();
    store::settings().boardLayout = store::BoardLayout::ScrollTray;
    start(4, 5);
    frames(2);
    // Two pieces out of the trays onto the table, half under the left and the right tray.
    core::Puzzle& p = screen->game.puzzle;
    const std::vector<core::Piece*> trayed = p.trayPieces();
    ASSERT_GE(trayed.size(), 2u);
    const double headerH = ui::playing::headerHeight(store::settings());
    for (int t = 0; t < 2; ++t) {
        const ui::Rect r = ui::playing::trayRectFor(t, width, height, headerH);
        core::Piece& piece = *trayed[static_cast<size_t>(t)];
        piece.inTray = false;
        const double cx = t == 0 ? r.x + r.w : r.x;
        const double cy = r.y + r.h / 2;
        piece.x = screen->toTableX(cx) - p.boxW() / 2;
        piece.y = screen->toTableY(cy) - p.boxH() / 2;
    }
    frames(3);
    const std::vector<uint32_t> cached = shot();
    EXPECT_TRUE(screen->stillPainted);
    EXPECT_EQ(difference(cached, freshShot()), 0);
}

TEST_F(StillTable, TraysRestingInTheTargetMatchAFreshFrame) {
    // The left tray scrolled by the wheel; a piece lifted from it and held over the right tray,
    // which stays on top of the piece, and then back beside it.
    enum Change { Scroll, HoldOverTray, HoldBesideTray };
    for (Change c : {Scroll, HoldOverTray, HoldBesideTray}) {
        SCOPED_TRACE("change " + std::to_string(c));
        store::clearPuzzle();
        store::settings().boardLayout = store::BoardLayout::ScrollTray;
        start(4, 5);
        frames(3);
        const std::vector<uint32_t> before = shot();
        const ui::Rect left = screen->tray[0].rect;
        const ui::Rect right = screen->tray[1].rect;
        moveTo(left.x + left.w / 2, left.y + 52);
        if (c == Scroll) {
            wheel(-1);
        } else {
            press();
            glideTo(right.x + right.w / 2, right.y + right.h / 2);
            if (c == HoldBesideTray) glideTo(right.x - 200, right.y + right.h / 2);
            ASSERT_NE(screen->held, nullptr);
        }
        expectCachedFrameMatchesFresh(before);
    }
}

}  // namespace
}  // namespace playing_test
