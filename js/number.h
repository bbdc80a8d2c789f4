#pragma once

#include <cstddef>
#include <string>

// Number conversion in the C locale, so that a user's locale (decimal comma) never changes the
// stored text.
namespace js {

// Integral values below 1e15 in magnitude as "%lld", everything else as "%.17g".
std::string formatNumber(double value);

// strtod on text + pos; returns the number of bytes consumed (0 when it is not a number).
size_t scanNumber(const std::string& text, size_t pos, double* value);

}  // namespace js
