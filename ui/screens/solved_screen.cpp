#include <SDL_keycode.h>

#include <string>

#include "ui/game.h"
#include "ui/screens/screens.h"

namespace ui {

namespace {

// Stand-in until the real solved screen is written: shows its name and the solve it stands for, and
// pops on Escape.
class SolvedScreen : public Screen {
  public:
    SolvedScreen(const std::string& levelId, int rows, int cols, long long elapsedMs)
        : label_(levelId + " " + std::to_string(rows) + "x" + std::to_string(cols) + " " +
                 std::to_string(elapsedMs) + " ms") {}

    void update(Ctx& ctx) override {
        cairo_t* cr = ctx.cr;
        cairo_set_source_rgb(cr, 0.949, 0.949, 0.949);
        cairo_select_font_face(cr, "DejaVu Sans", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD);
        cairo_set_font_size(cr, 28);
        cairo_move_to(cr, 40, 80);
        cairo_show_text(cr, "SolvedScreen");
        cairo_set_font_size(cr, 16);
        cairo_move_to(cr, 40, 120);
        cairo_show_text(cr, label_.c_str());
        if (ctx.input.hasKey(SDLK_ESCAPE)) Game::instance().pop();
    }

  private:
    std::string label_;
};

}  // namespace

std::unique_ptr<Screen> makeSolvedScreen(const std::string& levelId, int rows, int cols,
                                         long long elapsedMs) {
    return std::make_unique<SolvedScreen>(levelId, rows, cols, elapsedMs);
}

}  // namespace ui
