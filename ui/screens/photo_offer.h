#pragma once

#include <string>
#include <vector>

#include "ui/screens/photo_offer_view.h"
#include "ui/types.h"

// The difficulty dialog, shown above whatever screen is showing.
namespace ui {

// Opens the dialog for a photo file once a worker has checked the file's head, which the frames
// after this one look for; its Start imports the file and plays it. A file that cannot be
// imported, or does not answer within ten seconds, gets its message instead, and nothing else
// happens. A newer photo replaces one still being checked.
void offerPhotoFile(const std::string& path);
// Whether a photo offered is still being checked.
bool photoOfferChecking();
// Hands on a finished check, as the frame does, for a loop that draws none (a hidden window).
void takeCheckedPhoto();
// Opens the dialog for a puzzle already known: a level's id, which offers its difficulties,
// or a photo's (imported, or a level's photo played as a photo), which offers piece counts by
// the photo's shape, the one chosen last for a photo first.
void offerPuzzle(const std::string& levelId);

// Waits for an import under way and records its photo as its end in a frame would, without
// playing it: for a game that ends meanwhile (a termination signal), before the store's last
// write, so the copy it made is never left off the list.
void settlePhotoImport();

// Whether the dialog is open (also while its photo is being imported).
bool photoOfferOpen();
// The open dialog's choices with their games in progress, and the one picked; none while
// it is closed.
std::vector<OfferChoice> photoOfferChoices();
int photoOfferSelected();
// The catalogue key of the message about a photo now showing, or empty.
std::string photoOfferMessage();

// The screen stack's overlay (Game::setOverlay): the screen below, kept from the input while
// the dialog is open, then the dialog and the message over it.
void photoOfferFrame(Ctx& ctx, Screen* below);

}  // namespace ui
