#include "ui/widgets.h"

#include <SDL2/SDL_keycode.h>
#include <pango/pangocairo.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <ctime>
#include <map>
#include <vector>

#include "audio/audio.h"
#include "i18n/i18n.h"
#include "platform/record.h"
#include "platform/version.h"
#include "ui/button_face.h"
#include "ui/claim.h"
#include "ui/draw.h"
#include "ui/focus.h"
#include "ui/mirror.h"
#include "ui/text.h"
#include "ui/text_layout.h"
#include "ui/widgets_state.h"

namespace ui {

namespace {

constexpr double kDragClickGuard = 5;
// What owns the pointer once a press in a scrolled area became a drag.
const ClaimId kScrollDrag = focusId("scroll drag");

constexpr double kFooterTextSize = 12;
// From the footer's bottom to the centre of its first line.
constexpr double kFooterFirstLine = 28;

using Stamp = WidgetsState::Stamp;

WidgetsState& st() {
    return platform::record<WidgetsState>();
}

// A title character's transformation changes every frame; laying it out each time would look
// its fonts up anew for every new matrix, which costs more than the rest of the menu together.
const Stamp& stampFor(cairo_t* cr, const std::string& text, const TextStyle& s) {
    std::map<std::string, Stamp>& stamps = st().stamps;
    double sx = 1, sy = 0;
    cairo_user_to_device_distance(cr, &sx, &sy);
    const std::string language = i18n::currentLanguage();
    const std::string key = text + '\n' + std::to_string(s.size) + (s.bold ? "b" : "n") +
                            std::to_string(std::lround(100 * std::hypot(sx, sy))) + language;
    Stamp& stamp = stamps[key];
    if (!stamp.layout) {
        stamp.layout = pango_cairo_create_layout(cr);
        tagLayout(stamp.layout, language);
        PangoFontDescription* font = pango_font_description_new();
        pango_font_description_set_family(font, s.family);
        pango_font_description_set_absolute_size(font, s.size * PANGO_SCALE);
        pango_font_description_set_weight(font, s.bold ? PANGO_WEIGHT_BOLD : PANGO_WEIGHT_NORMAL);
        pango_layout_set_font_description(stamp.layout, font);
        pango_font_description_free(font);
        setLayoutText(stamp.layout, text);
        pango_layout_get_pixel_extents(stamp.layout, nullptr, &stamp.logical);
    }
    return stamp;
}

void measureStamp(cairo_t* cr, const std::string& text, const TextStyle& s, double* w, double* h) {
    const Stamp& stamp = stampFor(cr, text, s);
    *w = stamp.logical.width;
    *h = stamp.logical.height;
}

// The tilt in whole steps of a quarter degree. Every tilt is a transformation whose glyphs
// cairo renders afresh, hinting included; in steps, the few dozen tilts a letter passes keep
// their glyphs cached. An eighth of a degree moves no edge of a title letter by a visible amount.
double tiltStep(double degrees) {
    return std::round(degrees * 4) / 4;
}

// Centred on the origin of the current transformation, like drawTextCentered.
void drawStamp(cairo_t* cr, const std::string& text, const TextStyle& s) {
    const Stamp& stamp = stampFor(cr, text, s);
    setColor(cr, s.color, s.alpha);
    cairo_move_to(cr, -stamp.logical.width * 0.5 - stamp.logical.x,
                  -stamp.logical.height * 0.5 - stamp.logical.y);
    pango_cairo_show_layout(cr, stamp.layout);
}

// focusableClick with the click sound when it was taken.
bool activate(Ctx& ctx, const Rect& r, const std::string& name, double radius) {
    if (!focusableClick(ctx, r, name, radius)) return false;
    audio::play(audio::Sfx::Click);
    return true;
}

std::string colorName(unsigned color) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "#%06X", color & 0xFFFFFFu);
    return buf;
}

struct ChipLook {
    unsigned face;
    double faceAlpha;
    unsigned border;
    double borderWidth;
    unsigned label;
};

ChipLook chipLook(ChipState state) {
    switch (state) {
        case ChipState::Solved:
            return {kSuccess, 0.18, kSuccess, 1, kSolvedText};
        case ChipState::Next:
            return {kAccent, 0.08, kAccent, 2, kAccent};
        case ChipState::InProgress:
            return {kAccent, 0.3, kAccent, 2, kLightText};
        case ChipState::Plain:
            break;
    }
    return {kInk, 1.0, kBorder, 1, kLightText};
}

// The UTF-8 characters of text, judged by their lead bytes only; a sequence cut off by the
// end of the text keeps the bytes that remain.
std::vector<std::string> splitCharacters(const std::string& text) {
    std::vector<std::string> out;
    size_t i = 0;
    while (i < text.size()) {
        const auto lead = static_cast<unsigned char>(text[i]);
        size_t len = 1;
        if (lead >= 0xF0) {
            len = 4;
        } else if (lead >= 0xE0) {
            len = 3;
        } else if (lead >= 0xC0) {
            len = 2;
        }
        len = std::min(len, text.size() - i);
        out.push_back(text.substr(i, len));
        i += len;
    }
    return out;
}

// The notice bar's measures: its text style and the room beside the text for the two marks.
struct NoticeBarLook {
    TextStyle text;
    double width = 0;
    double padX = 0;
    double padY = 0;
    double mark = 0;  // side of the warning and the close mark
};

NoticeBarLook noticeBarLook(const Ctx& ctx) {
    const bool large = isLargeLayout(ctx);
    NoticeBarLook look;
    look.width = std::min(ctx.width - 48, 680.0);
    look.padX = large ? 16 : 12;
    look.padY = large ? 12 : 7;
    look.mark = 20;
    look.text = textStyle(large ? 14 : 13, false, kLightText);
    look.text.wrapWidth = look.width - 2 * look.padX - 2 * (look.mark + 10);
    look.text.maxLines = 2;
    look.text.minScale = 0.75;
    return look;
}

}  // namespace

WidgetsState::~WidgetsState() {
    for (auto& [key, stamp] : stamps) {
        if (stamp.layout) g_object_unref(stamp.layout);
    }
}

bool focusableClick(Ctx& ctx, const Rect& r, const std::string& name, double radius) {
    const FocusId id = focusable(name, r);
    if (focusRingShows(id)) focusRing(ctx, r, radius);
    if (claimClick(ctx, id, r)) {
        focusClicked(id);
        return true;
    }
    return focusActivated(id);
}

void focusRing(Ctx& ctx, const Rect& r, double radius) {
    // Light outside and dark within, so it shows on the accent, the panels and the photos.
    constexpr double kOut = 4;
    strokeRoundedRect(ctx.cr, {r.x - kOut, r.y - kOut, r.w + 2 * kOut, r.h + 2 * kOut},
                      radius + kOut, 2.5, kLightText, 0.95);
    strokeRoundedRect(ctx.cr, {r.x - 1.5, r.y - 1.5, r.w + 3, r.h + 3}, radius + 1.5, 1.5, kInk,
                      0.8);
}

bool isLargeLayout(const Ctx& ctx) {
    return ctx.width >= 900 && ctx.height >= 620;
}

bool menuButton(Ctx& ctx, const Rect& rect, const std::string& label, bool primary) {
    const bool hovered = ctx.hover(rect);
    drawMenuButtonFace(ctx, rect, label, primary, hovered, hovered && ctx.input.mouseDown);
    return activate(ctx, rect, label, 14);
}

Rect backButtonRect(const Ctx& ctx, bool rtl) {
    const double m = isLargeLayout(ctx) ? 16 : 12;
    return mirrored({m, m, 130, 34}, {0, 0, ctx.width, ctx.height}, rtl);
}

Rect backButtonRect(const Ctx& ctx) {
    return backButtonRect(ctx, i18n::currentIsRtl());
}

bool backButton(Ctx& ctx, bool rtl) {
    const Rect r = backButtonRect(ctx, rtl);
    const double alpha = ctx.hover(r) ? 1.0 : 0.9;
    TextStyle style = textStyle(16, false, kAccent, 0, alpha);
    style.align = mirroredAlign(0, rtl);
    drawText(ctx.cr, mirroredX(r.x, r, rtl), r.y + 6, backLabel(), style);
    return activate(ctx, r, "back", 8);
}

bool backButton(Ctx& ctx) {
    return backButton(ctx, i18n::currentIsRtl());
}

TextStyle screenHeaderStyle(const Ctx& ctx) {
    return textStyle(isLargeLayout(ctx) ? 20 : 18, true, kLightText);
}

double screenHeader(Ctx& ctx, const std::string& title, bool* backClicked) {
    const double height = isLargeLayout(ctx) ? 60 : 52;
    const bool back = backButton(ctx);
    if (backClicked) *backClicked = back;
    drawTextCentered(ctx.cr, ctx.width * 0.5, height * 0.5, title, screenHeaderStyle(ctx));
    return height;
}

bool difficultyChip(Ctx& ctx, const Rect& rect, const std::string& label, ChipState state) {
    const ChipLook look = chipLook(state);
    double faceAlpha = look.faceAlpha;
    if (ctx.hover(rect)) faceAlpha = std::min(faceAlpha + 0.12, 1.0);
    fillRoundedRect(ctx.cr, rect, 8, look.face, faceAlpha);
    strokeRoundedRect(ctx.cr, rect, 8, look.borderWidth, look.border, 1);
    const double cy = rect.y + rect.h / 2;
    const TextStyle labelStyle = textStyle(13, true, look.label, rect.w - 10);
    if (state == ChipState::Solved) {
        // The tick follows the label in the reading direction.
        const bool rtl = i18n::currentIsRtl();
        drawTextCentered(ctx.cr, mirroredX(rect.x + rect.w / 2 - 6, rect, rtl), cy, label,
                         labelStyle);
        drawTextCentered(ctx.cr, mirroredX(rect.x + rect.w - 12, rect, rtl), cy, "\u2713",
                         textStyle(13, true, kSuccess));
    } else {
        drawTextCentered(ctx.cr, rect.x + rect.w / 2, cy, label, labelStyle);
    }
    return activate(ctx, rect, label, 8);
}

bool letterButton(Ctx& ctx, const Rect& rect, const std::string& letter, bool disabled) {
    if (!disabled && ctx.hover(rect)) fillRoundedRect(ctx.cr, rect, 8, kPanel, 0.9);
    drawTextCentered(ctx.cr, rect.x + rect.w / 2, rect.y + rect.h / 2, letter,
                     textStyle(18, true, kAccent));
    if (disabled) {
        fillRect(ctx.cr, rect, kInk, 0.7);
        return false;
    }
    return activate(ctx, rect, letter, 8);
}

bool tooltip(Ctx& ctx, const Rect& anchor, const std::string& text) {
    Rect& rested = st().rested;
    double& since = st().restedSince;
    const bool same = rested.x == anchor.x && rested.y == anchor.y && rested.w == anchor.w &&
                      rested.h == anchor.h;
    if (!ctx.hover(anchor) || ctx.input.mouseDown) {
        if (same) rested = Rect{};
        return false;
    }
    if (!same) {
        rested = anchor;
        since = ctx.time;
    }
    if (ctx.time - since < kTooltipDelay) {
        ctx.changesAt(since + kTooltipDelay);
        return false;
    }
    const TextStyle style = textStyle(13, false, kLightText, std::max(ctx.width - 24, 40.0));
    double tw = 0, th = 0;
    measureText(ctx.cr, text, style, &tw, &th);
    const double w = tw + 20, h = th + 12;
    const double x =
        std::clamp(anchor.x + anchor.w / 2 - w / 2, 4.0, std::max(ctx.width - w - 4, 4.0));
    const Rect panel{x, anchor.y + anchor.h + 6, w, h};
    fillRoundedRect(ctx.cr, panel, 6, kPanel, 0.97);
    strokeRoundedRect(ctx.cr, panel, 6, 1, kBorder, 1);
    drawTextCentered(ctx.cr, panel.x + w / 2, panel.y + h / 2, text, style);
    return true;
}

bool plainButton(Ctx& ctx, const Rect& rect, const std::string& label, bool selected,
                 const char* language) {
    const bool hovered = ctx.hover(rect);
    if (selected) {
        fillRoundedRect(ctx.cr, rect, 12, kAccent, 1);
        strokeRoundedRect(ctx.cr, rect, 12, 2, kAccent, 1);
    } else {
        fillRoundedRect(ctx.cr, rect, 12, kPanel, hovered ? 1 : 0.85);
        strokeRoundedRect(ctx.cr, rect, 12, 1, kBorder, 1);
    }
    TextStyle style = textStyle(15, selected, selected ? kInk : kLightText, rect.w - 16);
    style.language = language;
    drawTextCentered(ctx.cr, rect.x + rect.w / 2, rect.y + rect.h / 2, label, style);
    return activate(ctx, rect, label, 12);
}

double slider(Ctx& ctx, const Rect& rect, double value) {
    // It fills from where the line starts, as the sliders of right-to-left desktops do.
    const bool rtl = i18n::currentIsRtl();
    const double f = std::clamp(value, 0.0, 1.0);
    const Rect track{rect.x, rect.y + rect.h / 2 - 4, rect.w, 8};
    fillRoundedRect(ctx.cr, track, 4, kBorder, 1);
    if (rect.w * f > 0) {
        fillRoundedRect(ctx.cr, mirrored({rect.x, track.y, rect.w * f, 8}, rect, rtl), 4, kAccent,
                        1);
    }
    const double kx = mirroredX(rect.x + rect.w * f, rect, rtl);
    const double ky = rect.y + rect.h / 2;
    fillCircle(ctx.cr, kx, ky, 10, kAccent, 1);
    fillCircle(ctx.cr, kx, ky, 6, kInk, 1);

    // A knob is hard to hit exactly, so the grab area reaches beyond the track.
    const Rect grab{rect.x - 12, rect.y - 10, rect.w + 24, rect.h + 20};
    // Sliders of one frame tell each other apart by their order.
    const FocusId id = rangeFocusable("slider", grab);
    if (focusRingShows(id)) focusRing(ctx, grab, 10);
    if (rect.w > 0 && claimPress(ctx, id, grab)) focusClicked(id);
    // Held since its press, it follows the pointer also beyond the track.
    if (rect.w > 0 && ownsPointer(id) && ctx.input.mouseDown) {
        return std::clamp((mirroredX(ctx.input.mouseX, rect, rtl) - rect.x) / rect.w, 0.0, 1.0);
    }
    // A twentieth of the track per arrow.
    // Arrows follow the screen, so a slider filling from the right lowers its value to the
    // right.
    const int steps = rtl ? -focusSteps(id) : focusSteps(id);
    if (steps != 0) return std::clamp(f + 0.05 * steps, 0.0, 1.0);
    return value;
}

bool toggleRow(Ctx& ctx, const Rect& rect, const std::string& label, bool on) {
    // The label starts the row and the switch ends it; on, its knob stands at the row's end.
    const bool rtl = i18n::currentIsRtl();
    TextStyle style = textStyle(15, false, kLightText, rect.w - 110);
    style.align = mirroredAlign(0, rtl);
    drawText(ctx.cr, mirroredX(rect.x, rect, rtl), rect.y + rect.h / 2 - 10, label, style);
    const Rect sw{rect.x + rect.w - 58, rect.y + rect.h / 2 - 14, 52, 28};
    fillRoundedRect(ctx.cr, mirrored(sw, rect, rtl), 14, on ? kAccent : kBorder, 1);
    fillCircle(ctx.cr, mirroredX(on ? sw.x + sw.w - 14 : sw.x + 14, rect, rtl), rect.y + rect.h / 2,
               11, kInk, 1);
    return activate(ctx, rect, label, 8) ? !on : on;
}

bool colorSwatch(Ctx& ctx, const Rect& rect, unsigned color, bool selected) {
    fillRoundedRect(ctx.cr, rect, 8, color, 1);
    if (selected) {
        strokeRoundedRect(ctx.cr, rect, 8, 3, kAccent, 1);
    } else {
        strokeRoundedRect(ctx.cr, rect, 8, 1, kBorder, 1);
    }
    return activate(ctx, rect, colorName(color), 8);
}

void footer(Ctx& ctx, double bottom) {
    const TextStyle s = textStyle(kFooterTextSize, false, kMutedText);
    const std::string copyright =
        "\u00A9 " + i18n::tr("about.year") + " " + i18n::tr("about.company");
    drawTextCentered(ctx.cr, ctx.width * 0.5, bottom - kFooterFirstLine, copyright, s);
    drawTextCentered(ctx.cr, ctx.width * 0.5, bottom - 10, platform::kVersionLabel, s);
}

double footerTop(double bottom) {
    // Half a line of the footer's text above the centre of its first line.
    return bottom - kFooterFirstLine - 0.6 * kFooterTextSize;
}

int confirmDialog(Ctx& ctx, const std::string& title, const std::string& message,
                  const std::string& okLabel, const std::string& cancelLabel) {
    fillRect(ctx.cr, {0, 0, ctx.width, ctx.height}, 0x000000, 0.7);
    const double bw = std::min(ctx.width - 64, 360.0);
    const Rect box{(ctx.width - bw) / 2, (ctx.height - 220) / 2, bw, 220};
    fillRoundedRect(ctx.cr, box, 18, kPanel, 1);
    strokeRoundedRect(ctx.cr, box, 18, 1, kBorder, 1);
    const double cx = box.x + bw / 2;
    drawTextCentered(ctx.cr, cx, box.y + 40, title, textStyle(20, true, kAccent, bw - 48));
    // Long messages (most languages' locked-level and reshuffle texts) wrap to the box and
    // shrink only past three lines, keeping clear of the title and the buttons.
    TextStyle messageStyle = textStyle(15, false, kLightText);
    messageStyle.wrapWidth = bw - 48;
    messageStyle.maxLines = 3;
    drawTextCentered(ctx.cr, cx, box.y + 100, message, messageStyle);

    // Cancel first, the answer asked for last, in the reading direction.
    const bool rtl = i18n::currentIsRtl();
    const double buttonW = (bw - 60) / 2;
    const Rect cancel = mirrored({box.x + 20, box.y + 220 - 66, buttonW, 46}, box, rtl);
    const Rect ok = mirrored({box.x + 40 + buttonW, box.y + 220 - 66, buttonW, 46}, box, rtl);
    fillRoundedRect(ctx.cr, cancel, 12, kInk, ctx.hover(cancel) ? 1 : 0.9);
    strokeRoundedRect(ctx.cr, cancel, 12, 1, kBorder, 1);
    drawTextCentered(ctx.cr, cancel.x + buttonW / 2, cancel.y + 23, cancelLabel,
                     textStyle(15, true, kLightText, buttonW - 16));
    fillRoundedRect(ctx.cr, ok, 12, kAccent, ctx.hover(ok) ? 1 : 0.92);
    drawTextCentered(ctx.cr, ok.x + buttonW / 2, ok.y + 23, okLabel,
                     textStyle(15, true, kInk, buttonW - 16));

    // The dialog's own layer, whose focus starts on the confirming button. It is modal: the
    // press its buttons leave is its own, so nothing drawn after it reacts to that click.
    Layer layer(ctx);
    const FocusId cancelId = focusable("cancel", cancel);
    const FocusId okId = preferredFocusable("ok", ok);
    if (focusRingShows(cancelId)) focusRing(ctx, cancel, 12);
    if (focusRingShows(okId)) focusRing(ctx, ok, 12);
    const Rect window{0, 0, ctx.width, ctx.height};

    int result = 0;
    if (claimClick(ctx, okId, ok)) {
        result = 1;
    } else if (claimClick(ctx, cancelId, cancel)) {
        result = -1;
    } else if (claimClick(ctx, focusId("outside"), window) && !ctx.hover(box)) {
        result = -1;
    } else if (focusActivated(okId)) {
        result = 1;
    } else if (focusActivated(cancelId)) {
        result = -1;
    }
    if (result != 0) audio::play(audio::Sfx::Click);
    if (ctx.input.hasKey(SDLK_ESCAPE)) {
        result = -1;
    } else if (ctx.input.hasKey(SDLK_RETURN) || ctx.input.hasKey(SDLK_RETURN2)) {
        // Its first frame, before the focus knew of its buttons.
        result = 1;
    }
    return result;
}

Rect noticeBarRect(const Ctx& ctx, double top, const std::string& text) {
    const NoticeBarLook look = noticeBarLook(ctx);
    double textH = 0;
    measureText(ctx.cr, text, look.text, nullptr, &textH);
    const double h = std::max(textH, look.mark) + 2 * look.padY;
    return {(ctx.width - look.width) / 2, top, look.width, h};
}

bool noticeBar(Ctx& ctx, double top, const std::string& text, double alpha) {
    const NoticeBarLook look = noticeBarLook(ctx);
    const Rect r = noticeBarRect(ctx, top, text);
    const bool hovered = ctx.hover(r);
    fillRoundedRect(ctx.cr, r, 12, kPanel, 0.96 * alpha);
    strokeRoundedRect(ctx.cr, r, 12, 1, kAccent, (hovered ? 0.9 : 0.5) * alpha);

    // The warning mark leads and the close mark ends in the reading direction.
    const double cy = r.y + r.h / 2;
    const bool rtl = i18n::currentIsRtl();
    const double warnX = mirroredX(r.x + look.padX + look.mark / 2, r, rtl);
    const double closeX = mirroredX(r.x + r.w - look.padX - look.mark / 2, r, rtl);
    fillCircle(ctx.cr, warnX, cy, look.mark / 2, kAccent, alpha);
    drawTextCentered(ctx.cr, warnX, cy, "!", textStyle(14, true, kInk, 0, alpha));
    drawTextCentered(ctx.cr, closeX, cy, "\u00D7",
                     textStyle(18, false, hovered ? kLightText : kMutedText, 0, alpha));

    TextStyle s = look.text;
    s.alpha = alpha;
    drawTextCentered(ctx.cr, r.x + r.w / 2, cy, text, s);
    return activate(ctx, r, "notice", 12);
}

void applyScroll(Ctx& ctx, const Rect& rect, double contentHeight, double* scroll) {
    const Input& in = ctx.input;
    const double maxScroll = std::max(0.0, contentHeight - rect.h);
    const bool inside = ctx.hover(rect);
    const double dt = ctx.dt;
    if (inside && in.wheel != 0) *scroll -= in.wheel * 60;

    bool fling = true;
    if (maxScroll > 0) {
        if (inside && in.mousePressed) {
            ctx.scrollDragging = true;
            ctx.scrollDragDist = 0;
        }
        if (ctx.scrollDragging && in.mouseDown) {
            *scroll -= in.dy;
            ctx.scrollDragDist += std::fabs(in.dy);
            ctx.scrollVelocity.track(-in.dy, dt);
            ctx.scrollTarget = scroll;
            // A real drag must not also activate the item under the pointer.
            if (ctx.scrollDragDist > kDragClickGuard) takeOverPointer(kScrollDrag);
            fling = false;
        } else if (ctx.scrollDragging) {
            if (ctx.scrollDragDist > kDragClickGuard) takeOverPointer(kScrollDrag);
        } else if (in.mouseDown) {
            if (ctx.scrollTarget == scroll) ctx.scrollVelocity.stop();
            fling = false;
        }
    } else if (in.mouseDown) {
        if (ctx.scrollTarget == scroll && !ctx.scrollDragging) ctx.scrollVelocity.stop();
        fling = false;
    } else if (ctx.scrollDragging && ctx.scrollDragDist > kDragClickGuard) {
        takeOverPointer(kScrollDrag);
    }

    if (fling) {
        ctx.scrollDragging = false;
        if (ctx.scrollTarget == scroll && ctx.scrollVelocity.gliding()) {
            *scroll += ctx.scrollVelocity.glide(dt);
            if (*scroll <= 0 || *scroll >= maxScroll) ctx.scrollVelocity.stop();
            if (ctx.scrollVelocity.gliding()) ctx.keepsMoving();
        }
    }
    *scroll = *scroll < 0 ? 0 : std::min(*scroll, maxScroll);
}

void scrollbar(Ctx& ctx, const Rect& rect, double contentHeight, double scroll) {
    if (rect.h >= contentHeight) return;
    const double track = rect.h - 8;
    const double thumb = std::max(rect.h * track / contentHeight, 30.0);
    const double fraction = scroll / (contentHeight - rect.h);
    // At the end of the lines, as right-to-left desktops put it on the left.
    const Rect bar{rect.x + rect.w - 8, rect.y + 4 + (track - thumb) * fraction, 4, thumb};
    fillRoundedRect(ctx.cr, mirrored(bar, rect, i18n::currentIsRtl()), 2, kMutedText, 0.5);
}

void wavyTitle(Ctx& ctx, double cx, double cy, const std::string& text, double size) {
    const TextStyle s = textStyle(size, true, kAccent);
    const std::vector<std::string> chars = splitCharacters(text);
    std::vector<double> widths(chars.size());
    double total = 0;
    for (size_t i = 0; i < chars.size(); ++i) {
        double h = 0;
        // A plain space measures as nothing; the no-break space keeps the gap.
        measureStamp(ctx.cr, chars[i] == " " ? "\u00A0" : chars[i], s, &widths[i], &h);
        total += widths[i] + 2;
    }
    const double p = 2 * M_PI * ctx.time;
    ctx.keepsDrifting();
    double x = cx - total / 2;
    for (size_t i = 0; i < chars.size(); ++i) {
        if (chars[i] != " ") {
            const double phase = 0.45 * static_cast<double>(i);
            cairo_save(ctx.cr);
            cairo_translate(ctx.cr, x + widths[i] / 2, cy + size * 0.2 * std::sin(p / 2.8 + phase));
            cairo_rotate(ctx.cr, tiltStep(std::sin(p * 0.25 + phase) * 6) * M_PI / 180);
            drawStamp(ctx.cr, chars[i], s);
            cairo_restore(ctx.cr);
        }
        x += widths[i] + 2;
    }
}

std::string formatTime(long long milliseconds) {
    const long long s = std::max(milliseconds, 0LL) / 1000;
    const long long hours = s / 3600;
    const long long minutes = (s - hours * 3600) / 60;
    const long long seconds = s % 60;
    char buf[64];  // room for any long long, so the compiler can prove nothing is cut
    if (milliseconds <= 3599999) {
        std::snprintf(buf, sizeof buf, "%02lld:%02lld", minutes, seconds);
    } else {
        std::snprintf(buf, sizeof buf, "%lld:%02lld:%02lld", hours, minutes, seconds);
    }
    return ltrIsolate(buf);
}

std::string formatGrid(int rows, int cols) {
    return ltrIsolate(std::to_string(rows) + "\u00D7" + std::to_string(cols));
}

std::string formatCount(int done, int total) {
    return ltrIsolate(std::to_string(done) + "/" + std::to_string(total));
}

std::string formatPercent(double fraction) {
    return ltrIsolate(std::to_string(std::lround(fraction * 100)) + "%");
}

std::string levelLabel(int number) {
    return i18n::tr("level.title", {{"n", std::to_string(number)}});
}

std::string levelTitle(int number, int rows, int cols) {
    return levelLabel(number) + kDotSeparator + formatGrid(rows, cols);
}

std::string backLabel() {
    return "\u2039 " + i18n::tr("common.back");
}

std::string formatDateTime(long long millisecondsSinceEpoch) {
    const auto t = static_cast<std::time_t>(millisecondsSinceEpoch / 1000);
    std::tm tm{};
    if (!localtime_r(&t, &tm)) return {};
    return ltrIsolate(i18n::formatDateTime(tm));
}

}  // namespace ui
