/*
 * Lays out, draws and handles the scrolling settings column in one pass per frame: each row draws
 * its control and writes the new value straight into the shared store::Settings. update draws the
 * header, scrolls, runs drawColumn under a clip and then puts an open overlay or dialog on top.
 * The flags pickerTarget, languageListOpen and resetConfirmOpen link the two halves: a row sets
 * one, the overlay clears it, and while one is set the column is shielded from input. The settings
 * are saved when the screen is left.
 */
#include "ui/screens/settings_screen.h"

#include <SDL_keycode.h>

#include <cmath>
#include <memory>

#include "audio/audio.h"
#include "core/catalog.h"
#include "i18n/i18n.h"
#include "store/interface_size.h"
#include "store/saves.h"
#include "ui/draw.h"
#include "ui/focus.h"
#include "ui/game.h"
#include "ui/mirror.h"
#include "ui/screens/screens.h"
#include "ui/screens/settings_screen_rules.h"
#include "ui/text.h"
#include "ui/widgets.h"

namespace ui {

namespace {

// Entry 0 of each palette stands for the default and is never drawn as a colour; colorRow puts the
// default button in its place. The counts drawColumn passes to colorRow include that entry and
// must change with the arrays.
constexpr unsigned kBgPalette[] = {0, 0x0A0A14, 0x1A1A2E, 0x1B2838, 0x0E1A0E, 0x1A0E0E, 0x18140E};
constexpr unsigned kBoardPalette[] = {0, 0x4A9EFF, 0x4AFF6A, 0xFF4A6A, 0xFFFFFF, 0x8B5CF6};
constexpr unsigned kTrayBgPalette[] = {0,        0x000000, 0x1A1A2E, 0x182033,
                                       0x1F2937, 0x2A3350, 0xFFFFFF};
constexpr unsigned kLinePalette[] = {0, 0x000000, 0x2A3350, 0x4A5470, 0x8892A6, 0xF5A623, 0xFFFFFF};

constexpr unsigned kDangerFace = 0x3A1620;
constexpr unsigned kDanger = 0xFF4A6A;

TextStyle sectionStyle(double maxWidth) {
    return textStyle(13, true, kMutedText, maxWidth);
}

// A text anchored at x of the column's left-to-right layout as style.align says, placed in the
// reading direction.
void columnText(Ctx& ctx, const SettingsColumn& col, double x, double y, const std::string& text,
                TextStyle style) {
    style.align = mirroredAlign(style.align, col.rtl);
    drawText(ctx.cr, col.placeX(x), y, text, style);
}

// Option buttons side by side, in the reading direction; returns the index chosen this frame,
// or current.
int optionRow(Ctx& ctx, const SettingsColumn& col, double y, const std::string* labels, int count,
              int current) {
    // The gaps of 8 come off before dividing: three options in a 900 wide column are (900 - 16) /
    // 3 = 294.67 wide each, and the last one ends exactly at the column's edge.
    const double w = (col.width - 8 * (count - 1)) / count;
    int chosen = current;
    for (int i = 0; i < count; ++i) {
        const Rect r = col.place({col.margin + i * (w + 8), y, w, 44});
        // The highlight follows the value the frame began with, so a new choice is highlighted
        // from the next frame on.
        if (plainButton(ctx, r, labels[i], current == i)) chosen = i;
    }
    return chosen;
}

int optionRow(Ctx& ctx, const SettingsColumn& col, double y, const char* const keys[3],
              int current) {
    const std::string labels[3] = {i18n::tr(keys[0]), i18n::tr(keys[1]), i18n::tr(keys[2])};
    return optionRow(ctx, col, y, labels, 3, current);
}

// Automatic, then the fixed sizes in the order of store::InterfaceSize.
store::InterfaceSize interfaceSizeRow(Ctx& ctx, const SettingsColumn& col, double y,
                                      store::InterfaceSize current) {
    std::string labels[store::kInterfaceSizeCount] = {i18n::tr("settings.interfaceSize_auto")};
    for (int i = 1; i < store::kInterfaceSizeCount; ++i) {
        labels[i] = formatPercent(store::fixedInterfaceScale(static_cast<store::InterfaceSize>(i)));
    }
    // The button's index is the enum's value, with automatic at 0, so no table is needed between
    // the two.
    return static_cast<store::InterfaceSize>(
        optionRow(ctx, col, y, labels, store::kInterfaceSizeCount, static_cast<int>(current)));
}

// A volume slider with its percentage at the row's end; returns the new value.
double volumeRow(Ctx& ctx, const SettingsColumn& col, double y, double value) {
    // The slider stops 70 short of the column's end to leave room for the percentage, which is
    // anchored to that end and mirrored with it.
    const double v = slider(ctx, col.place({col.margin, y, col.width - 70, 24}), value);
    TextStyle s;
    s.size = 14;
    s.bold = true;
    s.color = kAccent;
    s.align = 2;
    columnText(ctx, col, col.margin + col.width, y, formatPercent(v), s);
    return v;
}

// An empty code, and one that matches no listed language, both show the system language's label.
std::string languageButtonLabel(const std::string& code) {
    for (const i18n::Language& l : i18n::languages()) {
        if (!code.empty() && l.code == code) return l.nativeName + "   \u25BE";
    }
    return i18n::tr("settings.languageSystem") + "   \u25BE";
}

// The button is drawn even while blocked, but blocked is tested first, so that it then registers
// no focus and takes no click.
bool resetButton(Ctx& ctx, const Rect& r, bool blocked) {
    fillRoundedRect(ctx.cr, r, 12, kDangerFace, ctx.hover(r) ? 1 : 0.85);
    strokeRoundedRect(ctx.cr, r, 12, 1, kDanger, 1);
    drawTextCentered(ctx.cr, r.x + r.w / 2, r.y + r.h / 2, i18n::tr("settings.resetProgress"),
                     textStyle(15, true, kDanger, r.w - 16));
    if (blocked || !focusableClick(ctx, r, "reset", 12)) return false;
    audio::play(audio::Sfx::Click);
    return true;
}

}  // namespace

void SettingsScreen::update(Ctx& ctx) {
    store::Settings& s = store::settings();
    // Taken once, before anything is drawn: an overlay opened by drawColumn appears in this same
    // frame but shields the column from the next one, and one closed in this frame still shields
    // it until the frame ends.
    const bool modal = pickerTarget >= 0 || languageListOpen;
    // Escape and the back button close an open overlay or dialog first, never the screen too.
    const bool blocked = modal || resetConfirmOpen;
    bool back = false;
    double hh = 0;
    {
        InputShield shield(ctx, blocked);
        hh = screenHeader(ctx, i18n::tr("settings.title"), &back);
    }
    if (!blocked && (back || ctx.input.hasKey(SDLK_ESCAPE))) {
        // The rows have already changed the settings in memory; this writes them out. The return
        // keeps the rest of the frame from drawing a screen that has just been left.
        store::saveSettings();
        Game::instance().pop();
        return;
    }
    const Rect area{0, hh, ctx.width, ctx.height - hh};
    if (!blocked) {
        // The height used here is the one drawColumn measured in the frame before, as the rows are
        // laid out only further down; the first frame works with the member's starting value.
        revealFocus(area, &scroll);
        applyScroll(ctx, area, contentHeight, &scroll);
    }

    cairo_save(ctx.cr);
    cairo_rectangle(ctx.cr, area.x, area.y, area.w, area.h);
    cairo_clip(ctx.cr);
    {
        // Parts of the column scrolled under the header must not react either.
        InputShield shield(ctx, blocked || !area.contains(ctx.input.mouseX, ctx.input.mouseY),
                           blocked ? Shielded::Everything : Shielded::Pointer);
        FocusArea focusArea(&scroll);
        drawColumn(ctx, hh, blocked, s);
    }
    cairo_restore(ctx.cr);
    // Drawn after the clip is lifted, with the height this frame has just measured.
    scrollbar(ctx, area, contentHeight, scroll);

    if (pickerTarget >= 0) drawPicker(ctx, s);
    if (languageListOpen) drawLanguageList(ctx, s);
    if (resetConfirmOpen) {
        const int r = confirmDialog(ctx, i18n::tr("settings.resetProgress"),
                                    i18n::tr("settings.resetProgressMessage"),
                                    i18n::tr("common.ok"), i18n::tr("common.cancel"));
        // A result of 0 keeps the dialog open and any other closes it, but only 1 clears the
        // solves and the stored puzzle. The settings stay as they are.
        if (r == 1) {
            store::clearSolves();
            store::clearPuzzle();
        }
        if (r != 0) resetConfirmOpen = false;
    }
}

// y runs down the column as a cursor that starts under the header, moved up by the scroll; the
// rows have no stored positions, so a taller row must add its extra height to y or the next one
// overlaps it. Positions are worked out from left to right and turned by col.place or columnText.
void SettingsScreen::drawColumn(Ctx& ctx, double hh, bool blocked, store::Settings& s) {
    const SettingsColumn col = settingsColumn(ctx.width, i18n::currentIsRtl());
    const double m = col.margin;
    const double cw = col.width;
    const TextStyle label = sectionStyle(cw);
    auto section = [&](double top, const char* key) {
        columnText(ctx, col, m, top, i18n::tr(key), label);
    };
    double y = hh + 16 - scroll;

    section(y, "settings.difficulty");
    y += 24;
    const auto& difficulties = core::difficulties();
    // The width is fixed for six buttons with five gaps of 8: in a 900 wide column each gets
    // 143.33. A seventh would start at 908, past the column's end.
    const double dw = (cw - 40) / 6;
    for (size_t i = 0; i < difficulties.size(); ++i) {
        const core::DifficultyDef& d = difficulties[i];
        const std::string text = i18n::tr(d.key) + "\n" + formatGrid(d.rows, d.cols);
        const Rect r = col.place({m + static_cast<double>(i) * (dw + 8), y, dw, 40});
        // The setting holds the difficulty's own index, not its position i in the list.
        if (plainButton(ctx, r, text, s.difficulty == d.index)) s.difficulty = d.index;
    }

    // A key's position is cast straight to the enum, so each of these three lists must stay in the
    // order of its enum's values, starting at 0.
    static const char* const kLayoutKeys[3] = {"settings.boardLayout_scatter",
                                               "settings.boardLayout_tray",
                                               "settings.boardLayout_scrollTray"};
    static const char* const kZoomKeys[3] = {
        "settings.boardZoom_off", "settings.boardZoom_autoOnPickup", "settings.boardZoom_wheel"};
    static const char* const kRotationKeys[3] = {"settings.rotation_off", "settings.rotation_180",
                                                 "settings.rotation_90"};
    y += 62;
    section(y, "settings.boardLayout");
    y += 24;
    s.boardLayout = static_cast<store::BoardLayout>(
        optionRow(ctx, col, y, kLayoutKeys, static_cast<int>(s.boardLayout)));
    y += 66;
    section(y, "settings.boardZoom");
    y += 24;
    s.boardZoomMode = static_cast<store::BoardZoomMode>(
        optionRow(ctx, col, y, kZoomKeys, static_cast<int>(s.boardZoomMode)));
    y += 66;
    section(y, "settings.rotation");
    y += 24;
    s.rotationMode = static_cast<store::RotationMode>(
        optionRow(ctx, col, y, kRotationKeys, static_cast<int>(s.rotationMode)));

    y += 66;
    // A row as wide as the column lands on itself when mirrored, so the toggle rows are passed
    // without col.place.
    s.showSecondRow =
        toggleRow(ctx, {m, y, cw, 40}, i18n::tr("settings.showSecondRow"), s.showSecondRow);
    y += 48;
    s.hideConnectedBorder = toggleRow(ctx, {m, y, cw, 40}, i18n::tr("settings.hideConnectedBorder"),
                                      s.hideConnectedBorder);
    y += 48;
    s.ghostImage = toggleRow(ctx, {m, y, cw, 40}, i18n::tr("settings.ghostImage"), s.ghostImage);
    y += 48;
    s.joinPieces = toggleRow(ctx, {m, y, cw, 40}, i18n::tr("settings.joinPieces"), s.joinPieces);
    TextStyle help = textStyle(12, false, kMutedText);
    help.wrapWidth = cw;
    help.maxLines = 2;
    columnText(ctx, col, m, y + 40, i18n::tr("settings.joinPiecesHelp"), help);
    // Room for the help text of up to two lines, which begins at the bottom of the 40 high toggle
    // row.
    y += 36;

    y += 56;
    y = colorRow(ctx, col, y, blocked, 0, i18n::tr("settings.bgColor"), s.bgColor, kBgPalette, 7);
    y = colorRow(ctx, col, y, blocked, 1, i18n::tr("settings.boardColor"), s.boardColor,
                 kBoardPalette, 6);
    y = colorRow(ctx, col, y, blocked, 2, i18n::tr("settings.trayBgColor"), s.trayBgColor,
                 kTrayBgPalette, 7);
    y = colorRow(ctx, col, y, blocked, 3, i18n::tr("settings.trayBorderColor"), s.trayBorderColor,
                 kLinePalette, 7);
    y = colorRow(ctx, col, y, blocked, 4, i18n::tr("settings.gridColor"), s.gridColor, kLinePalette,
                 7);

    section(y, "settings.preview");
    const double previewTop = y + 24;
    // Only x and w of this rectangle are used, since placing it in the reading direction changes
    // nothing vertically; the height can stay 0.
    const Rect preview = col.place({m, previewTop, std::min(cw, 360.0), 0});
    drawSettingsPreview(ctx, preview.x, previewTop, preview.w, s);

    // The preview box is 150 high, so 176 leaves 26 before the next heading; the two numbers
    // belong together.
    y = previewTop + 176;
    section(y, "settings.music");
    y += 24;
    const double music = volumeRow(ctx, col, y, s.musicVolume);
    // The slider returns a value in every frame; the comparison passes on real changes only and
    // lets rounding noise go by.
    if (std::fabs(music - s.musicVolume) > 0.000001) {
        s.musicVolume = music;
        audio::setMusicVolume(music);
    }
    y += 40;
    section(y, "settings.sfx");
    y += 24;
    const double sfx = volumeRow(ctx, col, y, s.sfxVolume);
    if (std::fabs(sfx - s.sfxVolume) > 0.000001) {
        s.sfxVolume = sfx;
        // The volume is set before the click is played, so that the click lets the player hear the
        // new level.
        audio::setSfxVolume(sfx);
        audio::play(audio::Sfx::Click);
    }

    y += 44;
    const bool sound = toggleRow(ctx, {m, y, cw, 40}, i18n::tr("settings.sound"), s.soundOn);
    if (sound != s.soundOn) {
        s.soundOn = sound;
        // Sound is enabled before the music is started; switching it off needs no second call
        // here.
        audio::setEnabled(sound);
        if (sound) audio::startMusic();
    }

    y += 56;
    section(y, "settings.interfaceSize");
    y += 24;
    s.interfaceSize = interfaceSizeRow(ctx, col, y, s.interfaceSize);

    y += 66;
    section(y, "settings.language");
    y += 24;
    if (plainButton(ctx, col.place({m, y, std::min(cw, 360.0), 46}),
                    languageButtonLabel(s.language), false)) {
        languageListOpen = true;
    }

    y += 76;
    if (resetButton(ctx, col.place({m, y, std::min(cw, 320.0), 46}), blocked)) {
        resetConfirmOpen = true;
    }
    // Adding scroll back cancels the offset y began with, so the height is the same at any scroll
    // position. The 90 covers the 46 high reset button and 44 of space below it.
    contentHeight = (y - hh + scroll) + 90;
}

// A row takes 80: 26 for the label, 34 for the swatches and 20 of space. color refers to the field
// in the settings, so a click takes effect at once and the preview below shows it in the same
// frame.
double SettingsScreen::colorRow(Ctx& ctx, const SettingsColumn& col, double y, bool blocked,
                                int target, const std::string& label, store::OptColor& color,
                                const unsigned* palette, int count) {
    const double x = col.margin;
    columnText(ctx, col, x, y, label, sectionStyle(0));
    // plainButton comes before the test of blocked, so the button is still drawn under an overlay
    // and only its press is dropped.
    if (plainButton(ctx, col.place({x + col.width - 130, y - 6, 130, 30}),
                    i18n::tr("settings.colorCustom"), false) &&
        !blocked) {
        // drawPicker uses target as an index into its own list of colour fields, so the numbers
        // given in drawColumn must match that order. The picker begins at a fixed hue and
        // lightness, not at the row's present colour.
        pickerTarget = target;
        pickerHue = 210;
        pickerLight = 0.5;
    }
    for (int i = 0; i < count; ++i) {
        // The default button is 90 wide, so the swatches are shifted by 50: the first stands at x
        // + 102, 12 after the button, and the others follow every 52.
        const double xi = x + i * 52;
        if (i == 0) {
            if (plainButton(ctx, col.place({xi, y + 26, 90, 34}), i18n::tr("settings.colorDefault"),
                            !color.has)) {
                // Only the flag is cleared; rgb keeps its old value, which is why has is tested
                // before rgb is compared.
                color.has = false;
            }
        } else if (colorSwatch(ctx, col.place({xi + 50, y + 26, 44, 34}), palette[i],
                               color.has && (color.rgb & 0xFFFFFF) == palette[i])) {
            color.has = true;
            color.rgb = palette[i];
        }
    }
    return y + 26 + 34 + 20;
}

std::unique_ptr<Screen> makeSettingsScreen() {
    return std::make_unique<SettingsScreen>();
}

}  // namespace ui
