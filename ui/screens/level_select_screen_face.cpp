#include "ui/screens/level_select_screen_face.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "core/catalog.h"
#include "i18n/i18n.h"
#include "ui/claim.h"
#include "ui/draw.h"
#include "ui/focus.h"
#include "ui/gpu.h"
#include "ui/icons.h"
#include "ui/imagery.h"
#include "ui/mirror.h"
#include "ui/screens/level_labels.h"
#include "ui/text.h"
#include "ui/widgets.h"

namespace ui {

namespace {

constexpr double kChipH = 30;
// Room around the card for the outline, which straddles its edge.
constexpr double kMargin = 2;
// Card positions are kept to 1/64 of a device pixel in the cache key.
constexpr double kSubPixel = 64;

TextStyle labelStyle(unsigned color) {
    TextStyle s;
    s.size = 13;
    s.bold = true;
    s.color = color;
    return s;
}

struct CardJob {
    const LevelCard* card = nullptr;
    Rect face;   // the card within the texture, in logical units
    Rect thumb;  // the thumbnail within the texture, on whole device pixels
    double th = 0;
    int w = 0;
    int h = 0;
    unsigned background = 0;  // the window's, which shows around the card's rounded corners
    std::string faceKey;
};

void paintFace(cairo_t* cr, void* user) {
    const CardJob& job = *static_cast<const CardJob*>(user);
    // A frame without a pointer or a click, so the chips only paint themselves.
    Ctx quiet;
    quiet.cr = cr;
    InputShield shield(quiet, true);
    drawCardFace(quiet, *job.card, job.face, job.th);
}

// Composes thumbnail and face with the renderer over the window's background, as the frame
// would.
void paintCard(void* user) {
    const CardJob& job = *static_cast<const CardJob*>(user);
    gpuClear(job.background);
    blitCardThumb(*job.card, job.thumb, job.th);
    SDL_Texture* face = gpuTexture(job.faceKey, job.w, job.h, paintFace, user);
    const double s = gpuScale();
    if (face) gpuBlit(face, 0, 0, job.w / s, job.h / s, 1);
}

// A thin bar along the foot of the chip, as far along as the pieces placed; it fills from the
// reading start, so right to left in a right-to-left language.
void drawChipProgress(cairo_t* cr, const Rect& chip, const ChipProgress& p) {
    if (p.total <= 0) return;
    const Rect track{chip.x + 8, chip.y + chip.h - 6, chip.w - 16, 3};
    fillRoundedRect(cr, track, 1.5, kBorder, 0.9);
    const double share = static_cast<double>(p.placed) / p.total;
    if (share <= 0) return;
    const double w = std::max(track.w * share, track.h);
    fillRoundedRect(cr, mirrored({track.x, track.y, w, track.h}, track, i18n::currentIsRtl()), 1.5,
                    kAccent, 1);
}

// Difficulty d's chip on the card in c.
// The easiest grid first in the reading direction.
Rect chipRect(const Rect& c, double th, int d) {
    const double chipW = (c.w - 16 - 12) / 3;
    return mirrored({c.x + 8 + (d % 3) * (chipW + 6), c.y + th + 8 + (d / 3) * 36.0, chipW, kChipH},
                    c, i18n::currentIsRtl());
}

long quantized(double devicePixels) {
    return std::lround(devicePixels * kSubPixel);
}

}  // namespace

int drawCardFace(Ctx& ctx, const LevelCard& card, const Rect& c, double th) {
    cairo_t* cr = ctx.cr;
    const Rect t{c.x, c.y, c.w, th};
    fillRect(cr, {c.x, c.y + th, c.w, c.h - th}, kPanel, card.locked ? 0.75 : 1);
    if (!card.progress.empty()) {
        strokeRoundedRect(cr, c, 14, 2, kAccent, 1);
    } else {
        strokeRoundedRect(cr, c, 14, 1, card.solved.empty() ? kBorder : kSuccess, 1);
    }

    drawLevelBadge(cr, c, card.level->number);

    if (card.locked) {
        fillRect(cr, t, 0x000000, 0.6);
        const double cx = t.x + t.w / 2;
        const double cy = t.y + t.h / 2;
        drawLockIcon(cr, cx, cy - 16, 44, kLightText, 1);
        drawTextCentered(cr, cx, cy + 20, i18n::tr("levels.locked"), labelStyle(kLightText));
    }

    const std::vector<core::DifficultyDef>& table = core::difficulties();
    int activated = -1;
    for (size_t d = 0; d < table.size(); ++d) {
        const Rect chip = chipRect(c, th, static_cast<int>(d));
        if (difficultyChip(ctx, chip, formatGrid(table[d].rows, table[d].cols),
                           chipState(card, static_cast<int>(d)))) {
            activated = static_cast<int>(d);
        }
        const auto progress = card.progress.find(static_cast<int>(d));
        if (progress != card.progress.end()) drawChipProgress(cr, chip, progress->second);
    }
    return activated;
}

int focusCardChips(const Rect& c, double th) {
    // Every card of every frame names its chips so: the names are made once.
    static const std::vector<std::string> names = [] {
        std::vector<std::string> out;
        for (const core::DifficultyDef& d : core::difficulties()) {
            out.push_back(formatGrid(d.rows, d.cols));
        }
        return out;
    }();
    int activated = -1;
    for (size_t d = 0; d < names.size(); ++d) {
        const FocusId id = focusable(names[d], chipRect(c, th, static_cast<int>(d)));
        if (focusActivated(id)) activated = static_cast<int>(d);
    }
    return activated;
}

void blitCardThumb(const LevelCard& card, const Rect& c, double th) {
    const double s = gpuScale();
    SDL_Texture* thumb =
        levelThumb(card.level->id, card.solved.empty(), static_cast<int>(std::lround(s * c.w)),
                   static_cast<int>(std::lround(s * th)));
    if (thumb) gpuBlit(thumb, c.x, c.y, c.w, th, card.locked ? 0.75 : 1);
}

void blitCard(const LevelCard& card, const Rect& c, double th, unsigned background) {
    const double s = gpuScale();
    // The texture starts on a whole device pixel; the card keeps its fraction inside it, so
    // the outline is antialiased exactly as when drawn into the frame.
    const double ox = std::floor((c.x - kMargin) * s);
    const double oy = std::floor((c.y - kMargin) * s);
    const long qx = quantized(c.x * s - ox);
    const long qy = quantized(c.y * s - oy);
    // The thumbnail lands on the device pixels the GPU layer rounds it to in the frame.
    const double tx = static_cast<double>(std::lround(c.x * s)) - ox;
    const double ty = static_cast<double>(std::lround(c.y * s)) - oy;
    CardJob job;
    job.card = &card;
    job.face = {qx / kSubPixel / s, qy / kSubPixel / s, c.w, c.h};
    job.thumb = {tx / s, ty / s, c.w, th};
    job.th = th;
    job.w = static_cast<int>(std::ceil((c.x + c.w + kMargin) * s) - ox);
    job.h = static_cast<int>(std::ceil((c.y + c.h + kMargin) * s) - oy);
    job.background = background;

    job.faceKey = "levelcard:" + card.level->id + ":" + levelBadgeLabel(card.level->number);
    job.faceKey += card.locked ? ":L" : ":-";
    for (size_t d = 0; d < core::difficulties().size(); ++d) {
        job.faceKey += std::to_string(static_cast<int>(chipState(card, static_cast<int>(d))));
    }
    for (const auto& [d, p] : card.progress) {
        job.faceKey += "p" + std::to_string(d) + "=" + std::to_string(p.placed) + "/" +
                       std::to_string(p.total);
    }
    job.faceKey += card.solved.empty() ? "u" : "s";
    job.faceKey += ":" + std::to_string(quantized(c.w * s)) + "x" +
                   std::to_string(quantized(c.h * s)) + "t" + std::to_string(quantized(th * s)) +
                   "@" + std::to_string(qx) + "," + std::to_string(qy) + ":" +
                   i18n::tr("levels.locked") + (i18n::currentIsRtl() ? ":rtl" : ":ltr");
    const std::string key = job.faceKey + ":thumb@" + std::to_string(static_cast<long>(tx)) + "," +
                            std::to_string(static_cast<long>(ty)) + ":on" +
                            std::to_string(background);
    SDL_Texture* whole = gpuRenderTarget(key, job.w, job.h, paintCard, &job, false);
    if (!whole) return;
    // At large window sizes the cards cover most of the window in every frame.
    gpuCopyOpaque(whole);
    gpuBlit(whole, ox / s, oy / s, job.w / s, job.h / s, 1);
}

}  // namespace ui
