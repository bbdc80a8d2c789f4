/*
 * Works out the difficulty dialog's geometry, its lists of choices and what a frame of input does
 * to it, without drawing. offerLayout turns a window size and a number of choices into rectangles;
 * stepOffer tests the keys and the click against them, focusOffer registers them as focus targets,
 * and stepOfferFocus applies what the focus did. The caller's OfferView carries the state between
 * frames: the selection, the choice pressed and the one clicked last. stepOffer has to run before
 * stepOfferFocus, which takes its result and passes on anything but Stay.
 */
#include "ui/screens/photo_offer_view.h"

#include <SDL_keycode.h>

#include <algorithm>
#include <cstdlib>
#include <string>

#include "core/catalog.h"
#include "core/photo_grid.h"

namespace ui {

namespace {

constexpr int kColumns = 2;
constexpr int kPhotoColumns = 4;
// From a level card's top to its first row of choices. A photo's card uses its thumbnail with a
// pad above and below instead: 24 + 84 + 24 = 132.
constexpr double kTitleBand = 68;
constexpr double kChoiceH = 58;
// A photo's choice has a third line for its game in progress.
constexpr double kPhotoChoiceH = 70;
constexpr double kThumbSide = 84;
constexpr double kGap = 12;
constexpr double kStartH = 46;
constexpr double kPad = 24;
constexpr double kFade = 0.5;

// Left and right step by one in the list, so they run on from a row's end into the next row. A
// step that would leave the list changes nothing: with five choices in four columns, Down from 0
// gives 4, but Down from 1 would give 5 and stays at 1.
int moved(int selected, int keycode, int count, int columns, bool rtl) {
    int step = 0;
    switch (keycode) {
        case SDLK_LEFT:
            step = rtl ? 1 : -1;
            break;
        case SDLK_RIGHT:
            step = rtl ? -1 : 1;
            break;
        case SDLK_UP:
            step = -columns;
            break;
        case SDLK_DOWN:
            step = columns;
            break;
        default:
            return selected;
    }
    const int next = selected + step;
    return next >= 0 && next < count ? next : selected;
}

// The choice at x, y, or -1.
int choiceAt(const OfferLayout& layout, double x, double y) {
    for (size_t i = 0; i < layout.choices.size(); ++i) {
        if (layout.choices[i].contains(x, y)) return static_cast<int>(i);
    }
    return -1;
}

// The left edge of r mirrored inside the card.
double mirrored(const Rect& r, const Rect& card) {
    // The gap to the left edge becomes the gap to the right one: in a card at 100, 480 wide, a
    // rect at 124, 210 wide, moves to 346 and ends at 556, 24 short of the card's edge.
    return card.x + card.w - (r.x - card.x) - r.w;
}

}  // namespace

OfferLayout offerLayout(double width, double height, int count, bool rtl, OfferKind kind) {
    const bool photo = kind == OfferKind::Photo;
    const int columns = photo ? kPhotoColumns : kColumns;
    const double choiceH = photo ? kPhotoChoiceH : kChoiceH;
    const double top = photo ? kPad + kThumbSide + kPad : kTitleBand;
    // Rounds up, so a last row only partly filled still gets its height: five choices in four
    // columns give (5 + 3) / 4 = 2 rows.
    const int rows = (count + columns - 1) / columns;
    // A narrow window keeps 32 free on each side of the card: at width 600 a photo's card is 536
    // wide. The height has no such limit; it follows from the rows.
    const double w = std::min(width - 64, photo ? 640.0 : 480.0);
    const double h = top + rows * choiceH + (rows - 1) * kGap + kPad + kStartH + kPad;
    OfferLayout l;
    l.columns = columns;
    l.card = {(width - w) / 2, (height - h) / 2, w, h};
    l.close = {l.card.x + w - 52, l.card.y + 14, 40, 40};
    l.textLeft = l.card.x + l.close.w + 16;
    l.textRight = l.close.x - 16;
    l.titleY = l.card.y + 36;
    if (photo) {
        l.thumb = {l.card.x + kPad, l.card.y + kPad, kThumbSide, kThumbSide};
        l.textLeft = l.thumb.x + l.thumb.w + 16;
        l.titleY = l.thumb.y + kThumbSide / 2 - 14;
        l.nameY = l.thumb.y + kThumbSide / 2 + 16;
    }
    // What the pads and gaps leave is shared equally: a 480 wide level card gives (480 - 48 - 12)
    // / 2 = 210 for each choice.
    const double cw = (w - 2 * kPad - (columns - 1) * kGap) / columns;
    for (int i = 0; i < count; ++i) {
        const int row = i / columns;
        const int col = i % columns;
        l.choices.push_back({l.card.x + kPad + col * (cw + kGap),
                             l.card.y + top + row * (choiceH + kGap), cw, choiceH});
    }
    l.rtl = rtl;
    if (rtl) {
        l.close.x = mirrored(l.close, l.card);
        for (Rect& c : l.choices) c.x = mirrored(c, l.card);
        if (photo) l.thumb.x = mirrored(l.thumb, l.card);
        // The two text edges swap roles when mirrored, so the old left one is kept before it is
        // overwritten. In a 480 wide level card at 0 they go from 56 and 412 to 68 and 424.
        const double left = l.textLeft;
        l.textLeft = l.card.x + l.card.w - (l.textRight - l.card.x);
        l.textRight = l.card.x + l.card.w - (left - l.card.x);
    }
    // Start is centred, so it lies the same in both directions and is placed after the mirroring.
    const double sw = std::min(w - 2 * kPad, 240.0);
    l.start = {l.card.x + (w - sw) / 2, l.card.y + h - kPad - kStartH, sw, kStartH};
    return l;
}

double offerThumbSide() {
    return kThumbSide;
}

std::vector<OfferChoice> levelChoices() {
    std::vector<OfferChoice> out;
    for (const core::DifficultyDef& d : core::difficulties()) {
        // The choice holds only a pointer to the key, so that text must outlive the list.
        out.push_back({d.rows, d.cols, 0, d.key});
    }
    return out;
}

std::vector<OfferChoice> photoChoices(double aspect) {
    std::vector<OfferChoice> out;
    for (int count : core::photoPieceCounts()) {
        const core::Grid g = core::photoGrid(count, aspect);
        out.push_back({g.rows, g.cols, count, nullptr});
    }
    return out;
}

// The comparison is strict, so the earlier choice wins a tie: between 50 and 100, a count of 75
// gives the 50. An empty list returns 0, which is then no valid index.
int photoChoiceFor(const std::vector<OfferChoice>& choices, int count) {
    int best = 0;
    for (size_t i = 0; i < choices.size(); ++i) {
        if (std::abs(choices[i].count - count) < std::abs(choices[best].count - count)) {
            best = static_cast<int>(i);
        }
    }
    return best;
}

OfferStep stepOffer(Ctx& ctx, OfferView& view, const OfferLayout& layout) {
    // Leaves before the input is read or the click claimed, so the selection cannot change under
    // an import.
    if (view.busy) return OfferStep::Stay;
    const Input& in = ctx.input;
    const int count = static_cast<int>(layout.choices.size());
    const double x = in.mouseX;
    const double y = in.mouseY;
    // Kept until the release, which may come frames later; -1 when the press was on no choice.
    if (in.mousePressed) view.pressedChoice = choiceAt(layout, x, y);
    // The claim covers the whole window, not just the card, because a click outside the card has
    // to count as well to cancel.
    const bool clickCounts = claimClick(ctx, focusId("offer"), {0, 0, ctx.width, ctx.height});
    // Keys take effect in order, so Right and then Enter in one frame starts the choice moved to.
    // Enter and Escape return at once, leaving later keys and the click unused. A held arrow key
    // goes on moving the selection.
    for (size_t k = 0; k < in.keys.size(); ++k) {
        const int key = in.keys[k];
        // A key held on from the screen before does not answer the offer.
        const bool press = !in.repeatedAt(k);
        if (key == SDLK_ESCAPE && press) return OfferStep::Cancel;
        if ((key == SDLK_RETURN || key == SDLK_RETURN2 || key == SDLK_KP_ENTER) && press) {
            return OfferStep::Start;
        }
        view.selected = moved(view.selected, key, count, layout.columns, layout.rtl);
    }
    if (!clickCounts) return OfferStep::Stay;
    const int choice = choiceAt(layout, x, y);
    const int before = view.clickedChoice;
    // Only a press and release on the same choice is remembered as a click on it; a drag from one
    // to another stores -1.
    view.clickedChoice = choice == view.pressedChoice ? choice : -1;
    if (layout.close.contains(x, y)) return OfferStep::Cancel;
    if (layout.start.contains(x, y)) return OfferStep::Start;
    if (choice >= 0) {
        view.selected = choice;
        // Both clicks must be on the same choice. A quick click on 0 and then on 1 has before = 0
        // and choice = 1, so it only selects 1.
        const bool both = in.doubleClick && before == choice && view.clickedChoice == choice;
        return both ? OfferStep::Start : OfferStep::Stay;
    }
    // A click on the card's bare parts does nothing.
    return layout.card.contains(x, y) ? OfferStep::Stay : OfferStep::Cancel;
}

OfferFocus focusOffer(const OfferLayout& layout, int selected) {
    OfferFocus f;
    f.close = focusable("close", layout.close);
    for (size_t i = 0; i < layout.choices.size(); ++i) {
        const std::string name = "choice" + std::to_string(i);
        f.choices.push_back(static_cast<int>(i) == selected
                                ? preferredFocusable(name, layout.choices[i])
                                : focusable(name, layout.choices[i]));
    }
    f.start = focusable("start", layout.start);
    return f;
}

OfferStep stepOfferFocus(OfferView& view, const OfferFocus& focus, OfferStep clicked) {
    if (view.busy || clicked != OfferStep::Stay) return clicked;
    if (focusActivated(focus.close)) return OfferStep::Cancel;
    if (focusActivated(focus.start)) return OfferStep::Start;
    for (size_t i = 0; i < focus.choices.size(); ++i) {
        // The selection moves before the activation is tested, so a Start from the choice showing
        // the ring finds that choice selected.
        if (focusRingShows(focus.choices[i])) view.selected = static_cast<int>(i);
        if (focusActivated(focus.choices[i])) return OfferStep::Start;
    }
    return OfferStep::Stay;
}

double offerMessageFadeStart() {
    return kOfferMessageSeconds - kFade;
}

double offerMessageAlpha(double age) {
    if (age < 0 || age >= kOfferMessageSeconds) return 0;
    // The quotient is above 1 until the fade begins and is capped there; at age 3.75 it is 0.25 /
    // 0.5, half opacity.
    return std::min(1.0, (kOfferMessageSeconds - age) / kFade);
}

}  // namespace ui
