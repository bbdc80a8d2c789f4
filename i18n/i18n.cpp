/*
 * Keeps one active catalogue in a shared state and answers text, direction and date queries from
 * it. setLanguage resolves a code to a table index and refills the lookup map, which tr then
 * searches. The index and the map have to change together, or texts would come from one language
 * and dates from another.
 */
#include "i18n/i18n.h"

#include <cstdlib>

#include "i18n/catalogs.h"
#include "i18n/i18n_state.h"
#include "platform/record.h"

namespace i18n {

namespace {

State& state() {
    return platform::record<State>();
}

// Compares exactly, so "DE" or "pt_BR" finds nothing; only detectSystemLanguage reduces its codes
// first.
int catalogIndex(const std::string& code) {
    for (int i = 0; i < i18n_data::kCatalogCount; ++i) {
        if (code == i18n_data::kCatalogs[i].code) return i;
    }
    return -1;
}

// The map copies the keys but only points at the texts, which live in the constant catalogue
// arrays.
void rebuildLookup(State& s) {
    s.lookup.clear();
    const i18n_data::Catalog& cat = i18n_data::kCatalogs[s.currentIndex];
    for (int i = 0; i < cat.entryCount; ++i) {
        s.lookup[cat.entries[i].key] = cat.entries[i].text;
    }
}

// The language part of a locale item such as "pt_BR.UTF-8@euro", lower-cased.
std::string languagePart(const std::string& item) {
    std::string out;
    for (char c : item) {
        if (c == '-' || c == '.' || c == '@' || c == '_') break;
        out += (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
    }
    return out;
}

}  // namespace

std::string detectSystemLanguage() {
    for (const char* name : {"LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(name);
        if (value == nullptr || *value == '\0') continue;
        std::string rest = value;
        std::size_t start = 0;
        // Tries the items of a colon-separated list in turn: "xx:de_AT.UTF-8" fails on "xx", then
        // returns "de". If no item has a catalogue, the next variable is tried.
        while (start <= rest.size()) {
            std::size_t end = rest.find(':', start);
            if (end == std::string::npos) end = rest.size();
            std::string code = languagePart(rest.substr(start, end - start));
            if (!code.empty() && catalogIndex(code) >= 0) return code;
            start = end + 1;
        }
    }
    return "en";
}

void setLanguage(const std::string& code) {
    State& s = state();
    // Keeps the code as asked for, even if empty or unknown; currentIndex holds what it resolved
    // to.
    s.requested = code;
    int index = catalogIndex(code.empty() ? detectSystemLanguage() : code);
    s.currentIndex = index >= 0 ? index : kEnglishIndex;
    rebuildLookup(s);
}

const std::string& currentLanguage() {
    State& s = state();
    s.currentCode = i18n_data::kCatalogs[s.currentIndex].code;
    return s.currentCode;
}

bool currentIsRtl() {
    return i18n_data::kCatalogs[state().currentIndex].rtl;
}

bool isRtl(const std::string& code) {
    const int index = catalogIndex(code);
    return index >= 0 && i18n_data::kCatalogs[index].rtl;
}

const std::vector<Language>& languages() {
    static const std::vector<Language> list = [] {
        std::vector<Language> out;
        for (const i18n_data::Catalog& cat : i18n_data::kCatalogs) {
            out.push_back({cat.code, cat.nativeName, cat.englishName, cat.rtl});
        }
        return out;
    }();
    return list;
}

std::string formatDateTime(const std::tm& t) {
    return formatDateTime(t, i18n_data::kCatalogs[state().currentIndex].dateTimePattern);
}

std::string tr(const std::string& key) {
    State& s = state();
    // Before the first setLanguage the map is still empty, so the first lookup fills it with the
    // default catalogue.
    if (s.lookup.empty()) rebuildLookup(s);
    auto it = s.lookup.find(key);
    return it == s.lookup.end() ? key : std::string(it->second);
}

std::string tr(const std::string& key,
               const std::vector<std::pair<std::string, std::string>>& params) {
    std::string text = tr(key);
    for (const auto& [name, value] : params) {
        const std::string pattern = "{{" + name + "}}";
        std::size_t pos = text.find(pattern);
        while (pos != std::string::npos) {
            text.replace(pos, pattern.size(), value);
            // Searching on behind the inserted value keeps a value that contains its own
            // placeholder from being replaced without end. Placeholders of later pairs inside it
            // are still replaced.
            pos = text.find(pattern, pos + value.size());
        }
    }
    return text;
}

}  // namespace i18n
