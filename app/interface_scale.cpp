#include "app/interface_scale.h"

#include <algorithm>

namespace app {
namespace {

constexpr double kLayoutW = 1920;
constexpr double kLayoutH = 1000;
constexpr double kSmallestW = 800;
constexpr double kSmallestH = 560;
constexpr double kUsualDpi = 96;
// Outside this range a display's reported density is a guess of its driver, not a measure.
constexpr double kLeastDpi = 50;
constexpr double kMostDpi = 600;

// The largest fixed scale not above wanted, and at least the smallest.
double stepDown(double wanted) {
    double chosen = store::kInterfaceScales[0];
    for (double s : store::kInterfaceScales) {
        if (s <= wanted + 1e-9) chosen = s;
    }
    return chosen;
}

double automaticScale(double windowW, double windowH, double dpi) {
    double wanted = std::min(windowW / kLayoutW, windowH / kLayoutH);
    if (dpi >= kLeastDpi && dpi <= kMostDpi) wanted = std::max(wanted, dpi / kUsualDpi);
    return wanted;
}

}  // namespace

double interfaceScale(store::InterfaceSize choice, double windowW, double windowH, double dpi) {
    const double fixed = store::fixedInterfaceScale(choice);
    const double wanted = fixed > 0 ? fixed : automaticScale(windowW, windowH, dpi);
    const double room = std::min(windowW / kSmallestW, windowH / kSmallestH);
    return stepDown(std::min(wanted, room));
}

}  // namespace app
