#pragma once

#include <cstdint>
#include <map>
#include <mutex>
#include <set>
#include <string>
#include <vector>

#include "store/records.h"

// The games in progress other than the current one, each in a sealed file of its own beside
// "saves.dat", which lists them; so a save rewrites only what changed, and no file grows with
// the number of games. A game's file is named by its level and grid, so saving that game again
// replaces it.
namespace store {

// "puzzle-", 16 hex digits of a hash of the level and grid, ".dat".
std::string gameFileName(const std::string& imageId, int rows, int cols);
bool isGameFileName(const std::string& name);

// Safe to use from the caller's and the writer's thread.
class GameFiles {
  public:
    // Appends the games of the files `names` (in the data directory) to `games` in list order.
    // A file that is missing, or damaged (then set aside), is dropped alone with a notice; one
    // that cannot be read is kept as it is, never written in this run and listed again.
    void load(const std::vector<std::string>& names, std::vector<SavedPuzzle>& games);

    // Hands a copy of `game` to the writes from the next staged() on; a copy waiting for the
    // same file is replaced.
    void stage(const SavedPuzzle& game);
    // What has been staged so far, for a list of names taken now.
    uint64_t staged();

    // Stages those of `games` whose files are not on disk; true when there were any.
    bool stageUnwritten(const std::vector<SavedPuzzle>& games);

    // On the writer's thread: writes the games staged up to `upTo` that `names` still holds
    // (a later one waits for the list that holds it), then returns those of `names` whose files
    // are on disk, and the kept ones, for the list in "saves.dat".
    std::vector<std::string> write(const std::vector<std::string>& names, uint64_t upTo);

    // On the writer's thread, once `listed` is on disk as the list: removes the game files in
    // the data directory that it does not name.
    void sweep(const std::vector<std::string>& listed);

  private:
    std::mutex mutex_;
    struct Staged {
        uint64_t at;
        SavedPuzzle game;
    };
    std::map<std::string, Staged> staged_;
    uint64_t stagedCount_ = 0;
    std::set<std::string> onDisk_;
    std::set<std::string> kept_;
};

}  // namespace store
