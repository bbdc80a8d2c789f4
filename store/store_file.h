#pragma once

#include <functional>
#include <string>

#include "js/json.h"
#include "store/background_writer.h"
#include "store/file_notices.h"

// One of the store's sealed files in the data directory, read on loading and rewritten in the
// background with the newest content. A file that is there but cannot be read or judged, or a
// damaged one that could not be moved aside, is never replaced in this run. Every trouble is
// noted for the player and said once on the console.
namespace store {

class StoreFile {
  public:
    // `name` within the data directory, which is looked up at each use.
    explicit StoreFile(std::string name);

    std::string path() const;

    // The stored object, or null when there is none to use. A damaged file (one that does not
    // open, or whose text is no object) is set aside. Waits for this file's writes first, so it
    // reads what was last saved.
    js::Value load();

    // Replaces the file with the sealed `text` on the writer's thread; a text still waiting
    // there is dropped for it. Does nothing while the file is kept.
    void save(std::string text);
    // The same with the text made on the writer's thread by `make`, which may first write the
    // files the text names; `written` runs there once the text is on disk.
    void save(std::function<std::string()> make, std::function<void()> written);

    // Moves the file aside as damaged, for a content its reader cannot use; when that fails the
    // file is kept.
    void setAside();
    // True while the file is not replaced in this run.
    bool kept() const { return kept_; }

    // Returns once every text handed to save() is written (or has failed).
    void flush();

  private:
    void moveAside(const std::string& path);
    void keep(FileTrouble trouble, const std::string& path, const char* line);

    std::string name_;
    bool kept_ = false;
    BackgroundWriter writer_;  // last, so its thread ends before the rest goes
};

// Seals `text` into the file at `path` now, on the caller's thread. A failure, a text too big
// to be read back included, is noted for the player and said once; false then.
bool writeSealedOrTell(const std::string& path, const std::string& text);

}  // namespace store
