#pragma once

#include <string>

// How large the interface is drawn: worked out from the window and the display, or one of the
// fixed sizes the player may choose instead.
namespace store {

enum class InterfaceSize { Automatic, Percent100, Percent125, Percent150, Percent200 };

constexpr int kInterfaceSizeCount = 5;

// The fixed sizes' scales, smallest first; the automatic size is always one of them too.
constexpr double kInterfaceScales[] = {1.0, 1.25, 1.5, 2.0};

// The fixed scale of a choice; 0 for Automatic.
double fixedInterfaceScale(InterfaceSize size);

// The stored text: "auto", "100", "125", "150" or "200". Unknown texts read as Automatic.
const char* interfaceSizeText(InterfaceSize size);
InterfaceSize interfaceSizeFromText(const std::string& s);

}  // namespace store
