// The playing screen's header: back button, title, progress, time, zoom controls and the
// tool row with undo, reshuffle and restart.
#include <algorithm>
#include <string>

#include "ui/draw.h"
#include "ui/icons.h"
#include "ui/screens/level_labels.h"
#include "ui/screens/playing_screen_impl.h"
#include "ui/widgets.h"

namespace ui::playing {

namespace {

constexpr double kZoomButtonStep = 0.25;
// Width of the zoom controls from the "−" button to the end of the reset button.
constexpr double kZoomControlsW = 172;

TextStyle titleStyle(double size, unsigned color) {
    TextStyle s;
    s.size = size;
    s.bold = true;
    s.color = color;
    s.align = 1;
    return s;
}

TextStyle statusStyle() {
    TextStyle s;
    s.size = 18;
    s.bold = true;
    s.color = kLightText;
    s.align = 2;
    return s;
}

}  // namespace

void PlayingScreen::zoomControls(Ctx& ctx, double x0) {
    zoomControlsX = x0;
    if (letterButton(ctx, {x0, 12, 34, 30}, "\u2212", false)) {
        view.zoomStep(-kZoomButtonStep, ctx.width, ctx.height, boardRect());
    }
    drawTextCentered(ctx.cr, x0 + 66, 27, formatPercent(view.zoom),
                     titleStyle(13, view.zoomed() ? kAccent : kMutedText));
    if (letterButton(ctx, {x0 + 98, 12, 34, 30}, "+", false)) {
        view.zoomStep(kZoomButtonStep, ctx.width, ctx.height, boardRect());
    }
    if (view.zoomed() && letterButton(ctx, {x0 + 138, 12, 34, 30}, "\u2731", false)) {
        view.reset();
        view.stopGlide();
    }
}

bool PlayingScreen::drawHeader(Ctx& ctx, store::Settings& s) {
    cairo_t* cr = ctx.cr;
    const double w = ctx.width;
    // A zoomed table reaches under the header; an opaque band keeps the header readable.
    if (view.zoomed()) {
        const double headerH = headerHeight(s);
        fillRect(cr, {0, 0, w, headerH}, s.bgColor.orElse(kInk), 1);
        drawLine(cr, 0, headerH - 0.5, w, headerH - 0.5, 1, kBorder, 0.9);
    }
    if (backButton(ctx)) return leave(ctx, s);

    const TextStyle status = statusStyle();
    const std::string progress =
        formatCount(game.puzzle.placedCount(), game.puzzle.rows * game.puzzle.cols);
    double progressW = 0, textH = 0;
    measureText(cr, progress, status, &progressW, &textH);
    drawText(cr, w - 110, 18, progress, status);
    drawText(cr, w - 20, 18, formatTime(game.puzzle.elapsedMs), status);

    double rightLimit = w - 110 - progressW;
    if (s.boardZoomMode != store::BoardZoomMode::Off) {
        const double x0 = w - 110 - progressW - 24 - kZoomControlsW;
        zoomControls(ctx, x0);
        rightLimit = x0;
    } else {
        zoomControlsX = 1e9;
    }

    const TextStyle title = titleStyle(16, kAccent);
    const std::string text = levelTitle(game.levelId, game.puzzle.rows, game.puzzle.cols);
    double titleW = 0;
    measureText(cr, text, title, &titleW, &textH);
    double cx = w / 2;
    cx = std::min(cx, rightLimit - 12 - titleW / 2);
    const Rect back = backButtonRect(ctx);
    cx = std::max(cx, back.x + back.w + 12 + titleW / 2);
    drawTextCentered(cr, cx, 28, text, title);

    if (!s.showSecondRow) return false;
    const double x = (w - 132) / 2;
    // Once solved the tools rest, dimmed: the solve is recorded and the saved game cleared,
    // and an undo or a reshuffle would leave an unfinished game of a solved game.puzzle behind.
    const bool rest = game.solved();
    if (letterButton(ctx, {x, 56, 40, 34}, "\u21B6", rest) && game.puzzle.undo()) game.dirty = true;
    const bool shuffle = letterButton(ctx, {x + 46, 56, 40, 34}, "", rest);
    // Drawn over its button so that the hover face does not hide it.
    drawShuffleIcon(cr, x + 46 + 20, 73, 20, kAccent, rest ? 0.3 : 1);
    if (shuffle) game.dialog = Dialog::Reshuffle;
    if (letterButton(ctx, {x + 92, 56, 40, 34}, "\u21BB", rest)) game.dialog = Dialog::Restart;
    return false;
}

}  // namespace ui::playing
