// Text that comes from outside the program, such as a file's name or an id read from a stored
// file, made fit to show on screen or to echo on the console.
#pragma once

#include <cstddef>
#include <string>

namespace platform {

// The most bytes consoleText keeps of a text, "…" included.
inline constexpr size_t kConsoleTextBytes = 200;

// A file's or photo's name as it is shown: without the controls that would reorder it (U+202A
// to U+202E, U+2066 to U+2069, U+200E, U+200F, U+061C), and with every run of line breaks and
// other control characters (C0, C1, U+2028, U+2029) as one space, none at either end. Bytes
// that are no UTF-8 stay as they are.
std::string shownName(const std::string& text);

// text for one console line: shownName's, cut to at most kConsoleTextBytes bytes with "…"
// where it was cut, at the start of a character.
std::string consoleText(const std::string& text);

}  // namespace platform
