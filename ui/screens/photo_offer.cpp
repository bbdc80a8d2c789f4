// The difficulty dialog and the message about a photo that cannot be opened: both stand above
// whatever screen shows and outlive it, so they keep their state in a record of their own.
#include "ui/screens/photo_offer.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <memory>

#include "audio/audio.h"
#include "core/catalog.h"
#include "i18n/i18n.h"
#include "paths/paths.h"
#include "platform/image.h"
#include "platform/outside_text.h"
#include "platform/photo_import.h"
#include "platform/record.h"
#include "store/own_photos.h"
#include "store/saves.h"
#include "store/settings.h"
#include "ui/claim.h"
#include "ui/draw.h"
#include "ui/game.h"
#include "ui/gpu.h"
#include "ui/pictures.h"
#include "ui/screens/photo_offer_view.h"
#include "ui/screens/photo_picker_entries.h"
#include "ui/screens/photo_picker_folder.h"
#include "ui/screens/photo_thumbs.h"
#include "ui/text.h"
#include "ui/widgets.h"

namespace ui {

namespace {

using Offer = PhotoOffer;
using Message = PhotoOfferMessage;

Offer& offer() {
    return platform::record<PhotoOfferState>().offer;
}

Message& message() {
    return platform::record<PhotoOfferState>().message;
}

OfferProbe& probe() {
    return platform::record<PhotoOfferState>().probe;
}

// A check that finishes this fast is never told on screen, so a local photo shows no flicker.
constexpr double kProbeQuietSeconds = 0.3;
// A photo whose file has not answered by then is given up: its share is taken for hung.
constexpr double kProbeGiveUpSeconds = 10.0;
// How often the frame looks for the check's result, and for the thumbnail's.
constexpr double kProbePollSeconds = 0.05;

// The console line and the message on screen for a photo that cannot be opened.
void refuse(const std::string& path, platform::ImageStatus status, int w, int h) {
    const std::string shown = platform::consoleText(path);
    const char* file = shown.c_str();
    const char* key = "photoOffer.unreadable";
    switch (status) {
        case platform::ImageStatus::Ok:
            return;
        case platform::ImageStatus::NotJpegOrPng:
            std::fprintf(stderr, "[photo] %s ist kein JPEG- oder PNG-Bild — nicht geöffnet\n",
                         file);
            key = "photoOffer.notPhoto";
            break;
        case platform::ImageStatus::TooLarge:
            if (w > 0 && h > 0) {
                std::fprintf(stderr, "[photo] %s ist mit %d × %d Pixeln zu groß — nicht geöffnet\n",
                             file, w, h);
            } else {
                std::fprintf(stderr, "[photo] %s ist zu groß — nicht geöffnet\n", file);
            }
            // The pixel count is the limit told unless a side is known to pass its own.
            key = w > platform::kMaxImageSide || h > platform::kMaxImageSide
                      ? "photoOffer.tooLargeSide"
                      : "photoOffer.tooLarge";
            break;
        case platform::ImageStatus::Unreadable:
            std::fprintf(stderr, "[photo] %s ließ sich nicht lesen — nicht geöffnet\n", file);
            break;
    }
    message() = Message{key};
}

// Asks the screen beneath to make way; a screen busy with its own dialog keeps the offer out.
bool roomBelow() {
    Screen* below = Game::instance().current.get();
    return below == nullptr || below->makeRoomForDialog();
}

// How many pieces of the game in progress at that grid are placed; -1 without one.
int placedOf(const std::string& levelId, int rows, int cols) {
    if (levelId.empty()) return -1;
    const store::SavedPuzzle& saved = store::savedPuzzle(levelId, rows, cols);
    if (!saved.valid) return -1;
    return static_cast<int>(std::count_if(saved.pieces.begin(), saved.pieces.end(),
                                          [](const store::SavedPiece& p) { return p.placed; }));
}

std::vector<OfferChoice> choicesOf(const Offer& o) {
    std::vector<OfferChoice> choices = o.photo ? photoChoices(o.aspect) : levelChoices();
    const std::string& id = o.levelId.empty() ? o.importedId : o.levelId;
    for (OfferChoice& c : choices) c.placed = placedOf(id, c.rows, c.cols);
    return choices;
}

// The thumbnail is made off the frame, upright and square as on the picker's cards.
void askForThumb(Offer& o, const std::string& image, int side) {
    o.thumb.reset();
    o.thumbWork = std::make_unique<platform::DetachedWork<OfferThumb>>([image, side] {
        OfferThumb made;
        made.surface.reset(squareThumb(image, side, &made.aspect), cairo_surface_destroy);
        return made;
    });
}

// A level keeps its difficulties; any other puzzle, and a photo file, is a photo cut by its
// shape: the file's as its head tells it until the import knows it upright.
void open(const std::string& levelId, const std::string& path, double aspect) {
    Offer& o = offer();
    if (o.view.busy) return;
    o.open = true;
    o.levelId = levelId;
    o.path = path;
    o.importedId.clear();
    o.photo = levelId.empty() || core::levelById(levelId) == nullptr;
    o.aspect = aspect > 0 ? aspect : 1;
    o.name.clear();
    o.thumbWork.reset();
    o.thumb.reset();
    std::string image = path;
    PictureRef picture;
    if (!levelId.empty() && pictureById(levelId, &picture)) {
        if (pictureAspect(picture) > 0) o.aspect = pictureAspect(picture);
        o.name =
            picture.level ? levelLabel(picture.level->number) : platform::shownName(picture.name);
        image = picture.imagePath;
    } else if (!path.empty()) {
        o.name = platform::shownName(photoTitle(std::filesystem::path(path).filename().string()));
    }
    if (o.photo) {
        askForThumb(o, image, static_cast<int>(std::lround(offerThumbSide() * gpuScale())));
        o.view = OfferView{photoChoiceFor(choicesOf(o), store::settings().photoPieces), false};
    } else {
        o.view = OfferView{store::settings().difficulty, false};
    }
}

void close() {
    offer().open = false;
}

// The puzzle at the chosen grid; a saved game of it resumes there. Back from it is the menu.
// A photo's count is the one the next photo is offered at first.
void play(const std::string& levelId, const std::vector<OfferChoice>& choices, int selected) {
    const OfferChoice& c = choices[std::clamp(selected, 0, static_cast<int>(choices.size()) - 1)];
    if (c.count > 0 && store::settings().photoPieces != c.count) {
        store::settings().photoPieces = c.count;
        store::saveSettings();
    }
    Game& game = Game::instance();
    game.resetTo(GameState{Menu});
    game.push(GameState{Playing, levelId, c.rows, c.cols});
    close();
}

// The file as it is now, by its absolute path; no path when it cannot be looked at.
store::PhotoSource stampOf(const std::string& path) {
    store::PhotoSource source;
    std::error_code error;
    const std::string absolute = std::filesystem::absolute(path, error).string();
    if (!error && fileStamp(absolute, &source.size, &source.mtime)) source.path = absolute;
    return source;
}

// Whether dir takes new files: it is a folder that may be written, or the nearest folder above
// it that exists is, so that it can be made.
bool folderWritable(const std::string& dir) {
    struct stat st {};
    if (::stat(dir.c_str(), &st) == 0) {
        return S_ISDIR(st.st_mode) && ::access(dir.c_str(), W_OK | X_OK) == 0;
    }
    const size_t slash = dir.find_last_of('/');
    if (errno != ENOENT || slash == std::string::npos || slash == 0) return false;
    return folderWritable(dir.substr(0, slash));
}

// The import runs on a worker thread, so the window goes on drawing the busy Start button;
// the store is told on this thread once the copy is written.
void startImport(Offer& o) {
    o.view.busy = true;
    o.import = std::async(std::launch::async, [path = o.path, dir = paths::ownPhotosDir()] {
        OfferImport result;
        result.source = stampOf(path);
        result.imported = platform::importPhoto(path, dir);
        result.folderUnwritable = result.imported.notKept && !folderWritable(dir);
        return result;
    });
}

// Records the photo of a finished import and returns its id; empty, with its message shown,
// when it is not kept.
std::string keepImported(const std::string& path, const OfferImport& result) {
    const platform::PhotoImport& imported = result.imported;
    if (imported.notKept) {
        if (result.folderUnwritable) {
            std::fprintf(stderr, "[photo] %s: in %s lässt sich nichts schreiben — nicht geöffnet\n",
                         platform::consoleText(path).c_str(), paths::ownPhotosDir().c_str());
        } else {
            std::fprintf(stderr, "[photo] %s ließ sich nicht in %s ablegen — nicht geöffnet\n",
                         platform::consoleText(path).c_str(), paths::ownPhotosDir().c_str());
        }
        message() =
            Message{result.folderUnwritable ? "photoOffer.folderUnwritable" : "photoOffer.notKept"};
        return {};
    }
    if (imported.status != platform::ImageStatus::Ok) {
        refuse(path, imported.status, 0, 0);
        return {};
    }
    store::OwnPhoto photo;
    photo.id = "photo-" + imported.hash;
    photo.name = std::filesystem::path(path).stem().string();
    photo.width = imported.width;
    photo.height = imported.height;
    photo.source = result.source;
    const store::PhotoAdded added = store::addOwnPhoto(photo);
    if (added == store::PhotoAdded::Added) return photo.id;
    // Off the list, copies made for this photo alone would never be found again.
    if (imported.made) platform::removeImportedCopies(paths::ownPhotosDir(), imported.hash);
    if (added == store::PhotoAdded::Full) {
        std::fprintf(stderr,
                     "[photo] %s kommt nicht dazu: jedes eigene Foto hat ein angefangenes "
                     "Puzzle — nicht geöffnet\n",
                     platform::consoleText(path).c_str());
        message() = Message{"photoOffer.allInPlay"};
    } else {
        message() = Message{"photoOffer.notKept"};
    }
    return {};
}

void finishImport(Offer& o) {
    if (!o.view.busy || o.import.wait_for(std::chrono::seconds(0)) != std::future_status::ready) {
        return;
    }
    const OfferImport result = o.import.get();
    o.view.busy = false;
    const std::string id = keepImported(o.path, result);
    if (id.empty()) {
        close();
        return;
    }
    // Cut as the copy stands upright, which a photo turned by its EXIF tag changes.
    const platform::PhotoImport& imported = result.imported;
    play(id, photoChoices(static_cast<double>(imported.width) / imported.height), o.view.selected);
}

// A difficulty's name over its count and grid, or a photo's count over its grid and, for a
// game in progress, how far it got.
void drawChoice(Ctx& ctx, const Rect& r, const OfferChoice& c, bool selected, double alpha) {
    if (selected) {
        fillRoundedRect(ctx.cr, r, 12, kAccent, alpha);
    } else {
        fillRoundedRect(ctx.cr, r, 12, kInk, ctx.hover(r) ? alpha : 0.85 * alpha);
        strokeRoundedRect(ctx.cr, r, 12, 1, kBorder, alpha);
    }
    const unsigned ink = selected ? kInk : kLightText;
    const unsigned muted = selected ? kInk : kMutedText;
    const double cx = r.x + r.w / 2;
    const double cy = r.y + r.h / 2;
    const std::string count =
        i18n::tr("difficulty.pieces", {{"count", std::to_string(c.rows * c.cols)}});
    if (c.key) {
        drawTextCentered(ctx.cr, cx, cy - 10, i18n::tr(c.key),
                         textStyle(15, true, ink, r.w - 16, alpha));
        drawTextCentered(ctx.cr, cx, cy + 11, count + kDotSeparator + formatGrid(c.rows, c.cols),
                         textStyle(12, false, muted, r.w - 16, alpha));
        return;
    }
    const double shift = c.placed >= 0 ? -11 : 0;
    drawTextCentered(ctx.cr, cx, cy - 10 + shift, count, textStyle(15, true, ink, r.w - 16, alpha));
    drawTextCentered(ctx.cr, cx, cy + 11 + shift, formatGrid(c.rows, c.cols),
                     textStyle(12, false, muted, r.w - 16, alpha));
    if (c.placed < 0) return;
    const std::string progress = i18n::tr(
        "photoOffer.placed",
        {{"placed", std::to_string(c.placed)}, {"count", std::to_string(c.rows * c.cols)}});
    drawTextCentered(ctx.cr, cx, cy + 23, progress,
                     textStyle(12, true, selected ? kInk : kAccent, r.w - 12, alpha));
}

// The photo's thumbnail in its square, a plain square until it is made.
void drawThumb(Ctx& ctx, Offer& o, const Rect& r) {
    OfferThumb made;
    if (o.thumbWork && o.thumbWork->take(&made)) {
        o.thumbWork.reset();
        o.thumb = made.surface;
        // A file's head tells its size as stored; its EXIF tag may turn it.
        if (o.levelId.empty() && made.aspect > 0) o.aspect = made.aspect;
    }
    if (o.thumbWork) ctx.changesAt(ctx.time + kProbePollSeconds);
    cairo_t* cr = ctx.cr;
    cairo_surface_t* surface = o.thumb.get();
    if (!surface) {
        fillRoundedRect(cr, r, 10, kInk, 1);
        strokeRoundedRect(cr, r, 10, 1, kBorder, 1);
        return;
    }
    const double side = cairo_image_surface_get_width(surface);
    cairo_save(cr);
    roundedRectPath(cr, r, 10);
    cairo_clip(cr);
    cairo_translate(cr, r.x, r.y);
    cairo_scale(cr, r.w / side, r.h / side);
    cairo_set_source_surface(cr, surface, 0, 0);
    cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_GOOD);
    cairo_paint(cr);
    cairo_restore(cr);
    strokeRoundedRect(cr, r, 10, 1, kBorder, 1);
}

// The title, and for a photo its thumbnail and name beside it.
void drawHeading(Ctx& ctx, Offer& o, const OfferLayout& l) {
    if (!o.photo) {
        drawTextCentered(ctx.cr, l.card.x + l.card.w / 2, l.titleY, i18n::tr("difficulty.title"),
                         textStyle(20, true, kAccent, l.card.w - 2 * (l.close.w + 16)));
        return;
    }
    drawThumb(ctx, o, l.thumb);
    const double room = l.textRight - l.textLeft;
    const double cx = (l.textLeft + l.textRight) / 2;
    drawTextCentered(ctx.cr, cx, l.titleY, i18n::tr("photoOffer.title"),
                     textStyle(20, true, kAccent, room));
    drawTextCentered(ctx.cr, cx, l.nameY, "\u2068" + o.name + "\u2069",
                     textStyle(15, false, kLightText, room));
}

void drawStart(Ctx& ctx, const Rect& r, bool busy) {
    const bool hovered = !busy && ctx.hover(r);
    fillRoundedRect(ctx.cr, r, 12, kAccent, busy ? 0.6 : hovered ? 1 : 0.92);
    const double cy = r.y + r.h / 2;
    if (!busy) {
        drawTextCentered(ctx.cr, r.x + r.w / 2, cy, i18n::tr("difficulty.start"),
                         textStyle(16, true, kInk, r.w - 16));
        return;
    }
    // A turning arc: the photo is being imported.
    ctx.keepsMoving();
    const double turn = std::fmod(ctx.time * 1.5, 1.0) * 2 * M_PI;
    cairo_save(ctx.cr);
    cairo_new_path(ctx.cr);
    cairo_arc(ctx.cr, r.x + r.w / 2, cy, 11, turn, turn + 1.4 * M_PI);
    cairo_set_line_width(ctx.cr, 3);
    cairo_set_line_cap(ctx.cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_source_rgb(ctx.cr, ((kInk >> 16) & 0xFF) / 255.0, ((kInk >> 8) & 0xFF) / 255.0,
                         (kInk & 0xFF) / 255.0);
    cairo_stroke(ctx.cr);
    cairo_restore(ctx.cr);
}

void ringOffer(Ctx& ctx, const OfferLayout& l, const OfferFocus& focus) {
    if (focusRingShows(focus.close)) focusRing(ctx, l.close, 8);
    if (focusRingShows(focus.start)) focusRing(ctx, l.start, 12);
    for (size_t i = 0; i < l.choices.size(); ++i) {
        if (focusRingShows(focus.choices[i])) focusRing(ctx, l.choices[i], 12);
    }
}

// Draws the dialog; its step is taken only when this frame's input is the dialog's.
void runDialog(Ctx& ctx, bool takesInput) {
    Offer& o = offer();
    finishImport(o);
    if (!o.open) return;
    const std::vector<OfferChoice> choices = choicesOf(o);
    const OfferLayout l =
        offerLayout(ctx.width, ctx.height, static_cast<int>(choices.size()), i18n::currentIsRtl(),
                    o.photo ? OfferKind::Photo : OfferKind::Level);
    const int selected = o.view.selected;
    // Modal: the press its controls leave is its own, so nothing drawn after it takes it.
    Layer layer(ctx);
    const OfferFocus focus = focusOffer(l, o.view.selected);
    const OfferStep clicked = takesInput ? stepOffer(ctx, o.view, l) : OfferStep::Stay;
    // A click on a choice moves the focus there too.
    if (o.view.selected != selected) focusClicked(focus.choices[o.view.selected]);
    const OfferStep step = takesInput ? stepOfferFocus(o.view, focus, clicked) : OfferStep::Stay;

    fillRect(ctx.cr, {0, 0, ctx.width, ctx.height}, 0x000000, 0.7);
    fillRoundedRect(ctx.cr, l.card, 18, kPanel, 1);
    strokeRoundedRect(ctx.cr, l.card, 18, 1, kBorder, 1);
    drawHeading(ctx, o, l);
    const bool closeHover = !o.view.busy && ctx.hover(l.close);
    drawTextCentered(
        ctx.cr, l.close.x + l.close.w / 2, l.close.y + l.close.h / 2, "\u00D7",
        textStyle(24, false, closeHover ? kLightText : kMutedText, 0, o.view.busy ? 0.4 : 1));
    const double alpha = o.view.busy ? 0.5 : 1;
    for (size_t i = 0; i < choices.size(); ++i) {
        drawChoice(ctx, l.choices[i], choices[i], static_cast<int>(i) == o.view.selected, alpha);
    }
    drawStart(ctx, l.start, o.view.busy);
    ringOffer(ctx, l, focus);

    if (step == OfferStep::Stay) return;
    audio::play(audio::Sfx::Click);
    if (step == OfferStep::Cancel) {
        close();
    } else if (!o.levelId.empty()) {
        play(o.levelId, choices, o.view.selected);
    } else {
        startImport(o);
    }
}

// Where the screen below leaves room for a note: its own band, else its header's middle.
Rect noteBandOf(Ctx& ctx, Screen* below) {
    const Rect band = below ? below->noteBand(ctx) : Rect{};
    if (band.w > 0 && band.h > 0) return band;
    const Rect back = backButtonRect(ctx);
    const double side = back.x + back.w + 12;
    const double header = isLargeLayout(ctx) ? 60 : 52;
    return {side, 4, std::max(ctx.width - 2 * side, 0.0), header - 8};
}

// A line in a box of its own colour, in the middle of the band.
void drawNote(Ctx& ctx, const Rect& band, const std::string& text, unsigned ink, double alpha) {
    TextStyle style = textStyle(15, false, ink, 0, alpha);
    style.wrapWidth = std::max(std::min(band.w - 40, 520.0), 40.0);
    style.maxLines = 2;
    double tw = 0, th = 0;
    measureText(ctx.cr, text, style, &tw, &th);
    const double pad = std::clamp((band.h - th) / 2, 4.0, 12.0);
    const double h = th + 2 * pad;
    const Rect box{band.x + (band.w - tw) / 2 - 20, band.y + (band.h - h) / 2, tw + 40, h};
    // Opaque, so nothing beneath shows through the text.
    fillRoundedRect(ctx.cr, box, 12, kPanel, alpha);
    strokeRoundedRect(ctx.cr, box, 12, 1, kBorder, alpha);
    drawTextCentered(ctx.cr, box.x + box.w / 2, box.y + box.h / 2, text, style);
}

void drawMessage(Ctx& ctx, const Rect& band) {
    Message& m = message();
    if (m.key.empty()) return;
    if (m.shownAt < 0) m.shownAt = ctx.time;
    const double alpha = offerMessageAlpha(ctx.time - m.shownAt);
    if (alpha <= 0) {
        m = Message{};
        return;
    }
    // Still until it fades out at its end.
    if (alpha < 1) {
        ctx.keepsMoving();
    } else {
        ctx.changesAt(m.shownAt + offerMessageFadeStart());
    }
    drawNote(ctx, band, i18n::tr(m.key), kLightText, alpha);
}

// What the check of the photo offered last found: the dialog, or the message why not.
void offerChecked(const std::string& path, const OfferProbeResult& r) {
    if (r.status != platform::ImageStatus::Ok) {
        refuse(path, r.status, r.width, r.height);
        return;
    }
    // An import under way, or the screen's own dialog, keeps the file out.
    if (offer().view.busy || !roomBelow()) {
        std::fprintf(stderr, "[photo] %s kam, während ein Dialog offen war — nicht geöffnet\n",
                     platform::consoleText(path).c_str());
        return;
    }
    open("", path, r.height > 0 ? static_cast<double>(r.width) / r.height : 1);
    for (const store::OwnPhoto& photo : store::ownPhotos()) {
        const store::PhotoSource& s = photo.source;
        if (!s.path.empty() && s.path == r.source.path && s.size == r.source.size &&
            s.mtime == r.source.mtime) {
            offer().importedId = photo.id;
        }
    }
}

// Hands on the check's result once it is done; false while it is still out.
bool takeProbe() {
    OfferProbe& p = probe();
    OfferProbeResult result;
    if (!p.work || !p.work->take(&result)) return false;
    const std::string path = p.path;
    p = OfferProbe{};
    offerChecked(path, result);
    return true;
}

// While the check is still out, a quiet line tells it once it takes long enough to be
// noticed, and the frame comes back to look again.
void pollProbe(Ctx& ctx) {
    OfferProbe& p = probe();
    if (takeProbe() || !p.work) return;
    if (p.since < 0) p.since = ctx.time;
    if (ctx.time - p.since >= kProbeGiveUpSeconds) {
        std::fprintf(stderr, "[photo] %s antwortet nicht — nicht geöffnet\n",
                     platform::consoleText(p.path).c_str());
        p = OfferProbe{};
        message() = Message{"photoOffer.noAnswer"};
        return;
    }
    ctx.changesAt(ctx.time + kProbePollSeconds);
}

void drawProbe(Ctx& ctx, const Rect& band) {
    const OfferProbe& p = probe();
    if (!p.work || p.since < 0 || ctx.time - p.since < kProbeQuietSeconds) return;
    drawNote(ctx, band, i18n::tr("photoOffer.checking"), kMutedText, 1);
}

}  // namespace

void offerPhotoFile(const std::string& path) {
    OfferProbe& p = probe();
    p = OfferProbe{};
    p.path = path;
    p.work = std::make_unique<platform::DetachedWork<OfferProbeResult>>([path] {
        OfferProbeResult r;
        r.status = platform::probeImage(path, &r.width, &r.height);
        r.source = stampOf(path);
        return r;
    });
}

bool photoOfferChecking() {
    return probe().work != nullptr;
}

void takeCheckedPhoto() {
    takeProbe();
}

void offerPuzzle(const std::string& levelId) {
    if (roomBelow()) open(levelId, "", 1);
}

void settlePhotoImport() {
    Offer& o = offer();
    if (!o.view.busy) return;
    const OfferImport result = o.import.get();
    o.view.busy = false;
    keepImported(o.path, result);
    close();
}

bool photoOfferOpen() {
    return offer().open;
}

std::vector<OfferChoice> photoOfferChoices() {
    return offer().open ? choicesOf(offer()) : std::vector<OfferChoice>();
}

int photoOfferSelected() {
    return offer().view.selected;
}

std::string photoOfferMessage() {
    return message().key;
}

void photoOfferFrame(Ctx& ctx, Screen* below) {
    pollProbe(ctx);
    // The splash runs its course first; what was offered meanwhile waits for the next screen.
    if (Game::instance().stack.back().kind == Splash) {
        if (below) below->update(ctx);
        return;
    }
    const bool wasOpen = photoOfferOpen();
    {
        InputShield shield(ctx, wasOpen);
        if (below) below->update(ctx);
    }
    // Opened by the screen below in this frame: the click that opened it is not the dialog's.
    if (photoOfferOpen()) runDialog(ctx, wasOpen);
    const Rect band = noteBandOf(ctx, below);
    drawProbe(ctx, band);
    drawMessage(ctx, band);
}

}  // namespace ui
