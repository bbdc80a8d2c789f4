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
    // One per choice in the order given, columns to a row.
    std::vector<Rect> choices;
    int columns = 2;
    Rect start;
    double titleY = 0;
    // A photo's thumbnail, and the centre line of its name under the title; none for a level.
    Rect thumb;
    double nameY = 0;
    // Where the title and the name may run, beside the thumbnail and clear of the close mark.
    double textLeft = 0;
    double textRight = 0;
    // The choices run from the right; the arrow keys follow what they show.
    bool rtl = false;
};

// What the dialog offers: a level's difficulties, or a photo's piece counts.
enum class OfferKind { Level, Photo };

// The card centred in a window of width x height, with room for count choices; in a
// right-to-left language the choices run from the right and the close mark stands left. A
// photo's card is wider, with its thumbnail and name at the top and four choices to a row.
OfferLayout offerLayout(double width, double height, int count, bool rtl = false,
                        OfferKind kind = OfferKind::Level);

// The side of a photo's thumbnail on the card.
double offerThumbSide();

// One choice: its grid, and for a photo the count it was asked for (0 for a difficulty).
struct OfferChoice {
    int rows = 0;
    int cols = 0;
    int count = 0;
    // The difficulty's catalogue key; null for a photo's count.
    const char* key = nullptr;
    // The pieces placed in its game in progress; -1 without one.
    int placed = -1;
};

// The difficulties, easiest first.
std::vector<OfferChoice> levelChoices();
// Every count of core::photoPieceCounts() with its grid for a photo of this width over
// height.
std::vector<OfferChoice> photoChoices(double aspect);
// The choice of the count nearest to count.
int photoChoiceFor(const std::vector<OfferChoice>& choices, int count);

enum class OfferStep { Stay, Start, Cancel };

// The frame's keys in order, then its release: a choice is picked by a click or the arrow
// keys and started by a double click on it, Start or Enter; Escape, the close mark or a click
// outside the card cancels. The dialog claims the click as one control (ui/claim.h): only
// clicks begun while it shows count, so the rest of the double click that opened it does
// nothing.
OfferStep stepOffer(Ctx& ctx, OfferView& view, const OfferLayout& layout);

// The dialog's controls for the keyboard's focus, in the dialog's layer.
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
