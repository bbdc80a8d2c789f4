/*
 * Sorts the characters of a UTF-8 text into kept, dropped and turned into a space, copying the
 * kept bytes unchanged. kindAt decides, asking codePointAt about anything past ASCII, and the
 * length it reports is the step shownName's loop takes. consoleText cuts only what that pass
 * leaves, so removed characters do not count towards its limit.
 */
#include "platform/outside_text.h"

namespace platform {
namespace {

constexpr const char* kEllipsis = "\u2026";
constexpr size_t kEllipsisBytes = 3;

enum class Kind { Plain, Dropped, Break };

// The code point of the well-formed two- or three-byte character at i, or 0 for any other
// byte sequence there; only those lengths hold the characters looked for.
char32_t codePointAt(const std::string& s, size_t i, size_t* length) {
    const auto byte = [&](size_t k) { return static_cast<unsigned char>(s[k]); };
    const unsigned char b = byte(i);
    if (b >= 0xC2 && b <= 0xDF && i + 1 < s.size() && (byte(i + 1) & 0xC0) == 0x80) {
        *length = 2;
        return (char32_t{b} & 0x1F) << 6 | (byte(i + 1) & 0x3F);
    }
    if (b >= 0xE0 && b <= 0xEF && i + 2 < s.size() && (byte(i + 1) & 0xC0) == 0x80 &&
        (byte(i + 2) & 0xC0) == 0x80) {
        const char32_t c =
            (char32_t{b} & 0x0F) << 12 | (char32_t{byte(i + 1)} & 0x3F) << 6 | (byte(i + 2) & 0x3F);
        // An overlong form is no character: E0 80 8A would otherwise pass for a line feed.
        if (c < 0x800) return 0;
        *length = 3;
        return c;
    }
    return 0;
}

bool isBidiControl(char32_t c) {
    return (c >= 0x202A && c <= 0x202E) || (c >= 0x2066 && c <= 0x2069) || c == 0x200E ||
           c == 0x200F || c == 0x061C;
}

bool isBreakOrControl(char32_t c) {
    return c < 0x20 || (c >= 0x7F && c <= 0x9F) || c == 0x2028 || c == 0x2029;
}

// What the character at i is, and in *length how many bytes it takes.
Kind kindAt(const std::string& s, size_t i, size_t* length) {
    const unsigned char b = static_cast<unsigned char>(s[i]);
    *length = 1;
    if (b < 0x80) return isBreakOrControl(b) ? Kind::Break : Kind::Plain;
    size_t n = 0;
    const char32_t c = codePointAt(s, i, &n);
    // Taken one byte at a time, so a four-byte emoji is copied whole in four passes.
    if (c == 0) return Kind::Plain;
    *length = n;
    if (isBidiControl(c)) return Kind::Dropped;
    return isBreakOrControl(c) ? Kind::Break : Kind::Plain;
}

bool continuesCharacter(char c) {
    return (static_cast<unsigned char>(c) & 0xC0) == 0x80;
}

}  // namespace

std::string shownName(const std::string& text) {
    std::string out;
    out.reserve(text.size());
    bool spaceDue = false;
    for (size_t i = 0; i < text.size();) {
        size_t length = 1;
        const Kind kind = kindAt(text, i, &length);
        if (kind == Kind::Break) {
            // Only noted here and written before the next kept character, so a run gives one space
            // and a trailing one gives none: "a\r\n\tb" becomes "a b".
            spaceDue = !out.empty();
        } else if (kind == Kind::Plain) {
            if (spaceDue) out += ' ';
            spaceDue = false;
            out.append(text, i, length);
        }
        i += length;
    }
    return out;
}

std::string consoleText(const std::string& text) {
    std::string out = shownName(text);
    if (out.size() <= kConsoleTextBytes) return out;
    // out[end] is the first byte cut off. If a three-byte character starts at 196, byte 197
    // continues it, so end moves back from 197 to 196.
    size_t end = kConsoleTextBytes - kEllipsisBytes;
    while (end > 0 && continuesCharacter(out[end])) --end;
    out.resize(end);
    return out + kEllipsis;
}

}  // namespace platform
