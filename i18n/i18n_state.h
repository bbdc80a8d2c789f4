#pragma once

#include <map>
#include <string>

namespace i18n {

// Index of English in the catalogue table: the language until another is chosen.
inline constexpr int kEnglishIndex = 1;

// The active catalogue and its lookup table.
struct State {
    int currentIndex = kEnglishIndex;
    std::string requested;
    std::map<std::string, const char*> lookup;
    std::string currentCode;
};

}  // namespace i18n
