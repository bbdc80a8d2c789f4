#include "store/saves.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "js/json.h"
#include "store/saves_json.h"
#include "store/sealed_file.h"
#include "store/state.h"
#include "tests/store/test_util.h"

namespace {

using store::SavedPuzzle;
using store::SolveEntry;

struct Loaded {
    SavedPuzzle current;
    std::vector<SolveEntry> solves;
};

Loaded load(const std::string& text) {
    const js::Value doc = js::parse(text);
    EXPECT_EQ(doc.type, js::Type::Object) << text;
    Loaded l;
    store::applySavesJson(doc, l.current, l.solves);
    return l;
}

const char* const kPiece = R"({"id":"p0","x":1,"y":2,"placed":false,"rotation":0,"inTray":true})";

std::string puzzleJson(const std::string& members, const std::string& pieces = kPiece) {
    return R"({"current_puzzle":{"imageId":"level3","rows":5,"cols":6,)" + members +
           R"("pieces":[)" + pieces + R"(]},"solves_list":[{"imageId":"level1"}]})";
}

TEST(SavesLoad, IncompleteGamesAreDroppedButSolvesStay) {
    const std::string cases[] = {
        R"({"current_puzzle":{"imageId":"level3","rows":0,"cols":6,"pieces":[{"id":"a"}]},)"
        R"("solves_list":[{"imageId":"level1"}]})",
        R"({"current_puzzle":{"imageId":"level3","rows":5,"pieces":[{"id":"a"}]},)"
        R"("solves_list":[{"imageId":"level1"}]})",
        puzzleJson("", ""),
        puzzleJson("", R"({"x":3},{"id":7},{"id":""})"),
        R"({"current_puzzle":{"imageId":3,"rows":5,"cols":6,"pieces":[{"id":"a"}]},)"
        R"("solves_list":[{"imageId":"level1"}]})",
        R"({"current_puzzle":[1,2],"solves_list":[{"imageId":"level1"}]})",
    };
    for (const std::string& text : cases) {
        const Loaded l = load(text);
        EXPECT_FALSE(l.current.valid) << text;
        EXPECT_TRUE(l.current.pieces.empty()) << text;
        ASSERT_EQ(l.solves.size(), 1u) << text;
        EXPECT_EQ(l.solves[0].imageId, "level1");
    }
}

TEST(SavesLoad, FieldRules) {
    const Loaded l = load(puzzleJson(
        R"("boardW":800.5,"boardH":"600","boardX":10,"boardY":-20,"orientation":"Portrait",)"
        R"("elapsedMs":1500.9,"savedAt":-2.7,"rotationMode":"180",)",
        R"({"id":"a","x":4.25,"y":"5","placed":true,"rotation":89.5,"inTray":1},)"
        R"({"id":""},{"id":"b","rotation":-90})"));
    ASSERT_TRUE(l.current.valid);
    const SavedPuzzle& p = l.current;
    EXPECT_EQ(p.imageId, "level3");
    EXPECT_EQ(p.rows, 5);
    EXPECT_EQ(p.cols, 6);
    EXPECT_EQ(p.boardW, 800.5);
    EXPECT_EQ(p.boardH, 0);
    EXPECT_EQ(p.boardX, 10);
    EXPECT_EQ(p.boardY, -20);
    EXPECT_TRUE(p.landscape);  // only "portrait" exactly counts
    EXPECT_EQ(p.elapsedMs, 1500);
    EXPECT_EQ(p.savedAt, -2);
    EXPECT_EQ(p.rotationMode, store::RotationMode::Deg180);
    ASSERT_EQ(p.pieces.size(), 2u);
    EXPECT_EQ(p.pieces[0].id, "a");
    EXPECT_EQ(p.pieces[0].x, 4.25);
    EXPECT_EQ(p.pieces[0].y, 0);
    EXPECT_TRUE(p.pieces[0].placed);
    EXPECT_EQ(p.pieces[0].rotation, 90);
    EXPECT_FALSE(p.pieces[0].inTray);
    EXPECT_EQ(p.pieces[1].id, "b");
    EXPECT_EQ(p.pieces[1].rotation, -90);
}

TEST(SavesLoad, OrientationAndRotationTexts) {
    struct Case {
        const char* members;
        bool landscape;
        store::RotationMode rotation;
    };
    const Case cases[] = {
        {"", true, store::RotationMode::Off},
        {R"("orientation":"portrait","rotationMode":"90",)", false, store::RotationMode::Deg90},
        {R"("orientation":"landscape","rotationMode":90,)", true, store::RotationMode::Off},
        {R"("orientation":null,"rotationMode":"off",)", true, store::RotationMode::Off},
    };
    for (const Case& c : cases) {
        const Loaded l = load(puzzleJson(c.members));
        ASSERT_TRUE(l.current.valid) << c.members;
        EXPECT_EQ(l.current.landscape, c.landscape) << c.members;
        EXPECT_EQ(l.current.rotationMode, c.rotation) << c.members;
    }
}

TEST(SavesLoad, SolveRecords) {
    const Loaded l =
        load(R"({"solves_list":[{"id":"5_1","imageId":"level2","rows":6,"cols":7,)"
             R"("elapsedMs":90000.7,"solvedAt":1700000000123},)"
             R"({"id":"4_0"},{"id":"3_0","imageId":9},{"imageId":"level1","rows":"5"},7]})");
    ASSERT_EQ(l.solves.size(), 2u);
    EXPECT_EQ(l.solves[0].id, "5_1");
    EXPECT_EQ(l.solves[0].imageId, "level2");
    EXPECT_EQ(l.solves[0].rows, 6);
    EXPECT_EQ(l.solves[0].cols, 7);
    EXPECT_EQ(l.solves[0].elapsedMs, 90000);
    EXPECT_EQ(l.solves[0].solvedAt, 1700000000123);
    EXPECT_EQ(l.solves[1].id, "");
    EXPECT_EQ(l.solves[1].imageId, "level1");
    EXPECT_EQ(l.solves[1].rows, 0);
}

TEST(SavesLoad, HugeNumbersSaturate) {
    const Loaded l =
        load(R"({"solves_list":[{"imageId":"a","elapsedMs":1e300,"solvedAt":-1e300}]})");
    ASSERT_EQ(l.solves.size(), 1u);
    EXPECT_EQ(l.solves[0].elapsedMs, INT64_MAX);
    EXPECT_EQ(l.solves[0].solvedAt, INT64_MIN);
}

TEST(SavesWrite, WrittenDocumentReadsBackEqual) {
    SavedPuzzle p;
    p.valid = true;
    p.imageId = "level40";
    p.rows = 10;
    p.cols = 11;
    p.boardW = 640.25;
    p.boardH = 480;
    p.boardX = -3.5;
    p.boardY = 12;
    p.landscape = false;
    p.elapsedMs = 123456789012;
    p.savedAt = 1700000000999;
    p.rotationMode = store::RotationMode::Deg90;
    p.pieces = {{"r0c0", 1.5, -2, false, 270, true}, {"r0c1", 0, 0, true, 0, false}};
    const std::vector<SolveEntry> solves = {{"9_1", "level2", 6, 7, 1000, 9},
                                            {"8_0", "level1", 5, 6, 2000, 8}};

    const std::string text = store::savesToJson(p, solves).dump();
    const Loaded l = load(text);
    ASSERT_TRUE(l.current.valid);
    EXPECT_EQ(l.current.imageId, p.imageId);
    EXPECT_EQ(l.current.boardW, p.boardW);
    EXPECT_EQ(l.current.boardX, p.boardX);
    EXPECT_FALSE(l.current.landscape);
    EXPECT_EQ(l.current.elapsedMs, p.elapsedMs);
    EXPECT_EQ(l.current.savedAt, p.savedAt);
    EXPECT_EQ(l.current.rotationMode, p.rotationMode);
    ASSERT_EQ(l.current.pieces.size(), 2u);
    EXPECT_EQ(l.current.pieces[0].rotation, 270);
    EXPECT_TRUE(l.current.pieces[0].inTray);
    EXPECT_TRUE(l.current.pieces[1].placed);
    ASSERT_EQ(l.solves.size(), 2u);
    EXPECT_EQ(l.solves[0].id, "9_1");
    EXPECT_EQ(l.solves[1].elapsedMs, 2000);
    EXPECT_EQ(store::savesToJson(l.current, l.solves).dump(), text);
}

TEST(SavesWrite, NoGameMeansNoCurrentPuzzleMember) {
    EXPECT_EQ(store::savesToJson(SavedPuzzle(), {}).dump(), R"({"solves_list":[]})");
}

// A one-piece game of level 7 at 5 x 6, as the playing screen would hand it over.
SavedPuzzle levelSevenGame() {
    SavedPuzzle p;
    p.imageId = "level7";
    p.rows = 5;
    p.cols = 6;
    p.pieces = {{"r0c0", 1, 2, false, 0, false}};
    return p;
}

class SavesFile : public store_test::DataDir {
  protected:
    std::string path() const { return data_ + "/saves.dat"; }
    js::Value written() const {
        store::flush();
        return js::parse(store::readSealed(path()).text);
    }

    // A saves.dat holding `n` solve records, newest ("level0") first.
    void writeSolves(int n) {
        std::string text = R"({"solves_list":[)";
        for (int i = 0; i < n; ++i) {
            if (i) text += ',';
            text += R"({"id":")" + std::to_string(1000 - i) + R"(_0","imageId":"level)" +
                    std::to_string(i) + R"(","rows":5,"cols":6,"elapsedMs":1,"solvedAt":1})";
        }
        store::writeSealed(path(), text + "]}");
    }
};

TEST_F(SavesFile, RecordSolveIdsAndOrder) {
    store::init();
    const int64_t t0 = store::nowMs();
    store::recordSolve("level1", 5, 6, 90000);
    const int64_t t1 = store::nowMs();
    store::recordSolve("level2", 6, 7, 1234);
    ASSERT_EQ(store::solves().size(), 2u);
    const SolveEntry& first = store::solves()[1];
    EXPECT_GE(first.solvedAt, t0);
    EXPECT_LE(first.solvedAt, t1);
    char id[48];
    std::snprintf(id, sizeof id, "%lld_0", static_cast<long long>(first.solvedAt));
    EXPECT_EQ(first.id, id);
    EXPECT_EQ(first.imageId, "level1");
    EXPECT_EQ(first.rows, 5);
    EXPECT_EQ(first.cols, 6);
    EXPECT_EQ(first.elapsedMs, 90000);
    const SolveEntry& second = store::solves()[0];
    std::snprintf(id, sizeof id, "%lld_1", static_cast<long long>(second.solvedAt));
    EXPECT_EQ(second.id, id);
    EXPECT_EQ(second.imageId, "level2");

    const js::Value doc = written();
    ASSERT_EQ(doc["solves_list"].size(), 2u);
    EXPECT_EQ(doc["solves_list"][0]["id"].str, second.id);
    EXPECT_FALSE(doc.has("current_puzzle"));
}

TEST_F(SavesFile, TwoHundredCapDropsTheOldest) {
    for (int stored : {200, 250}) {
        SCOPED_TRACE(stored);
        writeSolves(stored);
        store::solves().clear();
        store::readSaves();
        ASSERT_EQ(store::solves().size(), static_cast<size_t>(stored));  // no cap on reading
        store::recordSolve("level9", 5, 6, 10);
        ASSERT_EQ(store::solves().size(), 200u);
        EXPECT_EQ(store::solves().front().imageId, "level9");
        EXPECT_EQ(store::solves().back().imageId, "level198");
        EXPECT_EQ(written()["solves_list"].size(), 200u);
    }
}

TEST_F(SavesFile, SavePuzzleStoresAsValidAndStamps) {
    store::init();
    SavedPuzzle p = levelSevenGame();
    p.savedAt = 5;
    const int64_t before = store::nowMs();
    store::savePuzzle(p);
    EXPECT_TRUE(store::currentPuzzle().valid);
    EXPECT_GE(store::currentPuzzle().savedAt, before);
    const js::Value doc = written();
    EXPECT_EQ(doc["current_puzzle"]["imageId"].str, "level7");
    EXPECT_EQ(doc["current_puzzle"]["savedAt"].num,
              static_cast<double>(store::currentPuzzle().savedAt));
}

TEST_F(SavesFile, ClearPuzzleAndClearSolves) {
    store::init();
    SavedPuzzle p = levelSevenGame();
    store::savePuzzle(p);
    store::recordSolve("level1", 5, 6, 100);

    store::clearSolves();
    EXPECT_TRUE(store::solves().empty());
    EXPECT_TRUE(store::currentPuzzle().valid);
    EXPECT_EQ(written()["solves_list"].type, js::Type::Array);
    EXPECT_EQ(written()["solves_list"].size(), 0u);
    EXPECT_TRUE(written().has("current_puzzle"));

    store::recordSolve("level1", 5, 6, 100);
    store::clearPuzzle();
    EXPECT_FALSE(store::currentPuzzle().valid);
    EXPECT_TRUE(store::currentPuzzle().landscape);
    EXPECT_TRUE(store::currentPuzzle().pieces.empty());
    EXPECT_EQ(store::solves().size(), 1u);
    const js::Value doc = written();
    EXPECT_FALSE(doc.has("current_puzzle"));
    EXPECT_EQ(doc["solves_list"].size(), 1u);
}

TEST_F(SavesFile, InitDropsMalformedGameKeepsSolves) {
    store::writeSealed(path(), puzzleJson("", R"({"id":""})"));
    store::init();
    EXPECT_FALSE(store::currentPuzzle().valid);
    ASSERT_EQ(store::solves().size(), 1u);
    EXPECT_EQ(store::solves()[0].imageId, "level1");
}

TEST_F(SavesFile, InitRestoresAStoredGame) {
    store::writeSealed(path(), puzzleJson(R"("elapsedMs":42,)"));
    store::init();
    ASSERT_TRUE(store::currentPuzzle().valid);
    EXPECT_EQ(store::currentPuzzle().elapsedMs, 42);
    ASSERT_EQ(store::currentPuzzle().pieces.size(), 1u);
    EXPECT_TRUE(store::currentPuzzle().pieces[0].inTray);
}

}  // namespace
