// What the licenses screen lists: every library, font and media work the program ships with
// or links against, with the versions of Debian 12, which this build uses.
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

inline constexpr int kLicenseCount = 22;
// 50 above the first row, 92 per row and a 20 margin below the last.
inline constexpr double kLicensesContentHeight = 2094;

// Where the background music and its author are found; the about screen links it too.
inline constexpr const char* kMusicAddress = "https://example.org/pelvaro/music";

extern const LicenseRow kLicenses[kLicenseCount];

// "v" + version + "  ·  " + licence, or the licence alone when there is no version.
std::string licenseVersionLine(const LicenseRow& row);

}  // namespace ui
