/*
 * Moves games between memory and one file each, named by a hash of level and grid. The caller
 * stages copies, each with a rising number, and takes staged() together with its list of names;
 * write() then stores the copies up to that number and returns the names worth listing, and
 * sweep() deletes game files outside that list once it is on disk. onDisk_ and kept_ remember
 * which names have a usable file and which must be left untouched. mutex_ guards this state but is
 * not held during disk work, so staging does not wait for a slow disk.
 */
#include "store/game_files.h"

#include <cstdint>
#include <cstdio>
#include <utility>

#include "paths/paths.h"
#include "platform/fs.h"
#include "store/file_notices.h"
#include "store/saves_json.h"
#include "store/store_file.h"

namespace store {
namespace {

constexpr char kPrefix[] = "puzzle-";
constexpr char kSuffix[] = ".dat";
constexpr size_t kPrefixSize = sizeof kPrefix - 1;
constexpr size_t kSuffixSize = sizeof kSuffix - 1;
constexpr size_t kHexDigits = 16;

// FNV-1a: stable across builds and machines, which the names on disk rely on.
uint64_t hashOf(const std::string& text) {
    uint64_t h = 14695981039346656037ull;
    for (const char c : text) {
        // Without the cast, a char above 127 would be sign-extended where char is signed and give
        // another hash there.
        h ^= static_cast<unsigned char>(c);
        h *= 1099511628211ull;
    }
    return h;
}

bool isLowerHex(char c) {
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f');
}

std::string pathOf(const std::string& name) {
    return paths::dataDir() + "/" + name;
}

// The game of the file `name`, when the file holds one the game can have written and it is
// the game that name belongs to.
bool gameOf(const js::Value& doc, const std::string& name, SavedPuzzle& game) {
    if (doc.type != js::Type::Object || !validPuzzleFromJson(doc, game)) return false;
    // The name is derived again from the content, so a file copied or renamed to another game's
    // name is not taken for that game.
    if (gameFileName(game.imageId, game.rows, game.cols) == name) return true;
    std::fprintf(stderr, "[storage] %s hält das Spiel eines anderen Rasters oder Bildes\n",
                 name.c_str());
    return false;
}

}  // namespace

std::string gameFileName(const std::string& imageId, int rows, int cols) {
    // The separators keep different games apart: without the zero, level "a1" with 2 x 3 and level
    // "a" with 12 x 3 would both give "a12x3".
    const std::string key = imageId + '\0' + std::to_string(rows) + 'x' + std::to_string(cols);
    char hex[kHexDigits + 1];
    std::snprintf(hex, sizeof hex, "%016llx", static_cast<unsigned long long>(hashOf(key)));
    return kPrefix + std::string(hex) + kSuffix;
}

bool isGameFileName(const std::string& name) {
    // 7 + 16 + 4 = 27 characters. sweep() deletes by this test, so other files in the data
    // directory must not pass it.
    if (name.size() != kPrefixSize + kHexDigits + kSuffixSize) return false;
    if (name.compare(0, kPrefixSize, kPrefix) != 0) return false;
    if (name.compare(kPrefixSize + kHexDigits, kSuffixSize, kSuffix) != 0) return false;
    for (size_t i = kPrefixSize; i < kPrefixSize + kHexDigits; ++i) {
        if (!isLowerHex(name[i])) return false;
    }
    return true;
}

void GameFiles::load(const std::vector<std::string>& names, std::vector<SavedPuzzle>& games) {
    std::set<std::string> seen;
    for (const std::string& name : names) {
        if (!isGameFileName(name) || !seen.insert(name).second) {
            std::fprintf(stderr,
                         "[storage] Eintrag der Spielliste verworfen: kein Spiel oder "
                         "doppelt genannt\n");
            continue;
        }
        const std::string path = pathOf(name);
        if (!platform::fs::exists(path)) {
            if (noteFileTrouble(FileTrouble::Missing, path)) {
                std::fprintf(stderr, "[storage] %s fehlt — das Spiel darin ist verloren\n",
                             path.c_str());
            }
            continue;
        }
        StoreFile file(name);
        const js::Value doc = file.load();
        SavedPuzzle game;
        if (!file.kept() && gameOf(doc, name, game)) {
            games.push_back(std::move(game));
            std::lock_guard<std::mutex> lock(mutex_);
            onDisk_.insert(name);
            continue;
        }
        // load() has set aside a file it could not open; one it opened is set aside here.
        if (!file.kept() && platform::fs::exists(path)) file.setAside();
        if (file.kept()) {
            std::lock_guard<std::mutex> lock(mutex_);
            // For a kept name, write() discards staged games and still returns the name, so the
            // list goes on pointing to the untouched file.
            kept_.insert(name);
        }
    }
}

void GameFiles::stage(const SavedPuzzle& game) {
    std::string name = gameFileName(game.imageId, game.rows, game.cols);
    std::lock_guard<std::mutex> lock(mutex_);
    // Staging again takes a new number: a copy staged as 3 and replaced as 5 is passed over by a
    // write up to 4 and waits for a later one.
    staged_[std::move(name)] = Staged{++stagedCount_, game};
}

uint64_t GameFiles::staged() {
    std::lock_guard<std::mutex> lock(mutex_);
    return stagedCount_;
}

bool GameFiles::stageUnwritten(const std::vector<SavedPuzzle>& games) {
    std::lock_guard<std::mutex> lock(mutex_);
    bool staged = false;
    for (const SavedPuzzle& game : games) {
        std::string name = gameFileName(game.imageId, game.rows, game.cols);
        // Only a name without a known file is staged, such as a game whose first write failed.
        if (onDisk_.count(name) != 0) continue;
        staged_[std::move(name)] = Staged{++stagedCount_, game};
        staged = true;
    }
    return staged;
}

std::vector<std::string> GameFiles::write(const std::vector<std::string>& names, uint64_t upTo) {
    const std::set<std::string> named(names.begin(), names.end());
    std::map<std::string, SavedPuzzle> staged;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        for (auto it = staged_.begin(); it != staged_.end();) {
            if (it->second.at > upTo) {
                ++it;
                continue;
            }
            // A game no longer among the others when the list was taken needs no file.
            if (named.count(it->first) != 0 && kept_.count(it->first) == 0)
                staged.emplace(it->first, std::move(it->second.game));
            // Erased whether or not it was taken for writing; copies with a later number were
            // passed over above and stay.
            it = staged_.erase(it);
        }
    }
    for (const auto& [name, game] : staged) {
        // A failed write leaves onDisk_ as it was, so a game that has no file yet stays off the
        // returned list, and stageUnwritten() can stage it again.
        if (!writeSealedOrTell(pathOf(name), puzzleToJson(game).dump())) continue;
        std::lock_guard<std::mutex> lock(mutex_);
        onDisk_.insert(name);
    }
    std::lock_guard<std::mutex> lock(mutex_);
    std::vector<std::string> listed;
    for (const std::string& name : names) {
        if (onDisk_.count(name) != 0) listed.push_back(name);
    }
    // The first loop took names in onDisk_ and this one takes those outside it, so a kept name
    // that is also in names is listed once, at the end.
    for (const std::string& name : kept_) {
        if (onDisk_.count(name) == 0) listed.push_back(name);
    }
    return listed;
}

void GameFiles::sweep(const std::vector<std::string>& listed) {
    const std::set<std::string> keep(listed.begin(), listed.end());
    std::set<std::string> gone;
    platform::fs::removeFilesNamed(paths::dataDir(), [&](const std::string& name) {
        if (!isGameFileName(name) || keep.count(name) != 0) return false;
        gone.insert(name);
        return true;
    });
    std::lock_guard<std::mutex> lock(mutex_);
    // Forgetting the removed names lets stageUnwritten() write such a game anew if it comes back.
    for (const std::string& name : gone) onDisk_.erase(name);
}

}  // namespace store
