#pragma once

#include <string>

namespace store {

// Moves the damaged file at `path` out of the way of the next write, keeping the five newest
// copies: the newest is always at path + ".manipuliert", the ones before it move along to
// ".manipuliert.1" … ".manipuliert.4", and the oldest beyond them is dropped. Returns the
// copy's path, or "" when the file could not be moved (it then stays where it is, and no copy
// is lost).
std::string setAside(const std::string& path);

}  // namespace store
