// Games of up to 1000 pieces, 50 of them at once: every file the store writes reads back, each
// game but the current one in a file of its own, an older saves.dat carried over, and a game
// whose file is lost or damaged dropped alone.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "core/puzzle.h"
#include "js/json.h"
#include "platform/record.h"
#include "store/file_notices.h"
#include "store/game_files.h"
#include "store/saved_puzzle.h"
#include "store/saves.h"
#include "store/saves_json.h"
#include "store/sealed.h"
#include "store/sealed_file.h"
#include "store/state.h"
#include "store/store_file.h"
#include "tests/core/tables.h"
#include "tests/store/test_util.h"

namespace {

namespace stdfs = std::filesystem;
using store::FileTrouble;
using store::SavedPuzzle;
using store::SolveEntry;

// A game as the playing screen hands it over, with every field set apart from the defaults.
SavedPuzzle game(const std::string& levelId, int rows, int cols, int64_t elapsedMs,
                 int64_t savedAt = 0) {
    core::Puzzle puzzle(levelId, rows, cols);
    puzzle.setOut(tables::around(puzzle, 3), store::BoardLayout::Scatter);
    puzzle.elapsedMs = elapsedMs;
    SavedPuzzle p = store::snapshotOf(puzzle, store::BoardPlace{320, 150, 40}, elapsedMs % 2 == 0);
    for (size_t i = 0; i < p.pieces.size(); ++i) {
        store::SavedPiece& piece = p.pieces[i];
        piece.placed = i % 5 == 0;
        piece.rotation = piece.placed ? 0 : static_cast<int>(i % 4) * 90;
        piece.inTray = !piece.placed && i % 3 == 0;
    }
    p.rotationMode = elapsedMs % 3 == 0 ? store::RotationMode::Off : store::RotationMode::Deg90;
    p.edgesOnly = elapsedMs % 4 == 1;
    p.savedAt = savedAt;
    p.valid = true;
    return p;
}

std::string level(int i) {
    return "level" + std::to_string(i);
}

// Every stored field, compared through the form the store writes; a difference names the game.
testing::AssertionResult sameGames(const std::vector<SavedPuzzle>& got,
                                   const std::vector<SavedPuzzle>& want) {
    if (got.size() != want.size()) {
        return testing::AssertionFailure() << got.size() << " games, not " << want.size();
    }
    for (size_t i = 0; i < got.size(); ++i) {
        if (store::puzzleToJson(got[i]).dump() != store::puzzleToJson(want[i]).dump()) {
            return testing::AssertionFailure()
                   << "game " << i << " is " << got[i].imageId << " " << got[i].rows << "x"
                   << got[i].cols << ", not as " << want[i].imageId << " " << want[i].rows << "x"
                   << want[i].cols << " was stored";
        }
    }
    return testing::AssertionSuccess();
}

class BigGames : public store_test::DataDir {
  protected:
    std::string saves() const { return data_ + "/saves.dat"; }
    std::string fileOf(const std::string& imageId, int rows, int cols) const {
        return data_ + "/" + store::gameFileName(imageId, rows, cols);
    }
    js::Value written() const {
        store::flush();
        return js::parse(store::readSealed(saves()).text);
    }
    std::vector<std::string> gameFilesOnDisk() const {
        std::vector<std::string> names;
        for (const auto& entry : stdfs::directory_iterator(data_)) {
            const std::string name = entry.path().filename().string();
            if (store::isGameFileName(name)) names.push_back(name);
        }
        std::sort(names.begin(), names.end());
        return names;
    }
};

// Sizes around the reader's cap: whatever the writer accepts, the reader takes back whole, and
// what it refuses leaves the file as it was, with a notice when the store asked for it.
TEST_F(BigGames, NoSizeAroundTheCapIsWrittenThatDoesNotReadBack) {
    const size_t fits = store::kMaxSealedBytes - platform::kSealedOverhead;
    const struct {
        size_t bytes;
        bool written;
    } cases[] = {
        {fits - 1, true},
        {fits, true},
        {fits + 1, false},
        {store::kMaxSealedBytes - 1, false},
        {store::kMaxSealedBytes, false},
        {store::kMaxSealedBytes + 1, false},
    };
    const std::string path = data_ + "/cap.dat";
    for (const auto& c : cases) {
        SCOPED_TRACE(c.bytes);
        ASSERT_TRUE(store::writeSealed(path, "before"));
        const std::string text(c.bytes, 'x');
        EXPECT_EQ(store::writeSealed(path, text), c.written);
        const store::SealedRead read = store::readSealed(path);
        ASSERT_EQ(read.status, store::Sealed::Opened);
        EXPECT_TRUE(read.text == (c.written ? text : "before"));
    }

    store::resetFileNotices();
    store::StoreFile file("cap.dat");
    testing::internal::CaptureStderr();
    file.save(std::string(fits + 1, 'x'));
    file.flush();
    EXPECT_NE(testing::internal::GetCapturedStderr().find("zu groß"), std::string::npos);
    const std::vector<store::FileNotice> notices = store::takeFileNotices();
    ASSERT_EQ(notices.size(), 1u);
    EXPECT_EQ(notices[0].trouble, FileTrouble::Unwritable);
    EXPECT_EQ(store::readSealed(path).text, "before");
}

// Fifty games of 1000 pieces: every file written opens again, none near the cap, and the list
// names the 49 that are not current.
TEST_F(BigGames, FiftyGamesOfAThousandPiecesAreWrittenInFilesThatReadBack) {
    store::init();
    for (int i = 1; i <= 50; ++i) store::savePuzzle(game(level(i), 26, 39, i));
    const js::Value doc = written();
    EXPECT_EQ(doc["current_puzzle"]["imageId"].str, level(50));
    EXPECT_EQ(doc["current_puzzle"]["pieces"].size(), 26u * 39u);
    const std::vector<std::string> listed = store::otherPuzzleFilesFromJson(doc);
    ASSERT_EQ(listed.size(), 49u);
    EXPECT_EQ(gameFilesOnDisk().size(), 49u);
    // Most recent first, each file holding its whole game.
    for (size_t i = 0; i < listed.size(); ++i) {
        const js::Value g = js::parse(store::readSealed(data_ + "/" + listed[i]).text);
        EXPECT_EQ(g["imageId"].str, level(49 - static_cast<int>(i)));
        EXPECT_EQ(g["pieces"].size(), 26u * 39u);
    }
    for (const auto& entry : stdfs::directory_iterator(data_)) {
        SCOPED_TRACE(entry.path().string());
        EXPECT_LT(entry.file_size(), store::kMaxSealedBytes / 8);
        EXPECT_EQ(store::readSealed(entry.path().string()).status, store::Sealed::Opened);
    }
}

// What this build writes, the next start reads back field for field, in the same order.
TEST_F(BigGames, EveryGameWrittenLoadsBackIdentically) {
    const int kGrids[][2] = {{5, 6}, {6, 7}, {7, 8}, {8, 9}, {9, 10}, {10, 11}};
    store::init();
    for (int i = 0; i < 55; ++i) {
        const int* grid = kGrids[i % 6];
        store::savePuzzle(game(level(1 + i % 40), grid[0], grid[1], 1000 + i));
    }
    store::recordSolve(level(3), 5, 6, 4242);
    const std::vector<SavedPuzzle> saved = store::savedPuzzles();
    ASSERT_EQ(saved.size(), store::kMaxSavedPuzzles);
    store::flush();
    EXPECT_EQ(gameFilesOnDisk().size(), store::kMaxSavedPuzzles - 1);

    platform::Installed<store::State> nextStart;
    testing::internal::CaptureStderr();
    store::init();
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    EXPECT_TRUE(sameGames(store::savedPuzzles(), saved));
    ASSERT_EQ(store::solves().size(), 1u);
    EXPECT_EQ(store::solves()[0].elapsedMs, 4242);
    EXPECT_TRUE(store::takeFileNotices().empty());
}

// A saves.dat as the older build wrote it, every game inside: all load, and the other games
// move to files of their own, which the start after reads back the same.
TEST_F(BigGames, AnOlderSavesDatIsCarriedOver) {
    const SavedPuzzle current = game("level9", 10, 11, 500, 1700000009000);
    const std::vector<SavedPuzzle> others = {game("level2", 5, 6, 400, 1700000008000),
                                             game("level7", 8, 9, 300, 1700000007000),
                                             game("level2", 6, 7, 200, 1700000006000)};
    const std::vector<SolveEntry> solves = {{"1_0", "level1", 5, 6, 900, 1600000000000}};
    const std::string oldText = store::savesToJson(current, solves, others).dump();
    ASSERT_NE(oldText.find("\"other_puzzles\""), std::string::npos);
    ASSERT_TRUE(store::writeSealed(saves(), oldText));

    std::vector<SavedPuzzle> all = {current};
    all.insert(all.end(), others.begin(), others.end());
    store::init();
    EXPECT_TRUE(sameGames(store::savedPuzzles(), all));

    const js::Value doc = written();
    EXPECT_FALSE(doc.has("other_puzzles"));
    EXPECT_EQ(store::otherPuzzleFilesFromJson(doc),
              (std::vector<std::string>{store::gameFileName("level2", 5, 6),
                                        store::gameFileName("level7", 8, 9),
                                        store::gameFileName("level2", 6, 7)}));
    EXPECT_EQ(doc["current_puzzle"]["imageId"].str, "level9");
    EXPECT_EQ(doc["solves_list"].size(), 1u);

    platform::Installed<store::State> nextStart;
    store::init();
    EXPECT_TRUE(sameGames(store::savedPuzzles(), all));
    EXPECT_TRUE(store::takeFileNotices().empty());
}

// The writer takes the list of a save and, later, the games staged up to then. A game staged in
// between belongs to the next list: written now, it would be swept as unlisted and then be
// missing from the list that names it.
TEST_F(BigGames, AGameStagedAfterTheListWasTakenWaitsForTheNextWrite) {
    store::GameFiles files;
    const SavedPuzzle a = game("level1", 5, 6, 1), b = game("level2", 5, 6, 2);
    const std::string nameA = store::gameFileName("level1", 5, 6);
    const std::string nameB = store::gameFileName("level2", 5, 6);
    files.stage(a);
    const uint64_t firstList = files.staged();
    files.stage(b);

    std::vector<std::string> listed = files.write({nameA}, firstList);
    EXPECT_EQ(listed, std::vector<std::string>{nameA});
    files.sweep(listed);
    EXPECT_EQ(gameFilesOnDisk(), std::vector<std::string>{nameA});

    listed = files.write({nameB, nameA}, files.staged());
    EXPECT_EQ(listed, (std::vector<std::string>{nameB, nameA}));
    files.sweep(listed);
    std::vector<std::string> both = {nameA, nameB};
    std::sort(both.begin(), both.end());
    EXPECT_EQ(gameFilesOnDisk(), both);
    SavedPuzzle back;
    ASSERT_TRUE(store::validPuzzleFromJson(
        js::parse(store::readSealed(fileOf("level2", 5, 6)).text), back));
    EXPECT_TRUE(sameGames({back}, {b}));
}

// One harm to one game's file at a time: that game alone is gone at the next start, with the
// notice of its trouble; a file that cannot be read is left as it is and stays listed.
TEST_F(BigGames, AGameWhoseFileIsMissingOrDamagedIsDroppedAlone) {
    const struct {
        const char* harm;
        FileTrouble trouble;
        bool listedAfter;
    } cases[] = {
        {"removed", FileTrouble::Missing, false},
        {"not sealed", FileTrouble::SetAside, false},
        {"sealed, no game", FileTrouble::SetAside, false},
        {"another game's file", FileTrouble::SetAside, false},
        {"a folder in its place", FileTrouble::Unreadable, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.harm);
        for (const auto& entry : stdfs::directory_iterator(data_)) stdfs::remove_all(entry);
        store::resetFileNotices();
        std::vector<SavedPuzzle> kept;
        {
            platform::Installed<store::State> run;
            store::init();
            for (const char* id : {"level1", "level2", "level3", "level4"}) {
                store::savePuzzle(game(id, 7, 8, 10));
            }
            kept = store::savedPuzzles();
            store::flush();
        }
        kept.erase(kept.begin() + 2);  // level2
        const std::string harmed = fileOf("level2", 7, 8);
        const std::string harm = c.harm;
        if (harm == "removed") {
            stdfs::remove(harmed);
        } else if (harm == "not sealed") {
            store_test::writeFile(harmed, "VSTL but not sealed by this program");
        } else if (harm == "sealed, no game") {
            ASSERT_TRUE(store::writeSealed(harmed, "[1]"));
        } else if (harm == "another game's file") {
            stdfs::copy_file(fileOf("level1", 7, 8), harmed,
                             stdfs::copy_options::overwrite_existing);
        } else {
            stdfs::remove(harmed);
            stdfs::create_directory(harmed);
        }

        platform::Installed<store::State> nextStart;
        testing::internal::CaptureStderr();
        store::init();
        const std::string console = testing::internal::GetCapturedStderr();
        EXPECT_NE(console.find(harmed), std::string::npos) << console;
        EXPECT_TRUE(sameGames(store::savedPuzzles(), kept));
        const std::vector<store::FileNotice> notices = store::takeFileNotices();
        ASSERT_EQ(notices.size(), 1u);
        EXPECT_EQ(notices[0].trouble, c.trouble);
        EXPECT_EQ(notices[0].path, harmed);
        if (c.trouble == FileTrouble::SetAside) {
            EXPECT_EQ(notices[0].keptAt, harmed + ".manipuliert");
            EXPECT_TRUE(stdfs::exists(notices[0].keptAt));
        }

        store::savePuzzle(game("level5", 7, 8, 10));
        const std::vector<std::string> listed = store::otherPuzzleFilesFromJson(written());
        EXPECT_EQ(std::count(listed.begin(), listed.end(), store::gameFileName("level2", 7, 8)),
                  c.listedAfter ? 1 : 0);
        EXPECT_EQ(listed.size(), c.listedAfter ? 4u : 3u);
        EXPECT_EQ(stdfs::is_directory(harmed), c.listedAfter) << "a kept file is not replaced";
    }
}

}  // namespace
