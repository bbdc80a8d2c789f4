#include <fontconfig/fontconfig.h>

#include <cstdio>

#include "paths/paths.h"
#include "ui/text.h"

namespace ui {

bool registerBundledFonts() {
    FcConfig* config = FcConfigGetCurrent();
    if (!config) return false;
    static const char* const kFiles[] = {"assets/fonts/DejaVuSans.ttf",
                                         "assets/fonts/DejaVuSans-Bold.ttf",
                                         "assets/fonts/PelvaroPuzzleCJK.ttf"};
    bool all = true;
    for (const char* rel : kFiles) {
        const std::string path = paths::asset(rel);
        if (!FcConfigAppFontAddFile(config, reinterpret_cast<const FcChar8*>(path.c_str()))) {
            std::fprintf(stderr, "[fonts] konnte %s nicht anmelden\n", path.c_str());
            all = false;
        }
    }
    return all;
}

}  // namespace ui
