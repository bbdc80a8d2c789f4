/*
 * Draws a photo picker card in layers: the picture or folder icon, a lock veil where needed, the
 * name strip, then the hover outline. The paint functions fill textures for gpuTexture, which
 * hands them a cairo context and the user pointer given with the key. Those keys carry what
 * changes the pixels, such as the text and the size in device pixels, so a new language or scale
 * gets a new texture. Thumbnails come in separately through uploadPickThumb, and the caller passes
 * the resulting texture to drawPickCard.
 */
#include "ui/screens/photo_picker_cards.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "i18n/i18n.h"
#include "ui/draw.h"
#include "ui/gpu.h"
#include "ui/icons.h"
#include "ui/mirror.h"
#include "ui/screens/photo_picker_grid.h"
#include "ui/widgets.h"

namespace ui {

namespace {

// Rounded to the nearest whole pixel, halves upwards: 150 at a scale of 1.25 is 187.5 and gives
// 188.
int devicePixels(double logical) {
    return static_cast<int>(std::lround(logical * gpuScale()));
}

void paintThumb(cairo_t* cr, void* user) {
    auto* thumb = static_cast<cairo_surface_t*>(user);
    const double s = gpuScale();
    // The thumbnail is already in device pixels, while the other painters draw in logical units.
    // Undoing the scale here puts one image pixel on one device pixel instead of enlarging it.
    cairo_scale(cr, 1 / s, 1 / s);
    cairo_set_source_surface(cr, thumb, 0, 0);
    cairo_paint(cr);
}

struct NamePaint {
    std::string text;
    double w = 0;
};

TextStyle nameStyle() {
    return textStyle(13, false, kLightText);
}

void paintName(cairo_t* cr, void* user) {
    const auto* p = static_cast<const NamePaint*>(user);
    setColor(cr, kPanel, 1);
    cairo_paint(cr);
    const TextStyle style = nameStyle();
    // The 12 leaves at least 6 free on each side of a name that had to be cut.
    drawTextCentered(cr, p->w / 2, kPickNameH / 2, cutToFit(cr, p->text, style, p->w - 12), style);
}

struct IconPaint {
    double side = 0;
    bool up = false;
};

// A folder, or for the way up a folder with an arrow pointing up out of it.
void paintFolder(cairo_t* cr, void* user) {
    const auto* p = static_cast<const IconPaint*>(user);
    const double s = p->side;
    setColor(cr, kPanel, 1);
    cairo_paint(cr);
    const Rect body{s * 0.22, s * 0.34, s * 0.56, s * 0.38};
    // The folder's tab reaches down behind the body, so no gap shows between them: at side 100 it
    // spans 28 to 38 and the body starts at 34.
    fillRoundedRect(cr, {body.x, body.y - s * 0.06, s * 0.22, s * 0.1}, s * 0.02, kAccent, 0.7);
    fillRoundedRect(cr, body, s * 0.03, kAccent, 0.85);
    if (p->up) {
        const double cx = s / 2;
        drawLine(cr, cx, body.y + body.h * 0.8, cx, body.y + body.h * 0.25, s * 0.04, kInk, 1);
        drawTriangleIcon(cr, cx, body.y + body.h * 0.28, s * 0.14, 0, kInk, 1);
    }
}

struct LockPaint {
    double side = 0;
    std::string label;
};

// The veil of a template not yet unlocked, as the level select draws it.
void paintLock(cairo_t* cr, void* user) {
    const auto* p = static_cast<const LockPaint*>(user);
    const double cx = p->side / 2;
    const double cy = p->side / 2;
    // Translucent, so the template's picture, drawn first, still shows through.
    setColor(cr, 0x000000, 0.6);
    cairo_paint(cr);
    drawLockIcon(cr, cx, cy - 16, 44, kLightText, 1);
    drawTextCentered(cr, cx, cy + 20, p->label, textStyle(13, true, kLightText, p->side - 12));
}

}  // namespace

std::string pickThumbKey(const std::string& path, int side) {
    return "pick:" + path + ":" + std::to_string(side);
}

// The surface's own pixel size becomes the texture's. The surface is not destroyed here, so
// releasing it is left to the caller.
void uploadPickThumb(const std::string& key, cairo_surface_t* thumb) {
    const int side = cairo_image_surface_get_width(thumb);
    gpuTexture(key, side, cairo_image_surface_get_height(thumb), paintThumb, thumb);
}

// The picture fills a square of side c.w and the name strip lies right below it, whatever c.h is;
// hover and outline use the whole of c. A texture that comes back null is skipped, and the rest of
// the card is still drawn.
void drawPickCard(Ctx& ctx, const PickEntry& entry, const Rect& c, SDL_Texture* thumb,
                  bool failed) {
    const double side = c.w;
    const int ds = devicePixels(side);
    if (entry.kind == PickKind::Up || entry.kind == PickKind::Folder) {
        IconPaint icon{side, entry.kind == PickKind::Up};
        SDL_Texture* t =
            gpuTexture(std::string("pickfolder:") + (icon.up ? "up:" : "") + std::to_string(ds), ds,
                       ds, paintFolder, &icon);
        if (t) gpuBlit(t, c.x, c.y, side, side, 1);
    } else if (thumb) {
        gpuBlit(thumb, c.x, c.y, side, side, 1);
    } else {
        // A photo without a thumbnail gets a plain panel; the cross is added only once reading it
        // has failed.
        gpuFillRect(c.x, c.y, side, side, kPanel, 1);
        if (failed) {
            const double cx = c.x + side / 2;
            const double cy = c.y + side / 2;
            // A sixth of the side, at most 18: a card 90 wide gives 15, and from 108 on it stays
            // 18.
            const double r = std::min(18.0, side / 6);
            drawLine(ctx.cr, cx - r, cy - r, cx + r, cy + r, 3, kMutedText, 0.8);
            drawLine(ctx.cr, cx - r, cy + r, cx + r, cy - r, 3, kMutedText, 0.8);
        }
    }
    if (entry.kind == PickKind::Template && entry.locked) {
        LockPaint lock{side, i18n::tr("levels.locked")};
        SDL_Texture* t = gpuTexture("picklock:" + lock.label + ":" + std::to_string(ds), ds, ds,
                                    paintLock, &lock);
        if (t) gpuBlit(t, c.x, c.y, side, side, 1);
    }

    NamePaint name{entry.kind == PickKind::Up ? i18n::tr("photoPick.up") : entry.name, c.w};
    const int nameH = devicePixels(kPickNameH);
    // Keyed by text and width, not by entry, so two photos of the same name share one strip.
    SDL_Texture* label =
        gpuTexture("pickname:" + name.text + ":" + std::to_string(ds), ds, nameH, paintName, &name);
    if (label) gpuBlit(label, c.x, c.y + side, c.w, kPickNameH, 1);

    // A locked template gets no outline, so it does not look as if it could be chosen.
    const bool pickable = !(entry.kind == PickKind::Template && entry.locked);
    if (pickable && ctx.hover(c)) strokeRoundedRect(ctx.cr, c, 4, 2, kAccent, 1);
}

// On a card at 0, 150 wide, the control starts at 150 - 6 - 26 = 118 when the text runs from the
// left.
Rect pickRemoveRect(const Rect& card, bool rtl) {
    constexpr double kSize = 26;
    constexpr double kInset = 6;
    return mirrored({card.x + card.w - kInset - kSize, card.y + kInset, kSize, kSize}, card, rtl);
}

void drawPickRemove(Ctx& ctx, const Rect& r) {
    cairo_t* cr = ctx.cr;
    const double cx = r.x + r.w / 2;
    const double cy = r.y + r.h / 2;
    const bool hovered = ctx.hover(r);
    // Disc and cross change colours together on hover, which keeps the cross visible on either
    // disc.
    fillCircle(cr, cx, cy, r.w / 2, hovered ? kAccent : kInk, hovered ? 1 : 0.75);
    const double k = r.w * 0.2;
    const unsigned mark = hovered ? kInk : kLightText;
    drawLine(cr, cx - k, cy - k, cx + k, cy + k, 2, mark, 1);
    drawLine(cr, cx - k, cy + k, cx + k, cy - k, 2, mark, 1);
}

}  // namespace ui
