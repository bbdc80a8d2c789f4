/*
 * Draws the about screen afresh on each update and handles its clicks in the same pass. update
 * moves y down the page from the header's height: texts are centred on y, and the steps between
 * them are multiplied by the scale f, so the layout keeps its proportions in small windows. Escape
 * or the header's back button pops the screen, the links go to SDL_OpenURL, and the button at the
 * end pushes the licenses screen.
 */
#include <SDL.h>
#include <SDL_keycode.h>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <string>

#include "i18n/i18n.h"
#include "platform/version.h"
#include "ui/draw.h"
#include "ui/game.h"
#include "ui/screens/about_screen_scale.h"
#include "ui/screens/licenses_screen_data.h"
#include "ui/screens/screens.h"
#include "ui/text.h"
#include "ui/widgets.h"

namespace ui {

namespace {

void separator(Ctx& ctx, double y) {
    const double cx = ctx.width / 2;
    // Half the line's length, at most 260: a window 1000 wide gets a line of 520, one 400 wide a
    // line of 320 with 40 left at each side.
    const double r = std::min((ctx.width - 80) / 2, 260.0);
    drawLine(ctx.cr, cx - r, y, cx + r, y, 1, kBorder, 1);
}

// An underlined label centred at (cx, y) that hands target to the desktop when clicked;
// returns the label's height.
double link(Ctx& ctx, double y, const std::string& label, const std::string& target, double size) {
    TextStyle s = textStyle(size, false, kAccent);
    double tw = 0;
    double th = 0;
    measureText(ctx.cr, label, s, &tw, &th);
    const double cx = ctx.width / 2;
    // The text is placed by its middle, so the box for hover, underline and click starts half the
    // measured size to the left and above.
    const Rect r{cx - tw / 2, y - th / 2, tw, th};
    s.alpha = ctx.hover(r) ? 0.8 : 1;
    drawTextCentered(ctx.cr, cx, y, label, s);
    drawLine(ctx.cr, r.x, r.y + r.h, r.x + r.w, r.y + r.h, 1, kAccent, s.alpha);
    if (focusableClick(ctx, r, target, 4)) SDL_OpenURL(target.c_str());
    return th;
}

class AboutScreen : public Screen {
  public:
    void update(Ctx& ctx) override {
        bool back = false;
        const double hh = screenHeader(ctx, i18n::tr("about.title"), &back);
        if (back || ctx.input.hasKey(SDLK_ESCAPE)) {
            Game::instance().pop();
            // Nothing further is drawn or clicked on a screen that has just been popped.
            return;
        }
        cairo_t* cr = ctx.cr;
        const double f = aboutScale(ctx.width, ctx.height);
        const double cx = ctx.width / 2;
        const double gap = 30 * f;

        double y = hh + gap;
        drawTextCentered(cr, cx, y, platform::kProductName, textStyle(44 * f, true, kAccent));
        y += 44 * f;
        drawTextCentered(cr, cx, y, platform::kVersionLabel, textStyle(16 * f, false, kMutedText));
        y += 40 * f;
        separator(ctx, y);

        y += gap;
        drawTextCentered(cr, cx, y, i18n::tr("about.developedBy"),
                         textStyle(13 * f, false, kMutedText));
        y += 26 * f;
        drawTextCentered(cr, cx, y, i18n::tr("about.developer"),
                         textStyle(22 * f, true, kLightText));
        y += 28 * f;
        drawTextCentered(cr, cx, y, i18n::tr("about.company"), textStyle(17 * f, true, kLightText));
        y += 24 * f;
        drawTextCentered(cr, cx, y, i18n::tr("about.year"), textStyle(13 * f, false, kMutedText));
        y += 34 * f;
        separator(ctx, y);

        y += 28 * f;
        const std::string email = i18n::tr("about.email");
        // link returns a height measured at the scaled size, so only the gap after it is
        // multiplied by f: a label 20 high moves y by 28.5 at full scale.
        y += link(ctx, y, email, "mailto:" + email, 17 * f) + 8.5 * f;
        const std::string site = i18n::tr("about.website");
        y += link(ctx, y, site, "https://" + site, 17 * f) + 8.5 * f;
        y += 18 * f;
        separator(ctx, y);

        y += gap;
        drawTextCentered(cr, cx, y, i18n::tr("about.creditsTitle"),
                         textStyle(13 * f, true, kMutedText));
        y += gap;
        drawTextCentered(cr, cx, y, i18n::tr("about.photosBy"),
                         textStyle(15 * f, false, kLightText, ctx.width - 48));
        y += 24 * f;
        drawTextCentered(cr, cx, y, i18n::tr("about.musicBy"),
                         textStyle(15 * f, false, kLightText));
        y += 22 * f;
        y += link(ctx, y, i18n::tr("about.musicSite"), kMusicAddress, 15 * f) + 7.5 * f;

        // The top stays at least 80 above the window's bottom edge, even if the text runs lower;
        // with a height of 52 that leaves 28 below the button, all times f.
        const Rect button{cx - 140, std::min(ctx.height - 80 * f, y + 20 * f),
                          std::min(280.0, ctx.width - 64), 52 * f};
        if (plainButton(ctx, button, i18n::tr("licenses.title"), false)) {
            Game::instance().push(GameState{Licenses});
        }
    }
};

}  // namespace

std::unique_ptr<Screen> makeAboutScreen() {
    return std::make_unique<AboutScreen>();
}

}  // namespace ui
