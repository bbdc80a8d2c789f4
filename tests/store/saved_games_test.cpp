// Several games in progress, one per level and grid: kept, replaced, removed, capped, and
// written so that an older build still finds the most recent one where it always looked.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "core/puzzle.h"
#include "js/json.h"
#include "store/game_files.h"
#include "store/saved_puzzle.h"
#include "store/saves.h"
#include "store/saves_json.h"
#include "store/sealed_file.h"
#include "store/state.h"
#include "tests/core/tables.h"
#include "tests/store/test_util.h"

namespace {

using store::SavedPuzzle;
using store::SolveEntry;

// A complete game of that level and grid, as the playing screen hands it over.
SavedPuzzle game(const std::string& levelId, int rows, int cols, int64_t elapsedMs,
                 int64_t savedAt = 0) {
    core::Puzzle puzzle(levelId, rows, cols);
    puzzle.setOut(tables::around(puzzle, 3), store::BoardLayout::Scatter);
    puzzle.elapsedMs = elapsedMs;
    SavedPuzzle p = store::snapshotOf(puzzle, store::BoardPlace{256, 168, 128}, true);
    p.valid = true;
    p.savedAt = savedAt;
    return p;
}

std::string key(const SavedPuzzle& p) {
    return p.imageId + "@" + std::to_string(p.rows) + "x" + std::to_string(p.cols);
}

std::vector<std::string> keys(const std::vector<SavedPuzzle>& games) {
    std::vector<std::string> out;
    for (const SavedPuzzle& g : games) out.push_back(key(g));
    return out;
}

class SavedGames : public store_test::DataDir {
  protected:
    std::string path() const { return data_ + "/saves.dat"; }
    js::Value written() const {
        store::flush();
        return js::parse(store::readSealed(path()).text);
    }
    // The games in the files that `doc` lists, in its order.
    std::vector<SavedPuzzle> filedGames(const js::Value& doc) const {
        std::vector<SavedPuzzle> games;
        for (const std::string& name : store::otherPuzzleFilesFromJson(doc)) {
            SavedPuzzle g;
            if (store::validPuzzleFromJson(js::parse(store::readSealed(data_ + "/" + name).text),
                                           g))
                games.push_back(g);
        }
        return games;
    }
    size_t gameFilesOnDisk() const {
        size_t n = 0;
        for (const auto& entry : std::filesystem::directory_iterator(data_)) {
            if (store::isGameFileName(entry.path().filename().string())) ++n;
        }
        return n;
    }
    // Reads `text` as saves.dat into an emptied store; returns what the console said.
    std::string readBack(const std::string& text) {
        store::writeSealed(path(), text);
        store::st().current = SavedPuzzle();
        store::st().others.clear();
        store::st().solves.clear();
        testing::internal::CaptureStderr();
        store::readSaves();
        return testing::internal::GetCapturedStderr();
    }
};

TEST_F(SavedGames, EachLevelAndGridKeepsItsOwnGameTheMostRecentCurrent) {
    store::init();
    store::savePuzzle(game("level1", 5, 6, 100));
    store::savePuzzle(game("level1", 6, 7, 200));
    store::savePuzzle(game("level2", 5, 6, 300));
    store::savePuzzle(game("level1", 5, 6, 400));
    EXPECT_EQ(keys(store::savedPuzzles()),
              (std::vector<std::string>{"level1@5x6", "level2@5x6", "level1@6x7"}));
    EXPECT_EQ(store::currentPuzzle().elapsedMs, 400);
    EXPECT_EQ(store::savedPuzzle("level1", 6, 7).elapsedMs, 200);
    EXPECT_FALSE(store::savedPuzzle("level1", 7, 8).valid);
    js::Value doc = written();
    EXPECT_EQ(doc["current_puzzle"]["elapsedMs"].num, 400);
    EXPECT_FALSE(doc.has("other_puzzles"));
    EXPECT_EQ(doc["other_puzzle_files"].size(), 2u);
    EXPECT_EQ(keys(filedGames(doc)), (std::vector<std::string>{"level2@5x6", "level1@6x7"}));

    // Removing the current game makes the next most recent current; the others stay.
    store::removePuzzle("level1", 5, 6);
    EXPECT_EQ(keys(store::savedPuzzles()), (std::vector<std::string>{"level2@5x6", "level1@6x7"}));
    store::removePuzzle("level1", 6, 7);
    doc = written();
    EXPECT_EQ(doc["current_puzzle"]["imageId"].str, "level2");
    EXPECT_FALSE(doc.has("other_puzzle_files"));
    EXPECT_EQ(gameFilesOnDisk(), 0u) << "the files of games no longer listed are removed";

    store::savePuzzle(game("level3", 7, 8, 1));
    store::clearPuzzle();
    EXPECT_TRUE(store::savedPuzzles().empty());
    doc = written();
    EXPECT_FALSE(doc.has("current_puzzle"));
    EXPECT_FALSE(doc.has("other_puzzle_files"));
}

// Written as today's build writes it, then read by this one: the same game and records, and
// written back the same.
TEST_F(SavedGames, AFileWithOneGameLoadsUnchanged) {
    const SavedPuzzle only = game("level4", 7, 8, 5000, 1700000000000);
    const std::vector<SolveEntry> solves = {{"1_0", "level1", 5, 6, 900, 1600000000000}};
    const std::string text = store::savesToJson(only, solves).dump();
    ASSERT_EQ(text.find("other_puzzles"), std::string::npos);
    EXPECT_EQ(readBack(text), "");
    ASSERT_EQ(store::savedPuzzles().size(), 1u);
    EXPECT_EQ(key(store::currentPuzzle()), "level4@7x8");
    EXPECT_EQ(store::currentPuzzle().savedAt, 1700000000000);
    ASSERT_EQ(store::solves().size(), 1u);
    EXPECT_EQ(
        store::savesToJson(store::st().current, store::st().solves, store::st().others).dump(),
        text);
}

// A build that knows only "current_puzzle" and "solves_list" reads this build's file with
// today's rules and finds the most recent game and every record.
TEST_F(SavedGames, AnOlderReaderSeesTheMostRecentGameAndEveryRecord) {
    store::init();
    store::savePuzzle(game("level1", 5, 6, 100));
    store::recordSolve("level2", 6, 7, 1234);
    store::savePuzzle(game("level3", 8, 9, 200));
    store::recordSolve("level5", 5, 6, 99);
    store::savePuzzle(game("level6", 9, 10, 300));

    SavedPuzzle current;
    std::vector<SolveEntry> solves;
    testing::internal::CaptureStderr();
    store::applySavesJson(written(), current, solves);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    ASSERT_TRUE(current.valid);
    EXPECT_EQ(key(current), "level6@9x10");
    EXPECT_EQ(current.elapsedMs, 300);
    ASSERT_EQ(solves.size(), 2u);
    EXPECT_EQ(solves[0].imageId, "level5");
    EXPECT_EQ(solves[1].imageId, "level2");
}

// Each stored game is checked as the current one is; a bad one goes alone, and a photo's grid
// of a thousand pieces is no bad one. Reading orders the games by when they were saved and
// keeps one per level and grid.
TEST_F(SavedGames, ReadingDropsABadGameAloneAndOrdersTheRestBySavedTime) {
    SavedPuzzle shortOfPieces = game("level2", 6, 7, 10, 500);
    shortOfPieces.pieces.pop_back();
    SavedPuzzle strangeGrid = game("level2", 4, 4, 10, 600);
    const std::string text =
        store::savesToJson(game("level1", 5, 6, 1, 200), {},
                           {game("level3", 7, 8, 3, 300), shortOfPieces, strangeGrid,
                            game("picture-level2", 26, 39, 6, 400), game("level1", 5, 6, 4, 100),
                            game("level4", 5, 6, 5, 250)})
            .dump();
    const std::string console = readBack(text);
    EXPECT_NE(console.find("42 Teile, gespeichert sind 41"), std::string::npos) << console;
    EXPECT_NE(console.find("4 × 4 bietet das Spiel nicht an"), std::string::npos) << console;
    EXPECT_EQ(std::count(console.begin(), console.end(), '\n'), 2) << console;
    EXPECT_EQ(keys(store::savedPuzzles()),
              (std::vector<std::string>{"picture-level2@26x39", "level3@7x8", "level4@5x6",
                                        "level1@5x6"}));
    EXPECT_EQ(store::savedPuzzle("level1", 5, 6).elapsedMs, 1);
}

TEST_F(SavedGames, AtMostFiftyAreKeptTheLeastRecentlySavedDropped) {
    std::vector<SavedPuzzle> others;
    for (int i = 0; i < 54; ++i) {
        others.push_back(game("level" + std::to_string(i + 1), 5, 6, i, 1000 - i));
    }
    EXPECT_EQ(readBack(store::savesToJson(game("level1", 6, 7, 1, 2000), {}, others).dump()), "");
    std::vector<SavedPuzzle> kept = store::savedPuzzles();
    ASSERT_EQ(kept.size(), store::kMaxSavedPuzzles);
    EXPECT_EQ(key(kept.front()), "level1@6x7");
    EXPECT_EQ(key(kept.back()), "level49@5x6");

    store::savePuzzle(game("level9", 10, 11, 7));
    kept = store::savedPuzzles();
    ASSERT_EQ(kept.size(), store::kMaxSavedPuzzles);
    EXPECT_EQ(key(kept.front()), "level9@10x11");
    EXPECT_EQ(key(kept.back()), "level48@5x6");
    const js::Value doc = written();
    EXPECT_EQ(doc["other_puzzle_files"].size(), store::kMaxSavedPuzzles - 1);
    EXPECT_EQ(filedGames(doc).size(), store::kMaxSavedPuzzles - 1);
    EXPECT_EQ(gameFilesOnDisk(), store::kMaxSavedPuzzles - 1);
}

}  // namespace
