/*
 * Reads the command line in separate passes over argv, each from index 1 because index 0 is the
 * program's name. One finds a request for printed text, one writes window choices into the
 * caller's settings, one picks out a photo. Nothing is kept between calls, so the two passes that
 * know "--size" must agree that it takes the next argument as its value. Arguments a pass does not
 * know are skipped without a message.
 */
#include "app/options.h"

#include <cstdio>
#include <cstring>

#include "platform/version.h"

namespace app {

InfoRequest findInfoRequest(int argc, const char* const* argv) {
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--version") == 0) return InfoRequest::Version;
        if (std::strcmp(argv[i], "--help") == 0) return InfoRequest::Help;
    }
    return InfoRequest::None;
}

std::string infoText(InfoRequest request) {
    char buf[512];
    switch (request) {
        case InfoRequest::Version:
            std::snprintf(buf, sizeof buf, "%s %s (Build %d)\n", platform::kProductName,
                          platform::kVersion, platform::kBuild);
            return buf;
        case InfoRequest::Help:
            // snprintf cuts what does not fit into buf, so a longer help text needs a larger
            // buffer.
            std::snprintf(buf, sizeof buf,
                          "%s %s\n"
                          "  --version    Version ausgeben\n"
                          "  --fullscreen im Vollbild starten\n"
                          "  --windowed   im Fenster starten\n"
                          "  --size BxH   mit dieser Fenstergroesse starten\n"
                          "  FOTO         dieses Foto als Puzzle anbieten\n",
                          platform::kProductName, platform::kVersion);
            return buf;
        case InfoRequest::None:
            break;
    }
    return {};
}

bool applyOptions(int argc, const char* const* argv, store::Settings& s) {
    bool sizeGiven = false;
    for (int i = 1; i < argc; ++i) {
        const char* arg = argv[i];
        if (std::strcmp(arg, "--fullscreen") == 0) {
            s.fullscreen = true;
        } else if (std::strcmp(arg, "--windowed") == 0) {
            s.fullscreen = false;
        } else if (std::strcmp(arg, "--size") == 0) {
            // A last "--size" has no value to read; what earlier options set stays applied.
            if (i + 1 >= argc) break;
            int w = 0;
            int h = 0;
            // The value is consumed even when refused: "640x479" leaves the size as it was, and
            // the loop goes on behind it.
            if (std::sscanf(argv[++i], "%dx%d", &w, &h) == 2 && w >= 640 && h >= 480) {
                s.windowW = w;
                s.windowH = h;
                sizeGiven = true;
            }
        }
    }
    return sizeGiven;
}

std::string photoArgument(int argc, const char* const* argv) {
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--size") == 0) {
            // Steps over the value, so "--size 800x600 cat.jpg" yields "cat.jpg", not "800x600".
            ++i;
        } else if (argv[i][0] != '-') {
            return argv[i];
        }
    }
    return {};
}

}  // namespace app
