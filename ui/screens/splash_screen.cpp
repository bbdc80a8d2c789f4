#include <SDL_keycode.h>

#include "ui/game.h"
#include "ui/screens/screens.h"

namespace ui {

namespace {

// Stand-in until the real splash screen is written: shows its name and gives way to the menu after
// a moment or at a key press or click.
class SplashScreen : public Screen {
  public:
    void update(Ctx& ctx) override {
        cairo_t* cr = ctx.cr;
        cairo_set_source_rgb(cr, 0.949, 0.949, 0.949);
        cairo_select_font_face(cr, "DejaVu Sans", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD);
        cairo_set_font_size(cr, 28);
        cairo_move_to(cr, 40, 80);
        cairo_show_text(cr, "SplashScreen");
        if (startTime_ < 0) startTime_ = ctx.time;
        if (ctx.time - startTime_ >= 3.0 || !ctx.input.keys.empty() || ctx.input.mouseReleased) {
            Game::instance().replace(GameState{Menu});
        }
    }

  private:
    double startTime_ = -1;
};

}  // namespace

std::unique_ptr<Screen> makeSplashScreen() {
    return std::make_unique<SplashScreen>();
}

}  // namespace ui
