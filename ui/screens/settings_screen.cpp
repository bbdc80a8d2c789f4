#include <SDL_keycode.h>

#include "ui/game.h"
#include "ui/screens/screens.h"

namespace ui {

namespace {

// Stand-in until the real settings screen is written: shows its name and pops on Escape.
class SettingsScreen : public Screen {
  public:
    void update(Ctx& ctx) override {
        cairo_t* cr = ctx.cr;
        cairo_set_source_rgb(cr, 0.949, 0.949, 0.949);
        cairo_select_font_face(cr, "DejaVu Sans", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD);
        cairo_set_font_size(cr, 28);
        cairo_move_to(cr, 40, 80);
        cairo_show_text(cr, "SettingsScreen");
        if (ctx.input.hasKey(SDLK_ESCAPE)) Game::instance().pop();
    }
};

}  // namespace

std::unique_ptr<Screen> makeSettingsScreen() {
    return std::make_unique<SettingsScreen>();
}

}  // namespace ui
