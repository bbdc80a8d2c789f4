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
    const char* family;  // the system's font that stands in where the asset tree has none
    int weight;
};

// An installed game ships neither DejaVu nor, in a distribution's package, the CJK subset:
// it depends on their packages, whose fonts fontconfig finds by family. The source tree keeps
// copies so a game run from it looks the same everywhere.
constexpr FontFile kFonts[] = {
    {"assets/fonts/DejaVuSans.ttf", "DejaVu Sans", FC_WEIGHT_REGULAR},
    {"assets/fonts/DejaVuSans-Bold.ttf", "DejaVu Sans", FC_WEIGHT_BOLD},
    {"assets/fonts/PelvaroPuzzleCJK.ttf", "Noto Sans CJK SC", FC_WEIGHT_REGULAR},
};

// Whether fontconfig knows an upright face of normal width of the family at that weight.
bool systemHas(FcConfig* config, const FontFile& font) {
    FcPattern* pattern = FcPatternBuild(
        nullptr, FC_FAMILY, FcTypeString, font.family, FC_WEIGHT, FcTypeInteger, font.weight,
        FC_SLANT, FcTypeInteger, FC_SLANT_ROMAN, FC_WIDTH, FcTypeInteger, FC_WIDTH_NORMAL, nullptr);
    FcObjectSet* objects = FcObjectSetBuild(FC_FILE, nullptr);
    FcFontSet* found = pattern && objects ? FcFontList(config, pattern, objects) : nullptr;
    const bool has = found && found->nfont > 0;
    if (found) FcFontSetDestroy(found);
    if (objects) FcObjectSetDestroy(objects);
    if (pattern) FcPatternDestroy(pattern);
    return has;
}

}  // namespace

bool registerBundledFonts() {
    FcConfig* config = FcConfigGetCurrent();
    if (!config) return false;
    bool all = true;
    for (const FontFile& font : kFonts) {
        const std::string path = paths::asset(font.asset);
        if (!platform::fs::isFile(path) && systemHas(config, font)) continue;
        if (!FcConfigAppFontAddFile(config, reinterpret_cast<const FcChar8*>(path.c_str()))) {
            std::fprintf(stderr, "[fonts] konnte %s nicht anmelden\n", path.c_str());
            all = false;
        }
    }
    return all;
}

}  // namespace ui
