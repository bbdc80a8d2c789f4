#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "ui/text.h"

namespace {

namespace fs = std::filesystem;

// Runs in its own process: the asset directory is fixed at its first lookup.
TEST(Fonts, AnEmptyAssetTreeTakesDejaVuFromTheSystemAndReportsWhatIsMissing) {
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
    std::string expected;
    for (const char* name : {"DejaVuSans.ttf", "DejaVuSans-Bold.ttf"}) {
        if (!fs::is_regular_file(std::string("/usr/share/fonts/truetype/dejavu/") + name))
            expected += "[fonts] konnte " + base + name + " nicht anmelden\n";
    }
    expected += "[fonts] konnte " + base + "PelvaroPuzzleCJK.ttf nicht anmelden\n";
    EXPECT_EQ(err, expected);
}

}  // namespace
