/*
 * Checks the photo picker's logic on plain values, with no window and no real folder. Imported
 * photos, a folder's listing and the level cards go in; the entries that come out are compared as
 * short strings, so their order and selection are tested together. The same path strings drive the
 * folder navigation, whose root is the limit for going up. The later tests take the grid, the
 * range of cards in view, the cache names and the note under the cards apart from the entries,
 * mostly by relations between results rather than fixed pixels.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/catalog.h"
#include "ui/screens/level_select_screen_cards.h"
#include "ui/screens/photo_picker_entries.h"
#include "ui/screens/photo_picker_grid.h"
#include "ui/screens/photo_thumbs.h"

namespace {

// Turns each entry into its kind and the one field that tells it from its neighbours, so a failed
// comparison prints a readable list. An imported photo goes by its name, a template by its id and
// the rest by path. An entry of a kind without a case would add no string, and the list would come
// out short.
std::vector<std::string> shown(const std::vector<ui::PickEntry>& picks) {
    std::vector<std::string> out;
    for (const ui::PickEntry& e : picks) {
        switch (e.kind) {
            case ui::PickKind::Imported:
                out.push_back("imported " + e.name);
                break;
            case ui::PickKind::Up:
                out.push_back("up " + e.path);
                break;
            case ui::PickKind::Folder:
                out.push_back("folder " + e.path);
                break;
            case ui::PickKind::Photo:
                out.push_back("photo " + e.path);
                break;
            case ui::PickKind::Template:
                out.push_back("template " + e.id);
                break;
        }
    }
    return out;
}

TEST(PhotoFileName, JpegAndPngByExtensionInAnyCase) {
    for (const char* name : {"a.jpg", "b.JPG", "c.jpeg", "d.JpEg", "e.png", "f.PNG", "x.y.png"}) {
        EXPECT_TRUE(ui::isPhotoFileName(name)) << name;
    }
    // The last extension decides, so "b.jpg.txt" is out, and it must match whole: neither "d.pn"
    // nor "e.jpgx" passes. ".png" has nothing before its dot and "png" has no dot at all.
    for (const char* name : {"a.gif", "b.jpg.txt", "png", ".png", "c.", "d.pn", "e.jpgx", "f"}) {
        EXPECT_FALSE(ui::isPhotoFileName(name)) << name;
    }
    // Just the last extension is cut: "a.b.PNG" keeps its inner dot, and a name without an
    // extension stays whole.
    EXPECT_EQ(ui::photoTitle("Holiday 2024.jpeg"), "Holiday 2024");
    EXPECT_EQ(ui::photoTitle("a.b.PNG"), "a.b");
    EXPECT_EQ(ui::photoTitle("plain"), "plain");
}

TEST(GalleryPicks, ImportedThenUpThenFoldersByNameThenPhotosNewestFirst) {
    const std::vector<ui::ImportedPick> imported{{"photo-1", "Cat", "/d/1.jpg", {}},
                                                 {"photo-2", "Dog", "/d/2.jpg", {}}};
    // A folder item gives name, folder or not, modification time, then size. Three photos share
    // the time 300, so their names decide: a.jpg, b.jpeg, new.PNG, with old.jpg at 100 last.
    // ".hidden.jpg" and "notes.txt" carry the newest times and would lead the photos if the dot or
    // the extension were not looked at.
    const std::vector<ui::FolderItem> listing{
        {"old.jpg", false, 100, 1}, {"zebra", true, 5, 0},          {"notes.txt", false, 900, 1},
        {"new.PNG", false, 300, 1}, {".hidden.jpg", false, 999, 1}, {"alpha", true, 9, 0},
        {"b.jpeg", false, 300, 1},  {"a.jpg", false, 300, 1},       {".cache", true, 1, 0},
    };
    EXPECT_EQ(shown(ui::galleryPicks(imported, "/p", "/p/trip", listing)),
              (std::vector<std::string>{"imported Cat", "imported Dog", "up /p",
                                        "folder /p/trip/alpha", "folder /p/trip/zebra",
                                        "photo /p/trip/a.jpg", "photo /p/trip/b.jpeg",
                                        "photo /p/trip/new.PNG", "photo /p/trip/old.jpg"}));
    // No way up at the top of the pictures folder, nor from outside it.
    EXPECT_EQ(shown(ui::galleryPicks({}, "/p", "/p", {{"x.jpg", false, 1, 1}})),
              (std::vector<std::string>{"photo /p/x.jpg"}));
    EXPECT_EQ(shown(ui::galleryPicks({}, "/p", "/q", {})), (std::vector<std::string>{}));
    const std::vector<ui::PickEntry> picks = ui::galleryPicks({}, "/p", "/p", listing);
    // The entry's name has lost the extension its path still has, and its time is the listing's.
    EXPECT_EQ(picks.back().name, "old");
    EXPECT_EQ(picks.back().mtime, 100);
}

// A photo imported from the folder shown is listed once, as its kept copy; its original
// comes back once it is changed, as another photo, and a file of its name elsewhere is another.
TEST(GalleryPicks, AnImportedPhotosOriginalIsNotListedAgain) {
    // The origin gives path, size, time, while the listing below gives time before size. Cat
    // matches in all three (40 and 700) and is dropped. Dog's time is 801 against 800, and Owl's
    // path lies in /q, so both stay, Owl first because 900 is newer than 801.
    const std::vector<ui::ImportedPick> imported{
        {"photo-1", "Cat", "/d/1.jpg", {"/p/cat.jpg", 40, 700}},
        {"photo-2", "Dog", "/d/2.jpg", {"/p/dog.jpg", 50, 800}},
        {"photo-3", "Owl", "/d/3.jpg", {"/q/owl.jpg", 60, 900}}};
    const std::vector<ui::FolderItem> listing{
        {"cat.jpg", false, 700, 40}, {"dog.jpg", false, 801, 50}, {"owl.jpg", false, 900, 60}};
    EXPECT_EQ(shown(ui::galleryPicks(imported, "/p", "/p", listing)),
              (std::vector<std::string>{"imported Cat", "imported Dog", "imported Owl",
                                        "photo /p/owl.jpg", "photo /p/dog.jpg"}));
}

// Names from the file system and from an import are shown without the controls that would
// reorder them or break their line; the paths keep the names as they are.
TEST(GalleryPicks, NamesAreShownWithoutReorderingControlsOrLineBreaks) {
    const std::vector<ui::ImportedPick> imported{{"photo-1", "Urlaub\nam Meer", "/d/1.jpg", {}}};
    // The reordering mark vanishes without a trace, while a line break or line separator becomes a
    // space so that the words stay apart. The path must keep every byte, or the file could not be
    // opened by it.
    const std::vector<ui::FolderItem> listing{{"Rechnung\u202Egpj.exe.jpg", false, 2, 1},
                                              {"Mai\u2028Juni", true, 1, 0}};
    std::vector<std::string> names;
    std::vector<std::string> paths;
    for (const ui::PickEntry& e : ui::galleryPicks(imported, "/p", "/p", listing)) {
        names.push_back(e.name);
        paths.push_back(e.path);
    }
    EXPECT_EQ(names, (std::vector<std::string>{"Urlaub am Meer", "Mai Juni", "Rechnunggpj.exe"}));
    EXPECT_EQ(paths, (std::vector<std::string>{"/d/1.jpg", "/p/Mai\u2028Juni",
                                               "/p/Rechnung\u202Egpj.exe.jpg"}));
}

TEST(FolderNavigation, NeverAboveThePicturesFolder) {
    const struct {
        const char* root;
        const char* folder;
        const char* up;
        bool within;
    } cases[] = {
        {"/home/a/Pictures", "/home/a/Pictures/2024/May", "/home/a/Pictures/2024", true},
        {"/home/a/Pictures", "/home/a/Pictures/2024", "/home/a/Pictures", true},
        {"/home/a/Pictures", "/home/a/Pictures", "/home/a/Pictures", true},
        {"/home/a/Pictures", "/home/a", "/home/a/Pictures", false},
        {"/home/a/Pictures", "/home/a/Pictures2/x", "/home/a/Pictures", false},
        {"/home/a/Pictures", "/etc", "/home/a/Pictures", false},
        {"/", "/srv", "/", true},
        {"/", "/srv/photos", "/srv", true},
    };
    // Going up stops at the root, and from a folder outside it leads back to the root.
    // "/home/a/Pictures2/x" begins with the root's text yet is not within it, so the comparison
    // has to end at a slash. The root "/" already ends in one, and up from "/srv" must give "/",
    // not an empty path.
    for (const auto& c : cases) {
        EXPECT_EQ(ui::folderUp(c.root, c.folder), c.up) << c.folder;
        EXPECT_EQ(ui::isWithin(c.root, c.folder), c.within) << c.folder;
    }
    // Joining to "/" must not double the slash.
    EXPECT_EQ(ui::childFolder("/", "srv"), "/srv");
    EXPECT_EQ(ui::childFolder("/srv", "photos"), "/srv/photos");
}

TEST(TemplatePicks, EveryLevelLockedAsOnTheLevelSelectAndBlurredUntilSolved) {
    // One solve of level 1 is enough to open level 2, while level 3 stays locked. Locked levels
    // are listed too, which is why the number of picks equals the number of levels.
    store::SolveEntry solve;
    solve.imageId = "level1";
    solve.rows = 5;
    solve.cols = 6;
    const std::vector<ui::PickEntry> picks = ui::templatePicks(ui::buildLevelCards({solve}, {}));
    ASSERT_EQ(picks.size(), core::levels().size());
    EXPECT_FALSE(picks[0].locked);
    EXPECT_FALSE(picks[1].locked);
    EXPECT_TRUE(picks[2].locked);
    EXPECT_EQ(picks[1].id, "level2");
    // Being unlocked does not reveal a picture: level 2 can be played but is unsolved, so its
    // entry points to the blurred image.
    EXPECT_EQ(picks[0].path, core::levelImagePath(core::levels()[0]));
    EXPECT_EQ(picks[1].path, core::levelBlurPath(core::levels()[1]));
}

TEST(PickGrid, CardsFillTheWidthInMirroredOrderRightToLeft) {
    for (double w : {800.0, 1280.0, 1920.0, 3840.0, 320.0}) {
        SCOPED_TRACE(w);
        const ui::PickGrid g = ui::pickGrid(w, false);
        EXPECT_GE(g.columns, 2);
        // Two cards of 150 and two margins of 20 need 340 before any gap, more than the 320 window
        // has, so the narrow layout may go down to 100 to keep its two columns.
        EXPECT_GE(g.cardW, w < 400 ? 100 : 150);
        EXPECT_DOUBLE_EQ(g.cardH, g.cardW + ui::kPickNameH);
        const ui::Rect first = ui::pickCardRect(g, 0, 100, 0);
        const ui::Rect last = ui::pickCardRect(g, g.columns - 1, 100, 0);
        // Centred, inside the window with its margin, and the next row below the first.
        EXPECT_NEAR(first.x, w - (last.x + last.w), 1e-9);
        EXPECT_GE(first.x, 20);
        EXPECT_DOUBLE_EQ(first.y, 100 + ui::kPickGap);
        // Card number g.columns is the first of the second row: same x as card 0, one card and one
        // gap lower.
        EXPECT_DOUBLE_EQ(ui::pickCardRect(g, g.columns, 100, 0).y,
                         first.y + g.cardH + ui::kPickGap);
        EXPECT_DOUBLE_EQ(ui::pickCardRect(g, g.columns, 100, 0).x, first.x);
        EXPECT_GE(last.x - (ui::pickCardRect(g, g.columns - 2, 100, 0).x + g.cardW),
                  ui::kPickGap - 1e-9);
        // Right to left, card 0 takes the place of the row's last card and the other way round.
        // The index comes from g, so this also relies on both directions having the same number of
        // columns.
        const ui::PickGrid r = ui::pickGrid(w, true);
        EXPECT_DOUBLE_EQ(ui::pickCardRect(r, 0, 100, 0).x, last.x);
        EXPECT_DOUBLE_EQ(ui::pickCardRect(r, g.columns - 1, 100, 0).x, first.x);
    }
    const ui::PickGrid g = ui::pickGrid(800, false);
    // A gap stands above each row and below the last: n rows need n cards and n + 1 gaps, and no
    // cards still leave one gap. One card more than a row holds starts a second row.
    EXPECT_DOUBLE_EQ(ui::pickContentHeight(g, 0), ui::kPickGap);
    EXPECT_DOUBLE_EQ(ui::pickContentHeight(g, 1), g.cardH + 2 * ui::kPickGap);
    EXPECT_DOUBLE_EQ(ui::pickContentHeight(g, g.columns + 1), 2 * g.cardH + 3 * ui::kPickGap);
}

// Exactly the cards that reach into the visible area, whatever the scroll.
TEST(PickGrid, CardsInViewAreThoseThatTouchTheVisibleArea) {
    const ui::PickGrid g = ui::pickGrid(1280, false);
    const int count = 2000;
    const double top = 110;
    const double viewH = 690;
    // The last scroll lies far beyond the 2000 cards; the range must then still be in order and
    // end within the count, as a loop from first to last relies on it.
    for (double scroll : {0.0, 1.0, 13.9, 14.0, 200.0, 5555.5, 60000.0, 1e9}) {
        int first = 0;
        int last = 0;
        ui::pickCardsInView(g, count, scroll, viewH, &first, &last);
        for (int k = 0; k < count; ++k) {
            const ui::Rect c = ui::pickCardRect(g, k, top, scroll);
            // Both comparisons are strict: a card that merely meets an edge shows nothing and need
            // not be in the range.
            const bool touches = c.y + c.h > top && c.y < top + viewH;
            // A card that shows must be in the half-open range, or it would be missing on screen.
            // A card in the range that does not show is allowed here; the bound after the loop
            // limits how many.
            if (touches) {
                EXPECT_TRUE(k >= first && k < last) << "scroll " << scroll << " card " << k;
            }
        }
        // A card is at least 150 high here, so the 690 of the view span at most 4.6 of them; with
        // rows cut at both ends that is six rows.
        EXPECT_LE(last - first, 6 * g.columns) << scroll;
        EXPECT_LE(first, last);
        EXPECT_LE(last, count);
    }
}

TEST(ThumbCacheName, ChangesWithPathSizeTimeAndSide) {
    const ui::ThumbRequest base{"/p/a.jpg", 1000, 5, 160};
    const std::string name = ui::thumbCacheName(base);
    // Sixteen lower-case hex digits and the extension.
    EXPECT_EQ(name.size(), 16u + 4u);
    EXPECT_EQ(name.find_first_not_of("0123456789abcdef"), 16u);
    EXPECT_EQ(name.substr(16), ".jpg");
    // The same request must give the same name each time, or a stored thumbnail would not be found
    // again.
    EXPECT_EQ(ui::thumbCacheName(base), name);
    // The first four differ from the base in one field each, by the smallest step. The side counts
    // as well, since one photo at two sizes needs two files.
    for (const ui::ThumbRequest& other :
         {ui::ThumbRequest{"/p/b.jpg", 1000, 5, 160}, ui::ThumbRequest{"/p/a.jpg", 1001, 5, 160},
          ui::ThumbRequest{"/p/a.jpg", 1000, 6, 160}, ui::ThumbRequest{"/p/a.jpg", 1000, 5, 161},
          // The fields must not run into each other.
          ui::ThumbRequest{"/p/a.jpg1", 0, 5, 160}, ui::ThumbRequest{"/p/a.jpg", 10005, 0, 160}}) {
        EXPECT_NE(ui::thumbCacheName(other), name) << other.path << " " << other.size;
    }
}

// The line under the gallery's cards tells a folder being read, one that cannot be read or
// entered, and one without photos or folders apart.
TEST(FolderNote, SaysWhatTheCardsCannot) {
    ui::PickEntry photo;
    photo.kind = ui::PickKind::Photo;
    ui::PickEntry folder;
    folder.kind = ui::PickKind::Folder;
    ui::PickEntry imported;
    imported.kind = ui::PickKind::Imported;
    ui::PickEntry up;
    up.kind = ui::PickKind::Up;
    struct Case {
        bool listed;
        ui::FolderAccess access;
        std::vector<ui::PickEntry> picks;
        const char* key;
    } cases[] = {
        {false, ui::FolderAccess::Listed, {imported}, "photoPick.reading"},
        {true, ui::FolderAccess::Unreadable, {imported, up}, "photoPick.folderUnreadable"},
        {true, ui::FolderAccess::Closed, {up}, "photoPick.folderClosed"},
        {true, ui::FolderAccess::Listed, {imported, up}, "photoPick.emptyFolder"},
        {true, ui::FolderAccess::Listed, {up, photo}, ""},
        {true, ui::FolderAccess::Listed, {folder}, ""},
    };
    // The listed flag outweighs the access, which already says Listed in the first case while the
    // folder is still being read. Imported photos and the way up do not count as the folder's
    // content: with just these the note says it is empty, while a single folder or photo gives an
    // empty key.
    for (const Case& c : cases) {
        EXPECT_EQ(ui::folderNoteKey(c.listed, c.access, c.picks), c.key) << c.key;
    }
}

}  // namespace
