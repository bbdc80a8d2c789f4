/*
 * Draws the colour picker and the language list over the settings column and handles their input.
 * Each dims the screen through modalBox, opens a Layer for its own controls and stays open over
 * many frames until a button, a row or Escape clears its flag in SettingsScreen. The picker keeps
 * hue and brightness in the screen's members and touches the settings only on OK, while a chosen
 * language is applied and saved at once.
 */
#include <SDL_keycode.h>

#include <algorithm>

#include "i18n/i18n.h"
#include "ui/draw.h"
#include "ui/focus.h"
#include "ui/game.h"
#include "ui/mirror.h"
#include "ui/screens/settings_screen.h"
#include "ui/screens/settings_screen_rules.h"
#include "ui/text.h"
#include "ui/widgets.h"

namespace ui {

namespace {

// Dims everything drawn so far and draws the overlay's box, centred.
Rect modalBox(Ctx& ctx, double w, double h) {
    // The dimming covers whatever is already on the surface, so the box has to be drawn after the
    // column and before its own contents.
    fillRect(ctx.cr, {0, 0, ctx.width, ctx.height}, 0x000000, 0.7);
    const Rect box{(ctx.width - w) / 2, (ctx.height - h) / 2, w, h};
    fillRoundedRect(ctx.cr, box, 18, kPanel, 1);
    strokeRoundedRect(ctx.cr, box, 18, 1, kBorder, 1);
    return box;
}

}  // namespace

void SettingsScreen::drawPicker(Ctx& ctx, store::Settings& s) {
    const double bw = std::min(ctx.width - 64, 420.0);
    const Rect box = modalBox(ctx, bw, 320);
    // The hue strip runs from where the line starts, as the brightness slider fills.
    const bool rtl = i18n::currentIsRtl();

    Layer layer(ctx);
    const Rect strip{box.x + 24, box.y + 60, bw - 48, 34};
    // One slice per unit of width, each 1.5 wide, so that neighbours overlap and no gaps show
    // between them.
    const int columns = static_cast<int>(strip.w);
    for (int i = 0; i < columns; ++i) {
        fillRect(ctx.cr, mirrored({strip.x + i, strip.y, 1.5, strip.h}, strip, rtl),
                 hueStripColor(360.0 * i / strip.w), 1);
    }
    strokeRoundedRect(ctx.cr, strip, 4, 1, kBorder, 1);
    const FocusId hue = rangeFocusable("hue", strip);
    if (focusRingShows(hue)) focusRing(ctx, strip, 4);
    // A press on the strip claims the pointer, and the hue then follows it for as long as the
    // button is held, even outside the strip, where the clamp holds it at an end. On a 372 wide
    // strip read from the left, 93 along gives 93 / 372 * 360 = 90 degrees.
    if (claimPress(ctx, hue, strip)) focusClicked(hue);
    if (ownsPointer(hue) && ctx.input.mouseDown) {
        const double along = mirroredX(ctx.input.mouseX, strip, rtl) - strip.x;
        pickerHue = std::clamp(along / strip.w * 360, 0.0, 360.0);
    }
    // Ten degrees of hue per arrow, which follow the screen as the strip does.
    pickerHue =
        std::clamp(pickerHue + 10.0 * (rtl ? -focusSteps(hue) : focusSteps(hue)), 0.0, 360.0);
    // The marker is worked out back from pickerHue, so it is right whether the pointer or the
    // arrow keys moved it.
    const double mx = mirroredX(strip.x + strip.w * pickerHue / 360, strip, rtl);
    drawLine(ctx.cr, mx, strip.y - 3, mx, strip.y + 37, 2, 0xFFFFFF, 1);

    TextStyle label;
    label.size = 13;
    label.bold = true;
    label.color = kMutedText;
    label.maxWidth = bw - 48;
    label.align = mirroredAlign(0, rtl);
    drawText(ctx.cr, mirroredX(box.x + 24, box, rtl), box.y + 110, i18n::tr("settings.brightness"),
             label);
    pickerLight = slider(ctx, {box.x + 24, box.y + 136, bw - 48, 24}, pickerLight);

    const unsigned picked = pickedColor(pickerHue, pickerLight);
    const Rect swatch{box.x + 24, box.y + 176, bw - 48, 44};
    fillRoundedRect(ctx.cr, swatch, 8, picked, 1);
    strokeRoundedRect(ctx.cr, swatch, 8, 1, kBorder, 1);

    // Two margins of 24 and a gap of 16 come off first: a 420 wide box gives two buttons of 178.
    const double w = (bw - 64) / 2;
    const double y = box.y + 320 - 64;
    // Copied before the buttons run, because Cancel sets pickerTarget to -1 while the code for OK
    // still needs the index.
    const int target = pickerTarget;
    if (plainButton(ctx, mirrored({box.x + 24, y, w, 44}, box, rtl), i18n::tr("common.cancel"),
                    false)) {
        pickerTarget = -1;
    }
    if (plainButton(ctx, mirrored({box.x + 24 + w + 16, y, w, 44}, box, rtl), i18n::tr("common.ok"),
                    true)) {
        // The order is that of the target numbers passed to colorRow; moving an entry would send
        // the colour to another setting.
        store::OptColor* colors[] = {&s.bgColor, &s.boardColor, &s.trayBgColor, &s.trayBorderColor,
                                     &s.gridColor};
        if (target >= 0 && target < 5) *colors[target] = store::OptColor{true, picked};
        pickerTarget = -1;
    }
    if (ctx.input.hasKey(SDLK_ESCAPE)) pickerTarget = -1;
}

void SettingsScreen::drawLanguageList(Ctx& ctx, store::Settings& s) {
    const Rect box =
        modalBox(ctx, std::min(ctx.width - 64, 420.0), std::min(ctx.height - 80, 560.0));
    TextStyle title;
    title.size = 18;
    title.bold = true;
    title.color = kAccent;
    title.maxWidth = box.w - 24;
    drawTextCentered(ctx.cr, box.x + box.w / 2, box.y + 28, i18n::tr("settings.language"), title);

    const Rect area{box.x + 12, box.y + 52, box.w - 24, box.h - 64};
    const std::vector<i18n::Language>& langs = i18n::languages();
    // One row more than there are languages, for the system entry at index 0, whose code is empty.
    // Rows are 40 apart and 36 high.
    const double content = static_cast<double>(langs.size() + 1) * 40;
    Layer layer(ctx);
    revealFocus(area, &languageScroll);
    applyScroll(ctx, area, content, &languageScroll);
    cairo_save(ctx.cr);
    cairo_rectangle(ctx.cr, area.x, area.y, area.w, area.h);
    cairo_clip(ctx.cr);
    // The choice is only noted inside the loop and applied after it, so that the rows of one frame
    // are all drawn with the same texts and settings.
    bool chosen = false;
    std::string code;
    {
        // A row cut off by the list's edge reacts only on its visible part.
        InputShield shield(ctx, !area.contains(ctx.input.mouseX, ctx.input.mouseY),
                           Shielded::Pointer);
        FocusArea focusArea(&languageScroll);
        for (size_t i = 0; i <= langs.size(); ++i) {
            const Rect row{area.x, area.y + static_cast<double>(i) * 40 - languageScroll, area.w,
                           36};
            const std::string rowCode = i == 0 ? std::string() : langs[i - 1].code;
            const std::string text =
                i == 0 ? i18n::tr("settings.languageSystem") : langs[i - 1].nativeName;
            // A row that merely touches the edge counts as out of view. With the area's top at
            // 100, a row at 64 ends exactly there and is not drawn.
            if (row.y + row.h <= area.y || row.y >= area.y + area.h) {
                // Rows out of view still take the focus, which scrolls them in.
                if (focusActivated(focusable(text, row)) && !chosen) {
                    chosen = true;
                    code = rowCode;
                }
                continue;
            }
            // Each language's name in its own script, with its own regional forms.
            const char* language = i == 0 ? nullptr : langs[i - 1].code.c_str();
            // The button is called before chosen is tested, so later rows are still drawn after a
            // choice; the first choice of the frame wins.
            if (plainButton(ctx, row, text, s.language == rowCode, language) && !chosen) {
                chosen = true;
                code = rowCode;
            }
        }
    }
    cairo_restore(ctx.cr);
    scrollbar(ctx, area, content, languageScroll);

    // A choice takes precedence over Escape pressed in the same frame. An empty code stands for
    // the system language.
    if (chosen) {
        s.language = code;
        i18n::setLanguage(code);
        store::saveSettings();
        languageListOpen = false;
        ++Game::instance().revision;  // rebuilds this screen with the new texts
    } else if (ctx.input.hasKey(SDLK_ESCAPE)) {
        languageListOpen = false;
    }
}

}  // namespace ui
