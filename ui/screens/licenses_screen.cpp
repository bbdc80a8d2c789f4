/*
 * Shows a scrolling page below a fixed header: first the component licences, with links opened
 * through SDL_OpenURL, then the photo credits. One scroll offset, kept between frames, shifts the
 * whole page. It is settled before anything on the page is placed, since drawing, clicks and
 * keyboard focus all use positions derived from it. Both lists register rows out of view for the
 * focus but skip drawing them.
 */
#include <SDL.h>
#include <SDL_keycode.h>

#include <algorithm>
#include <memory>

#include "i18n/i18n.h"
#include "ui/claim.h"
#include "ui/draw.h"
#include "ui/focus.h"
#include "ui/game.h"
#include "ui/screens/licenses_screen_data.h"
#include "ui/screens/screens.h"
#include "ui/text.h"
#include "ui/widgets.h"

namespace ui {

namespace {

class LicensesScreen : public Screen {
  public:
    void update(Ctx& ctx) override {
        bool back = false;
        // The header takes its input before the shield below is set up, so it still gets the
        // clicks the page must not see.
        const double hh = screenHeader(ctx, i18n::tr("licenses.title"), &back);
        if (back || ctx.input.hasKey(SDLK_ESCAPE)) {
            Game::instance().pop();
            return;
        }
        cairo_t* cr = ctx.cr;
        const double cx = ctx.width / 2;
        const Rect area{0, hh, ctx.width, ctx.height - hh};
        revealFocus(area, &scroll);
        // The height is not measured from the rows drawn below, so the constant has to cover them
        // all, or the last credits could not be scrolled into view.
        applyScroll(ctx, area, kLicensesContentHeight, &scroll);
        // A link scrolled under the header must not open from a click on the header.
        InputShield shield(ctx, !area.contains(ctx.input.mouseX, ctx.input.mouseY),
                           Shielded::Pointer);
        FocusArea focusArea(&scroll);

        cairo_save(cr);
        cairo_rectangle(cr, area.x, area.y, area.w, area.h);
        cairo_clip(cr);
        TextStyle intro = textStyle(13, false, kMutedText);
        intro.maxWidth = ctx.width - 48;
        drawTextCentered(cr, cx, hh + 22 - scroll, i18n::tr("licenses.intro"), intro);

        const TextStyle name = textStyle(16, true, kLightText);
        const TextStyle licence = textStyle(12, false, kAccent);
        TextStyle holder = textStyle(12, false, kMutedText);
        holder.italic = true;
        const TextStyle address = textStyle(12, false, kAccent);
        for (int i = 0; i < kLicenseCount; ++i) {
            const double t = hh + kLicenseRowsTop + i * kLicenseRowHeight - scroll;
            const LicenseRow& row = kLicenses[i];
            double tw = 0;
            double th = 0;
            // Measured even for a row out of view, since focusable needs the link's rectangle. A
            // width of 200 in a window 1000 wide gives a link from 400 to 600.
            measureText(cr, row.address, address, &tw, &th);
            const Rect link{cx - tw / 2, t + 66, tw, th};
            // A row that only touches an edge of the area is skipped too.
            if (t + kLicenseRowHeight <= area.y || t >= area.y + area.h) {
                // Links out of view still take the focus, which scrolls them in.
                if (focusActivated(focusable(row.address, link))) SDL_OpenURL(row.address);
                continue;
            }
            drawTextCentered(cr, cx, t + 14, row.name, name);
            drawTextCentered(cr, cx, t + 36, licenseVersionLine(row), licence);
            drawTextCentered(cr, cx, t + 55, row.holder, holder);
            drawTextCentered(cr, cx, t + 72, row.address, address);
            if (focusableClick(ctx, link, row.address, 4)) SDL_OpenURL(row.address);
            drawLine(cr, cx - 120, t + 86, cx + 120, t + 86, 1, kBorder, 0.4);
        }

        drawTextCentered(cr, cx, hh + kPhotosHeadingTop + 16 - scroll, i18n::tr("licenses.photos"),
                         textStyle(20, true, kAccent, ctx.width - 48));
        for (int i = 0; i < kPhotoCreditCount; ++i) {
            const double t = hh + kPhotoRowsTop + i * kPhotoRowHeight - scroll;
            const PhotoCredit& photo = kPhotoCredits[i];
            // The credits have no link, but the keyboard reads down them as through the links.
            const double creditW = std::min(ctx.width - 48, 440.0);
            // Starting 2 down and 10 shorter than the row, the rectangles of neighbouring credits
            // stay 10 units apart.
            const Rect credit{cx - creditW / 2, t + 2, creditW, kPhotoRowHeight - 10};
            // Registered before the visibility test, so that the focus can reach a credit out of
            // view.
            const FocusId id = focusable(photoHeadline(photo), credit);
            if (t + kPhotoRowHeight <= area.y || t >= area.y + area.h) continue;
            if (focusRingShows(id)) focusRing(ctx, credit, 8);
            drawTextCentered(cr, cx, t + 14, photoHeadline(photo), name);
            drawTextCentered(cr, cx, t + 36, photoLicenceLine(photo), licence);
            drawTextCentered(cr, cx, t + 55, photo.author, holder);
            drawLine(cr, cx - 120, t + 70, cx + 120, t + 70, 1, kBorder, 0.4);
        }
        // Balances the save above on each path: the early return comes before it, and the loops
        // only continue.
        cairo_restore(cr);
        scrollbar(ctx, area, kLicensesContentHeight, scroll);
    }

  private:
    double scroll = 0;
};

}  // namespace

std::unique_ptr<Screen> makeLicensesScreen() {
    return std::make_unique<LicensesScreen>();
}

}  // namespace ui
