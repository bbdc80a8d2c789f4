/*
 * Draws the title, tagline and footer each frame until a mouse release, a key or the time limit
 * replaces the screen with the menu.
 */
#include <algorithm>

#include "i18n/i18n.h"
#include "ui/game.h"
#include "ui/screens/screens.h"
#include "ui/text.h"
#include "ui/widgets.h"

namespace ui {

namespace {

constexpr double kSplashSeconds = 3.0;

class SplashScreen : public Screen {
  public:
    void update(Ctx& ctx) override {
        // Time counts from the first update rather than from construction; the negative start
        // value marks a screen not yet shown.
        if (startTime < 0) startTime = ctx.time;
        ctx.keepsMoving();
        const bool large = isLargeLayout(ctx);
        const double w = ctx.width;
        const double h = ctx.height;
        // A large layout 800 wide gives 752 / 12.24 = 61.4, capped at 48; a small one 360 wide
        // gives 25.5, under its cap of 34.
        const double size = std::min((w - 48) / 12.24, large ? 48.0 : 34.0);
        wavyTitle(ctx, w / 2, h / 2 - 20, "Pelvaro's Puzzle", size);
        TextStyle tagline;
        tagline.size = large ? 16 : 14;
        tagline.color = kMutedText;
        tagline.maxWidth = w - 48;
        drawTextCentered(ctx.cr, w / 2, h / 2 + size * 0.9, i18n::tr("app.tagline"), tagline);
        footer(ctx, h);

        const Input& in = ctx.input;
        if (in.mouseReleased || !in.keys.empty() || ctx.time - startTime > kSplashSeconds) {
            Game::instance().replace(GameState{Menu});
        }
    }

  private:
    double startTime = -1;
};

}  // namespace

std::unique_ptr<Screen> makeSplashScreen() {
    return std::make_unique<SplashScreen>();
}

}  // namespace ui
