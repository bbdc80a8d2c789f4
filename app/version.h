/*
 * Names the product, its version and its build as compile-time constants.
 */
#pragma once

namespace app {

inline constexpr const char* kProductName = "Pelvaro's Puzzle";
inline constexpr const char* kVersion = "1.1.0";
inline constexpr int kBuild = 1000;

}  // namespace app
