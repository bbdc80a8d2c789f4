/*
 * Checks the file helpers against a real temporary directory: type queries, bounded reading,
 * removal, renaming and durable writing. Most tests put files, links or FIFOs in place, call one
 * helper and then look at the result and at what is left on disk. Failing calls get as much
 * attention as successful ones, since a failed call has to leave the existing files as they were.
 * The durable write is tried with various obstacles at its temporary name and with a write that
 * breaks off.
 */
#include "platform/fs.h"

#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>

#include <filesystem>

#include "platform/read_bounded.h"
#include "tests/support/temp_dir.h"

namespace fs = platform::fs;

using FsTest = TempDir;

TEST_F(FsTest, EmptyPathIsRejected) {
    EXPECT_FALSE(fs::ensureDir(""));
    EXPECT_FALSE(fs::isDir(""));
    EXPECT_FALSE(fs::isFile(""));
}

TEST_F(FsTest, EnsureDirCreatesChainAndAcceptsExisting) {
    std::string deep = at("a/b/c");
    EXPECT_TRUE(fs::ensureDir(deep));
    EXPECT_TRUE(fs::isDir(deep));
    writeText(at("a/b/c/keep"), "x");
    // A second call on an existing chain succeeds and leaves the contents alone.
    EXPECT_TRUE(fs::ensureDir(deep));
    EXPECT_EQ(readText(at("a/b/c/keep")), "x");
}

TEST_F(FsTest, EnsureDirFailsBelowOrOnARegularFile) {
    writeText(at("file"), "x");
    EXPECT_FALSE(fs::ensureDir(at("file")));
    // A regular file in the middle of the path blocks the chain, and it must not be replaced by a
    // directory.
    EXPECT_FALSE(fs::ensureDir(at("file/sub")));
    EXPECT_TRUE(fs::isFile(at("file")));
}

TEST_F(FsTest, TypeQueriesFollowSymlinks) {
    fs::ensureDir(at("d"));
    writeText(at("f"), "x");
    ASSERT_EQ(symlink(at("d").c_str(), at("link_d").c_str()), 0);
    ASSERT_EQ(symlink(at("f").c_str(), at("link_f").c_str()), 0);
    // A link whose target does not exist is neither a file nor a directory, because the queries
    // look at the target.
    ASSERT_EQ(symlink(at("gone").c_str(), at("dangling").c_str()), 0);
    EXPECT_TRUE(fs::isDir(at("link_d")));
    EXPECT_FALSE(fs::isFile(at("link_d")));
    EXPECT_TRUE(fs::isFile(at("link_f")));
    EXPECT_FALSE(fs::isDir(at("link_f")));
    EXPECT_FALSE(fs::isDir(at("dangling")));
    EXPECT_FALSE(fs::isFile(at("dangling")));
    EXPECT_FALSE(fs::isDir(at("missing")));
}

TEST_F(FsTest, FileSize) {
    writeText(at("empty"), "");
    writeText(at("five"), "12345");
    fs::ensureDir(at("d"));
    EXPECT_EQ(fs::fileSize(at("empty")), 0);
    EXPECT_EQ(fs::fileSize(at("five")), 5);
    // Directories and missing paths both give -1, so 0 always means an empty file.
    EXPECT_EQ(fs::fileSize(at("d")), -1);
    EXPECT_EQ(fs::fileSize(at("missing")), -1);
}

TEST_F(FsTest, RemoveOnlyWhatCanGo) {
    writeText(at("f"), "x");
    fs::ensureDir(at("empty"));
    fs::ensureDir(at("full"));
    writeText(at("full/inside"), "x");
    ASSERT_EQ(symlink(at("f").c_str(), at("link").c_str()), 0);

    EXPECT_FALSE(fs::remove(at("missing")));
    // A directory with contents stays: removal is not recursive.
    EXPECT_FALSE(fs::remove(at("full")));
    EXPECT_TRUE(fs::isFile(at("full/inside")));
    // Removes the link itself; the next line makes sure that its target is still there.
    EXPECT_TRUE(fs::remove(at("link")));
    EXPECT_TRUE(fs::isFile(at("f")));
    EXPECT_TRUE(fs::remove(at("f")));
    EXPECT_FALSE(fs::isFile(at("f")));
    EXPECT_TRUE(fs::remove(at("empty")));
    EXPECT_FALSE(fs::isDir(at("empty")));
}

TEST_F(FsTest, ReadRegularFileReadsOnlyBoundedRegularFiles) {
    writeText(at("five"), "12345");
    writeText(at("empty"), "");
    ASSERT_EQ(symlink(at("five").c_str(), at("link").c_str()), 0);
    ASSERT_EQ(symlink(at("gone").c_str(), at("dangling").c_str()), 0);
    // Opening a FIFO for reading normally blocks until a writer comes, and this one never gets
    // any. The read has to refuse it without hanging.
    ASSERT_EQ(mkfifo(at("fifo").c_str(), 0600), 0);
    fs::ensureDir(at("d"));
    const struct {
        std::string path;
        // The largest size accepted, inclusive: five bytes pass with 5 and are refused with 4, not
        // cut short.
        size_t max;
        fs::ReadResult result;
        std::string bytes;
    } cases[] = {
        {at("five"), 5, fs::ReadResult::Read, "12345"},
        {at("link"), 5, fs::ReadResult::Read, "12345"},
        {at("empty"), 0, fs::ReadResult::Read, ""},
        {at("five"), 4, fs::ReadResult::Unreadable, ""},
        {at("missing"), 5, fs::ReadResult::Missing, ""},
        {at("dangling"), 5, fs::ReadResult::Missing, ""},
        {at("d"), 5, fs::ReadResult::Unreadable, ""},
        {at("fifo"), 5, fs::ReadResult::Unreadable, ""},
        {"/dev/zero", 5, fs::ReadResult::Unreadable, ""},
        {at("five/below"), 5, fs::ReadResult::Unreadable, ""},
    };
    // Missing covers only a name that leads to nothing, including a dangling link. Whatever exists
    // but is no regular file within the limit is Unreadable, and so is a path that runs through a
    // regular file.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        // Starts out filled to show that a failed read empties the output and does not leave old
        // bytes in it.
        std::string bytes = "stale";
        EXPECT_EQ(fs::readRegularFile(c.path, c.max, &bytes), c.result);
        EXPECT_EQ(bytes, c.bytes);
    }
}

TEST_F(FsTest, ReadHeadReadsTheFirstBytesOfRegularFilesOnly) {
    writeText(at("five"), "12345");
    ASSERT_EQ(mkfifo(at("fifo").c_str(), 0600), 0);
    // A sparse file far beyond any read cap: only its head is read.
    {
        std::FILE* f = std::fopen(at("sparse").c_str(), "wb");
        ASSERT_NE(f, nullptr);
        std::fputs("head", f);
        std::fclose(f);
        // Extends the file to 16 GiB without writing data, so it takes hardly any disk space.
        ASSERT_EQ(truncate(at("sparse").c_str(), int64_t{1} << 34), 0);
    }
    const struct {
        std::string path;
        platform::ReadStatus status;
        std::string bytes;
        // The size of the whole file, not the number of bytes read; 0 if nothing could be read.
        int64_t size;
    } cases[] = {
        {at("five"), platform::ReadStatus::Ok, "123", 5},
        {at("sparse"), platform::ReadStatus::Ok, std::string("hea"), int64_t{1} << 34},
        {at("missing"), platform::ReadStatus::Missing, "", 0},
        {at("fifo"), platform::ReadStatus::NotRegular, "", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        const platform::BoundedRead r = platform::readHead(c.path, 3);
        EXPECT_EQ(r.status, c.status);
        EXPECT_EQ(std::string(r.bytes.begin(), r.bytes.end()), c.bytes);
        EXPECT_EQ(r.size, c.size);
    }
    // Asking for more than the file holds gives what is there and no padding.
    EXPECT_EQ(platform::readHead(at("five"), 10).bytes.size(), 5u);
}

TEST_F(FsTest, RenameIfFreeNeverReplaces) {
    writeText(at("a"), "a");
    writeText(at("b"), "b");
    ASSERT_EQ(symlink(at("gone").c_str(), at("dangling").c_str()), 0);
    EXPECT_FALSE(fs::renameIfFree(at("a"), at("b")));
    // Even a dangling link occupies its name. A check that followed links would take the name for
    // free and replace the link.
    EXPECT_FALSE(fs::renameIfFree(at("a"), at("dangling")));
    EXPECT_EQ(readText(at("b")), "b");
    EXPECT_TRUE(fs::renameIfFree(at("a"), at("c")));
    EXPECT_EQ(readText(at("c")), "a");
    EXPECT_FALSE(fs::exists(at("a")));
    EXPECT_TRUE(fs::exists(at("dangling")));
}

TEST_F(FsTest, ListDirSortsNamesInByteOrder) {
    writeText(at("b.txt"), "");
    writeText(at("A.txt"), "");
    fs::ensureDir(at("sub"));
    // In byte order capitals come before small letters, so "A.txt" precedes "b.txt" whatever the
    // locale. Directories are listed among the files.
    EXPECT_EQ(fs::listDir(dir), (std::vector<std::string>{"A.txt", "b.txt", "sub"}));
    EXPECT_TRUE(fs::listDir(at("missing")).empty());
    // A path that is no directory gives an empty list, the same as a missing one.
    EXPECT_TRUE(fs::listDir(at("b.txt")).empty());
}

TEST_F(FsTest, ReplaceAtomicOverwritesTarget) {
    writeText(at("old"), "old content");
    writeText(at("new"), "new");
    EXPECT_TRUE(fs::replaceAtomic(at("new"), at("old")));
    EXPECT_EQ(readText(at("old")), "new");
    EXPECT_FALSE(fs::isFile(at("new")));
    // With no source to move, the target must keep the content it has.
    EXPECT_FALSE(fs::replaceAtomic(at("missing"), at("old")));
    EXPECT_EQ(readText(at("old")), "new");
}

TEST_F(FsTest, SyncFile) {
    writeText(at("f"), "x");
    EXPECT_TRUE(fs::syncFile(at("f")));
    EXPECT_FALSE(fs::syncFile(at("missing")));
    // Character devices cannot be flushed.
    EXPECT_FALSE(fs::syncFile("/dev/null"));
}

TEST_F(FsTest, WriteDurablyReplacesAndCleansUp) {
    writeText(at("t"), "old");
    EXPECT_TRUE(fs::writeDurably(at("t"), at("t.tmp"), "new content"));
    EXPECT_EQ(readText(at("t")), "new content");
    EXPECT_FALSE(std::filesystem::exists(at("t.tmp")));
    // Works without an earlier target too, and empty content still creates a file.
    EXPECT_TRUE(fs::writeDurably(at("fresh"), at("fresh.tmp"), ""));
    EXPECT_EQ(fs::fileSize(at("fresh")), 0);
}

// A link planted where the temporary file belongs, or a leftover of an interrupted write, is
// replaced: the link's target stays untouched and the file becomes a regular file of its own.
TEST_F(FsTest, WriteDurablyNeverFollowsWhatIsAtTheTemporaryName) {
    const struct {
        const char* name;
        bool link;
    } cases[] = {{"link to a file", true}, {"leftover", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Written anew in each pass, so both cases start from the same state.
        writeText(at("target"), "not yours");
        writeText(at("t"), "old");
        if (c.link) {
            ASSERT_EQ(symlink(at("target").c_str(), at("t.tmp").c_str()), 0);
        } else {
            // Longer than the new content, so writing over it without clearing it would leave a
            // tail behind "new".
            writeText(at("t.tmp"), "a much longer half-written leftover");
        }
        EXPECT_TRUE(fs::writeDurably(at("t"), at("t.tmp"), "new"));
        EXPECT_EQ(readText(at("t")), "new");
        // Renaming a link into place would also read back as "new"; this shows that the target is
        // a file in its own right.
        EXPECT_FALSE(std::filesystem::is_symlink(at("t")));
        // The second pass relies on this as well: if the link were still there, writeText would
        // write through it into target.
        EXPECT_FALSE(std::filesystem::exists(at("t.tmp")));
        EXPECT_EQ(readText(at("target")), "not yours");
    }
}

// A write beyond the file-size limit fails (EFBIG instead of SIGXFSZ): the old file survives.
TEST_F(FsTest, WriteDurablyKeepsOldFileWhenTheWriteFails) {
    writeText(at("t"), "old");
    struct rlimit before {};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &before), 0);
    struct rlimit small = before;
    // Only the soft limit drops, to 4 bytes, so it can be raised again afterwards. The content
    // written below has 20.
    small.rlim_cur = 4;
    // By default this signal ends the process; ignored, it lets the write return an error that
    // writeDurably can report.
    void (*previous)(int) = std::signal(SIGXFSZ, SIG_IGN);
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    // The result is kept and judged later, because the limit applies to the whole process and
    // would also hit files the test framework writes.
    const bool written = fs::writeDurably(at("t"), at("t.tmp"), "more than four bytes");
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &before), 0);
    std::signal(SIGXFSZ, previous);
    EXPECT_FALSE(written);
    EXPECT_EQ(readText(at("t")), "old");
}

// A directory at the temporary name cannot be cleared away: the write fails, nothing changes.
TEST_F(FsTest, WriteDurablyFailsWhenTheTemporaryNameIsADirectory) {
    writeText(at("t"), "old");
    // The inner directory makes t.tmp non-empty, so a plain removal cannot clear it.
    fs::ensureDir(at("t.tmp/inside"));
    EXPECT_FALSE(fs::writeDurably(at("t"), at("t.tmp"), "new"));
    EXPECT_EQ(readText(at("t")), "old");
    EXPECT_TRUE(fs::isDir(at("t.tmp/inside")));
}

TEST_F(FsTest, WriteDurablyFailsWhenTemporaryCannotBeCreated) {
    writeText(at("t"), "old");
    // The directory for the temporary file does not exist, so the write fails before the target is
    // touched.
    EXPECT_FALSE(fs::writeDurably(at("t"), at("nodir/t.tmp"), "new"));
    EXPECT_EQ(readText(at("t")), "old");
}
