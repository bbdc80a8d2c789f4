/*
 * Finds the directories the program works with and remembers them in the shared State record. Each
 * remembered directory has a once_flag and a string there; found() runs the matching search under
 * the flag and returns a reference to the string, so threads asking at the same time wait for one
 * result. exeDir is not remembered and serves as a starting point for the asset search.
 */
#include "paths/paths.h"

#include <unistd.h>

#include <cstdlib>
#include <vector>

#include "paths/paths_state.h"
#include "platform/fs.h"
#include "platform/record.h"

namespace paths {

namespace {

// A variable set to the empty string counts as unset.
std::string envOr(const char* name) {
    const char* value = std::getenv(name);
    return value && *value ? std::string(value) : std::string();
}

// XDG variable + "/vostrel", else $HOME (or ".") + fallback; created but returned either way.
std::string userDir(const char* xdgVar, const char* homeSuffix) {
    std::string xdg = envOr(xdgVar);
    std::string dir;
    if (!xdg.empty()) {
        dir = xdg + "/vostrel";
    } else {
        std::string home = envOr("HOME");
        dir = (home.empty() ? std::string(".") : home) + homeSuffix;
    }
    platform::fs::ensureDir(dir);
    return dir;
}

// The order is the priority: the first candidate holding both assets/fonts and assets/levels wins,
// so VOSTREL_ASSET_DIR is considered only after SNAP and APPDIR. With no match the executable's
// directory is returned, so the result is a path in every case.
std::string findAssetDir() {
    std::string exe = exeDir();
    std::vector<std::string> candidates;
    std::string snap = envOr("SNAP");
    if (!snap.empty()) candidates.push_back(snap + "/usr/share/vostrel");
    std::string appdir = envOr("APPDIR");
    if (!appdir.empty()) candidates.push_back(appdir + "/usr/share/vostrel");
    std::string override = envOr("VOSTREL_ASSET_DIR");
    if (!override.empty()) candidates.push_back(override);
    candidates.push_back(exe + "/../share/vostrel");
    candidates.push_back("/usr/share/vostrel");
    candidates.push_back("/app/share/vostrel");
    candidates.push_back(exe);
    candidates.push_back(exe + "/..");
    candidates.push_back(".");
    for (const auto& c : candidates) {
        if (platform::fs::isDir(c + "/assets/fonts") && platform::fs::isDir(c + "/assets/levels"))
            return c;
    }
    return exe;
}

// find must not ask for the directory guarded by the same flag, as call_once would then wait on
// itself. If find throws, the flag stays unset and the next call tries again.
const std::string& found(std::once_flag& once, std::string& dir, std::string (*find)()) {
    std::call_once(once, [&] { dir = find(); });
    return dir;
}

}  // namespace

const std::string& dataDir() {
    State& s = platform::record<State>();
    return found(s.dataFound, s.data,
                 [] { return userDir("XDG_DATA_HOME", "/.local/share/vostrel"); });
}

const std::string& cacheDir() {
    State& s = platform::record<State>();
    return found(s.cacheFound, s.cache,
                 [] { return userDir("XDG_CACHE_HOME", "/.cache/vostrel"); });
}

const std::string& ownPhotosDir() {
    State& s = platform::record<State>();
    // Calling dataDir() inside the search works because it uses a different flag.
    return found(s.ownPhotosFound, s.ownPhotos, [] {
        std::string d = dataDir() + "/photos";
        platform::fs::ensureDir(d);
        return d;
    });
}

const std::string& assetDir() {
    State& s = platform::record<State>();
    return found(s.assetFound, s.asset, findAssetDir);
}

std::string asset(const std::string& rel) {
    return assetDir() + "/" + rel;
}

std::string exeDir() {
    char buf[4096];
    // readlink adds no terminator, hence the byte held back for the '\0' set below. A failure
    // gives -1 and ends in ".".
    ssize_t n = ::readlink("/proc/self/exe", buf, sizeof buf - 1);
    if (n < 1) return ".";
    buf[n] = '\0';
    std::string path(buf);
    auto slash = path.rfind('/');
    if (slash == std::string::npos) return ".";
    return path.substr(0, slash);
}

bool ensureDir(const std::string& path) {
    return platform::fs::ensureDir(path);
}

void prepareFontconfig() {}

}  // namespace paths
