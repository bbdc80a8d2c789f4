#include <SDL_keycode.h>

#include <algorithm>
#include <cstdlib>
#include <vector>

#include "core/catalog.h"
#include "i18n/i18n.h"
#include "platform/record.h"
#include "store/file_notices.h"
#include "store/saves.h"
#include "store/settings.h"
#include "ui/claim.h"
#include "ui/floating_pieces.h"
#include "ui/game.h"
#include "ui/screens/menu_screen_layout.h"
#include "ui/screens/menu_screen_notices.h"
#include "ui/screens/screens.h"
#include "ui/text.h"
#include "ui/widgets.h"

namespace ui {

namespace {

void startNewPuzzle() {
    const core::Level& level = newPuzzleLevel(store::solves());
    const auto& table = core::difficulties();
    const int last = static_cast<int>(table.size()) - 1;
    const core::DifficultyDef& d = table[std::clamp(store::settings().difficulty, 0, last)];
    // A game of that level and grid in progress is resumed rather than thrown away.
    Game::instance().push(GameState{Playing, level.id, d.rows, d.cols});
}

NoticeQueue& fileNotices() {
    return platform::record<NoticeQueue>();
}

// Takes the store's new notices every frame, since a file can fail to be written at any time.
void showFileNotices(Ctx& ctx, const MenuLayout& m) {
    NoticeQueue& queue = fileNotices();
    const std::vector<store::FileNotice> fresh = store::takeFileNotices();
    queue.notices.insert(queue.notices.end(), fresh.begin(), fresh.end());
    if (queue.notices.empty()) return;
    const char* home = std::getenv("HOME");
    const std::string text = noticeText(queue.notices.front(), home ? home : "");
    if (noticeBar(ctx, m.noticeTop, text, noticeAlpha(queue))) {
        dismissNotice(queue);
    } else {
        stepNotices(queue, ctx.dt);
    }
}

class MenuScreen : public Screen {
  public:
    // Above the title, where the file notices show.
    Rect noteBand(const Ctx& ctx) override {
        const MenuLayout m = menuLayout(ctx, canContinue(store::currentPuzzle()));
        return {0, m.noticeTop, ctx.width, m.titleTop - m.noticeTop};
    }

    void update(Ctx& ctx) override {
        backgroundPiecesUpdate(ctx);
        const store::SavedPuzzle& saved = store::currentPuzzle();
        const bool resume = canContinue(saved);
        const MenuLayout m = menuLayout(ctx, resume);

        wavyTitle(ctx, ctx.width * 0.5, m.titleY, "Pelvaro's Puzzle", m.titleSize);
        TextStyle tagline;
        tagline.size = isLargeLayout(ctx) ? 16 : 14;
        tagline.color = kMutedText;
        tagline.maxWidth = ctx.width - 48;
        drawTextCentered(ctx.cr, ctx.width * 0.5, m.titleY + m.titleSize * 0.85,
                         i18n::tr("app.tagline"), tagline);
        showFileNotices(ctx, m);
        // The question opens from the next frame on, so the Escape that asks does not also
        // answer it.
        const bool asking = askingToQuit;
        if (buttonsAndEscape(ctx, m, saved)) return;
        if (asking) askToQuit(ctx);
    }

  private:
    // Draws the buttons and acts on the one activated, or on Escape; true once the menu gave
    // way to another screen. While the quit question is open they neither react nor hover.
    bool buttonsAndEscape(Ctx& ctx, const MenuLayout& m, const store::SavedPuzzle& saved) {
        const bool resume = canContinue(saved);
        InputShield shield(ctx, askingToQuit);
        double y = m.firstTop;
        // Each button is drawn only if none above it was activated this frame.
        auto button = [&](const char* key, bool primary) {
            const bool hit =
                menuButton(ctx, {m.buttonX, y, m.buttonW, m.buttonH}, i18n::tr(key), primary);
            y += m.step;
            return hit;
        };
        Game& game = Game::instance();
        if (resume && button("menu.continue", true)) {
            game.push(GameState{Playing, saved.imageId, saved.rows, saved.cols});
            return true;
        }
        if (button("menu.levelSelect", !resume)) {
            game.push(GameState{LevelSelect});
            return true;
        }
        if (button("menu.newPuzzle", false)) {
            startNewPuzzle();
            return true;
        }
        if (button("menu.customPhoto", false)) {
            game.push(GameState{PhotoPicker});
            return true;
        }
        if (button("menu.gallery", false)) {
            game.push(GameState{Gallery});
            return true;
        }
        if (button("menu.settings", false)) {
            game.push(GameState{Settings});
            return true;
        }
        if (button("menu.about", false)) {
            game.push(GameState{About});
            return true;
        }
        if (button("menu.quit", false)) {
            ctx.quit = true;
            return true;
        }
        footer(ctx, ctx.height);
        if (ctx.input.hasKey(SDLK_ESCAPE)) askingToQuit = true;
        return false;
    }

    // Escape or Cancel closes the question and keeps the game running.
    void askToQuit(Ctx& ctx) {
        const int answer = confirmDialog(ctx, i18n::tr("menu.quit"), i18n::tr("menu.quitQuestion"),
                                         i18n::tr("menu.quit"), i18n::tr("common.cancel"));
        if (answer == 1) ctx.quit = true;
        if (answer != 0) askingToQuit = false;
    }

    bool askingToQuit = false;
};

}  // namespace

std::unique_ptr<Screen> makeMenuScreen() {
    return std::make_unique<MenuScreen>();
}

}  // namespace ui
