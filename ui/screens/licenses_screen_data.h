// What the licenses screen lists: every library, font and media work the program ships with
// or links against, with the versions of Debian 12, which this build uses, and the
// photographers of the level photographs.
#pragma once

#include <string>

namespace ui {

struct LicenseRow {
    const char* name;
    const char* version;  // empty when the work has none
    const char* licence;
    const char* holder;
    const char* address;
};

// One level photograph: where it comes from and under which licence it is shipped.
struct PhotoCredit {
    int level;
    const char* title;  // empty when the photograph's file names none
    const char* author;
    const char* licence;  // short name, e.g. "CC BY-SA 4.0"
    const char* package;  // the Debian package and version it was taken from
};

inline constexpr int kLicenseCount = 22;
inline constexpr int kPhotoCreditCount = 40;
// 50 above the first row, 92 per row and a 20 margin below the last.
inline constexpr double kLicensesContentHeight = 2094;

// Where the background music and its author are found; the about screen links it too.
inline constexpr const char* kMusicAddress = "https://example.org/pelvaro/music";

extern const LicenseRow kLicenses[kLicenseCount];
// Built from assets/levels/CREDITS, in level order.
extern const PhotoCredit kPhotoCredits[kPhotoCreditCount];

// The credit of a level's photograph, or null for a number without one.
const PhotoCredit* photoCredit(int level);

// "v" + version + "  ·  " + licence, or the licence alone when there is no version.
std::string licenseVersionLine(const LicenseRow& row);

}  // namespace ui
