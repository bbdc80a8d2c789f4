/*
 * Finds the folder with the user's pictures. picturesDir reads user-dirs.dirs and passes its text
 * to picturesDirFromUserDirs, which works on strings alone and takes each line through
 * quotedValue. A configured folder is used only if it exists; otherwise the search falls back to
 * ~/Pictures and then to the home directory.
 */
#include "paths/pictures_dir.h"

#include <cstdlib>
#include <sstream>

#include "platform/fs.h"

namespace paths {

namespace {

constexpr const char* kKey = "XDG_PICTURES_DIR";
constexpr const char* kHomeVariable = "$HOME";
// user-dirs.dirs is a few lines; anything much larger is not one.
constexpr size_t kMaxUserDirsBytes = 64 * 1024;

std::string envOr(const char* name) {
    const char* value = std::getenv(name);
    return value && *value ? std::string(value) : std::string();
}

// Stripping "\r" as well lets files with CRLF line ends match.
std::string trimmed(const std::string& s) {
    const size_t first = s.find_first_not_of(" \t\r");
    if (first == std::string::npos) return {};
    const size_t last = s.find_last_not_of(" \t\r");
    return s.substr(first, last - first + 1);
}

// The value of one "KEY=\"value\"" line, its backslash escapes undone; false for a line of
// another key or without quotes.
bool quotedValue(const std::string& line, std::string* value) {
    const std::string t = trimmed(line);
    const std::string prefix = std::string(kKey) + "=";
    // The key must open the line, so commented-out entries drop out here too.
    if (t.compare(0, prefix.size(), prefix) != 0) return false;
    const std::string rest = t.substr(prefix.size());
    // The length test stops a single quote from counting as both the opening and the closing one.
    if (rest.size() < 2 || rest.front() != '"' || rest.back() != '"') return false;
    value->clear();
    for (size_t i = 1; i + 1 < rest.size(); ++i) {
        // Skips the backslash and takes the next character literally. The bound keeps i off the
        // closing quote, so a backslash right before it is kept as text.
        if (rest[i] == '\\' && i + 2 < rest.size()) ++i;
        value->push_back(rest[i]);
    }
    return true;
}

}  // namespace

std::string picturesDirFromUserDirs(const std::string& userDirs, const std::string& home) {
    std::istringstream lines(userDirs);
    std::string line;
    std::string found;
    // The last entry counts, as for a shell sourcing the file.
    while (std::getline(lines, line)) {
        std::string value;
        if (quotedValue(line, &value)) found = value;
    }
    const std::string homeVar = kHomeVariable;
    if (found.compare(0, homeVar.size(), homeVar) == 0) {
        const std::string rest = found.substr(homeVar.size());
        // "$HOME" alone and "$HOME/x" are accepted; "$HOMEDIR/x" leaves "DIR/x" and is refused,
        // since that names another variable.
        if (home.empty() || (!rest.empty() && rest.front() != '/')) return {};
        found = home + rest;
    }
    // Trailing slashes go, but a lone "/" is kept: "/home/u/" becomes "/home/u".
    if (found.empty() || found.front() != '/') return {};
    while (found.size() > 1 && found.back() == '/') found.pop_back();
    return found;
}

std::string picturesDir() {
    const std::string home = envOr("HOME");
    std::string config = envOr("XDG_CONFIG_HOME");
    // Without HOME and XDG_CONFIG_HOME config stays empty and no file is read.
    if (config.empty() && !home.empty()) config = home + "/.config";
    std::string text;
    if (!config.empty() &&
        platform::fs::readRegularFile(config + "/user-dirs.dirs", kMaxUserDirsBytes, &text) ==
            platform::fs::ReadResult::Read) {
        const std::string dir = picturesDirFromUserDirs(text, home);
        if (!dir.empty() && platform::fs::isDir(dir)) return dir;
    }
    if (!home.empty() && platform::fs::isDir(home + "/Pictures")) return home + "/Pictures";
    // Without a home directory the root is the last resort, so the result is never empty.
    return home.empty() ? std::string("/") : home;
}

}  // namespace paths
