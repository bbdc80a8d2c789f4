/*
 * Shows the solved puzzles as a scrolling grid of cards and opens the solved screen for the one
 * activated. The constructor takes the filtered records once; each update then settles the scroll,
 * places the cards by it and lets drawCard paint and test those in view. Panels and text are
 * painted with cairo while thumbnails go to the renderer, so both are clipped to the area below
 * the header, and both clips are undone before the scrollbar is drawn.
 */
#include <SDL_keycode.h>

#include <cmath>
#include <string>
#include <vector>

#include "i18n/i18n.h"
#include "store/settings.h"
#include "ui/claim.h"
#include "ui/draw.h"
#include "ui/focus.h"
#include "ui/game.h"
#include "ui/gpu.h"
#include "ui/icons.h"
#include "ui/imagery.h"
#include "ui/mirror.h"
#include "ui/pictures.h"
#include "ui/screens/gallery_screen_entries.h"
#include "ui/screens/level_labels.h"
#include "ui/screens/level_select_screen_grid.h"
#include "ui/screens/screens.h"
#include "ui/text.h"
#include "ui/widgets.h"

namespace ui {

namespace {

constexpr double kPanelH = 52;

class GalleryScreen : public Screen {
  public:
    // Solves recorded while this screen exists do not appear in it; a new screen reads them.
    GalleryScreen() : entries(galleryEntries(store::solves())) {}

    void update(Ctx& ctx) override {
        bool back = false;
        const double hh = screenHeader(ctx, i18n::tr("gallery.title"), &back);
        if (back || ctx.input.hasKey(SDLK_ESCAPE)) {
            Game::instance().pop();
            return;
        }
        const double w = ctx.width;
        const double h = ctx.height;
        if (entries.empty()) {
            drawTextCentered(ctx.cr, w / 2, h / 2, i18n::tr("gallery.empty"),
                             textStyle(16, false, kMutedText));
            return;
        }

        const CardGrid grid = cardGrid(w, h, kPanelH, i18n::currentIsRtl());
        const Rect visible{0, hh, w, h - hh};
        const double content = cardContentHeight(grid, static_cast<int>(entries.size()));
        // Both calls can change scroll, so they run before a card is placed; cards, focus area and
        // scrollbar then share one value within the frame.
        revealFocus(visible, &scroll);
        applyScroll(ctx, visible, content, &scroll);

        cairo_t* cr = ctx.cr;
        cairo_save(cr);
        cairo_rectangle(cr, visible.x, visible.y, visible.w, visible.h);
        cairo_clip(cr);
        // The thumbnails go straight to the renderer; they must not slide under the header.
        gpuSetClip(visible.x, visible.y, visible.w, visible.h);
        // Points into entries, which must not change while it is in use. The push waits until the
        // clips, the shield and the focus area are gone.
        const store::SolveEntry* chosen = nullptr;
        {
            // Cards scrolled under the header must not take a click on the header.
            InputShield shield(ctx, !visible.contains(ctx.input.mouseX, ctx.input.mouseY),
                               Shielded::Pointer);
            FocusArea area(&scroll);
            for (size_t k = 0; k < entries.size(); ++k) {
                const Rect c = cardRect(grid, static_cast<int>(k), hh, scroll);
                // The same picture can be solved more than once, so the time of the solve joins
                // the id to tell its cards apart; inside the scope they are all named "card".
                FocusScope scope(entries[k].imageId + "@" + std::to_string(entries[k].solvedAt));
                PictureRef picture;
                if (!cardVisible(c, hh, h)) {
                    // Cards out of view still take the focus, which scrolls them in.
                    if (focusActivated(focusable("card", c))) chosen = &entries[k];
                } else if (pictureById(entries[k].imageId, &picture) &&
                           drawCard(ctx, entries[k], picture, c, grid.thumbH)) {
                    chosen = &entries[k];
                }
            }
        }
        gpuClearClip();
        cairo_restore(cr);
        scrollbar(ctx, visible, content, scroll);

        if (chosen) {
            Game::instance().push(
                GameState{Solved, chosen->imageId, chosen->rows, chosen->cols, chosen->elapsedMs});
        }
    }

  private:
    // Draws the card in c; true when it was activated.
    static bool drawCard(Ctx& ctx, const store::SolveEntry& e, const PictureRef& picture,
                         const Rect& c, double th) {
        cairo_t* cr = ctx.cr;
        const double s = gpuScale();
        // Asked for at the display's scale: at a scale of 2, a card 200 wide wants a thumbnail of
        // 400. While there is none, the rest of the card is still drawn.
        SDL_Texture* thumb = levelThumb(picture.id, false, static_cast<int>(std::lround(s * c.w)),
                                        static_cast<int>(std::lround(s * th)));
        if (thumb) gpuBlit(thumb, c.x, c.y, c.w, th, ctx.hover(c) ? 0.85 : 1);

        fillRect(cr, {c.x, c.y + th, c.w, kPanelH}, kPanel, 1);
        strokeRoundedRect(cr, c, 14, 1, kSuccess, 1);

        if (picture.level) {
            drawLevelBadge(cr, c, picture.level->number);
        } else {
            drawNameBadge(cr, c, picture.name);
        }

        const double cx = c.x + c.w / 2;
        const double infoY = c.y + th + 18;
        const std::string info = galleryInfoLine(e);
        const TextStyle infoStyle = textStyle(13, true, kAccent);
        drawTextCentered(cr, cx, infoY, info, infoStyle);
        // The clock goes into the middle of the room left for it, whatever the widths of the
        // grid and the time around it.
        const std::string lead = galleryInfoLead(e);
        double tw = 0;
        double leadW = 0;
        double roomEnd = 0;
        double unusedH = 0;
        // The room for the clock lies between the ends of two measured strings. With the line
        // starting at 100, a lead 40 wide and 60 with the room added, the clock is centred at 150
        // in a left-to-right line.
        measureText(cr, info, infoStyle, &tw, &unusedH);
        measureText(cr, lead, infoStyle, &leadW, &unusedH);
        measureText(cr, lead + kClockRoom, infoStyle, &roomEnd, &unusedH);
        // In a right-to-left line the lead stands at the right end and the room left of it.
        const Rect line{cx - tw / 2, infoY, tw, 0};
        drawClockIcon(cr, mirroredX(line.x + (leadW + roomEnd) / 2, line, i18n::currentIsRtl()),
                      infoY, 14, kAccent, 1);

        drawTextCentered(cr, cx, c.y + th + 38, formatDateTime(e.solvedAt),
                         textStyle(12, false, kMutedText));
        // The same name and scope as for a card out of view, so a card keeps the focus when it
        // scrolls into sight.
        return focusableClick(ctx, c, "card", 14);
    }

    std::vector<store::SolveEntry> entries;
    double scroll = 0;
};

}  // namespace

std::unique_ptr<Screen> makeGalleryScreen() {
    return std::make_unique<GalleryScreen>();
}

}  // namespace ui
