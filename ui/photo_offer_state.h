#pragma once

#include <cairo.h>

#include <future>
#include <memory>
#include <string>

#include "platform/detached_work.h"
#include "platform/image.h"
#include "platform/photo_import.h"
#include "store/own_photos.h"

// The difficulty dialog's record: the dialog and its message stand above whatever screen
// shows and outlive it.
namespace ui {

// The choice picked so far; while busy the photo is being imported and nothing reacts.
struct OfferView {
    OfferView() = default;
    OfferView(int selected, bool busy) : selected(selected), busy(busy) {}

    int selected = 0;
    bool busy = false;
    // The choice under the last press, and the one the last click began and ended on (-1:
    // none), so that a double click starts only a choice both its clicks were on.
    int pressedChoice = -1;
    int clickedChoice = -1;
};

// The import's outcome; a copy not kept is told apart by whether its folder takes files at all.
// The file's stamp as it was imported, by which the picker knows it as the photo's original.
struct OfferImport {
    platform::PhotoImport imported;
    bool folderUnwritable = false;
    store::PhotoSource source;
};

// A photo's thumbnail, made on a worker since the photo may be large or on a slow share, and
// the photo's shape as it stands upright (0 when not known), which its head may not tell.
struct OfferThumb {
    std::shared_ptr<cairo_surface_t> surface;
    double aspect = 0;
};

struct PhotoOffer {
    bool open = false;
    // The puzzle offered, or empty while a photo file waits for its import.
    std::string levelId;
    std::string path;
    // The photo imported from that file before, as it still is, whose games the choices tell.
    std::string importedId;
    // A photo is offered in piece counts, by its shape (width over height); a level in its
    // difficulties.
    bool photo = false;
    double aspect = 1;
    // The photo's name as shown, and its thumbnail once made.
    std::string name;
    std::unique_ptr<platform::DetachedWork<OfferThumb>> thumbWork;
    std::shared_ptr<cairo_surface_t> thumb;
    OfferView view;
    std::future<OfferImport> import;
};

// The message about a photo that cannot be opened.
struct PhotoOfferMessage {
    std::string key;
    // When it first showed; below zero until then, so a message given before the first frame
    // still gets its full time.
    double shownAt = -1;
};

// What a photo file's head tells, read on a worker since the file may lie on a share that
// never answers.
struct OfferProbeResult {
    platform::ImageStatus status = platform::ImageStatus::Unreadable;
    int width = 0;
    int height = 0;
    // The file's stamp, by which a photo imported from it before is known.
    store::PhotoSource source;
};

// The photo offered last, while its file is being checked; a newer offer replaces it.
struct OfferProbe {
    std::string path;
    std::unique_ptr<platform::DetachedWork<OfferProbeResult>> work;
    // When the frame first waited for it; below zero until then.
    double since = -1;
};

struct PhotoOfferState {
    PhotoOffer offer;
    PhotoOfferMessage message;
    OfferProbe probe;
};

}  // namespace ui
