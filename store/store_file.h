#pragma once

#include <string>

#include "js/json.h"
#include "store/background_writer.h"

// One of the store's sealed files in the data directory, read on loading and rewritten in the
// background with the newest content.
namespace store {

class StoreFile {
  public:
    // `name` within the data directory, which is looked up at each use.
    explicit StoreFile(std::string name);

    std::string path() const;

    // The stored object, or null when there is none to use. Waits for this file's writes first,
    // so it reads what was last saved.
    js::Value load();

    // Replaces the file with the sealed `text` on the writer's thread; a text still waiting
    // there is dropped for it.
    void save(std::string text);

    // Returns once every text handed to save() is written (or has failed).
    void flush();

  private:
    std::string name_;
    BackgroundWriter writer_;  // last, so its thread ends before the rest goes
};

}  // namespace store
