#include <SDL_keycode.h>

#include "ui/game.h"
#include "ui/screens/screens.h"

namespace ui {

namespace {

// Stand-in until the real main menu is written: shows its name, offers keys for the other screens
// and quits on Escape.
class MenuScreen : public Screen {
  public:
    void update(Ctx& ctx) override {
        cairo_t* cr = ctx.cr;
        cairo_set_source_rgb(cr, 0.949, 0.949, 0.949);
        cairo_select_font_face(cr, "DejaVu Sans", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD);
        cairo_set_font_size(cr, 28);
        cairo_move_to(cr, 40, 80);
        cairo_show_text(cr, "MenuScreen");
        cairo_set_font_size(cr, 16);
        cairo_move_to(cr, 40, 120);
        cairo_show_text(cr, "P Spielen  L Level  G Galerie  S Einstellungen  A Info  Esc Ende");
        if (ctx.input.hasKey(SDLK_p)) Game::instance().push(GameState{Playing, "level1", 5, 6});
        if (ctx.input.hasKey(SDLK_l)) Game::instance().push(GameState{LevelSelect});
        if (ctx.input.hasKey(SDLK_g)) Game::instance().push(GameState{Gallery});
        if (ctx.input.hasKey(SDLK_s)) Game::instance().push(GameState{Settings});
        if (ctx.input.hasKey(SDLK_a)) Game::instance().push(GameState{About});
        if (ctx.input.hasKey(SDLK_ESCAPE)) ctx.quit = true;
    }
};

}  // namespace

std::unique_ptr<Screen> makeMenuScreen() {
    return std::make_unique<MenuScreen>();
}

}  // namespace ui
