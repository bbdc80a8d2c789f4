#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "ui/text.h"

namespace {

namespace fs = std::filesystem;

// Runs in its own process: the asset directory is fixed at its first lookup.
// The system's fonts stand in for the absent assets, found by family wherever they are.
TEST(Fonts, AnEmptyAssetTreeTakesTheSystemsFontsAndReportsWhatIsMissing) {
    const fs::path dir = fs::temp_directory_path() / ("vostrel_fonts_" + std::to_string(getpid()));
    fs::create_directories(dir / "assets/fonts");
    fs::create_directories(dir / "assets/levels");
    setenv("VOSTREL_ASSET_DIR", dir.c_str(), 1);

    ::testing::internal::CaptureStderr();
    const bool ok = ui::registerBundledFonts();
    const std::string err = ::testing::internal::GetCapturedStderr();
    fs::remove_all(dir);

    const std::string base = dir.string() + "/assets/fonts/";
    std::string expected;
    const struct {
        const char* asset;
        const char* systemFile;
    } fonts[] = {
        {"DejaVuSans.ttf", "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"},
        {"DejaVuSans-Bold.ttf", "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf"},
        {"PelvaroPuzzleCJK.ttf", "/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc"},
    };
    for (const auto& font : fonts) {
        if (!fs::is_regular_file(font.systemFile))
            expected += "[fonts] konnte " + base + font.asset + " nicht anmelden\n";
    }
    EXPECT_EQ(err, expected);
    EXPECT_EQ(ok, expected.empty());
}

}  // namespace
