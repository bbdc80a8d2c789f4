// Damaged, unparsable and unwritable store files: what is kept, what is said, what is noted.
#include <gtest/gtest.h>

#include <filesystem>
#include <limits>
#include <string>
#include <vector>

#include "core/puzzle.h"
#include "js/json.h"
#include "store/file_notices.h"
#include "store/saves.h"
#include "store/sealed.h"
#include "store/sealed_file.h"
#include "store/state.h"
#include "tests/store/test_util.h"

namespace {

namespace stdfs = std::filesystem;
using store::FileTrouble;
using store_test::readFile;
using store_test::writeFile;

// Five rows of six columns give 30 pieces, row by row, so pieces[0] to pieces[2] are the first
// three of the top row. Each starts at x 1 and y 2, which the test of non-finite numbers counts
// on.
store::SavedPuzzle levelSevenGame() {
    store::SavedPuzzle p;
    p.imageId = "level7";
    p.rows = 5;
    p.cols = 6;
    for (int r = 0; r < p.rows; ++r) {
        for (int c = 0; c < p.cols; ++c)
            p.pieces.push_back({core::pieceId(r, c), 1, 2, false, 0, false});
    }
    return p;
}

class SavesTrouble : public store_test::DataDir {
  protected:
    std::string path() const { return data_ + "/saves.dat"; }
    // The newest copy has no number: copy(0) ends in .manipuliert, copy(1) in .manipuliert.1, up
    // to copy(4) for the oldest one kept.
    std::string copy(int age) const {
        return path() + ".manipuliert" + (age ? "." + std::to_string(age) : "");
    }
    // Saving leaves the write to a writer thread, so the file can be judged only after the flush.
    void saveAndFlush() {
        store::savePuzzle(levelSevenGame());
        store::flush();
    }
};

TEST_F(SavesTrouble, AnOpenedTextThatIsNoObjectIsSetAsideNotOverwritten) {
    // Each text is sealed properly, so opening succeeds and the refusal comes from the content: an
    // array, an object cut short, a nan and a bare number.
    const char* const texts[] = {"[1,2]", R"({"current_puzzle":)", R"({"x":nan})", "7"};
    for (const char* text : texts) {
        SCOPED_TRACE(text);
        const std::string bytes = platform::saveEncrypt(text);
        writeFile(path(), bytes);
        store::readSaves();
        EXPECT_EQ(readFile(copy(0)), bytes);
        saveAndFlush();
        // Compared a second time because the save must create a new saves.dat and leave the copy
        // set aside by the read as it was.
        EXPECT_EQ(readFile(copy(0)), bytes);
        EXPECT_EQ(store::readSealed(path()).status, store::Sealed::Opened);
    }
}

TEST_F(SavesTrouble, SettingAsideKeepsTheFiveNewestCopiesAndSaysSoOnce) {
    testing::internal::CaptureStderr();
    // Seven damaged files meet room for five copies. Each round pushes the earlier copies back by
    // one, so copy(0) ends with "damaged 6", copy(4) with "damaged 2", and the first two are gone.
    for (int i = 0; i < 7; ++i) {
        writeFile(path(), "damaged " + std::to_string(i));
        store::readSaves();
        EXPECT_FALSE(stdfs::exists(path()));
    }
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "[storage] " + path() + " war nicht lesbar — beiseitegelegt\n");
    for (int age = 0; age < 5; ++age)
        EXPECT_EQ(readFile(copy(age)), "damaged " + std::to_string(6 - age));
    EXPECT_FALSE(stdfs::exists(copy(5)));
    const std::vector<store::FileNotice> notices = store::takeFileNotices();
    ASSERT_EQ(notices.size(), 1u);
    EXPECT_EQ(notices[0].trouble, FileTrouble::SetAside);
    EXPECT_EQ(notices[0].path, path());
    EXPECT_EQ(notices[0].keptAt, copy(0));
}

// With the oldest copy impossible to drop, nothing moves: the damaged file stays as it is, and
// this run writes nothing over it.
TEST_F(SavesTrouble, ADamagedFileThatCannotMoveIsNeverOverwritten) {
    for (int age = 0; age < 4; ++age) writeFile(copy(age), "copy " + std::to_string(age));
    // A directory with something in it cannot be removed like a file, whatever rights the test
    // runs with, so the oldest copy blocks the whole shift.
    stdfs::create_directories(copy(4) + "/inside");
    writeFile(path(), "damaged");
    testing::internal::CaptureStderr();
    store::readSaves();
    // Saving and clearing both ask for a write of saves.dat, and neither may touch the damaged
    // bytes or add a second console line.
    saveAndFlush();
    store::clearPuzzle();
    store::flush();
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "[storage] " + path() +
                  " war nicht lesbar und ließ sich nicht beiseitelegen — bleibt in diesem Lauf "
                  "unverändert\n");
    EXPECT_EQ(readFile(path()), "damaged");
    for (int age = 0; age < 4; ++age) EXPECT_EQ(readFile(copy(age)), "copy " + std::to_string(age));
    const std::vector<store::FileNotice> notices = store::takeFileNotices();
    ASSERT_EQ(notices.size(), 1u);
    EXPECT_EQ(notices[0].trouble, FileTrouble::SetAsideFailed);
    EXPECT_EQ(notices[0].path, path());
}

TEST_F(SavesTrouble, AWriteThatFailsIsNotedAndSaidOnce) {
    store::init();
    // A filled directory under the name saves.dat.neu makes the write fail while saves.dat itself
    // is not in the way.
    stdfs::create_directories(path() + ".neu/inside");
    testing::internal::CaptureStderr();
    saveAndFlush();
    saveAndFlush();
    EXPECT_EQ(
        testing::internal::GetCapturedStderr(),
        "[storage] " + path() + " ließ sich nicht schreiben — die Datei bleibt, wie sie war\n");
    const std::vector<store::FileNotice> notices = store::takeFileNotices();
    ASSERT_EQ(notices.size(), 1u);
    EXPECT_EQ(notices[0].trouble, FileTrouble::Unwritable);
    EXPECT_EQ(notices[0].path, path());
}

// A number that is not finite has no stored form: the store keeps 0 in its place, in memory
// and on disk, and the game reads back.
TEST_F(SavesTrouble, NonFiniteNumbersAreStoredAsZero) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    const auto expectZeros = [](const store::SavedPuzzle& stored) {
        ASSERT_TRUE(stored.valid);
        EXPECT_EQ(stored.boardW, 0);
        EXPECT_EQ(stored.boardH, 480);
        EXPECT_EQ(stored.boardX, 0);
        EXPECT_EQ(stored.boardY, 0);
        ASSERT_EQ(stored.pieces.size(), 30u);
        EXPECT_EQ(stored.pieces[0].x, 0);
        EXPECT_EQ(stored.pieces[0].y, 2);
        EXPECT_EQ(stored.pieces[1].x, 3);
        EXPECT_EQ(stored.pieces[1].y, 0);
        EXPECT_EQ(stored.pieces[2].x, 1);
    };
    store::init();
    store::SavedPuzzle p = levelSevenGame();
    p.boardW = nan;
    p.boardH = 480;
    p.boardX = -inf;
    p.boardY = inf;
    p.pieces[0].x = nan;
    // Only y is infinite here, so x must come back as 3: the replacement goes number by number and
    // does not reset the piece.
    p.pieces[1] = {p.pieces[1].id, 3, -inf, true, 0, false};
    store::savePuzzle(p);
    {
        SCOPED_TRACE("in memory");
        expectZeros(store::currentPuzzle());
    }
    store::flush();
    // The game in memory is blanked first, so that the values checked next can come only from the
    // file.
    store::st().current = store::SavedPuzzle();
    store::readSaves();
    SCOPED_TRACE("read back");
    expectZeros(store::currentPuzzle());
}

}  // namespace
