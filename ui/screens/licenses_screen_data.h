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

inline constexpr int kLicenseCount = 27;
inline constexpr int kPhotoCreditCount = 40;

// 50 above the first row and 92 per row; then the photographs' heading and 76 per
// photograph, and a 20 margin below the last.
inline constexpr double kLicenseRowsTop = 50;
inline constexpr double kLicenseRowHeight = 92;
inline constexpr double kPhotosHeadingTop =
    kLicenseRowsTop + kLicenseCount * kLicenseRowHeight + 30;
inline constexpr double kPhotoRowsTop = kPhotosHeadingTop + 50;
inline constexpr double kPhotoRowHeight = 76;
inline constexpr double kLicensesContentHeight =
    kPhotoRowsTop + kPhotoCreditCount * kPhotoRowHeight + 20;

// Where the music tracks and their author are found; the about screen links it too.
inline constexpr const char* kMusicAddress = "http://emhsoft.com/singularity";

extern const LicenseRow kLicenses[kLicenseCount];
// Built from assets/levels/CREDITS, in level order.
extern const PhotoCredit kPhotoCredits[kPhotoCreditCount];

// The credit of a level's photograph, or null for a number without one.
const PhotoCredit* photoCredit(int level);

// "Level 3  ·  Yellow Flower", or the level alone when the photograph has no title.
std::string photoHeadline(const PhotoCredit& credit);
// "GPL-2.0+  ·  mate-backgrounds 1.26.0-1".
std::string photoLicenceLine(const PhotoCredit& credit);

// "v" + version + "  ·  " + licence, or the licence alone when there is no version.
std::string licenseVersionLine(const LicenseRow& row);

}  // namespace ui
