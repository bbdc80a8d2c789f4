/*
 * Holds the text of the licences screen: a fixed table of components, and functions that join the
 * fields of an entry into the lines drawn there. photoCredit finds a photo's entry by level
 * number, while the other functions take an entry and build a new string at each call.
 */
#include "ui/screens/licenses_screen_data.h"

#include "ui/widgets.h"

namespace ui {

// The values go by position: name, version, licence, holder, address. One row more than
// kLicenseCount does not compile, while one too few leaves an empty last row that the screen's
// loop would still read, so the count changes together with the table. The screen lists the rows
// in this order.
const LicenseRow kLicenses[kLicenseCount] = {
    {"SDL2", "2.26.5", "Zlib", "Sam Lantinga and the SDL contributors", "https://www.libsdl.org"},
    {"SDL2_mixer", "2.6.2", "Zlib", "Sam Lantinga and the SDL contributors",
     "https://github.com/libsdl-org/SDL_mixer"},
    {"cairo", "1.16.0", "LGPL-2.1 / MPL-1.1",
     "University of Southern California, Red Hat, Inc., Keith Packard and others",
     "https://www.cairographics.org"},
    {"Pixman", "0.42.2", "MIT", "Keith Packard, Red Hat, Inc., The Open Group and others",
     "https://gitlab.freedesktop.org/pixman/pixman"},
    {"Pango", "1.50.12", "LGPL-2.1", "Red Hat, Inc. and the Pango contributors",
     "https://gitlab.gnome.org/GNOME/pango"},
    {"GLib / GObject / GIO", "2.74.6", "LGPL-2.1", "The GLib developers and the GNOME Foundation",
     "https://gitlab.gnome.org/GNOME/glib"},
    {"HarfBuzz", "6.0.0", "MIT", "Behdad Esfahbod, Google, Red Hat, Inc. and others",
     "https://harfbuzz.github.io"},
    {"FreeType", "2.12.1", "FTL / GPL-2", "David Turner, Robert Wilhelm and Werner Lemberg",
     "https://freetype.org"},
    {"fontconfig", "2.14.1", "MIT", "Keith Packard, Red Hat, Inc. and others",
     "https://www.freedesktop.org/wiki/Software/fontconfig/"},
    {"FriBidi", "1.0.8", "LGPL-2.1", "Behdad Esfahbod, Dov Grobgeld and others",
     "https://github.com/fribidi/fribidi"},
    {"libpng / zlib", "1.6.39 / 1.2.13", "libpng / Zlib",
     "The PNG Reference Library Authors; Jean-loup Gailly and Mark Adler",
     "http://www.libpng.org/pub/png/libpng.html"},
    {"libogg / libvorbis", "1.3.5 / 1.3.7", "BSD-3-Clause", "Xiph.Org Foundation",
     "https://xiph.org/vorbis/"},
    {"Opus / opusfile / FLAC", "1.3.1 / 0.12 / 1.4.2", "BSD-3-Clause",
     "Xiph.Org Foundation and contributors", "https://opus-codec.org"},
    {"mpg123 / LAME", "1.31.2 / 3.100", "LGPL-2.1 / LGPL-2.0",
     "Michael Hipp, Thomas Orgis and others; the LAME developers", "https://www.mpg123.de"},
    {"libsndfile / libsamplerate", "1.2.0 / 0.2.2", "LGPL-2.1 / BSD-2-Clause",
     "Erik de Castro Lopo and contributors", "https://libsndfile.github.io/libsndfile/"},
    {"FluidSynth / libmodplug", "2.3.1 / 0.8.9.0", "LGPL-2.1 / Public Domain",
     "Peter Hanappe and the FluidSynth developers; Olivier Lapicque and others",
     "https://www.fluidsynth.org"},
    {"libsodium", "1.0.18", "ISC", "Frank Denis", "https://libsodium.org"},
    {"stb_image", "2.27", "MIT / Public Domain", "Sean Barrett", "https://github.com/nothings/stb"},
    {"libjpeg-turbo", "2.1.5", "IJG / BSD-3-Clause / Zlib",
     "Thomas G. Lane, Guido Vollbeding, D. R. Commander and others", "https://libjpeg-turbo.org"},
    {"DejaVu Sans", "2.37", "Bitstream Vera / Public Domain",
     "Bitstream, Inc.; DejaVu changes by the DejaVu fonts team", "https://dejavu-fonts.github.io"},
    {"Pelvaro Puzzle CJK (aus Noto Sans CJK)", "2.004", "SIL OFL 1.1", "Adobe and Google",
     "https://github.com/notofonts/noto-cjk"},
    {"Musik: Awakening", "", "CC BY-SA 3.0", "Max McCracken (Maxstack)", kMusicAddress},
    {"Musik: Coherence", "", "CC BY-SA 3.0", "Max McCracken (Maxstack)", kMusicAddress},
    {"Musik: Through Space", "", "CC BY-SA 3.0", "Max McCracken (Maxstack)", kMusicAddress},
    {"Musik: Orbital Elevator", "", "CC BY-SA 3.0", "Max McCracken (Maxstack)", kMusicAddress},
    {"Musik: Nebula", "", "CC BY-SA 3.0", "Max McCracken (Maxstack)", kMusicAddress},
    {"Klangeffekte", "", "CC0 1.0", "The Pelvaro's Puzzle developers",
     "https://example.org/pelvaro"},
};

// Level 1 reads entry 0, and the last valid level equals kPhotoCreditCount; other numbers, 0
// included, give null. The lookup goes by position and does not compare the entry's own level, so
// the table has to stay in level order without gaps. The result points into the table and is not
// to be freed.
const PhotoCredit* photoCredit(int level) {
    if (level < 1 || level > kPhotoCreditCount) return nullptr;
    return &kPhotoCredits[level - 1];
}

// A photo without a title is headed by its level alone, with no trailing separator. The licences
// screen also uses this text to name the row for the keyboard focus.
std::string photoHeadline(const PhotoCredit& credit) {
    const std::string level = levelLabel(credit.level);
    return credit.title[0] == '\0' ? level : level + kDotSeparator + credit.title;
}

std::string photoLicenceLine(const PhotoCredit& credit) {
    // The separator becomes a std::string first, so that both + signs join text rather than add
    // plain character pointers.
    return credit.licence + std::string(kDotSeparator) + credit.package;
}

std::string licenseVersionLine(const LicenseRow& row) {
    if (row.version[0] == '\0') return row.licence;
    // The v goes once before the whole field: 2.26.5 reads v2.26.5, and 1.6.39 / 1.2.13 reads
    // v1.6.39 / 1.2.13.
    return std::string("v") + row.version + kDotSeparator + row.licence;
}

}  // namespace ui
