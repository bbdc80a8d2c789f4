/*
 * Checks which folder counts as the pictures folder. The first test feeds text straight to the
 * parser of user-dirs.dirs, with no file system involved. The fixture then builds a home directory
 * of its own and points the environment at it, so picturesDir() sees only what the test has
 * created. Its single test adds folders and files step by step, and each step changes which
 * candidate wins.
 */
#include "paths/pictures_dir.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <string>

#include "tests/support/temp_dir.h"

namespace {

// A value counts only when it is quoted and either absolute or $HOME followed by a slash or
// nothing; "$HOMEPictures" is therefore refused. Of two assignments the last wins, and a trailing
// slash is dropped.
TEST(PicturesDirFromUserDirs, AbsoluteAndHomeRelativeValuesOnly) {
    const struct {
        const char* text;
        const char* home;
        // An empty string means that the text yields no usable folder.
        const char* dir;
    } cases[] = {
        {"XDG_PICTURES_DIR=\"$HOME/Pictures\"\n", "/home/ana", "/home/ana/Pictures"},
        {"XDG_DESKTOP_DIR=\"$HOME/Desktop\"\nXDG_PICTURES_DIR=\"$HOME/Bilder\"\n", "/home/ana",
         "/home/ana/Bilder"},
        {"# written by xdg-user-dirs-update\n  XDG_PICTURES_DIR=\"/srv/photos/\"  \n", "/home/ana",
         "/srv/photos"},
        {"XDG_PICTURES_DIR=\"$HOME/My\\\"Photos\"\n", "/home/ana", "/home/ana/My\"Photos"},
        {"XDG_PICTURES_DIR=\"$HOME/a\"\nXDG_PICTURES_DIR=\"$HOME/b\"\n", "/home/ana",
         "/home/ana/b"},
        {"XDG_PICTURES_DIR=\"$HOME\"\n", "/home/ana", "/home/ana"},
        {"XDG_PICTURES_DIR=\"Pictures\"\n", "/home/ana", ""},
        {"XDG_PICTURES_DIR=\"$HOMEPictures\"\n", "/home/ana", ""},
        {"XDG_PICTURES_DIR=\"$HOME/Pictures\"\n", "", ""},
        {"XDG_PICTURES_DIR=$HOME/Pictures\n", "/home/ana", ""},
        {"XDG_PICTURES_DIR=\"\"\n", "/home/ana", ""},
        {"XDG_PICTURES_DIRS=\"/x\"\nXDG_VIDEOS_DIR=\"/y\"\n", "/home/ana", ""},
        {"", "/home/ana", ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(paths::picturesDirFromUserDirs(c.text, c.home), c.dir) << c.text;
    }
}

class PicturesDir : public TempDir {
  protected:
    void SetUp() override {
        TempDir::SetUp();
        std::filesystem::create_directories(at("home/.config"));
        setenv("HOME", at("home").c_str(), 1);
        // A value inherited from the caller's environment would hide home/.config.
        unsetenv("XDG_CONFIG_HOME");
    }
};

TEST_F(PicturesDir, UserDirsThenPicturesThenHome) {
    // Neither a configuration nor a Pictures folder exists yet, so the home directory itself is
    // the answer.
    EXPECT_EQ(paths::picturesDir(), at("home"));
    std::filesystem::create_directories(at("home/Pictures"));
    EXPECT_EQ(paths::picturesDir(), at("home/Pictures"));
    // A configured folder that does not exist does not count.
    writeText(at("home/.config/user-dirs.dirs"), "XDG_PICTURES_DIR=\"$HOME/Fotos\"\n");
    EXPECT_EQ(paths::picturesDir(), at("home/Pictures"));
    std::filesystem::create_directories(at("home/Fotos"));
    EXPECT_EQ(paths::picturesDir(), at("home/Fotos"));
    // XDG_CONFIG_HOME takes the place of ~/.config.
    std::filesystem::create_directories(at("config"));
    writeText(at("config/user-dirs.dirs"), "XDG_PICTURES_DIR=\"" + at("elsewhere") + "\"\n");
    std::filesystem::create_directories(at("elsewhere"));
    setenv("XDG_CONFIG_HOME", at("config").c_str(), 1);
    EXPECT_EQ(paths::picturesDir(), at("elsewhere"));
}

}  // namespace
