// The playing screen's header: back button, title, the picture, edge-piece and pause buttons,
// progress, time, zoom controls and the tool row with undo, reshuffle and restart. It is laid
// out from the left and mirrored whole in a right-to-left language (ui/mirror.h).
#include <algorithm>
#include <string>

#include "i18n/i18n.h"
#include "ui/draw.h"
#include "ui/icons.h"
#include "ui/mirror.h"
#include "ui/screens/level_labels.h"
#include "ui/screens/playing_screen_impl.h"
#include "ui/widgets.h"

namespace ui::playing {

namespace {

constexpr double kZoomButtonStep = 0.25;
// Width of the zoom controls from the "−" button to the end of the reset button.
constexpr double kZoomControlsW = 172;
// The picture, edge-piece and pause buttons in the first row.
constexpr double kAidButtonW = 34;
constexpr double kAidButtonGap = 4;
constexpr double kAidButtonsW = 3 * kAidButtonW + 2 * kAidButtonGap;

TextStyle titleStyle(double size, unsigned color) {
    TextStyle s;
    s.size = size;
    s.bold = true;
    s.color = color;
    s.align = 1;
    return s;
}

// The shuffle icon's arrows point along the reading direction.
void drawShuffle(cairo_t* cr, double cx, double cy, bool rtl, double alpha) {
    cairo_save(cr);
    if (rtl) {
        cairo_translate(cr, 2 * cx, 0);
        cairo_scale(cr, -1, 1);
    }
    drawShuffleIcon(cr, cx, cy, 20, kAccent, alpha);
    cairo_restore(cr);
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

void PlayingScreen::zoomControls(Ctx& ctx, const store::Settings& s, double x0) {
    const Rect window{0, 0, ctx.width, ctx.height};
    const bool rtl = i18n::currentIsRtl();
    const Rect out = mirrored({x0, 12, 34, 30}, window, rtl);
    zoomControlsX = out.x;
    if (letterButton(ctx, out, "\u2212", false)) zoomStep(ctx, s, -kZoomButtonStep);
    drawTextCentered(ctx.cr, mirroredX(x0 + 66, window, rtl), 27, formatPercent(view.zoom),
                     titleStyle(13, view.atHome() ? kMutedText : kAccent));
    if (letterButton(ctx, mirrored({x0 + 98, 12, 34, 30}, window, rtl), "+", false)) {
        zoomStep(ctx, s, kZoomButtonStep);
    }
    if (!view.atHome() &&
        letterButton(ctx, mirrored({x0 + 138, 12, 34, 30}, window, rtl), "\u2731", false)) {
        view.reset();
    }
}

void PlayingScreen::playAids(Ctx& ctx, const store::Settings& s, double x0) {
    cairo_t* cr = ctx.cr;
    const bool rest = game.solved();
    const double cy = 12 + 15;
    const Rect window{0, 0, ctx.width, ctx.height};
    const bool rtl = i18n::currentIsRtl();
    const Rect eye = mirrored({x0, 12, kAidButtonW, 30}, window, rtl);
    const Rect frame =
        mirrored({x0 + kAidButtonW + kAidButtonGap, 12, kAidButtonW, 30}, window, rtl);
    const Rect pause =
        mirrored({x0 + 2 * (kAidButtonW + kAidButtonGap), 12, kAidButtonW, 30}, window, rtl);
    aidButtons[kPictureAid] = eye;
    aidButtons[kEdgesAid] = frame;
    aidButtons[kPauseAid] = pause;
    if (previewHeld || (!rest && ctx.hover(eye))) fillRoundedRect(cr, eye, 8, kPanel, 0.9);
    drawEyeIcon(cr, eye.x + eye.w / 2, cy, 20, kAccent, previewHeld ? 1 : 0.85);

    if (game.puzzle.edgesOnly) fillRoundedRect(cr, frame, 8, kAccent, 0.22);
    const bool edges = letterButton(ctx, frame, "", rest);
    // Drawn over their buttons so that the hover face does not hide them.
    drawFrameIcon(cr, frame.x + frame.w / 2, cy, 18, kAccent, rest ? 0.3 : 1);
    if (edges) play(core::Move::of(core::MoveKind::ToggleEdgesOnly), s);

    const bool paused = letterButton(ctx, pause, "", rest);
    drawPauseIcon(cr, pause.x + pause.w / 2, cy, 16, kAccent, rest ? 0.3 : 1);
    if (paused) game.togglePause();
}

void PlayingScreen::aidTooltips(Ctx& ctx) {
    if (game.solved()) return;
    const bool pad = ctx.input.padInUse;
    tooltip(ctx, aidButtons[kPictureAid],
            i18n::tr(pad ? "playing.tipPicturePad" : "playing.tipPicture"));
    tooltip(ctx, aidButtons[kEdgesAid], i18n::tr("playing.tipEdges"));
    tooltip(ctx, aidButtons[kPauseAid], i18n::tr(pad ? "playing.tipPausePad" : "playing.tipPause"));
    static const char* const kToolTips[kToolCount] = {"playing.tipUndo", "playing.tipShuffle",
                                                      "playing.tipRestart", "playing.tipSpread"};
    for (int i = 0; i < kToolCount; ++i) {
        if (toolButtons[i].w > 0) tooltip(ctx, toolButtons[i], i18n::tr(kToolTips[i]));
    }
}

bool PlayingScreen::drawHeader(Ctx& ctx, store::Settings& s) {
    cairo_t* cr = ctx.cr;
    const double w = ctx.width;
    // A zoomed table reaches under the header; an opaque band keeps the header readable.
    if (!view.atHome()) {
        const double headerH = headerHeight(s);
        fillRect(cr, {0, 0, w, headerH}, s.bgColor.orElse(kInk), 1);
        drawLine(cr, 0, headerH - 0.5, w, headerH - 0.5, 1, kBorder, 0.9);
    }
    if (backButton(ctx)) return leave(ctx, s);

    const Rect window{0, 0, w, ctx.height};
    const bool rtl = i18n::currentIsRtl();
    TextStyle status = statusStyle();
    status.align = mirroredAlign(status.align, rtl);
    const std::string progress =
        formatCount(game.puzzle.placedCount(), game.puzzle.rows * game.puzzle.cols);
    double progressW = 0, textH = 0;
    measureText(cr, progress, status, &progressW, &textH);
    drawText(cr, mirroredX(w - 110, window, rtl), 18, progress, status);
    drawText(cr, mirroredX(w - 20, window, rtl), 18, formatTime(game.puzzle.elapsedMs), status);

    double rightLimit = w - 110 - progressW;
    if (s.boardZoomMode != store::BoardZoomMode::Off) {
        const double x0 = w - 110 - progressW - 24 - kZoomControlsW;
        zoomControls(ctx, s, x0);
        rightLimit = x0;
    } else {
        zoomControlsX = 1e9;
    }

    const double aidsX = rightLimit - 12 - kAidButtonsW;
    playAids(ctx, s, aidsX);
    rightLimit = aidsX;

    // The title shrinks to the room between the back button and the buttons on its right.
    const Rect back = backButtonRect(ctx, false);
    const double left = back.x + back.w + 12;
    TextStyle title = titleStyle(16, kAccent);
    title.maxWidth = std::max(rightLimit - 12 - left, 1.0);
    title.minScale = 0.5;
    const std::string text =
        fittedLevelTitle(cr, game.levelId, game.puzzle.rows, game.puzzle.cols, title);
    double titleW = 0;
    measureText(cr, text, title, &titleW, &textH);
    double cx = w / 2;
    cx = std::min(cx, rightLimit - 12 - titleW / 2);
    cx = std::max(cx, left + titleW / 2);
    drawTextCentered(cr, mirroredX(cx, window, rtl), 28, text, title);

    for (Rect& r : toolButtons) r = Rect{};
    if (!s.showSecondRow) return false;
    const double x = (w - (kToolCount * 46 - 6)) / 2;
    for (int i = 0; i < kToolCount; ++i)
        toolButtons[i] = mirrored({x + 46 * i, 56, 40, 34}, window, rtl);
    // Once solved the tools rest, dimmed: the solve is recorded and the saved game cleared,
    // and an undo or a reshuffle would leave an unfinished game of a solved puzzle behind.
    const bool rest = game.solved();
    // Undo's arrow points back, against the reading direction.
    const char* undo = rtl ? "\u21B7" : "\u21B6";
    if (letterButton(ctx, toolButtons[kUndoTool], undo, rest || !game.history.canUndo())) {
        play(core::Move::of(core::MoveKind::Undo), s);
    }
    const bool shuffle = letterButton(ctx, toolButtons[kShuffleTool], "", rest);
    // Icons are drawn over their buttons so that the hover face does not hide them.
    const Rect& shuffleAt = toolButtons[kShuffleTool];
    drawShuffle(cr, shuffleAt.x + shuffleAt.w / 2, 73, rtl, rest ? 0.3 : 1);
    if (shuffle) game.dialog = Dialog::Reshuffle;
    if (letterButton(ctx, toolButtons[kRestartTool], "\u21BB", rest)) game.dialog = Dialog::Restart;
    const bool spread = letterButton(ctx, toolButtons[kSpreadTool], "", rest);
    const Rect& spreadAt = toolButtons[kSpreadTool];
    drawSpreadIcon(cr, spreadAt.x + spreadAt.w / 2, 73, 20, kAccent, rest ? 0.3 : 1);
    if (spread) {
        play(core::Move::of(core::MoveKind::SpreadOut), s);
        zoomToFit(ctx, s);
    }
    return false;
}

}  // namespace ui::playing
