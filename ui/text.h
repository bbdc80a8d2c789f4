// Text in pango layouts on cairo contexts, shrunk to a maximum width when asked, and the
// registration of the bundled fonts.
#pragma once

#include <cairo.h>
#include <pango/pango.h>

#include <functional>
#include <string>

namespace ui {

// Every style of the program uses this family list: DejaVu Sans first, the CJK subset for
// the characters it lacks, or where a package installs no subset, the font it was cut from.
inline constexpr const char* kFontFamily = "DejaVu Sans, Pelvaro Puzzle CJK, Noto Sans CJK SC";

struct TextStyle {
    const char* family = kFontFamily;
    double size = 0;  // absolute em size in logical units
    bool bold = false;
    bool italic = false;
    unsigned color = 0;
    double alpha = 1.0;
    int align = 0;        // drawText anchor: 0 start at x, 1 centred on x, 2 end at x
    double maxWidth = 0;  // > 0: wider text is scaled down, but not below minScale
    double minScale = 0.6;
    // > 0: lines break at this width, between words or else between characters; maxWidth is
    // then not used. More than maxLines lines (when > 0) scale the text down, but not below
    // minScale.
    double wrapWidth = 0;
    int maxLines = 0;
    // The language the text is written in, e.g. "ja"; nullptr: the active catalogue's. It
    // picks the CJK font's regional forms and, for Arabic and Hebrew, runs text without
    // letters of its own from right to left.
    const char* language = nullptr;
};

// The usual style: size, weight and colour, and where asked a maximum width and an alpha.
TextStyle textStyle(double size, bool bold, unsigned color, double maxWidth = 0, double alpha = 1);

// Width and height of the text after fitting, in the context's user units.
void measureText(cairo_t* cr, const std::string& text, const TextStyle& style, double* w,
                 double* h);
// The layout box's top is at y; x is the anchor chosen by style.align.
void drawText(cairo_t* cr, double x, double y, const std::string& text, const TextStyle& style);
// The layout box is centred on (cx, cy); style.align is ignored.
void drawTextCentered(cairo_t* cr, double cx, double cy, const std::string& text,
                      const TextStyle& style);

// The text kept in left-to-right order inside a right-to-left line, such as "5×6", whose
// digits would otherwise be reordered around the "×".
std::string ltrIsolate(const std::string& text);

// Which end of a text gives way when it is cut to fit: the tail for a name, the head for a
// path, whose end says most.
enum class CutEnd { Tail, Head };

// text whole, or as much of it as fits in room at the style's full size with "…" where it was
// cut, never splitting a character. compose, when given, wraps each candidate (a name into a
// title) before it is measured, and the composed text is returned.
std::string cutToFit(cairo_t* cr, const std::string& text, const TextStyle& style, double room,
                     CutEnd end = CutEnd::Tail,
                     const std::function<std::string(const std::string&)>& compose = nullptr);

// Hands text to a layout; bytes that are no UTF-8 (a file name written on another system)
// show as U+FFFD instead of making pango complain on every call.
void setLayoutText(PangoLayout* layout, const std::string& text);

// Adds the game's three fonts to fontconfig as application fonts: the files of assets/fonts/,
// or where the asset tree has one not, the system's font that fontconfig finds by family
// (DejaVu Sans, Noto Sans CJK SC). True when all of them are there. Run once at start-up, before
// any text is laid out.
bool registerBundledFonts();

}  // namespace ui
