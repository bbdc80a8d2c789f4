/*
 * Converts doubles to text and back under a private "C" locale, which formatNumber sets for its
 * thread during one snprintf and scanNumber hands to strtod_l.
 */
#include "js/number.h"

#include <locale.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace js {

namespace {

locale_t cLocale() {
    static const locale_t loc = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(0));
    return loc;
}

}  // namespace

std::string formatNumber(double value) {
    char buf[64];
    // 3.0 gives "3" and 0.5 falls through to "%.17g"; the magnitude test keeps the cast within
    // long long.
    if (value == std::floor(value) && std::fabs(value) < 1e15) {
        std::snprintf(buf, sizeof buf, "%lld", static_cast<long long>(value));
        return buf;
    }
    // Affects the calling thread only, so the previous locale must be put back before returning.
    locale_t previous = uselocale(cLocale());
    std::snprintf(buf, sizeof buf, "%.17g", value);
    uselocale(previous);
    return buf;
}

size_t scanNumber(const std::string& text, size_t pos, double* value) {
    const char* start = text.c_str() + pos;
    char* end = nullptr;
    *value = strtod_l(start, &end, cLocale());
    return static_cast<size_t>(end - start);
}

}  // namespace js
