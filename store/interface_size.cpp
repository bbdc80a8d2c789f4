/*
 * Converts an interface size to its scale and to and from its stored text. The two text functions
 * mirror each other, so a new size needs a case in both and one in the scale switch, or it ends up
 * treated as automatic.
 */
#include "store/interface_size.h"

namespace store {

double fixedInterfaceScale(InterfaceSize size) {
    switch (size) {
        case InterfaceSize::Percent100:
            return 1.0;
        case InterfaceSize::Percent125:
            return 1.25;
        case InterfaceSize::Percent150:
            return 1.5;
        case InterfaceSize::Percent200:
            return 2.0;
        default:
            return 0.0;
    }
}

const char* interfaceSizeText(InterfaceSize size) {
    switch (size) {
        case InterfaceSize::Percent100:
            return "100";
        case InterfaceSize::Percent125:
            return "125";
        case InterfaceSize::Percent150:
            return "150";
        case InterfaceSize::Percent200:
            return "200";
        // Automatic ends here; "auto" has no test in interfaceSizeFromText and reads back through
        // its last return.
        default:
            return "auto";
    }
}

InterfaceSize interfaceSizeFromText(const std::string& s) {
    if (s == "100") return InterfaceSize::Percent100;
    if (s == "125") return InterfaceSize::Percent125;
    if (s == "150") return InterfaceSize::Percent150;
    if (s == "200") return InterfaceSize::Percent200;
    return InterfaceSize::Automatic;
}

}  // namespace store
