/*
 * Looks up pictures by id, built-in levels and photos added to the store alike, and checks the
 * paths, sizes and names that come back. The fixture points the data directory into a temporary
 * one before any test body runs, so photo paths can be predicted from dir. Teardown flushes the
 * store before the base class tears down.
 */
#include "ui/pictures.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <string>

#include "paths/paths.h"
#include "store/own_photos.h"
#include "store/settings.h"
#include "tests/support/temp_dir.h"

namespace {

// The store writes into a data directory of the test's own.
class Pictures : public TempDir {
  protected:
    void SetUp() override {
        TempDir::SetUp();
        setenv("XDG_DATA_HOME", dir.c_str(), 1);
        // A failure here skips the test body, so nothing is added to a store elsewhere.
        ASSERT_EQ(paths::dataDir(), dir + "/vostrel");
    }
    void TearDown() override {
        store::flush();
        TempDir::TearDown();
    }
};

TEST_F(Pictures, ALevelHasItsAssetsAndSize) {
    ui::PictureRef p;
    ASSERT_TRUE(ui::pictureById("level25", &p));
    ASSERT_NE(p.level, nullptr);
    EXPECT_EQ(p.level, core::levelById("level25"));
    EXPECT_EQ(p.id, "level25");
    EXPECT_EQ(p.name, "");
    EXPECT_EQ(p.imagePath, core::levelImagePath(*p.level));
    EXPECT_EQ(p.blurPath, core::levelBlurPath(*p.level));
    EXPECT_EQ(p.imageW, 2000);
    EXPECT_EQ(p.imageH, 2500);
    // Width over height: 2000 / 2500 = 0.8.
    EXPECT_DOUBLE_EQ(ui::pictureAspect(p), 0.8);
}

TEST_F(Pictures, AnImportedPhotoHasItsStoredCopiesSizeAndName) {
    store::addOwnPhoto({"photo-0123456789abcdef", "Oma", 1875, 2500, 0, {}});
    ui::PictureRef p;
    ASSERT_TRUE(ui::pictureById("photo-0123456789abcdef", &p));
    EXPECT_EQ(p.level, nullptr);
    EXPECT_EQ(p.id, "photo-0123456789abcdef");
    EXPECT_EQ(p.name, "Oma");
    // The file name is the id without its "photo-" prefix.
    EXPECT_EQ(p.imagePath, dir + "/vostrel/photos/0123456789abcdef.jpg");
    EXPECT_EQ(p.blurPath, dir + "/vostrel/photos/0123456789abcdef_blur.jpg");
    EXPECT_EQ(p.imageW, 1875);
    EXPECT_EQ(p.imageH, 2500);
    // A null result pointer just asks whether the id exists.
    EXPECT_TRUE(ui::pictureById("photo-0123456789abcdef", nullptr));
}

TEST_F(Pictures, AnUnknownIdHasNone) {
    store::addOwnPhoto({"photo-0123456789abcdef", "Oma", 1875, 2500, 0, {}});
    store::removeOwnPhoto("photo-0123456789abcdef");
    // In order: removed, never added, no such level, empty, wrong case, prefix missing.
    for (const char* id : {"photo-0123456789abcdef", "photo-fedcba9876543210", "level41", "",
                           "Level1", "0123456789abcdef"}) {
        ui::PictureRef p;
        // A marker that a failed lookup must leave in place.
        p.name = "untouched";
        EXPECT_FALSE(ui::pictureById(id, &p)) << id;
        EXPECT_EQ(p.name, "untouched") << id;
        EXPECT_FALSE(ui::pictureById(id, nullptr)) << id;
    }
}

}  // namespace
