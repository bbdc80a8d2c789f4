#pragma once

#include <string>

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
// Opens the dialog for a puzzle already known: a level's id or an imported photo's id.
void offerPuzzle(const std::string& levelId);

// Waits for an import under way and records its photo as its end in a frame would, without
// playing it: for a game that ends meanwhile (a termination signal), before the store's last
// write, so the copy it made is never left off the list.
void settlePhotoImport();

// Whether the dialog is open (also while its photo is being imported).
bool photoOfferOpen();
// The catalogue key of the message about a photo now showing, or empty.
std::string photoOfferMessage();

// The screen stack's overlay (Game::setOverlay): the screen below, kept from the input while
// the dialog is open, then the dialog and the message over it.
void photoOfferFrame(Ctx& ctx, Screen* below);

}  // namespace ui
