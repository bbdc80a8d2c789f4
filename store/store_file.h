#pragma once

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

    // Returns once every text handed to save() is written (or has failed).
    void flush();

  private:
    void moveAside(const std::string& path);
    void keep(FileTrouble trouble, const std::string& path, const char* line);

    std::string name_;
    bool kept_ = false;
    BackgroundWriter writer_;  // last, so its thread ends before the rest goes
};

}  // namespace store
