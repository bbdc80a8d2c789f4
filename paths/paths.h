#pragma once

#include <string>

namespace paths {

// Per-user directories, computed and created on first call and kept in the installed record
// (paths/paths_state.h).
const std::string& dataDir();
const std::string& cacheDir();
// The copies of the photos the player imported: dataDir() + "/photos".
const std::string& ownPhotosDir();

// Directory that contains the "assets" tree, searched on first call and kept likewise.
const std::string& assetDir();
std::string asset(const std::string& rel);

// Directory of the running executable, recomputed on every call.
std::string exeDir();

bool ensureDir(const std::string& path);

// Start-up hook before the store loads; nothing to prepare on this platform.
void prepareFontconfig();

}  // namespace paths
