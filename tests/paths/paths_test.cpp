/*
 * Checks where the program keeps its data and cache and where it looks for its assets, steered by
 * environment variables. Results are cached on first use, so a test has to set its variables
 * before the first call that reads them, and the fixture gives every test fresh path state and a
 * temporary directory. For assets the order tested is SNAP, APPDIR, the override variable and
 * finally the directory of the executable. That last step needs a separate process, because the
 * test binary has real assets near it.
 */
#include "paths/paths.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "paths/paths_state.h"
#include "platform/fs.h"
#include "platform/record.h"
#include "tests/support/temp_dir.h"

namespace {

namespace stdfs = std::filesystem;

class PathsTest : public TempDir {
  protected:
    void SetUp() override {
        // The base goes first, as it sets up the directory that at() builds on. Clearing the
        // variables then keeps the user's own settings, and those of the previous test, out of the
        // lookups.
        TempDir::SetUp();
        for (const char* name :
             {"XDG_DATA_HOME", "XDG_CACHE_HOME", "HOME", "SNAP", "APPDIR", "VOSTREL_ASSET_DIR"})
            unsetenv(name);
    }
    void TearDown() override {
        // Goes back before the base cleans up; otherwise later tests would stand in a directory
        // that no longer exists. An empty string means the test never called enterDir.
        if (!oldCwd.empty()) {
            ASSERT_EQ(chdir(oldCwd.c_str()), 0);
        }
        TempDir::TearDown();
    }

    // An asset tree with the given subdirectories of "assets".
    std::string makeAssets(const std::string& name, bool fonts, bool levels) const {
        // The name may contain several levels, such as "snap/usr/share/vostrel". With both flags
        // false it makes a bare directory that does not count as an asset tree; a tree needs fonts
        // and levels.
        std::string root = at(name);
        platform::fs::ensureDir(root);
        if (fonts) platform::fs::ensureDir(root + "/assets/fonts");
        if (levels) platform::fs::ensureDir(root + "/assets/levels");
        return root;
    }

    void enterDir() {
        // Has to be saved before chdir, and the method may be called once per test: a second call
        // would save the temporary directory.
        oldCwd = stdfs::current_path().string();
        ASSERT_EQ(chdir(dir.c_str()), 0);
    }

    // What a command prints on its standard output.
    static std::string output(const std::string& command) {
        // Stays empty if the command cannot be started, so the caller's comparison fails. Lines
        // longer than the buffer arrive in pieces and are joined again.
        std::string out;
        if (FILE* p = popen(command.c_str(), "r")) {
            char buf[256];
            while (fgets(buf, sizeof buf, p)) out += buf;
            // pclose returns the exit status, so a probe that ends with an error is reported even
            // if its output looks right.
            EXPECT_EQ(pclose(p), 0) << command;
        }
        return out;
    }

    std::string oldCwd;

  private:
    // Directories of the test's own, looked up anew whatever ran before in the process.
    platform::Installed<paths::State> paths_;
};

}  // namespace

TEST_F(PathsTest, DataDirFromXdg) {
    setenv("XDG_DATA_HOME", at("x").c_str(), 1);
    setenv("HOME", at("home").c_str(), 1);
    EXPECT_EQ(paths::dataDir(), at("x") + "/vostrel");
    // The test never made x, so the lookup itself must have created both levels.
    EXPECT_TRUE(platform::fs::isDir(at("x/vostrel")));
}

TEST_F(PathsTest, EmptyXdgDataHomeFallsBackToHome) {
    setenv("XDG_DATA_HOME", "", 1);
    setenv("HOME", at("u").c_str(), 1);
    EXPECT_EQ(paths::dataDir(), at("u") + "/.local/share/vostrel");
    EXPECT_TRUE(platform::fs::isDir(at("u/.local/share/vostrel")));
}

TEST_F(PathsTest, DataDirWithoutHomeIsRelativeToWorkingDir) {
    // The result is relative, so without this the directory would be made wherever the tests were
    // started.
    enterDir();
    EXPECT_EQ(paths::dataDir(), "./.local/share/vostrel");
    EXPECT_TRUE(platform::fs::isDir(at(".local/share/vostrel")));
}

TEST_F(PathsTest, OwnPhotosDirIsMadeInTheDataDirOnFirstUse) {
    setenv("XDG_DATA_HOME", at("x").c_str(), 1);
    EXPECT_FALSE(platform::fs::isDir(at("x/vostrel/photos")));
    EXPECT_EQ(paths::ownPhotosDir(), at("x") + "/vostrel/photos");
    EXPECT_TRUE(platform::fs::isDir(at("x/vostrel/photos")));
}

TEST_F(PathsTest, UncreatableDataDirIsStillReturned) {
    // A regular file where a parent directory is needed makes creation fail whatever rights the
    // user has.
    std::ofstream(at("file")) << "x";
    setenv("XDG_DATA_HOME", at("file").c_str(), 1);
    EXPECT_EQ(paths::dataDir(), at("file") + "/vostrel");
}

TEST_F(PathsTest, DataDirIsCachedAfterFirstCall) {
    setenv("XDG_DATA_HOME", at("first").c_str(), 1);
    const std::string& first = paths::dataDir();
    setenv("XDG_DATA_HOME", at("second").c_str(), 1);
    EXPECT_EQ(paths::dataDir(), at("first") + "/vostrel");
    // Callers may hold on to the reference: later calls return the same string object, not an
    // equal copy.
    EXPECT_EQ(&paths::dataDir(), &first);
    EXPECT_FALSE(platform::fs::isDir(at("second")));
}

TEST_F(PathsTest, CacheDirFromXdg) {
    setenv("XDG_CACHE_HOME", at("c").c_str(), 1);
    EXPECT_EQ(paths::cacheDir(), at("c") + "/vostrel");
    EXPECT_TRUE(platform::fs::isDir(at("c/vostrel")));
}

TEST_F(PathsTest, CacheDirFallsBackToHome) {
    setenv("XDG_CACHE_HOME", "", 1);
    setenv("HOME", at("u").c_str(), 1);
    EXPECT_EQ(paths::cacheDir(), at("u") + "/.cache/vostrel");
    EXPECT_TRUE(platform::fs::isDir(at("u/.cache/vostrel")));
}

TEST_F(PathsTest, ExeDirIsTheTestBinaryDirectory) {
    // Both sides are resolved, since either path may run through a symbolic link.
    EXPECT_EQ(stdfs::canonical(paths::exeDir()), stdfs::canonical(VOSTREL_TEST_BIN_DIR));
}

TEST_F(PathsTest, AssetOverrideIsUsedAndRelIsAppended) {
    std::string root = makeAssets("own", true, true);
    setenv("VOSTREL_ASSET_DIR", root.c_str(), 1);
    EXPECT_EQ(paths::assetDir(), root);
    EXPECT_EQ(paths::asset("assets/levels/level1.jpg"), root + "/assets/levels/level1.jpg");
}

TEST_F(PathsTest, AssetOverrideMayBeASymlink) {
    std::string root = makeAssets("real", true, true);
    ASSERT_EQ(symlink(root.c_str(), at("link").c_str()), 0);
    setenv("VOSTREL_ASSET_DIR", at("link").c_str(), 1);
    // The link is followed to check the tree, but the path is returned as it was given.
    EXPECT_EQ(paths::assetDir(), at("link"));
}

TEST_F(PathsTest, SnapWinsOverOverride) {
    std::string snap = makeAssets("snap", false, false);
    // SNAP and APPDIR name a prefix with the assets in usr/share/vostrel below it, while
    // VOSTREL_ASSET_DIR names the root itself. All three trees are complete here, so order alone
    // decides.
    makeAssets("snap/usr/share/vostrel", true, true);
    setenv("SNAP", snap.c_str(), 1);
    setenv("APPDIR", makeAssets("app", false, false).c_str(), 1);
    makeAssets("app/usr/share/vostrel", true, true);
    setenv("VOSTREL_ASSET_DIR", makeAssets("own", true, true).c_str(), 1);
    EXPECT_EQ(paths::assetDir(), snap + "/usr/share/vostrel");
}

TEST_F(PathsTest, AppDirWinsOverOverride) {
    std::string app = makeAssets("app", false, false);
    makeAssets("app/usr/share/vostrel", true, true);
    setenv("APPDIR", app.c_str(), 1);
    setenv("VOSTREL_ASSET_DIR", makeAssets("own", true, true).c_str(), 1);
    EXPECT_EQ(paths::assetDir(), app + "/usr/share/vostrel");
}

TEST_F(PathsTest, InvalidSnapIsSkipped) {
    setenv("SNAP", makeAssets("snap", false, false).c_str(), 1);
    std::string own = makeAssets("own", true, true);
    setenv("VOSTREL_ASSET_DIR", own.c_str(), 1);
    EXPECT_EQ(paths::assetDir(), own);
}

TEST_F(PathsTest, IncompleteAssetTreesAreSkipped) {
    // Both incomplete trees come before a complete one in the search order.
    setenv("SNAP", makeAssets("fonts_only", false, false).c_str(), 1);
    // One tree lacks levels and the next lacks fonts, which shows that both are checked.
    makeAssets("fonts_only/usr/share/vostrel", true, false);
    setenv("APPDIR", makeAssets("levels_only", false, false).c_str(), 1);
    makeAssets("levels_only/usr/share/vostrel", false, true);
    std::string own = makeAssets("own", true, true);
    setenv("VOSTREL_ASSET_DIR", own.c_str(), 1);
    EXPECT_EQ(paths::assetDir(), own);
}

TEST_F(PathsTest, AssetOverrideWithoutLevelsIsNotChosen) {
    std::string own = makeAssets("own", true, false);
    setenv("VOSTREL_ASSET_DIR", own.c_str(), 1);
    // What is chosen instead depends on the build layout and the machine, so the test just rules
    // out the incomplete tree.
    EXPECT_NE(paths::assetDir(), own);
}

// A build tree keeps its assets beside the test binaries, so a copy of the probe runs from a
// layout of its own: nothing beside it, above it or in the working directory holds assets.
TEST_F(PathsTest, NoValidCandidateFallsBackToExeDir) {
    // An installed tree in either place would be found before the fallback, so the test cannot say
    // anything on such a machine.
    for (const char* system : {"/usr/share/vostrel", "/app/share/vostrel"}) {
        if (platform::fs::isDir(std::string(system) + "/assets/fonts") &&
            platform::fs::isDir(std::string(system) + "/assets/levels"))
            GTEST_SKIP() << system << " holds an asset tree";
    }
    const std::string bin = at("prefix/bin");
    ASSERT_TRUE(platform::fs::ensureDir(bin));
    const std::string probe = bin + "/asset_probe";
    // The copy finds its own directory, not the build's, as the executable's directory; copy_file
    // carries over the permissions, so it can be run.
    stdfs::copy_file(VOSTREL_ASSET_PROBE, probe);
    // The probe inherits this variable. Like the tree under prefix/share, it points to fonts
    // without levels, so both must be turned down.
    setenv("VOSTREL_ASSET_DIR", makeAssets("own", true, false).c_str(), 1);
    makeAssets("prefix/share/vostrel", true, false);
    enterDir();
    // The font does not exist there: the path is put together without checking the file. The
    // expected side is resolved because the temporary directory may lie behind a symbolic link,
    // and the line feed comes from the probe.
    EXPECT_EQ(output(probe + " assets/fonts/DejaVuSans.ttf"),
              stdfs::canonical(bin).string() + "/assets/fonts/DejaVuSans.ttf\n");
}

TEST_F(PathsTest, AssetDirIsCachedAfterFirstCall) {
    std::string first = makeAssets("first", true, true);
    setenv("VOSTREL_ASSET_DIR", first.c_str(), 1);
    // asset() makes the first lookup here, and assetDir() below must answer from the same cached
    // result.
    EXPECT_EQ(paths::asset("x"), first + "/x");
    setenv("VOSTREL_ASSET_DIR", makeAssets("second", true, true).c_str(), 1);
    EXPECT_EQ(paths::assetDir(), first);
}

TEST_F(PathsTest, EnsureDirForwards) {
    EXPECT_TRUE(paths::ensureDir(at("a/b")));
    EXPECT_TRUE(platform::fs::isDir(at("a/b")));
    // An empty path is reported as a failure.
    EXPECT_FALSE(paths::ensureDir(""));
}
