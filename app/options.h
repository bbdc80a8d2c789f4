#pragma once

#include <string>

#include "store/settings.h"

namespace app {

enum class InfoRequest { None, Version, Help };

// The first "--version" or "--help" among all arguments.
InfoRequest findInfoRequest(int argc, const char* const* argv);

// What "--version" or "--help" prints to standard output.
std::string infoText(InfoRequest request);

// Applies "--fullscreen", "--windowed" and "--size BxH" in argument order.
// Returns true when a valid size was given (the system then places the window).
bool applyOptions(int argc, const char* const* argv, store::Settings& s);

// The photo to offer at start: the first argument that is neither an option nor the value of
// "--size"; empty when there is none.
std::string photoArgument(int argc, const char* const* argv);

}  // namespace app
