#pragma once

#include <string>

// File-level use of the sealed container, shared by the settings and the saves store.
namespace store {

// The opened text of the sealed file at `path`, or "" when it is missing, empty or damaged.
// A damaged file is moved to path + ".manipuliert" with a "[storage]" message.
std::string readSealed(const std::string& path);

// Seals `text` and replaces the file through path + ".neu". The new file is flushed to stable
// storage before the rename; on any failure the old file stays. Silent; false on failure.
bool writeSealed(const std::string& path, const std::string& text);

}  // namespace store
