/*
 * Writes a date and time by walking a pattern in runs of equal characters. Each run goes to field,
 * which gives the value for a token letter or refuses, and a refused run is copied as it stands.
 * With "d. M. y H:mm", 7 March 2026 at 9:05 becomes "7. 3. 2026 9:05".
 */
#include <string>

#include "i18n/i18n.h"

namespace i18n {

namespace {

std::string number(int value, bool twoDigits) {
    std::string digits = std::to_string(value);
    return twoDigits && digits.size() < 2 ? "0" + digits : digits;
}

// The value a run of count letters of one token stands for; false when letter is no token.
bool field(const std::tm& t, char letter, std::size_t count, std::string* out) {
    const bool two = count >= 2;
    switch (letter) {
        case 'd':
            *out = number(t.tm_mday, two);
            return true;
        case 'M':
            *out = number(t.tm_mon + 1, two);
            return true;
        // The length of the run is ignored: tm_year 126 gives "2026" for "y" and "yyyy" alike.
        case 'y':
            *out = std::to_string(t.tm_year + 1900);
            return true;
        case 'H':
            *out = number(t.tm_hour, two);
            return true;
        // Padded even for a single "m".
        case 'm':
            *out = number(t.tm_min, true);
            return true;
        default:
            return false;
    }
}

}  // namespace

std::string formatDateTime(const std::tm& t, const std::string& pattern) {
    std::string out;
    std::size_t i = 0;
    while (i < pattern.size()) {
        // A run is at least one long, so the outer loop moves on in each round.
        std::size_t run = 1;
        while (i + run < pattern.size() && pattern[i + run] == pattern[i]) ++run;
        std::string value;
        if (field(t, pattern[i], run, &value)) {
            out += value;
        } else {
            out.append(pattern, i, run);
        }
        i += run;
    }
    return out;
}

}  // namespace i18n
