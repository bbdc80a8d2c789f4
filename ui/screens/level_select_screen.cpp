#include <cmath>
#include <string>
#include <vector>

#include "core/catalog.h"
#include "i18n/i18n.h"
#include "store/saves.h"
#include "store/settings.h"
#include "ui/draw.h"
#include "ui/game.h"
#include "ui/gpu.h"
#include "ui/icons.h"
#include "ui/imagery.h"
#include "ui/screens/level_select_screen_cards.h"
#include "ui/screens/level_select_screen_grid.h"
#include "ui/screens/screens.h"
#include "ui/text.h"
#include "ui/widgets.h"

namespace ui {

namespace {

constexpr int kKeyEscape = 27;
constexpr double kPanelH = 76;
constexpr double kChipH = 30;

TextStyle labelStyle(unsigned color) {
    TextStyle s;
    s.size = 13;
    s.bold = true;
    s.color = color;
    return s;
}

std::string gridLabel(const core::DifficultyDef& d) {
    return std::to_string(d.rows) + "\u00D7" + std::to_string(d.cols);
}

class LevelSelectScreen : public Screen {
  public:
    LevelSelectScreen() { rebuild(); }

    void rebuild() { cards = buildLevelCards(store::solves(), store::currentPuzzle()); }

    void update(Ctx& ctx) override {
        // While the locked-level dialog is open only the dialog may take this frame's click,
        // including a click outside its box that closes it.
        const bool modal = lockedLevel > 0;
        const bool clickWasTaken = ctx.clickTaken;
        if (modal) ctx.clickTaken = true;

        bool back = false;
        const double hh = screenHeader(ctx, i18n::tr("levels.title"), &back);
        if (!modal && (back || ctx.input.hasKey(kKeyEscape))) {
            Game::instance().pop();
            return;
        }

        const double w = ctx.width;
        const double h = ctx.height;
        const CardGrid grid = cardGrid(w, h, kPanelH);
        const Rect visible{0, hh, w, h - hh};
        const double content = cardContentHeight(grid, static_cast<int>(cards.size()));
        if (!modal) applyScroll(ctx, visible, content, &scroll);

        cairo_t* cr = ctx.cr;
        cairo_save(cr);
        cairo_rectangle(cr, visible.x, visible.y, visible.w, visible.h);
        cairo_clip(cr);
        // The thumbnails go straight to the renderer; they must not slide under the header.
        gpuSetClip(visible.x, visible.y, visible.w, visible.h);
        const LevelCard* chosen = nullptr;
        int chosenDifficulty = -1;
        for (size_t k = 0; k < cards.size(); ++k) {
            const Rect c = cardRect(grid, static_cast<int>(k), hh, scroll);
            if (!cardVisible(c, hh, h)) continue;
            const int d = drawCard(ctx, cards[k], c, grid.thumbH);
            if (d >= 0) {
                chosen = &cards[k];
                chosenDifficulty = d;
            }
        }
        gpuClearClip();
        cairo_restore(cr);
        scrollbar(ctx, visible, content, scroll);

        if (chosen) choose(*chosen, chosenDifficulty);

        if (lockedLevel > 0) {
            if (modal) ctx.clickTaken = clickWasTaken;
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
    // Draws the card in c; returns the index of the difficulty whose chip was activated, or -1.
    static int drawCard(Ctx& ctx, const LevelCard& card, const Rect& c, double th) {
        cairo_t* cr = ctx.cr;
        const Rect t{c.x, c.y, c.w, th};
        const double s = gpuScale();
        SDL_Texture* thumb =
            levelThumb(card.level->id, card.solved.empty(), static_cast<int>(std::lround(s * c.w)),
                       static_cast<int>(std::lround(s * th)));
        if (thumb) gpuBlit(thumb, t.x, t.y, t.w, t.h, card.locked ? 0.75 : 1);

        fillRect(cr, {c.x, c.y + th, c.w, c.h - th}, kPanel, card.locked ? 0.75 : 1);
        if (card.inProgress) {
            strokeRoundedRect(cr, c, 14, 2, kAccent, 1);
        } else {
            strokeRoundedRect(cr, c, 14, 1, card.solved.empty() ? kBorder : kSuccess, 1);
        }

        const Rect badge{c.x + 8, c.y + 8, 66, 24};
        fillRoundedRect(cr, badge, 8, 0x000000, 0.65);
        drawTextCentered(cr, badge.x + badge.w / 2, badge.y + badge.h / 2,
                         "LVL " + std::to_string(card.level->number), labelStyle(kAccent));

        if (card.locked) {
            fillRect(cr, t, 0x000000, 0.6);
            const double cx = t.x + t.w / 2;
            const double cy = t.y + t.h / 2;
            drawLockIcon(cr, cx, cy - 16, 44, kLightText, 1);
            drawTextCentered(cr, cx, cy + 20, i18n::tr("levels.locked"), labelStyle(kLightText));
        }

        const std::vector<core::DifficultyDef>& table = core::difficulties();
        const double chipW = (c.w - 16 - 12) / 3;
        int activated = -1;
        for (size_t d = 0; d < table.size(); ++d) {
            const Rect chip{c.x + 8 + (d % 3) * (chipW + 6), c.y + th + 8 + (d / 3) * 36.0, chipW,
                            kChipH};
            if (difficultyChip(ctx, chip, gridLabel(table[d]),
                               chipState(card, static_cast<int>(d)))) {
                activated = static_cast<int>(d);
            }
        }
        return activated;
    }

    void choose(const LevelCard& card, int d) {
        if (card.locked) {
            lockedLevel = card.level->number;
            return;
        }
        const core::DifficultyDef& diff = core::difficulties()[d];
        const store::SavedPuzzle& saved = store::currentPuzzle();
        // The playing screen resumes whatever game is stored, so a game of another level or
        // grid must go before this one starts.
        if (!saved.valid || saved.imageId != card.level->id || saved.rows != diff.rows ||
            saved.cols != diff.cols) {
            store::clearPuzzle();
        }
        Game::instance().push(GameState{Playing, card.level->id, diff.rows, diff.cols, 0});
    }

    std::vector<LevelCard> cards;
    double scroll = 0;
    int lockedLevel = 0;
};

}  // namespace

std::unique_ptr<Screen> makeLevelSelectScreen() {
    return std::make_unique<LevelSelectScreen>();
}

}  // namespace ui
