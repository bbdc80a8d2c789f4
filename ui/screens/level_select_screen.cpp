#include <SDL_keycode.h>

#include <string>
#include <vector>

#include "core/catalog.h"
#include "i18n/i18n.h"
#include "store/saves.h"
#include "store/settings.h"
#include "ui/claim.h"
#include "ui/focus.h"
#include "ui/game.h"
#include "ui/gpu.h"
#include "ui/screens/level_select_screen_cards.h"
#include "ui/screens/level_select_screen_face.h"
#include "ui/screens/level_select_screen_grid.h"
#include "ui/screens/screens.h"
#include "ui/widgets.h"

namespace ui {

namespace {

constexpr double kPanelH = 76;

class LevelSelectScreen : public Screen {
  public:
    LevelSelectScreen() { rebuild(); }

    void rebuild() { cards = buildLevelCards(store::solves(), store::savedPuzzles()); }

    void update(Ctx& ctx) override {
        // While the locked-level dialog is open only the dialog may take this frame's input,
        // including a click outside its box that closes it.
        const bool modal = lockedLevel > 0;
        {
            InputShield shield(ctx, modal);
            if (drawGrid(ctx, modal)) return;
        }
        if (lockedLevel > 0) {
            const std::string message =
                i18n::tr("levels.lockedMessage", {{"prev", std::to_string(lockedLevel - 1)},
                                                  {"level", std::to_string(lockedLevel)}});
            if (confirmDialog(ctx, i18n::tr("levels.lockedTitle"), message, i18n::tr("common.ok"),
                              i18n::tr("common.cancel")) != 0) {
                lockedLevel = 0;
            }
        }
    }

  private:
    // The header and the cards, and what was chosen on them; true once the screen gave way.
    bool drawGrid(Ctx& ctx, bool modal) {
        bool back = false;
        const double hh = screenHeader(ctx, i18n::tr("levels.title"), &back);
        if (back || ctx.input.hasKey(SDLK_ESCAPE)) {
            Game::instance().pop();
            return true;
        }

        const double w = ctx.width;
        const double h = ctx.height;
        const CardGrid grid = cardGrid(w, h, kPanelH, i18n::currentIsRtl());
        const Rect visible{0, hh, w, h - hh};
        const double content = cardContentHeight(grid, static_cast<int>(cards.size()));
        if (!modal) {
            revealFocus(visible, &scroll);
            applyScroll(ctx, visible, content, &scroll);
        }

        cairo_t* cr = ctx.cr;
        cairo_save(cr);
        cairo_rectangle(cr, visible.x, visible.y, visible.w, visible.h);
        cairo_clip(cr);
        // The thumbnails go straight to the renderer; they must not slide under the header.
        gpuSetClip(visible.x, visible.y, visible.w, visible.h);
        // A moving grid would paint a texture per card and frame for its changing fractions.
        const bool still = scroll == drawnScroll;
        drawnScroll = scroll;
        // The window's background, which the frame clears to before any screen draws.
        const unsigned background = store::settings().bgColor.orElse(kInk);
        const LevelCard* chosen = nullptr;
        int chosenDifficulty = -1;
        {
            // Chips scrolled under the header must not take a click on the header.
            InputShield shield(ctx, !visible.contains(ctx.input.mouseX, ctx.input.mouseY),
                               Shielded::Pointer);
            FocusArea area(&scroll);
            for (size_t k = 0; k < cards.size(); ++k) {
                const Rect c = cardRect(grid, static_cast<int>(k), hh, scroll);
                FocusScope scope(cards[k].level->id);
                // Cards out of view still take the focus, which scrolls them in.
                const int d = cardVisible(c, hh, h)
                                  ? drawCard(ctx, cards[k], c, grid.thumbH,
                                             still && !scope.holdsFocus(), background)
                                  : focusCardChips(c, grid.thumbH);
                if (d >= 0) {
                    chosen = &cards[k];
                    chosenDifficulty = d;
                }
            }
        }
        gpuClearClip();
        cairo_restore(cr);
        scrollbar(ctx, visible, content, scroll);

        if (chosen) choose(*chosen, chosenDifficulty);
        return false;
    }

    // Draws the card in c; returns the index of the difficulty whose chip was activated, or -1.
    // Only the card under the pointer can be hovered or clicked, and only the focused one
    // ringed, so the others come from the texture cache unless the grid is moving.
    static int drawCard(Ctx& ctx, const LevelCard& card, const Rect& c, double th, bool still,
                        unsigned background) {
        if (still && !ctx.hover(c)) {
            blitCard(card, c, th, background);
            return focusCardChips(c, th);
        }
        blitCardThumb(card, c, th);
        return drawCardFace(ctx, card, c, th);
    }

    void choose(const LevelCard& card, int d) {
        if (card.locked) {
            lockedLevel = card.level->number;
            return;
        }
        const core::DifficultyDef& diff = core::difficulties()[d];
        // The playing screen resumes the stored game of this level and grid, if any.
        Game::instance().push(GameState{Playing, card.level->id, diff.rows, diff.cols, 0});
    }

    std::vector<LevelCard> cards;
    double scroll = 0;
    double drawnScroll = -1;
    int lockedLevel = 0;
};

}  // namespace

std::unique_ptr<Screen> makeLevelSelectScreen() {
    return std::make_unique<LevelSelectScreen>();
}

}  // namespace ui
