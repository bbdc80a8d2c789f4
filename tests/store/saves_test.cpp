/*
 * Checks how saved games and solve records are read from JSON, written back and kept by the store.
 * The SavesLoad tests parse a text, hand it to applySavesJson and examine the game, the solve list
 * and what was printed; small builders put those texts together from pieces, grid members and two
 * fixed solve records. SavesWrite turns games into JSON and reads them back. The SavesFile tests
 * go through the sealed saves.dat and the store's shared state, which init or readSaves fills;
 * written() flushes before it opens the file.
 */
#include "store/saves.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <utility>
#include <vector>

#include "core/catalog.h"
#include "core/puzzle.h"
#include "js/json.h"
#include "store/saved_puzzle.h"
#include "store/saves_json.h"
#include "store/sealed_file.h"
#include "store/state.h"
#include "tests/core/tables.h"
#include "tests/store/test_util.h"

namespace {

using store::SavedPuzzle;
using store::SolveEntry;

// Compared as a prefix only, so the text after the colon may change without breaking a test.
constexpr const char* kGameDropped = "[storage] gespeichertes Spiel verworfen: ";

struct Loaded {
    SavedPuzzle current;
    std::vector<SolveEntry> solves;
    std::string console;
};

// Applies one document to fresh, empty results. The capture starts after parsing, so `console`
// holds only what applySavesJson prints. Nothing may return between the two capture calls, because
// googletest allows one stderr capture at a time.
Loaded load(const std::string& text) {
    const js::Value doc = js::parse(text);
    // EXPECT, because ASSERT needs a function that returns void. The message is cut to 200
    // characters, as a 200 x 200 game brings 40000 pieces.
    EXPECT_EQ(doc.type, js::Type::Object) << text.substr(0, 200);
    Loaded l;
    testing::internal::CaptureStderr();
    store::applySavesJson(doc, l.current, l.solves);
    l.console = testing::internal::GetCapturedStderr();
    return l;
}

// One console line that starts with `prefix`.
void expectOneLine(const std::string& console, const std::string& prefix) {
    // With a start position of 0, rfind can match only at the beginning, which makes this a
    // starts-with check.
    EXPECT_EQ(console.rfind(prefix, 0), 0u) << console;
    // The first line break must also be the last character. On empty output both sides wrap to
    // npos and this check passes, so the prefix check above is the one that catches silence.
    EXPECT_EQ(console.find('\n'), console.size() - 1) << console;
}

// `rotation` is pasted in as raw JSON text, so callers can pass a quoted string or spellings such
// as -nan.
std::string piece(int row, int col, const std::string& rotation = "0") {
    return R"({"id":")" + std::to_string(row) + "_" + std::to_string(col) +
           R"(","x":1,"y":2,"placed":false,"rotation":)" + rotation + R"(,"inTray":true})";
}

// The pieces numbered `begin` up to `end` of a grid `cols` wide, in the game's order.
std::string pieceRange(int cols, int begin, int end) {
    std::string out;
    for (int i = begin; i < end; ++i) {
        if (i > begin) out += ',';
        // Row by row: in a grid 6 wide, number 6 becomes "1_0" and number 29 becomes "4_5". An
        // empty range gives an empty string.
        out += piece(i / cols, i % cols);
    }
    return out;
}

std::string gridPieces(int rows, int cols) {
    return pieceRange(cols, 0, rows * cols);
}

// Two records as the game writes them; every document below must keep both.
const std::string kFirstSolve =
    R"({"id":"9_1","imageId":"level2","rows":6,"cols":7,"elapsedMs":1000,"solvedAt":9})";
const std::string kSecondSolve =
    R"({"id":"8_0","imageId":"level1","rows":5,"cols":6,"elapsedMs":2000,"solvedAt":8})";
// Strings at namespace scope are initialised in the order of their definition, so this must stay
// below the two records it joins.
const std::string kSolves = "[" + kFirstSolve + "," + kSecondSolve + "]";

// The reader must keep the order of the document. The ASSERT leaves only this helper; the calling
// test runs on.
void expectBothSolves(const std::vector<SolveEntry>& solves) {
    ASSERT_EQ(solves.size(), 2u);
    EXPECT_EQ(solves[0].id, "9_1");
    EXPECT_EQ(solves[0].imageId, "level2");
    EXPECT_EQ(solves[0].rows, 6);
    EXPECT_EQ(solves[0].cols, 7);
    EXPECT_EQ(solves[0].elapsedMs, 1000);
    EXPECT_EQ(solves[1].id, "8_0");
    EXPECT_EQ(solves[1].elapsedMs, 2000);
}

// `game` may be any JSON value, which lets a test put an array where the object belongs.
std::string savesJson(const std::string& game) {
    return R"({"current_puzzle":)" + game + R"(,"solves_list":)" + kSolves + "}";
}

// A game of level 3; `members` gives its grid and clock.
std::string gameJson(const std::string& members, const std::string& pieces) {
    return R"({"imageId":"level3",)" + members + R"("pieces":[)" + pieces + "]}";
}

// The comma at the end is needed, since more members or "pieces" follow directly. The same holds
// for every non-empty `members` handed to gameJson or puzzleJson.
constexpr const char* kEasyGrid = R"("rows":5,"cols":6,"elapsedMs":42,)";

// A sound 5 x 6 game at 42 ms with `members` and `pieces` put in.
std::string puzzleJson(const std::string& members, const std::string& pieces = gridPieces(5, 6)) {
    return savesJson(gameJson(kEasyGrid + members, pieces));
}

// A game that breaks a rule is dropped whole, while the solve records beside it survive. Some
// cases have the right count and fail only on the ids: "duplicate id" has 29 + 1 = 30 entries but
// no "4_5", and the 6 x 5 set also has 30, yet brings "5_0" and lacks "0_5". The grid 65536 x
// 65537 has 4295032832 cells, which as a 32-bit product would wrap to 65536. The time 3600000001
// is one above 1000 h x 3600 s x 1000 ms, a value the next test keeps.
TEST(SavesLoad, ForgedGamesAreDroppedButSolvesStay) {
    const std::string easy = gridPieces(5, 6);
    const struct {
        const char* name;
        std::string text;
    } cases[] = {
        {"grid 200 x 200, every piece there",
         savesJson(gameJson(R"("rows":200,"cols":200,"elapsedMs":42,)", gridPieces(200, 200)))},
        {"grid 2000 x 2000",
         savesJson(gameJson(R"("rows":2000,"cols":2000,"elapsedMs":42,)", piece(0, 0)))},
        {"grid 65536 x 65537",
         savesJson(gameJson(R"("rows":65536,"cols":65537,"elapsedMs":42,)", piece(0, 0)))},
        {"grid 0 x 6", savesJson(gameJson(R"("rows":0,"cols":6,"elapsedMs":42,)", easy))},
        {"grid 7 x 9, neither a difficulty's nor a photo's",
         savesJson(gameJson(R"("rows":7,"cols":9,"elapsedMs":42,)", gridPieces(7, 9)))},
        {"grid without columns", savesJson(gameJson(R"("rows":5,"elapsedMs":42,)", easy))},
        {"grid of 6 x 5 pieces in a 5 x 6 game", puzzleJson("", gridPieces(6, 5))},
        {"duplicate id", puzzleJson("", pieceRange(6, 0, 29) + "," + piece(0, 0))},
        {"missing id", puzzleJson("", pieceRange(6, 0, 29))},
        {"extra id", puzzleJson("", easy + "," + piece(5, 0))},
        {"no pieces", puzzleJson("", "")},
        {"entry without a text id", puzzleJson("", pieceRange(6, 0, 29) + R"(,{"id":7})")},
        {"elapsedMs 2^63",
         savesJson(gameJson(R"("rows":5,"cols":6,"elapsedMs":9223372036854775808,)", easy))},
        {"elapsedMs -5", savesJson(gameJson(R"("rows":5,"cols":6,"elapsedMs":-5,)", easy))},
        {"elapsedMs 1e300", savesJson(gameJson(R"("rows":5,"cols":6,"elapsedMs":1e300,)", easy))},
        {"elapsedMs just past a thousand hours",
         savesJson(gameJson(R"("rows":5,"cols":6,"elapsedMs":3600000001,)", easy))},
        {"elapsedMs null", savesJson(gameJson(R"("rows":5,"cols":6,"elapsedMs":null,)", easy))},
        {"elapsedMs -nan", savesJson(gameJson(R"("rows":5,"cols":6,"elapsedMs":-nan,)", easy))},
        {"elapsedMs as text", savesJson(gameJson(R"("rows":5,"cols":6,"elapsedMs":"42",)", easy))},
        {"elapsedMs missing", savesJson(gameJson(R"("rows":5,"cols":6,)", easy))},
        {"imageId a number",
         savesJson(R"({"imageId":3,"rows":5,"cols":6,"elapsedMs":42,"pieces":[)" + easy + "]}")},
        {"game an array", savesJson("[1,2]")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const Loaded l = load(c.text);
        EXPECT_FALSE(l.current.valid);
        EXPECT_TRUE(l.current.pieces.empty());
        expectBothSolves(l.solves);
        // One line for each dropped game, however many faults it has: the 6 x 5 set has five
        // foreign ids and five missing ones and is still reported once.
        expectOneLine(l.console, kGameDropped);
    }
}

// Fractions of a millisecond are cut off, not rounded: 1500.9 gives 1500. Rotations go to the
// nearest quarter turn, with halves going up, and are then brought into 0 to 270: 45 gives 90,
// 44.9 and -45 give 0, -90 gives 270, and 450 gives 450 - 360 = 90. A rotation that is text or not
// finite becomes 0 and the game stays, whereas the same fault in elapsedMs costs the whole game.
TEST(SavesLoad, KeptGamesHaveQuarterTurnsAndWholeMilliseconds) {
    const struct {
        const char* elapsed;
        const char* rotation;
        int64_t elapsedMs;
        int rotationDeg;
    } cases[] = {
        {"0", "1e300", 0, 0},    {"1500.9", "45", 1500, 90}, {"3600000000", "44.9", 3600000000, 0},
        {"42", "-90", 42, 270},  {"42", "-45", 42, 0},       {"42", "450", 42, 90},
        {"42", "-3510", 42, 90}, {"42", "3690", 42, 0},      {"42", "1e999", 42, 0},
        {"42", "-nan", 42, 0},   {"42", R"("90")", 42, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.elapsed) + " ms, rotation " + c.rotation);
        const std::string members =
            std::string(R"("rows":5,"cols":6,"elapsedMs":)") + c.elapsed + ",";
        // Only piece 0 carries the rotation under test; the other 29 complete the 5 x 6 grid,
        // without which the game would be dropped.
        const Loaded l = load(
            savesJson(gameJson(members, piece(0, 0, c.rotation) + "," + pieceRange(6, 1, 30))));
        ASSERT_TRUE(l.current.valid) << l.console;
        EXPECT_EQ(l.current.elapsedMs, c.elapsedMs);
        ASSERT_EQ(l.current.pieces.size(), 30u);
        EXPECT_EQ(l.current.pieces[0].id, "0_0");
        EXPECT_EQ(l.current.pieces[0].rotation, c.rotationDeg);
        expectBothSolves(l.solves);
        // A rotation is corrected without a message; the console is kept for dropped data.
        EXPECT_EQ(l.console, "");
    }
}

// Outside the grid, the clock, the image and the piece ids, a member that is missing, of the wrong
// type or not finite falls back to a default, and the game is kept. Numbers written as text are
// not converted: "600" and "5" both become 0.
TEST(SavesLoad, FieldRules) {
    // The first two entries leave out members on purpose; pieces 2 to 29 follow, so that the ids
    // still make up the full 30.
    const std::string pieces = R"({"id":"0_0","x":4.25,"y":"5","placed":true,"inTray":1},)"
                               R"({"id":"0_1","x":1e999,"y":-nan},)" +
                               pieceRange(6, 2, 30);
    const Loaded l = load(puzzleJson(
        R"("boardW":800.5,"boardH":"600","boardX":1e999,"boardY":-20,"orientation":"Portrait",)"
        R"("savedAt":-2.7,"rotationMode":"180",)",
        pieces));
    ASSERT_TRUE(l.current.valid) << l.console;
    const SavedPuzzle& p = l.current;
    EXPECT_EQ(p.imageId, "level3");
    EXPECT_EQ(p.rows, 5);
    EXPECT_EQ(p.cols, 6);
    EXPECT_EQ(p.boardW, 800.5);
    EXPECT_EQ(p.boardH, 0);
    EXPECT_EQ(p.boardX, 0);  // not finite
    EXPECT_EQ(p.boardY, -20);
    EXPECT_TRUE(p.landscape);  // only "portrait" exactly counts
    EXPECT_EQ(p.elapsedMs, 42);
    // Cut towards zero, as rounding down would give -3. A negative value is accepted here, unlike
    // in elapsedMs.
    EXPECT_EQ(p.savedAt, -2);
    EXPECT_EQ(p.rotationMode, store::RotationMode::Deg180);
    ASSERT_EQ(p.pieces.size(), 30u);
    EXPECT_EQ(p.pieces[0].x, 4.25);
    EXPECT_EQ(p.pieces[0].y, 0);
    EXPECT_TRUE(p.pieces[0].placed);
    EXPECT_EQ(p.pieces[0].rotation, 0);
    // The stored value is the number 1; only a JSON true counts as set.
    EXPECT_FALSE(p.pieces[0].inTray);
    EXPECT_EQ(p.pieces[1].id, "0_1");
    EXPECT_EQ(p.pieces[1].x, 0);
    EXPECT_EQ(p.pieces[1].y, 0);
    EXPECT_EQ(p.pieces[29].id, "4_5");
    EXPECT_TRUE(p.pieces[29].inTray);
}

// Both settings are matched as exact texts. The number 90 is not the text "90" and leaves rotation
// off, and a missing or null orientation means landscape.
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

// A game written before the edge-piece toggle existed shows all pieces.
TEST(SavesLoad, EdgesOnlyIsOnOnlyWhenStoredAsTrue) {
    // Only the JSON value true switches it on. The text "true" and the number 1 count as off and
    // do not cost the game.
    const std::pair<const char*, bool> cases[] = {
        {"", false},
        {R"("edgesOnly":true,)", true},
        {R"("edgesOnly":false,)", false},
        {R"("edgesOnly":"true",)", false},
        {R"("edgesOnly":1,)", false},
    };
    for (const auto& [members, edgesOnly] : cases) {
        const Loaded l = load(puzzleJson(members));
        ASSERT_TRUE(l.current.valid) << members;
        EXPECT_EQ(l.current.edgesOnly, edgesOnly) << members;
    }
}

// A record needs a text imageId, a known grid and a valid time, but neither an id nor solvedAt,
// which fall back to an empty text and 0. Of the five entries the first and fourth stay; the one
// with nothing but an id, the one with a numeric imageId and the bare 7 are dropped.
TEST(SavesLoad, SolveRecords) {
    const Loaded l = load(R"({"solves_list":[{"id":"5_1","imageId":"level2","rows":6,"cols":7,)"
                          R"("elapsedMs":90000.7,"solvedAt":1700000000123},)"
                          R"({"id":"4_0"},{"id":"3_0","imageId":9},)"
                          R"({"imageId":"level1","rows":5,"cols":6,"elapsedMs":0},7]})");
    ASSERT_EQ(l.solves.size(), 2u);
    EXPECT_EQ(l.solves[0].id, "5_1");
    EXPECT_EQ(l.solves[0].imageId, "level2");
    EXPECT_EQ(l.solves[0].rows, 6);
    EXPECT_EQ(l.solves[0].cols, 7);
    EXPECT_EQ(l.solves[0].elapsedMs, 90000);
    EXPECT_EQ(l.solves[0].solvedAt, 1700000000123);
    EXPECT_EQ(l.solves[1].id, "");
    EXPECT_EQ(l.solves[1].imageId, "level1");
    EXPECT_EQ(l.solves[1].elapsedMs, 0);
    EXPECT_EQ(l.solves[1].solvedAt, 0);
    // Dropped records share one line that gives their count. The blank after the 3 keeps the
    // prefix from matching 30 or more.
    expectOneLine(l.console, "[storage] Lösungseinträge verworfen: 3 ");
}

// The bad record stands between two good ones, so a reader that stopped at it, or threw the list
// away, would lose the second. The game in the same document must stay as well. Grid and time
// follow the same limits as in a game.
TEST(SavesLoad, ForgedSolveRecordIsDroppedAlone) {
    const char* const forged[] = {
        R"("rows":200,"cols":200,"elapsedMs":1000)",
        R"("rows":0,"cols":6,"elapsedMs":1000)",
        R"("rows":7,"cols":9,"elapsedMs":1000)",
        R"("rows":"5","cols":6,"elapsedMs":1000)",
        R"("rows":5,"cols":6,"elapsedMs":9223372036854775808)",
        R"("rows":5,"cols":6,"elapsedMs":-5)",
        R"("rows":5,"cols":6,"elapsedMs":1e300)",
        R"("rows":5,"cols":6,"elapsedMs":3600000001)",
        R"("rows":5,"cols":6,"elapsedMs":null)",
        R"("rows":5,"cols":6,"elapsedMs":-nan)",
        R"("rows":5,"cols":6)",
    };
    for (const char* members : forged) {
        SCOPED_TRACE(members);
        const std::string list = "[" + kFirstSolve + R"(,{"id":"7_0","imageId":"level5",)" +
                                 members + "}," + kSecondSolve + "]";
        const Loaded l = load(R"({"current_puzzle":)" + gameJson(kEasyGrid, gridPieces(5, 6)) +
                              R"(,"solves_list":)" + list + "}");
        expectBothSolves(l.solves);
        EXPECT_TRUE(l.current.valid);
        expectOneLine(l.console, "[storage] Lösungseinträge verworfen: 1 ");
    }
}

// Converting a double outside the range of int64_t is undefined in C++, so the reader has to clamp
// first. Too large a solvedAt keeps its record, while too large an elapsedMs drops it.
TEST(SavesLoad, HugeSolveTimesSaturate) {
    const Loaded l = load(R"({"solves_list":[{"imageId":"a","rows":5,"cols":6,"elapsedMs":1,)"
                          R"("solvedAt":1e300},{"imageId":"b","rows":5,"cols":6,"elapsedMs":1,)"
                          R"("solvedAt":-1e300}]})");
    ASSERT_EQ(l.solves.size(), 2u);
    EXPECT_EQ(l.solves[0].solvedAt, INT64_MAX);
    EXPECT_EQ(l.solves[1].solvedAt, INT64_MIN);
}

// Doubles are compared exactly, without tolerance, because a saved game must come back unchanged.
// The size is asserted before the loop so that no index runs past the shorter list. `group` is not
// compared here; the round-trip test does that itself.
void expectSameGame(const SavedPuzzle& got, const SavedPuzzle& want) {
    EXPECT_EQ(got.valid, want.valid);
    EXPECT_EQ(got.imageId, want.imageId);
    EXPECT_EQ(got.rows, want.rows);
    EXPECT_EQ(got.cols, want.cols);
    EXPECT_EQ(got.boardW, want.boardW);
    EXPECT_EQ(got.boardH, want.boardH);
    EXPECT_EQ(got.boardX, want.boardX);
    EXPECT_EQ(got.boardY, want.boardY);
    EXPECT_EQ(got.landscape, want.landscape);
    EXPECT_EQ(got.elapsedMs, want.elapsedMs);
    EXPECT_EQ(got.savedAt, want.savedAt);
    EXPECT_EQ(got.rotationMode, want.rotationMode);
    EXPECT_EQ(got.edgesOnly, want.edgesOnly);
    ASSERT_EQ(got.pieces.size(), want.pieces.size());
    for (size_t i = 0; i < want.pieces.size(); ++i) {
        SCOPED_TRACE(want.pieces[i].id);
        EXPECT_EQ(got.pieces[i].id, want.pieces[i].id);
        EXPECT_EQ(got.pieces[i].x, want.pieces[i].x);
        EXPECT_EQ(got.pieces[i].y, want.pieces[i].y);
        EXPECT_EQ(got.pieces[i].placed, want.pieces[i].placed);
        EXPECT_EQ(got.pieces[i].rotation, want.pieces[i].rotation);
        EXPECT_EQ(got.pieces[i].inTray, want.pieces[i].inTray);
    }
}

// A game of every difficulty as the playing screen saves it: laid out in an odd-sized window,
// pieces turned, one placed, one in the tray.
TEST(SavesWrite, GamesOfEveryGridReadBackExactly) {
    std::vector<SolveEntry> solves;
    for (const core::DifficultyDef& d : core::difficulties()) {
        // Index 0 takes the lowest time, 0, which also avoids a division by zero; index 1 takes
        // 3600000000, the highest one the reader accepts.
        solves.push_back({std::to_string(1700000000000 + d.index) + "_" + std::to_string(d.index),
                          "level" + std::to_string(d.index + 1), d.rows, d.cols,
                          d.index == 0 ? 0 : 3600000000 / d.index, 1700000000000 + d.index});
    }
    for (const core::DifficultyDef& d : core::difficulties()) {
        SCOPED_TRACE(d.id);
        core::Puzzle puzzle("level" + std::to_string(d.index + 30), d.rows, d.cols);
        puzzle.setOut(tables::around(puzzle, 2.7), store::BoardLayout::Scatter);
        puzzle.applyRotationMode(store::RotationMode::Deg90);
        core::Piece& placed = puzzle.pieces[1];
        // Has to come after applyRotationMode, which can turn this piece; a placed piece lies
        // upright on its target.
        placed.rotation = 0;
        puzzle.targetOf(placed, placed.x, placed.y);
        placed.placed = true;
        puzzle.pieces[3].inTray = true;
        puzzle.elapsedMs = 123456789 + d.index;
        // Values such as 97.3 have no exact binary form, so the exact comparison passes only if
        // the JSON carries enough digits to restore the same double. The place differs with each
        // difficulty: index 1 gives 130.25, 97.3 and 98.7.
        const store::BoardPlace board{123.25 + 7 * d.index, 97.3, 101.7 - 3 * d.index};
        SavedPuzzle p = store::snapshotOf(puzzle, board, d.index % 2 == 0);
        p.savedAt = 1700000000999;
        p.rotationMode = store::RotationMode::Deg90;
        p.edgesOnly = d.index % 2 == 1;
        // A group is stored with its pieces; those alone carry no group at all.
        p.pieces[5].group = p.pieces[6].group = d.index + 1;

        const std::string text = store::savesToJson(p, solves).dump();
        const Loaded l = load(text);
        EXPECT_EQ(l.console, "");
        expectSameGame(l.current, p);
        for (size_t i = 0; i < p.pieces.size(); ++i) {
            EXPECT_EQ(l.current.pieces[i].group, p.pieces[i].group) << p.pieces[i].id;
        }
        // Relies on dump() putting no blank after a colon; with one, this search would find
        // nothing and always pass.
        EXPECT_EQ(text.find("\"group\":0"), std::string::npos);
        ASSERT_EQ(l.solves.size(), solves.size());
        for (size_t i = 0; i < solves.size(); ++i) {
            EXPECT_EQ(l.solves[i].id, solves[i].id);
            EXPECT_EQ(l.solves[i].imageId, solves[i].imageId);
            EXPECT_EQ(l.solves[i].rows, solves[i].rows);
            EXPECT_EQ(l.solves[i].cols, solves[i].cols);
            EXPECT_EQ(l.solves[i].elapsedMs, solves[i].elapsedMs);
            EXPECT_EQ(l.solves[i].solvedAt, solves[i].solvedAt);
        }
        // Writing what was just read must give the same text again, which also covers the order of
        // members and the number format.
        EXPECT_EQ(store::savesToJson(l.current, l.solves).dump(), text);
    }
}

// Without a valid game the member is left out rather than written as null, while the solve list is
// written even when empty.
TEST(SavesWrite, NoGameMeansNoCurrentPuzzleMember) {
    EXPECT_EQ(store::savesToJson(SavedPuzzle(), {}).dump(), R"({"solves_list":[]})");
}

// A one-piece game of level 7 at 5 x 6, as the playing screen would hand it over.
SavedPuzzle levelSevenGame() {
    // `valid` is left unset, as savePuzzle is expected to set it. The reader would drop this game,
    // since it wants the thirty ids "0_0" to "4_5", so it suits only tests that look at the state
    // and the written JSON, not ones that load it again.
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
        // Pending changes must reach the disk first, or the file could still show an earlier
        // state.
        store::flush();
        return js::parse(store::readSealed(path()).text);
    }

    // A saves.dat holding `n` solve records, newest ("level0") first.
    void writeSolves(int n) {
        // Writes the file behind the store's back, so the store knows nothing of these records
        // until readSaves or init runs. Ids count down from "1000_0"; with 200 records the last is
        // "801_0" for "level199".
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
    // The two clock readings enclose the first call, so its stamp can be checked without knowing
    // the exact time.
    const int64_t t0 = store::nowMs();
    store::recordSolve("level1", 5, 6, 90000);
    const int64_t t1 = store::nowMs();
    store::recordSolve("level2", 6, 7, 1234);
    ASSERT_EQ(store::solves().size(), 2u);
    // New records go to the front, so the first solve is now at index 1. The reference is taken
    // after both calls because inserting into the vector would invalidate it.
    const SolveEntry& first = store::solves()[1];
    EXPECT_GE(first.solvedAt, t0);
    EXPECT_LE(first.solvedAt, t1);
    char id[48];
    // An id is the time stamp and a running number, so two solves within the same millisecond
    // still differ. The cast makes the argument fit %lld whatever type int64_t stands for.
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

// With 200 stored, the new record makes 201 and "level199" goes; with 250 it makes 251 and the
// last 51 go. Both end with "level9" in front of "level0" to "level198", which is 1 + 199 = 200.
TEST_F(SavesFile, TwoHundredCapDropsTheOldest) {
    for (int stored : {200, 250}) {
        SCOPED_TRACE(stored);
        writeSolves(stored);
        // The list is shared state and still holds the 200 records of the first round. Emptying it
        // makes the next count come from the file alone.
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
    // An old stamp, which savePuzzle must replace with the current time.
    p.savedAt = 5;
    const int64_t before = store::nowMs();
    store::savePuzzle(p);
    EXPECT_TRUE(store::currentPuzzle().valid);
    EXPECT_GE(store::currentPuzzle().savedAt, before);
    const js::Value doc = written();
    EXPECT_EQ(doc["current_puzzle"]["imageId"].str, "level7");
    // JSON numbers are held as doubles. Present-day milliseconds are far below 2^53, so the exact
    // comparison holds.
    EXPECT_EQ(doc["current_puzzle"]["savedAt"].num,
              static_cast<double>(store::currentPuzzle().savedAt));
}

TEST_F(SavesFile, ClearPuzzleAndClearSolves) {
    store::init();
    SavedPuzzle p = levelSevenGame();
    store::savePuzzle(p);
    store::recordSolve("level1", 5, 6, 100);

    // Each of the two clear calls may touch only its own half of the file.
    store::clearSolves();
    EXPECT_TRUE(store::solves().empty());
    EXPECT_TRUE(store::currentPuzzle().valid);
    // A cleared list stays in the file as an empty array; only a cleared game loses its member.
    EXPECT_EQ(written()["solves_list"].type, js::Type::Array);
    EXPECT_EQ(written()["solves_list"].size(), 0u);
    EXPECT_TRUE(written().has("current_puzzle"));

    // Puts one record back, so that clearPuzzle has something it must leave alone.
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

// Loading writes nothing, so the file keeps a dropped game until the next write leaves it out.
TEST_F(SavesFile, InitDropsMalformedGameKeepsSolves) {
    // One piece in a 5 x 6 game is enough to have the game dropped, while the two solve records
    // are sound.
    store::writeSealed(path(), puzzleJson("", R"({"id":""})"));
    const std::string before = store_test::readFile(path());
    testing::internal::CaptureStderr();
    store::init();
    expectOneLine(testing::internal::GetCapturedStderr(), kGameDropped);
    EXPECT_FALSE(store::currentPuzzle().valid);
    expectBothSolves(store::solves());
    // The raw sealed bytes are compared. Each sealing takes a fresh nonce, so even rewriting the
    // same text would show here.
    EXPECT_EQ(store_test::readFile(path()), before);

    // The next write takes the two kept records along with the new one, 3 in all, and leaves the
    // dropped game out.
    store::recordSolve("level4", 8, 9, 5000);
    const js::Value doc = written();
    EXPECT_FALSE(doc.has("current_puzzle"));
    EXPECT_EQ(doc["solves_list"].size(), 3u);
}

// Takes a sound game all the way from the sealed bytes into the store's state.
TEST_F(SavesFile, InitRestoresAStoredGame) {
    store::writeSealed(path(), puzzleJson(""));
    store::init();
    ASSERT_TRUE(store::currentPuzzle().valid);
    EXPECT_EQ(store::currentPuzzle().elapsedMs, 42);
    ASSERT_EQ(store::currentPuzzle().pieces.size(), 30u);
    EXPECT_TRUE(store::currentPuzzle().pieces[0].inTray);
}

}  // namespace
