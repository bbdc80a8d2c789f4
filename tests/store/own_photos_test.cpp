// The imported photos in saves.dat: kept, validated entry by entry, capped, kept by a reset of
// progress, and written so that an older build still reads every game and record.
#include "store/own_photos.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "core/puzzle.h"
#include "js/json.h"
#include "store/game_files.h"
#include "store/own_photo_rules.h"
#include "store/own_photos_json.h"
#include "store/saved_puzzle.h"
#include "store/saves.h"
#include "store/saves_json.h"
#include "store/sealed_file.h"
#include "store/state.h"
#include "tests/core/tables.h"
#include "tests/store/test_util.h"

namespace {

using store::OwnPhoto;
using store::SavedPuzzle;
using store::SolveEntry;

constexpr const char* kPhotoA = "photo-0123456789abcdef";
constexpr const char* kPhotoB = "photo-fedcba9876543210";

// Pads the number to the sixteen lowercase hex digits an id needs, with one more byte for the
// terminator: photoId(499) is photo-00000000000001f3.
std::string photoId(int n) {
    char hex[17];
    std::snprintf(hex, sizeof hex, "%016x", n);
    return std::string("photo-") + hex;
}

// The import time is left at 0 and the source empty. Tests that add the photo through the store
// can therefore tell the store's own time stamp from what was passed in.
OwnPhoto photo(const std::string& id, const std::string& name, int w = 4000, int h = 3000) {
    return OwnPhoto{id, name, w, h, 0, {}};
}

// Goes through a real core::Puzzle and snapshotOf, so the saved game has the form the store gets
// from play. The elapsed time tells one game from another.
SavedPuzzle game(const std::string& imageId, int rows, int cols, int64_t elapsedMs) {
    core::Puzzle puzzle(imageId, rows, cols);
    puzzle.setOut(tables::around(puzzle, 3), store::BoardLayout::Scatter);
    puzzle.elapsedMs = elapsedMs;
    return store::snapshotOf(puzzle, store::BoardPlace{256, 168, 128}, true);
}

std::vector<std::string> ids(const std::vector<OwnPhoto>& photos) {
    std::vector<std::string> out;
    for (const OwnPhoto& p : photos) out.push_back(p.id);
    return out;
}

struct Read {
    std::vector<OwnPhoto> photos;
    std::string console;
};

// Wraps the list in a document that holds nothing else and captures stderr only around the call,
// so console contains just what reading this list printed.
Read readPhotos(const std::string& listText) {
    Read r;
    testing::internal::CaptureStderr();
    store::applyOwnPhotosJson(js::parse(R"({"own_photos":)" + listText + "}"), r.photos);
    r.console = testing::internal::GetCapturedStderr();
    return r;
}

// Works on raw text because several cases, such as -nan or broken UTF-8, could not be built as a
// proper JSON value first.
std::string entry(const std::string& members) {
    return "{" + members + "}";
}

const std::string kGoodA =
    R"({"id":"photo-0123456789abcdef","name":"Strand","width":2500,"height":1667,)"
    R"("importedAt":1700000000000})";
const std::string kGoodB =
    R"({"id":"photo-fedcba9876543210","name":"Oma – Geburtstag","width":1875,"height":2500,)"
    R"("importedAt":1600000000000})";

// The source's time keeps its last nanosecond, which a JSON number would round away.
TEST(OwnPhotosJson, ReadsWhatItWritesAndKeepsTheOrder) {
    // The second photo sits at the edges: width 1, the greatest height, a time before 1970 and no
    // source. For the first, doubles of the size of its source time lie 256 apart, so an odd
    // number like this one survives only if it is not stored as a double.
    const std::vector<OwnPhoto> photos = {
        {kPhotoA,
         "Strand",
         2500,
         1667,
         1700000000000,
         {"/home/a/Bilder/Strand.jpg", 123456, 1734791234123456789}},
        {kPhotoB, "Oma – Geburtstag", 1, 16384, -3, {}}};
    const js::Value doc = store::savesToJson(SavedPuzzle(), {}, {}, photos);
    std::vector<OwnPhoto> back;
    testing::internal::CaptureStderr();
    store::applyOwnPhotosJson(js::parse(doc.dump()), back);
    // An empty console shows that the reader found no fault with anything the writer produced.
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    ASSERT_EQ(back.size(), 2u);
    for (size_t i = 0; i < 2; ++i) {
        EXPECT_EQ(back[i].id, photos[i].id);
        EXPECT_EQ(back[i].name, photos[i].name);
        EXPECT_EQ(back[i].width, photos[i].width);
        EXPECT_EQ(back[i].height, photos[i].height);
        EXPECT_EQ(back[i].importedAt, photos[i].importedAt);
        EXPECT_EQ(back[i].source.path, photos[i].source.path);
        EXPECT_EQ(back[i].source.size, photos[i].source.size);
        EXPECT_EQ(back[i].source.mtime, photos[i].source.mtime);
    }
    // Writing the photos again must give the same text, which also covers order and any member the
    // loop above does not compare.
    EXPECT_EQ(store::savesToJson(SavedPuzzle(), {}, {}, back).dump(), doc.dump());
}

TEST(OwnPhotosJson, ABadEntryIsDroppedAloneWithOneLine) {
    // One byte more than the longest name that is kept, which TheLimitsThemselvesAreKept tries at
    // 255.
    const std::string longName(256, 'x');
    const struct {
        const char* name;
        std::string text;
    } cases[] = {
        {"not an object", "7"},
        {"no id", entry(R"("name":"a","width":10,"height":10)")},
        {"id a number", entry(R"("id":5,"name":"a","width":10,"height":10)")},
        {"id of a level", entry(R"("id":"level3","name":"a","width":10,"height":10)")},
        {"id with capitals",
         entry(R"("id":"photo-0123456789ABCDEF","name":"a","width":10,"height":10)")},
        {"id one digit short",
         entry(R"("id":"photo-0123456789abcde","name":"a","width":10,"height":10)")},
        {"id one digit long",
         entry(R"("id":"photo-0123456789abcdef0","name":"a","width":10,"height":10)")},
        {"id with a path", entry(R"("id":"photo-../../etc/passwd","name":"a","width":10,)"
                                 R"("height":10)")},
        {"no name", entry(R"("id":"photo-1111111111111111","width":10,"height":10)")},
        {"empty name", entry(R"("id":"photo-1111111111111111","name":"","width":10,"height":10)")},
        {"name 256 bytes", entry(R"("id":"photo-1111111111111111","name":")" + longName +
                                 R"(","width":10,"height":10)")},
        {"name not UTF-8", entry("\"id\":\"photo-1111111111111111\",\"name\":\"a\xC3\","
                                 "\"width\":10,\"height\":10")},
        {"name an overlong slash", entry("\"id\":\"photo-1111111111111111\",\"name\":\"\xC0\xAF\","
                                         "\"width\":10,\"height\":10")},
        {"name a surrogate", entry("\"id\":\"photo-1111111111111111\",\"name\":\"\xED\xA0\x80\","
                                   "\"width\":10,\"height\":10")},
        {"width 0", entry(R"("id":"photo-1111111111111111","name":"a","width":0,"height":10)")},
        {"height 16385",
         entry(R"("id":"photo-1111111111111111","name":"a","width":10,"height":16385)")},
        {"width as text",
         entry(R"("id":"photo-1111111111111111","name":"a","width":"10","height":10)")},
        {"height missing", entry(R"("id":"photo-1111111111111111","name":"a","width":10)")},
        {"width -nan", entry(R"("id":"photo-1111111111111111","name":"a","width":-nan,)"
                             R"("height":10)")},
        {"a repeated id", entry(R"("id":"photo-0123456789abcdef","name":"b","width":10,)"
                                R"("height":10)")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The bad entry stands between two good ones: the first shows that nothing already read is
        // lost, the second that reading goes on afterwards.
        const Read r = readPhotos("[" + kGoodA + "," + c.text + "," + kGoodB + "]");
        EXPECT_EQ(ids(r.photos), (std::vector<std::string>{kPhotoA, kPhotoB}));
        // The case with a repeated id brings the name "b" for the first photo, so "Strand" here
        // means that the earlier entry wins.
        EXPECT_EQ(r.photos[0].name, "Strand");
        // Searching backwards from position 0 can match only at the very start, so this tests the
        // beginning of the line.
        EXPECT_EQ(r.console.rfind("[storage] eigenes Foto verworfen: ", 0), 0u) << r.console;
        // The first line break is also the last character, hence exactly one line. Empty output
        // would pass this check as well, since npos equals the wrapped size, so it needs the check
        // of the beginning before it.
        EXPECT_EQ(r.console.find('\n'), r.console.size() - 1) << r.console;
    }
}

// An id read from the file is echoed on one console line of bounded length, however long it
// is and whatever it holds.
TEST(OwnPhotosJson, ABogusIdIsEchoedCutOnOneShortLine) {
    const std::string megabyte(1 << 20, 'x');
    // The first id is over a million bytes long. In the second the doubled backslashes leave JSON
    // escapes in the text, so the parser turns them into a real line feed, carriage return and
    // line separator, which must not break the console line.
    for (const std::string& id :
         {"photo-" + megabyte, std::string("photo-\\nzwei\\r\\u2028Zeilen")}) {
        const Read r = readPhotos("[" +
                                  entry(R"("id":")" + id +
                                        R"(","name":"a","width":10,)"
                                        R"("height":10)") +
                                  "]");
        EXPECT_TRUE(r.photos.empty());
        EXPECT_EQ(r.console.rfind("[storage] eigenes Foto verworfen: die Kennung „photo-", 0), 0u)
            << r.console.substr(0, 300);
        EXPECT_EQ(r.console.find('\n'), r.console.size() - 1) << r.console.substr(0, 300);
        // The bound covers the whole line, message and cut id together, and is counted in bytes.
        EXPECT_LT(r.console.size(), 300u);
    }
}

TEST(OwnPhotosJson, TheLimitsThemselvesAreKept) {
    // Together the two entries touch both ends of each size, 1 and 16384, and the longest name.
    // The second name mixes a four-byte and a three-byte character to show that valid UTF-8 beyond
    // ASCII passes.
    const std::string name255(255, 'x');
    const Read r = readPhotos(
        "[" +
        entry(R"("id":"photo-1111111111111111","name":")" + name255 +
              R"(","width":16384,"height":1)") +
        "," +
        entry("\"id\":\"photo-2222222222222222\",\"name\":\"\xF0\x9F\x93\xB7 \xE5\x86\x99\","
              "\"width\":1,\"height\":16384") +
        "]");
    EXPECT_EQ(r.console, "");
    ASSERT_EQ(r.photos.size(), 2u);
    EXPECT_EQ(r.photos[0].name, name255);
    EXPECT_EQ(r.photos[1].height, 16384);
}

// A missing list is normal for a file without photos, and an object or a string in its place
// yields no photos rather than a partly read one.
TEST(OwnPhotosJson, NoListOrAListOfAnotherTypeReadsAsNone) {
    for (const char* text : {R"({"solves_list":[]})", R"({"own_photos":{"id":"x"}})",
                             R"({"own_photos":"photo-0123456789abcdef"})"}) {
        std::vector<OwnPhoto> photos;
        store::applyOwnPhotosJson(js::parse(text), photos);
        EXPECT_TRUE(photos.empty()) << text;
    }
}

TEST(OwnPhotosRules, KeepableNames) {
    // 254 bytes leave room for one more of the 255, while the euro sign needs three.
    const std::string cut(254, 'a');
    // An empty name falls back to the sixteen digits of the id, and a byte that is not UTF-8
    // becomes the three-byte replacement character.
    const struct {
        std::string raw;
        std::string kept;
    } cases[] = {
        {"Urlaub 2024", "Urlaub 2024"},
        {"", "0123456789abcdef"},
        {"Caf\xE9", "Caf\xEF\xBF\xBD"},
        {std::string(300, 'b'), std::string(255, 'b')},
        // The euro sign does not fit in the last byte and is left out whole.
        {cut + "\xE2\x82\xAC", cut},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(store::keepableName(c.raw, kPhotoA), c.kept) << c.raw;
        // ownPhotoFault answers with an empty text when it has no objection, so every name made
        // keepable must also pass the check that entries are judged by.
        EXPECT_EQ(store::ownPhotoFault(photo(kPhotoA, c.kept)), "") << c.raw;
    }
}

class OwnPhotos : public store_test::DataDir {
  protected:
    std::string path() const { return data_ + "/saves.dat"; }
    // The flush comes first because the file may otherwise still hold an earlier snapshot, or not
    // exist yet, while the writer thread works.
    js::Value written() const {
        store::flush();
        return js::parse(store::readSealed(path()).text);
    }
};

TEST_F(OwnPhotos, AddedAtTheFrontStampedAndWritten) {
    store::init();
    // The photos go in with time 0, so a time at or after this one proves that the store stamped
    // them.
    const int64_t before = store::nowMs();
    store::addOwnPhoto(photo(kPhotoA, "Strand"));
    store::addOwnPhoto(photo(kPhotoB, "Berg", 1875, 2500));
    EXPECT_EQ(ids(store::ownPhotos()), (std::vector<std::string>{kPhotoB, kPhotoA}));
    EXPECT_GE(store::ownPhotos()[1].importedAt, before);
    // Both imports can fall into the same millisecond, so the newer one at the front may carry an
    // equal time.
    EXPECT_GE(store::ownPhotos()[0].importedAt, store::ownPhotos()[1].importedAt);
    ASSERT_NE(store::ownPhotoById(kPhotoB), nullptr);
    EXPECT_EQ(store::ownPhotoById(kPhotoB)->height, 2500);
    EXPECT_EQ(store::ownPhotoById("photo-1111111111111111"), nullptr);
    EXPECT_EQ(store::ownPhotoById("level1"), nullptr);

    const js::Value doc = written();
    ASSERT_EQ(doc["own_photos"].size(), 2u);
    EXPECT_EQ(doc["own_photos"][0]["id"].str, kPhotoB);
    EXPECT_EQ(doc["own_photos"][0]["name"].str, "Berg");
    EXPECT_EQ(doc["own_photos"][0]["width"].num, 1875);

    // Read back as a later start would.
    store::st().ownPhotos.clear();
    store::readSaves();
    EXPECT_EQ(ids(store::ownPhotos()), (std::vector<std::string>{kPhotoB, kPhotoA}));
}

TEST_F(OwnPhotos, TheSamePhotoAgainMovesToTheFront) {
    store::init();
    store::addOwnPhoto(photo(kPhotoA, "Strand"));
    store::addOwnPhoto(photo(kPhotoB, "Berg"));
    // Taken as a number, not kept as a pointer, because the next import reorders the list the
    // pointer leads into.
    const int64_t firstImport = store::ownPhotoById(kPhotoA)->importedAt;
    store::addOwnPhoto(photo(kPhotoA, "Kopie von Strand"));
    EXPECT_EQ(ids(store::ownPhotos()), (std::vector<std::string>{kPhotoA, kPhotoB}));
    // A repeated import renews the place and the time but keeps the name the photo first got.
    EXPECT_EQ(store::ownPhotos()[0].name, "Strand");
    EXPECT_GE(store::ownPhotos()[0].importedAt, firstImport);
    EXPECT_EQ(written()["own_photos"].size(), 2u);
}

TEST_F(OwnPhotos, AnEntryThatCannotBeKeptIsNotAdded) {
    store::init();
    // One fault per entry: a malformed id, a width below 1 and a height one above 16384. Each is
    // refused with its own line, and the list stays empty.
    for (const OwnPhoto& bad :
         {photo("photo-xyz", "a"), photo(kPhotoA, "a", 0, 10), photo(kPhotoA, "a", 10, 16385)}) {
        testing::internal::CaptureStderr();
        store::addOwnPhoto(bad);
        const std::string console = testing::internal::GetCapturedStderr();
        EXPECT_EQ(console.rfind("[storage] eigenes Foto nicht aufgenommen: ", 0), 0u) << console;
    }
    EXPECT_TRUE(store::ownPhotos().empty());
    // A name the file system gave is made keepable instead.
    store::addOwnPhoto(photo(kPhotoA, "Caf\xE9"));
    ASSERT_EQ(store::ownPhotos().size(), 1u);
    EXPECT_EQ(store::ownPhotos()[0].name, "Caf\xEF\xBF\xBD");
}

TEST_F(OwnPhotos, RemovedFromTheListItsGamesAndRecordsStay) {
    store::init();
    store::addOwnPhoto(photo(kPhotoA, "Strand"));
    store::addOwnPhoto(photo(kPhotoB, "Berg"));
    store::savePuzzle(game(kPhotoA, 5, 6, 100));
    store::recordSolve(kPhotoA, 6, 7, 1234);
    store::removeOwnPhoto(kPhotoA);
    // Removing an id that is not in the list changes nothing, as the comparison after it shows.
    store::removeOwnPhoto("photo-1111111111111111");
    EXPECT_EQ(ids(store::ownPhotos()), (std::vector<std::string>{kPhotoB}));
    // A game is looked up by picture and grid size, not through the photo list, so it stays
    // reachable after its photo has left the list.
    EXPECT_TRUE(store::savedPuzzle(kPhotoA, 5, 6).valid);
    ASSERT_EQ(store::solves().size(), 1u);
    const js::Value doc = written();
    EXPECT_EQ(doc["own_photos"].size(), 1u);
    EXPECT_EQ(doc["current_puzzle"]["imageId"].str, kPhotoA);

    store::removeOwnPhoto(kPhotoB);
    // With the last photo gone the member is left out altogether instead of written as an empty
    // list, so the file looks like one that never had photos.
    EXPECT_FALSE(written().has("own_photos"));
}

TEST_F(OwnPhotos, AtMostFiveHundredTheLeastRecentlyImportedDropped) {
    store::init();
    std::vector<OwnPhoto> many;
    for (int i = 0; i < 503; ++i) many.push_back(photo(photoId(i), "p" + std::to_string(i)));
    // Written past the store, since adding photos one by one would hold the list at its cap and
    // the file could not get 503 entries.
    store::writeSealed(path(), store::savesToJson(SavedPuzzle(), {}, {}, many).dump());
    store::st().ownPhotos.clear();
    testing::internal::CaptureStderr();
    store::readSaves();
    const std::string console = testing::internal::GetCapturedStderr();
    EXPECT_EQ(console, "[storage] eigene Fotos über 500 hinaus verworfen: 3\n");
    ASSERT_EQ(store::ownPhotos().size(), store::kMaxOwnPhotos);
    // The list runs from newest to oldest, so reading cuts entries 500 to 502 off the end and
    // number 499 becomes the last.
    EXPECT_EQ(store::ownPhotos().back().id, photoId(499));

    store::addOwnPhoto(photo(kPhotoA, "neu"));
    ASSERT_EQ(store::ownPhotos().size(), store::kMaxOwnPhotos);
    EXPECT_EQ(store::ownPhotos().front().id, kPhotoA);
    // One more import at the cap pushes out number 499, and the count stays at 500.
    EXPECT_EQ(store::ownPhotos().back().id, photoId(498));
    EXPECT_EQ(written()["own_photos"].size(), store::kMaxOwnPhotos);
}

TEST_F(OwnPhotos, AtTheCapAPhotoWithAGameInProgressStays) {
    store::init();
    std::vector<OwnPhoto> many;
    for (int i = 0; i < 500; ++i) many.push_back(photo(photoId(i), "p" + std::to_string(i)));
    // Set directly to fill the list to the cap in a known order, number 0 the newest and number
    // 499 the oldest.
    store::st().ownPhotos = many;
    // The two least recently imported have games, one of them not the current one.
    store::savePuzzle(game(photoId(499), 5, 6, 100));
    store::savePuzzle(game(photoId(498), 6, 7, 200));
    // Saved last, this becomes the current game, so both photo games are held beside it and must
    // still protect their photos.
    store::savePuzzle(game("level3", 5, 6, 300));

    EXPECT_EQ(store::addOwnPhoto(photo(kPhotoA, "neu")), store::PhotoAdded::Added);
    ASSERT_EQ(store::ownPhotos().size(), store::kMaxOwnPhotos);
    EXPECT_EQ(store::ownPhotos().front().id, kPhotoA);
    EXPECT_NE(store::ownPhotoById(photoId(499)), nullptr);
    EXPECT_NE(store::ownPhotoById(photoId(498)), nullptr);
    EXPECT_EQ(store::ownPhotoById(photoId(497)), nullptr) << "the oldest without a game";
    // The protected photos keep their places: only number 497 is taken out from in front of them,
    // so the oldest is still at the end.
    EXPECT_EQ(store::ownPhotos().back().id, photoId(499));
    EXPECT_EQ(written()["own_photos"].size(), store::kMaxOwnPhotos);
}

TEST(OwnPhotosRules, ThePhotoThatMakesRoomIsTheOldestWithoutAGame) {
    const std::vector<OwnPhoto> photos = {photo(photoId(0), "a"), photo(photoId(1), "b"),
                                          photo(photoId(2), "c")};
    // inPlay lists the photos that have a game and drop is the index expected to go, searched from
    // the old end. With 2 in play it is 1, with 1 and 2 in play it is 0, and 3, the size of the
    // list, means that none can go.
    const struct {
        std::vector<int> inPlay;
        size_t drop;
    } cases[] = {
        {{}, 2}, {{2}, 1}, {{1, 2}, 0}, {{0, 2}, 1}, {{0, 1, 2}, 3},
    };
    for (const auto& c : cases) {
        const auto inPlay = [&](const std::string& id) {
            return std::any_of(c.inPlay.begin(), c.inPlay.end(),
                               [&](int n) { return photoId(n) == id; });
        };
        EXPECT_EQ(store::photoToMakeRoom(photos, inPlay), c.drop)
            << testing::PrintToString(c.inPlay);
    }
    // An empty list gives 0, which is again its size and so the same answer for nothing to drop.
    EXPECT_EQ(store::photoToMakeRoom({}, [](const std::string&) { return false; }), 0u);
}

// The settings screen's "Reset progress".
TEST_F(OwnPhotos, AResetOfProgressKeepsThem) {
    store::init();
    store::addOwnPhoto(photo(kPhotoA, "Strand"));
    store::savePuzzle(game(kPhotoA, 5, 6, 100));
    store::recordSolve(kPhotoA, 5, 6, 100);
    // A reset consists of these two calls, and neither may reach the photo list.
    store::clearPuzzle();
    store::clearSolves();
    EXPECT_EQ(ids(store::ownPhotos()), (std::vector<std::string>{kPhotoA}));
    const js::Value doc = written();
    // The two kinds of progress vanish differently: the game's member is left out, while the
    // records stay as an empty list.
    EXPECT_FALSE(doc.has("current_puzzle"));
    EXPECT_EQ(doc["solves_list"].size(), 0u);
    ASSERT_EQ(doc["own_photos"].size(), 1u);
    EXPECT_EQ(doc["own_photos"][0]["id"].str, kPhotoA);
}

// A build that knows only "current_puzzle" and "solves_list" reads this build's file, games and
// records of an own photo included, and finds the most recent game and every record; it takes
// any id for a picture and offers only the ones it knows.
TEST_F(OwnPhotos, AnOlderReaderSeesEveryGameAndRecordBesideThem) {
    store::init();
    store::addOwnPhoto(photo(kPhotoA, "Strand"));
    store::savePuzzle(game("level3", 7, 8, 50));
    store::recordSolve("level2", 6, 7, 1234);
    store::recordSolve(kPhotoA, 5, 6, 99);
    // Saved after the level3 game, so this is the most recent one and must be what the older
    // reader finds under "current_puzzle".
    store::savePuzzle(game(kPhotoA, 5, 6, 300));

    SavedPuzzle current;
    std::vector<SolveEntry> solves;
    testing::internal::CaptureStderr();
    // Called without anywhere to put photos or further games, it stands in for the older reader.
    // The empty console shows that the additional members draw no complaint.
    store::applySavesJson(written(), current, solves);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    ASSERT_TRUE(current.valid);
    EXPECT_EQ(current.imageId, kPhotoA);
    EXPECT_EQ(current.elapsedMs, 300);
    ASSERT_EQ(solves.size(), 2u);
    // Records run from newest to oldest, so the photo's, made second, comes first.
    EXPECT_EQ(solves[0].imageId, kPhotoA);
    EXPECT_EQ(solves[1].imageId, "level2");
}

// A file from before own photos reads unchanged and is written back byte for byte.
TEST_F(OwnPhotos, AFileWithoutThemIsWrittenBackTheSame) {
    const SavedPuzzle current = game("level4", 7, 8, 5000);
    const std::vector<store::SolveEntry> solves = {{"1_0", "level1", 5, 6, 900, 16}};
    // The file starts in the form that holds the second game inside saves.dat itself.
    store::writeSealed(path(),
                       store::savesToJson(current, solves, {game("level5", 5, 6, 7)}).dump());
    store::init();
    EXPECT_TRUE(store::ownPhotos().empty());
    // Nothing has changed since the start, so the write is asked for directly.
    store::writeSaves();
    store::flush();
    // The other game moves to a file of its own; nothing else changes.
    EXPECT_EQ(
        store::readSealed(path()).text,
        store::savesIndexToJson(current, solves, {store::gameFileName("level5", 5, 6)}, {}).dump());
}

}  // namespace
