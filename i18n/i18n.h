#pragma once

#include <ctime>
#include <string>
#include <utility>
#include <vector>

// Interface languages and translation lookup. All texts come from the built-in
// catalogues; the active one is chosen by setLanguage (English until then).
namespace i18n {

struct Language {
    std::string code;
    std::string nativeName;
    std::string englishName;
    bool rtl = false;
};

// Code of the first supported language named by LANGUAGE, LC_ALL, LC_MESSAGES or LANG,
// else "en".
std::string detectSystemLanguage();

// Selects the catalogue for code; an empty code follows the system, an unknown one
// gives English.
void setLanguage(const std::string& code);

// Code of the active catalogue. The string is overwritten on each call.
const std::string& currentLanguage();

bool currentIsRtl();

// Whether the built-in language of code is written from right to left; false for a code
// without a catalogue.
bool isRtl(const std::string& code);

// The built-in languages in table order.
const std::vector<Language>& languages();

// Text of key in the active language, or the key itself when no catalogue has it.
std::string tr(const std::string& key);

// As above, with every "{{name}}" of each pair replaced by its value, pairs in order.
std::string tr(const std::string& key,
               const std::vector<std::pair<std::string, std::string>>& params);

// t written in pattern: "d" day, "M" month, "H" hour, each doubled for two digits; "y" the
// full year, "mm" the minutes; every other character stands for itself.
std::string formatDateTime(const std::tm& t, const std::string& pattern);

// t written as the active language writes a date and time, e.g. "07.03.2026 14:05" in
// German and "3/7/2026 14:05" in English.
std::string formatDateTime(const std::tm& t);

}  // namespace i18n
