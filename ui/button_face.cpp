#include "ui/button_face.h"

#include <algorithm>
#include <cmath>

#include "i18n/i18n.h"
#include "ui/draw.h"
#include "ui/gpu.h"
#include "ui/text.h"
#include "ui/widgets.h"

namespace ui {

namespace {

// Room around the button for the outlines, which stand half outside it.
constexpr double kMargin = 2;
// Positions within a device pixel are kept to an eighth of one, so a button that moves by a
// fraction looks the same as when drawn into the frame.
constexpr double kSubPixel = 8;

struct Face {
    Rect rect;
    const std::string* label;
    bool primary, hovered, pressed;
};

void paint(cairo_t* cr, const Face& f) {
    const double alpha = f.pressed ? 0.7 : 1.0;
    fillRoundedRect(cr, f.rect, 14, f.primary ? kAccent : kPanel, alpha);
    strokeRoundedRect(cr, f.rect, 14, 1, f.primary ? kAccent : kBorder, alpha);
    if (f.hovered && !f.pressed) strokeRoundedRect(cr, f.rect, 14, 2, kAccent, 0.55);
    drawTextCentered(cr, f.rect.x + f.rect.w / 2, f.rect.y + f.rect.h / 2, *f.label,
                     textStyle(std::min(0.42 * f.rect.h, 18.0), true,
                               f.primary ? kPrimaryText : kMutedText, f.rect.w - 24));
}

void paintFace(cairo_t* cr, void* user) {
    paint(cr, *static_cast<const Face*>(user));
}

}  // namespace

void drawMenuButtonFace(Ctx& ctx, const Rect& rect, const std::string& label, bool primary,
                        bool hovered, bool pressed) {
    const double s = gpuScale();
    const double ox = std::floor((rect.x - kMargin) * s);
    const double oy = std::floor((rect.y - kMargin) * s);
    const long qx = std::lround((rect.x * s - ox) * kSubPixel);
    const long qy = std::lround((rect.y * s - oy) * kSubPixel);
    const int w = static_cast<int>(std::ceil(qx / kSubPixel + (rect.w + kMargin) * s)) + 1;
    const int h = static_cast<int>(std::ceil(qy / kSubPixel + (rect.h + kMargin) * s)) + 1;
    const Face face{{qx / kSubPixel / s, qy / kSubPixel / s, rect.w, rect.h},
                    &label,
                    primary,
                    hovered,
                    pressed};
    // Everything that changes the pixels: the size in device pixels holds the scale.
    const std::string key =
        "menubutton " + i18n::currentLanguage() + " " + label + " " + std::to_string(rect.w) + "x" +
        std::to_string(rect.h) + " " + std::to_string(qx) + "," + std::to_string(qy) + " " +
        std::to_string(s) + (primary ? " p" : "") + (hovered ? " h" : "") + (pressed ? " d" : "");
    SDL_Texture* texture = gpuTexture(key, w, h, paintFace, const_cast<Face*>(&face));
    if (texture == nullptr) {
        paint(ctx.cr, Face{rect, &label, primary, hovered, pressed});
        return;
    }
    gpuBlit(texture, ox / s, oy / s, w / s, h / s, 1);
}

}  // namespace ui
