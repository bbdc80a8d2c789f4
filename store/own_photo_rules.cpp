/*
 * Decides whether an imported photo's entry may be kept, repairs names and picks the photo that
 * makes room for another. One UTF-8 scanner serves both the check and the repair, so a name from
 * keepableName passes the encoding test in ownPhotoFault. The functions hold no state; the list
 * and the test for a game in progress come from the caller.
 */
#include "store/own_photo_rules.h"

#include "platform/outside_text.h"

namespace store {
namespace {

constexpr const char* kIdPrefix = "photo-";
constexpr size_t kIdPrefixBytes = 6;
constexpr size_t kIdHexDigits = 16;
constexpr const char* kReplacement = "\xEF\xBF\xBD";

bool isLowerHex(char c) {
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f');
}

// The length of the well-formed UTF-8 character at `i`, or 0 when the bytes there are none
// (overlong forms, surrogates and code points past U+10FFFF included).
size_t utf8CharAt(const std::string& s, size_t i) {
    const auto byte = [&](size_t k) { return static_cast<unsigned char>(s[k]); };
    const unsigned char b = byte(i);
    if (b < 0x80) return 1;
    size_t len = 0;
    // Only the second byte's range depends on the first. After E0 it starts at A0 and after F0 at
    // 90, which bars overlong forms; after ED it ends at 9F, which bars surrogates; after F4 it
    // ends at 8F, as U+10FFFF is F4 8F BF BF.
    unsigned char lo = 0x80, hi = 0xBF;
    if (b >= 0xC2 && b <= 0xDF) {
        len = 2;
    } else if (b >= 0xE0 && b <= 0xEF) {
        len = 3;
        if (b == 0xE0) lo = 0xA0;
        if (b == 0xED) hi = 0x9F;
    } else if (b >= 0xF0 && b <= 0xF4) {
        len = 4;
        if (b == 0xF0) lo = 0x90;
        if (b == 0xF4) hi = 0x8F;
    } else {
        return 0;
    }
    // Tested before a following byte is read; a character cut off by the end of the text counts as
    // ill-formed.
    if (i + len > s.size()) return 0;
    if (byte(i + 1) < lo || byte(i + 1) > hi) return 0;
    for (size_t k = 2; k < len; ++k) {
        if (byte(i + k) < 0x80 || byte(i + k) > 0xBF) return 0;
    }
    return len;
}

bool isUtf8(const std::string& s) {
    for (size_t i = 0; i < s.size();) {
        const size_t len = utf8CharAt(s, i);
        if (len == 0) return false;
        i += len;
    }
    return true;
}

}  // namespace

bool isOwnPhotoId(const std::string& id) {
    // A valid id has 6 + 16 = 22 bytes; compare gives nonzero when the prefix differs.
    if (id.size() != kIdPrefixBytes + kIdHexDigits || id.compare(0, kIdPrefixBytes, kIdPrefix))
        return false;
    for (size_t i = kIdPrefixBytes; i < id.size(); ++i) {
        if (!isLowerHex(id[i])) return false;
    }
    return true;
}

std::string ownPhotoDigits(const std::string& id) {
    return id.size() > kIdPrefixBytes ? id.substr(kIdPrefixBytes) : std::string();
}

size_t photoToMakeRoom(const std::vector<OwnPhoto>& photos,
                       const std::function<bool(const std::string& id)>& inPlay) {
    // The oldest import is last, so the search runs backwards. The index is tested before it is
    // decremented, which ends the loop at 0 without wrapping and lets an empty list return its
    // size, 0.
    for (size_t i = photos.size(); i-- > 0;) {
        if (!inPlay(photos[i].id)) return i;
    }
    return photos.size();
}

std::string ownPhotoFault(const OwnPhoto& photo) {
    if (!isOwnPhotoId(photo.id))
        return "die Kennung „" + platform::consoleText(photo.id) + "“ ist ungültig";
    if (photo.name.empty()) return "der Name fehlt";
    if (photo.name.size() > kMaxOwnPhotoNameBytes) {
        return "der Name ist länger als " + std::to_string(kMaxOwnPhotoNameBytes) + " Bytes";
    }
    if (!isUtf8(photo.name)) return "der Name ist kein gültiges UTF-8";
    if (photo.width < 1 || photo.width > kMaxOwnPhotoSide || photo.height < 1 ||
        photo.height > kMaxOwnPhotoSide) {
        return "die Größe " + std::to_string(photo.width) + " × " + std::to_string(photo.height) +
               " liegt nicht zwischen 1 und " + std::to_string(kMaxOwnPhotoSide);
    }
    return {};
}

std::string keepableName(const std::string& raw, const std::string& id) {
    std::string out;
    for (size_t i = 0; i < raw.size();) {
        const size_t len = utf8CharAt(raw, i);
        const std::string ch = len ? raw.substr(i, len) : std::string(kReplacement);
        // Measured on the output, since a replacement takes 3 bytes for 1: of 86 bad bytes, 85 are
        // kept, making exactly 255.
        if (out.size() + ch.size() > kMaxOwnPhotoNameBytes) break;
        out += ch;
        // A bad byte is passed alone, so a good character right after it survives.
        i += len ? len : 1;
    }
    if (out.empty()) out = ownPhotoDigits(id);
    return out;
}

}  // namespace store
