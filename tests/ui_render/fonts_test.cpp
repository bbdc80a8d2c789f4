#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "ui/text.h"

namespace {

namespace fs = std::filesystem;

// Runs in its own process: the asset directory is fixed at its first lookup.
TEST(Fonts, EveryMissingFileIsReportedAndTheResultIsFalse) {
    const fs::path dir = fs::temp_directory_path() / ("vostrel_fonts_" + std::to_string(getpid()));
    fs::create_directories(dir / "assets/fonts");
    fs::create_directories(dir / "assets/levels");
    setenv("VOSTREL_ASSET_DIR", dir.c_str(), 1);

    ::testing::internal::CaptureStderr();
    const bool ok = ui::registerBundledFonts();
    const std::string err = ::testing::internal::GetCapturedStderr();
    fs::remove_all(dir);

    EXPECT_FALSE(ok);
    const std::string base = dir.string() + "/assets/fonts/";
    EXPECT_EQ(err, "[fonts] konnte " + base + "DejaVuSans.ttf nicht anmelden\n" +
                       "[fonts] konnte " + base + "DejaVuSans-Bold.ttf nicht anmelden\n" +
                       "[fonts] konnte " + base + "PelvaroPuzzleCJK.ttf nicht anmelden\n");
}

}  // namespace
