#include <SDL_keycode.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "audio/audio.h"
#include "core/level_photo.h"
#include "i18n/i18n.h"
#include "paths/paths.h"
#include "paths/pictures_dir.h"
#include "platform/detached_work.h"
#include "platform/outside_text.h"
#include "store/own_photos.h"
#include "store/saves.h"
#include "ui/claim.h"
#include "ui/focus.h"
#include "ui/game.h"
#include "ui/gpu.h"
#include "ui/pictures.h"
#include "ui/screens/level_select_screen_cards.h"
#include "ui/screens/menu_screen_notices.h"
#include "ui/screens/photo_offer.h"
#include "ui/screens/photo_picker_cards.h"
#include "ui/screens/photo_picker_entries.h"
#include "ui/screens/photo_picker_folder.h"
#include "ui/screens/photo_picker_grid.h"
#include "ui/screens/photo_thumbs.h"
#include "ui/screens/screens.h"
#include "ui/text.h"
#include "ui/widgets.h"

namespace ui {

namespace {

constexpr double kTabGap = 8;
// Finished thumbnails uploaded in one frame, so a burst of them never stalls it.
constexpr size_t kUploadsPerFrame = 4;
// Rows asked for beyond those in view, so that a slow scroll finds them ready.
constexpr int kRowsAhead = 2;
// A folder read this fast shows no line saying so, so entering one does not flicker.
constexpr double kQuietReadSeconds = 0.3;
// How often the frame looks for a folder or thumbnails still to come.
constexpr double kPollSeconds = 0.05;

enum Tab { GalleryTab = 0, TemplatesTab = 1 };

std::vector<ImportedPick> importedPicks() {
    std::vector<ImportedPick> picks;
    for (const store::OwnPhoto& p : store::ownPhotos()) {
        PictureRef picture;
        if (pictureById(p.id, &picture)) {
            picks.push_back({p.id, p.name, picture.imagePath, p.source});
        }
    }
    return picks;
}

class PhotoPickerScreen : public Screen {
  public:
    // The pictures folder is looked for on a worker, like every listing: it may lie on a
    // share that never answers.
    PhotoPickerScreen()
        : rootSearch(std::make_unique<platform::DetachedWork<std::string>>(paths::picturesDir)),
          loader(paths::cacheDir() + "/thumbs") {
        const char* h = std::getenv("HOME");
        home = h ? h : "";
        templates = templatePicks(buildLevelCards(store::solves(), store::savedPuzzles()));
        rebuildGallery();
    }

    void update(Ctx& ctx) override {
        bool back = false;
        const double hh = screenHeader(ctx, i18n::tr("photoPick.title"), &back);
        if (back || ctx.input.hasKey(SDLK_ESCAPE)) {
            Game::instance().pop();
            return;
        }
        takeRoot();
        takeListing();
        if (!listed && readSince < 0) readSince = ctx.time;
        takeThumbs();

        const bool rtl = i18n::currentIsRtl();
        tabs(ctx, hh, rtl);
        if (tab == GalleryTab) folderLine(ctx, pickGridTop(hh, false));
        const double top = pickGridTop(hh, tab == GalleryTab);
        const std::vector<PickEntry>& picks = tab == GalleryTab ? gallery : templates;
        const PickEntry* chosen = grid(ctx, picks, top, rtl);
        // The folder or thumbnails come from workers: looked for again soon.
        if (!listed || loader.waiting()) ctx.changesAt(ctx.time + kPollSeconds);
        if (chosen) choose(*chosen);
    }

  private:
    // The two tab buttons under the header.
    void tabs(Ctx& ctx, double hh, bool rtl) {
        const double w = std::min(240.0, (ctx.width - 40 - kTabGap) / 2);
        const double y = hh + kPickTabsTop;
        const double start = ctx.width / 2 - w - kTabGap / 2;
        const Rect first{start, y, w, kPickTabH};
        const Rect second{start + w + kTabGap, y, w, kPickTabH};
        if (plainButton(ctx, rtl ? second : first, i18n::tr("photoPick.fromGallery"),
                        tab == GalleryTab)) {
            tab = GalleryTab;
        }
        if (plainButton(ctx, rtl ? first : second, i18n::tr("photoPick.builtin"),
                        tab == TemplatesTab)) {
            tab = TemplatesTab;
        }
        // Page Up and Page Down, a game controller's shoulders, go to the tab before and after.
        if (ctx.input.hasKey(SDLK_PAGEUP)) tab = GalleryTab;
        if (ctx.input.hasKey(SDLK_PAGEDOWN)) tab = TemplatesTab;
    }

    // The folder shown, shortened to fit, in the line whose top is top.
    void folderLine(Ctx& ctx, double top) {
        const TextStyle style = textStyle(13, false, kMutedText);
        const double room = ctx.width - 40;
        if (shownFolderWidth != room) {
            shownFolder = cutToFit(ctx.cr, platform::shownName(shortenedPath(folder, home)), style,
                                   room, CutEnd::Head);
            shownFolderWidth = room;
        }
        drawTextCentered(ctx.cr, ctx.width / 2, top + kPickFolderLineH / 2, ltrIsolate(shownFolder),
                         style);
    }

    // A photo that could not be read is still offered: the dialog says why.
    static bool pickable(const PickEntry& e) { return !(e.kind == PickKind::Template && e.locked); }

    // A card out of view, registered for the focus only; a key acting on it is not taken,
    // since it is not shown.
    static void focusPick(const PickEntry& e, const Rect& c) {
        FocusScope scope(e.path);
        if (pickable(e)) focusable("card", c);
    }

    // Draws the cards in view and asks for their thumbnails; returns the card activated.
    const PickEntry* grid(Ctx& ctx, const std::vector<PickEntry>& picks, double top, bool rtl) {
        const double h = ctx.height;
        const PickGrid g = pickGrid(ctx.width, rtl);
        const Rect visible{0, top, ctx.width, h - top};
        const int count = static_cast<int>(picks.size());
        const std::string note = tab == GalleryTab ? shownNote(ctx) : std::string();
        const double content = pickContentHeight(g, count) + (note.empty() ? 0 : 60);
        double& scroll = scrolls[tab];
        revealFocus(visible, &scroll);
        applyScroll(ctx, visible, content, &scroll);

        int first = 0;
        int last = 0;
        pickCardsInView(g, count, scroll, visible.h, &first, &last);
        const int side = static_cast<int>(std::lround(g.cardW * gpuScale()));
        askForThumbs(picks, first, last, std::min(count, last + kRowsAhead * g.columns), side);

        cairo_t* cr = ctx.cr;
        cairo_save(cr);
        cairo_rectangle(cr, visible.x, visible.y, visible.w, visible.h);
        cairo_clip(cr);
        gpuSetClip(visible.x, visible.y, visible.w, visible.h);
        const PickEntry* chosen = nullptr;
        const PickEntry* removed = nullptr;
        Rect removeHovered;
        {
            // Cards scrolled under the tabs must not take a click meant for them.
            InputShield shield(ctx, !visible.contains(ctx.input.mouseX, ctx.input.mouseY),
                               Shielded::Pointer);
            FocusArea area(&scroll);
            // A row either side of the view takes the focus too, which scrolls it in.
            const int before = std::max(first - g.columns, 0);
            const int after = std::min(last + g.columns, count);
            for (int k = before; k < first; ++k)
                focusPick(picks[k], pickCardRect(g, k, top, scroll));
            for (int k = last; k < after; ++k) focusPick(picks[k], pickCardRect(g, k, top, scroll));
            for (int k = first; k < last; ++k) {
                const PickEntry& e = picks[k];
                const Rect c = pickCardRect(g, k, top, scroll);
                FocusScope scope(e.path);
                const std::string key = pickThumbKey(e.path, side);
                const bool isFailed = failed.count(key) != 0;
                drawPickCard(ctx, e, c, gpuCachedTexture(key, side, side), isFailed);
                if (e.kind == PickKind::Imported) {
                    const Rect r = pickRemoveRect(c, rtl);
                    drawPickRemove(ctx, r);
                    if (ctx.hover(r)) removeHovered = r;
                    if (focusableClick(ctx, r, "remove", r.w / 2)) removed = &e;
                }
                if (pickable(e) && focusableClick(ctx, c, "card", 4)) chosen = &e;
            }
        }
        if (!note.empty()) {
            const double y =
                count > 0 ? top + pickContentHeight(g, count) - scroll + 24 : top + visible.h / 2;
            drawTextCentered(cr, ctx.width / 2, y, i18n::tr(note),
                             textStyle(16, false, kMutedText, ctx.width - 40));
        }
        gpuClearClip();
        cairo_restore(cr);
        scrollbar(ctx, visible, content, scroll);
        if (removeHovered.w > 0) tooltip(ctx, removeHovered, i18n::tr("photoPick.remove"));

        if (removed) {
            audio::play(audio::Sfx::Click);
            store::removeOwnPhoto(removed->id);
            rebuildGallery();
            return nullptr;
        }
        if (chosen) audio::play(audio::Sfx::Click);
        return chosen;
    }

    // The cards in view first, the top one first of all, since the loader takes the newest
    // request first; the rows ahead are asked for before them so they come after.
    void askForThumbs(const std::vector<PickEntry>& picks, int first, int last, int ahead,
                      int side) {
        auto ask = [&](int k) {
            const PickEntry& e = picks[k];
            if (e.kind == PickKind::Up || e.kind == PickKind::Folder) return;
            const std::string key = pickThumbKey(e.path, side);
            if (failed.count(key) != 0 || gpuCachedTexture(key, side, side)) return;
            loader.request(ThumbRequest{e.path, e.size, e.mtime, side});
        };
        for (int k = ahead - 1; k >= last; --k) ask(k);
        for (int k = last - 1; k >= first; --k) ask(k);
    }

    void takeThumbs() {
        for (ThumbResult& r : loader.take(kUploadsPerFrame)) {
            const std::string key = pickThumbKey(r.path, r.side);
            if (!r.surface) {
                failed.insert(key);
                continue;
            }
            uploadPickThumb(key, r.surface);
            cairo_surface_destroy(r.surface);
        }
    }

    // A copy: entering a folder replaces the entries.
    void choose(PickEntry e) {
        switch (e.kind) {
            case PickKind::Up:
            case PickKind::Folder:
                openFolder(e.path);
                break;
            case PickKind::Photo:
                offerPhotoFile(e.path);
                break;
            case PickKind::Imported:
                offerPuzzle(e.id);
                break;
            case PickKind::Template:
                // A photo puzzle beside the level, in piece counts and with games of its own.
                offerPuzzle(core::levelPhotoId(*e.level));
                break;
        }
    }

    // The line under the cards; a folder still being read says so once it takes a while.
    std::string shownNote(const Ctx& ctx) const {
        if (!listed && (readSince < 0 || ctx.time - readSince < kQuietReadSeconds)) return {};
        return folderNoteKey(listed, access, gallery);
    }

    void takeRoot() {
        std::string found;
        if (!rootSearch || !rootSearch->take(&found)) return;
        rootSearch.reset();
        root = found;
        openFolder(root);
    }

    void openFolder(const std::string& path) {
        folder = isWithin(root, path) ? path : root;
        shownFolderWidth = -1;
        scrolls[GalleryTab] = 0;
        listed = false;
        readSince = -1;
        items.clear();
        access = FolderAccess::Listed;
        loader.clearQueue();
        listing = std::make_unique<FolderListing>(folder);
        rebuildGallery();
    }

    void takeListing() {
        FolderContents contents;
        if (listed || !listing || !listing->take(&contents)) return;
        items = std::move(contents.items);
        access = contents.access;
        listed = true;
        rebuildGallery();
    }

    // A click under way on a card replaced meanwhile ends on another card, named after its
    // own photo (ui/claim.h): it takes no click begun on the card before.
    void rebuildGallery() { gallery = galleryPicks(importedPicks(), root, folder, items); }

    // Until found, the gallery tab shows only the imported photos.
    std::unique_ptr<platform::DetachedWork<std::string>> rootSearch;
    std::string root;
    std::string home;
    std::string folder;
    std::string shownFolder;
    double shownFolderWidth = -1;
    std::unique_ptr<FolderListing> listing;
    bool listed = false;
    // When the frame first waited for the folder shown; below zero until then.
    double readSince = -1;
    std::vector<FolderItem> items;
    FolderAccess access = FolderAccess::Listed;
    std::vector<PickEntry> gallery;
    std::vector<PickEntry> templates;
    std::set<std::string> failed;
    double scrolls[2] = {0, 0};
    int tab = GalleryTab;
    ThumbLoader loader;
};

}  // namespace

std::unique_ptr<Screen> makePhotoPickerScreen() {
    return std::make_unique<PhotoPickerScreen>();
}

}  // namespace ui
