// The difficulty dialog without a window: where its parts lie, what the frame's keys and
// click do to it, and how long its message stays.
#pragma once

#include <vector>

#include "ui/focus.h"
#include "ui/photo_offer_state.h"
#include "ui/types.h"

namespace ui {

struct OfferLayout {
    Rect card;
    Rect close;
    // One per difficulty, two to a row, in the order of core::difficulties().
    std::vector<Rect> choices;
    Rect start;
    double titleY = 0;
    // The choices run from the right; the arrow keys follow what they show.
    bool rtl = false;
};

// The card centred in a window of width x height, with room for count choices; in a
// right-to-left language the choices run from the right and the close mark stands left.
OfferLayout offerLayout(double width, double height, int count, bool rtl = false);

enum class OfferStep { Stay, Start, Cancel };

// The frame's keys in order, then its release: a choice is picked by a click or the arrow
// keys and started by a double click on it, Start or Enter; Escape, the close mark or a click
// outside the card cancels. Only clicks begun while the dialog shows count, so the rest of
// the double click that opened it does nothing.
OfferStep stepOffer(OfferView& view, const Input& in, const OfferLayout& layout);

// The dialog's controls for the keyboard's focus, in a layer of their own.
struct OfferFocus {
    FocusId close = 0;
    std::vector<FocusId> choices;
    FocusId start = 0;
};

// Registers the close mark, the choices and Start, the focus starting on the choice selected.
OfferFocus focusOffer(const OfferLayout& layout, int selected);

// What the focus did to the dialog this frame: the selection follows the focus among the
// choices; Enter or Space starts on a choice or Start and cancels on the close mark. Run after
// stepOffer, which took the frame's click.
OfferStep stepOfferFocus(OfferView& view, const OfferFocus& focus, OfferStep clicked);

// How long a message about a photo stays, its last half second fading.
inline constexpr double kOfferMessageSeconds = 4.0;
// The message's opacity age seconds after it first showed: 0 once it is gone.
double offerMessageAlpha(double age);
// The age at which the message starts to fade out; it is still before.
double offerMessageFadeStart();

}  // namespace ui
