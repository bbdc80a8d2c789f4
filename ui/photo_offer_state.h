#pragma once

#include <future>
#include <string>

#include "platform/photo_import.h"

// The difficulty dialog's record: the dialog and its message stand above whatever screen
// shows and outlive it.
namespace ui {

// The difficulty picked so far; while busy the photo is being imported and nothing reacts.
struct OfferView {
    int selected = 0;
    bool busy = false;
};

struct PhotoOffer {
    bool open = false;
    // The puzzle offered, or empty while a photo file waits for its import.
    std::string levelId;
    std::string path;
    OfferView view;
    std::future<platform::PhotoImport> import;
};

// The message about a photo that cannot be opened.
struct PhotoOfferMessage {
    std::string key;
    // When it first showed; below zero until then, so a message given before the first frame
    // still gets its full time.
    double shownAt = -1;
};

struct PhotoOfferState {
    PhotoOffer offer;
    PhotoOfferMessage message;
};

}  // namespace ui
