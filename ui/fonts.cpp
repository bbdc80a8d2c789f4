#include <fontconfig/fontconfig.h>

#include <cstdio>
#include <string>

#include "paths/paths.h"
#include "platform/fs.h"
#include "ui/text.h"

namespace ui {
namespace {

struct FontFile {
    const char* asset;
    const char* systemCopy;  // the file of the Debian package the game depends on, or null
};

// DejaVu is not shipped by the package, which depends on fonts-dejavu-core instead; the asset
// tree keeps copies so a game run from the source tree looks the same everywhere.
constexpr FontFile kFonts[] = {
    {"assets/fonts/DejaVuSans.ttf", "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"},
    {"assets/fonts/DejaVuSans-Bold.ttf", "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf"},
    {"assets/fonts/PelvaroPuzzleCJK.ttf", nullptr},
};

std::string fontPath(const FontFile& font) {
    const std::string asset = paths::asset(font.asset);
    if (font.systemCopy && !platform::fs::isFile(asset) && platform::fs::isFile(font.systemCopy))
        return font.systemCopy;
    return asset;
}

}  // namespace

bool registerBundledFonts() {
    FcConfig* config = FcConfigGetCurrent();
    if (!config) return false;
    bool all = true;
    for (const FontFile& font : kFonts) {
        const std::string path = fontPath(font);
        if (!FcConfigAppFontAddFile(config, reinterpret_cast<const FcChar8*>(path.c_str()))) {
            std::fprintf(stderr, "[fonts] konnte %s nicht anmelden\n", path.c_str());
            all = false;
        }
    }
    return all;
}

}  // namespace ui
