/*
 * Shows the finished picture with its time and best time, lets the player zoom and pan it, and
 * offers the ways onward. The summary is worked out once in the constructor; each frame then draws
 * the header, moves the camera with the input, limits it, and draws the picture as a texture
 * clipped to its band. paintPicture fills that texture from the image file. Leaving goes through
 * Game, which pops, resets or replaces the stack entry.
 */
#include <SDL_keycode.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "i18n/i18n.h"
#include "platform/image.h"
#include "store/settings.h"
#include "ui/game.h"
#include "ui/gpu.h"
#include "ui/pictures.h"
#include "ui/screens/level_labels.h"
#include "ui/screens/screens.h"
#include "ui/screens/solved_screen_summary.h"
#include "ui/screens/solved_screen_view.h"
#include "ui/text.h"
#include "ui/widgets.h"

namespace ui {

namespace {

// The band under the header with "Solved!", the time and the best time.
constexpr double kSummaryBand = 64;
constexpr double kButtonGap = 16;

// What paintPicture needs, passed through its void pointer: w and h are texture pixels, scale the
// pixels per drawing unit. It lives on update's stack, so the pointer must not be used after that
// frame.
struct PicturePaint {
    std::string path;
    int w;
    int h;
    double scale;
};

// Fills the whole texture with the photograph, decoded at no more than the texture's size.
void paintPicture(cairo_t* cr, void* user) {
    const auto& p = *static_cast<const PicturePaint*>(user);
    cairo_surface_t* image = platform::loadImage(p.path, p.w, p.h);
    // A photograph that can't be loaded leaves the texture unpainted.
    if (!image) return;
    const int iw = cairo_image_surface_get_width(image);
    const int ih = cairo_image_surface_get_height(image);
    if (iw > 0 && ih > 0) {
        cairo_save(cr);
        // Dividing by scale turns pixels into drawing units: a texture of 1600 pixels at scale 2
        // is 800 units wide, so an image 800 pixels wide is drawn at factor 1. Width and height
        // are scaled separately, which fills the texture to its edges even where rounding has
        // changed the proportions slightly.
        cairo_scale(cr, p.w / p.scale / iw, p.h / p.scale / ih);
        cairo_set_source_surface(cr, image, 0, 0);
        cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_GOOD);
        cairo_paint(cr);
        cairo_restore(cr);
    }
    cairo_surface_destroy(image);
}

class SolvedScreen : public Screen {
  public:
    // The summary is fixed here for the life of the screen, so solves stored later don't change
    // the best time or the next level it shows.
    SolvedScreen(const std::string& levelId, int rows, int cols, long long elapsedMs)
        : levelId(levelId),
          rows(rows),
          cols(cols),
          elapsedMs(elapsedMs),
          summary(solvedSummary(store::solves(), levelId, rows, cols, elapsedMs)) {}

    void update(Ctx& ctx) override {
        PictureRef picture;
        const bool known = pictureById(levelId, &picture);
        bool back = false;
        const double headerH = screenHeader(ctx, headerTitle(ctx), &back);
        const double w = ctx.width;
        const double h = ctx.height;

        if (back || ctx.input.hasKey(SDLK_ESCAPE)) {
            Game::instance().pop();
            return;
        }
        // Without a picture only the header is left, and its back button has already been handled
        // above. The test also keeps the division by aspect further down from meeting zero.
        if (!known || pictureAspect(picture) <= 0) return;

        drawSummary(ctx, headerH);
        const Rect area = solvedPictureArea(w, h, headerH + kSummaryBand);
        const double aspect = pictureAspect(picture);
        const PictureSize fitted = fitSolvedPicture(aspect, area);
        // Input and glide move the view first and limitPan follows, so neither can leave the
        // picture beyond its limits when it is drawn. A glide goes on without input, so it has to
        // ask for further frames.
        stepPictureView(view, ctx.input, ctx.dt, area, fitted);
        if (view.gliding()) ctx.keepsMoving();
        limitPan(view, fitted, area);

        const double scale = gpuScale();
        PicturePaint paint{picture.imagePath, solvedTextureWidth(picture.imageW, scale, fitted.w),
                           0, scale};
        // The height follows from the width that was chosen: 1200 at an aspect of 1.5 gives 800.
        paint.h = static_cast<int>(std::lround(paint.w / aspect));
        // The width is part of the name, so a resized window or another scale asks for a texture
        // of its own instead of stretching one made for a different size.
        SDL_Texture* texture = gpuTexture("solved_" + levelId + "_" + std::to_string(paint.w),
                                          paint.w, paint.h, paintPicture, &paint);
        if (texture) {
            const Rect shown = shownPicture(view, fitted, area);
            // A zoomed picture stays inside its band, clear of the header and the button.
            gpuSetClip(area.x, area.y, area.w, area.h);
            gpuBlit(texture, shown.x, shown.y, shown.w, shown.h, 1);
            gpuClearClip();
        }
        const std::string credit = solvedPhotoCredit(levelId);
        if (!credit.empty()) {
            drawTextCentered(ctx.cr, w / 2, solvedCreditY(area), credit, solvedCreditStyle(w));
        }

        buttons(ctx);
    }

  private:
    // The title, an imported photo's name cut to the room between the back button and its
    // mirror image, the same in either reading direction.
    std::string headerTitle(Ctx& ctx) const {
        const Rect backRect = backButtonRect(ctx, false);
        TextStyle style = screenHeaderStyle(ctx);
        // The button's room is taken off on both sides to keep the title centred: with its right
        // edge at 100 in an 800 wide window, 800 - 2 * 112 = 576 is left.
        style.maxWidth = std::max(ctx.width - 2 * (backRect.x + backRect.w + 12), 1.0);
        style.minScale = 1;
        return fittedLevelTitle(ctx.cr, levelId, rows, cols, style);
    }

    void drawSummary(Ctx& ctx, double top) const {
        const double w = ctx.width;
        drawTextCentered(ctx.cr, w / 2, top + 20, i18n::tr("solved.title"),
                         textStyle(22, true, kAccent, w - 48));
        const std::string time = i18n::tr("solved.time", {{"time", formatTime(elapsedMs)}});
        const std::string best =
            summary.newBest ? i18n::tr("solved.newBest")
                            : i18n::tr("solved.bestTime", {{"time", formatTime(summary.bestMs)}});
        drawTextCentered(ctx.cr, w / 2, top + 48, time + kDotSeparator + best,
                         textStyle(15, true, summary.newBest ? kSuccess : kLightText, w - 48));
    }

    // "Next level" beside "Back to menu" when there is a next level, else "Back to menu"
    // alone.
    void buttons(Ctx& ctx) const {
        const double w = ctx.width;
        // The buttons stand in a band of 84 at the bottom, where their height of 52 leaves 16
        // above and below.
        const double y = ctx.height - 84 + 16;
        const std::string toMenu = i18n::tr("solved.backToMenu");
        if (!summary.next) {
            const double bw = std::min(w - 64, 240.0);
            if (menuButton(ctx, {w / 2 - bw / 2, y, bw, 52}, toMenu, true)) {
                Game::instance().resetTo(GameState{Menu});
            }
            return;
        }
        // In a 500 wide window each button is (500 - 64 - 16) / 2 = 210 wide; the pair runs from
        // 32 to 468, centred about the gap.
        const double bw = std::min((w - 64 - kButtonGap) / 2, 240.0);
        const double left = w / 2 - kButtonGap / 2 - bw;
        const double right = w / 2 + kButtonGap / 2;
        // The action that reads first stands first: on the right in a right-to-left language.
        const bool rtl = i18n::currentIsRtl();
        if (menuButton(ctx, {rtl ? right : left, y, bw, 52}, toMenu, false)) {
            Game::instance().resetTo(GameState{Menu});
            // Returns so that the second button can't replace the entry that has just been reset.
            return;
        }
        // Onwards points the way the line reads.
        const char* onwards = rtl ? " \u2039" : " \u203A";
        if (menuButton(ctx, {rtl ? left : right, y, bw, 52}, i18n::tr("solved.nextLevel") + onwards,
                       true)) {
            // The next level takes over this screen's stack entry and keeps the same grid.
            Game::instance().replace(GameState{Playing, summary.next->id, rows, cols});
        }
    }

    std::string levelId;
    int rows;
    int cols;
    long long elapsedMs;
    SolvedSummary summary;
    Camera view;
};

}  // namespace

std::unique_ptr<Screen> makeSolvedScreen(const std::string& levelId, int rows, int cols,
                                         long long elapsedMs) {
    return std::make_unique<SolvedScreen>(levelId, rows, cols, elapsedMs);
}

}  // namespace ui
