// Where the player keeps photos: the folder the photo picker opens on.
#pragma once

#include <string>

namespace paths {

// The PICTURES entry of a user-dirs.dirs text ("XDG_PICTURES_DIR=\"$HOME/Pictures\""), with
// $HOME replaced by home; empty when there is none or its value is neither absolute nor
// relative to $HOME.
std::string picturesDirFromUserDirs(const std::string& userDirs, const std::string& home);

// The XDG pictures directory of $XDG_CONFIG_HOME (else ~/.config) /user-dirs.dirs when it
// exists, else ~/Pictures when it exists, else the home directory. Read anew on every call.
std::string picturesDir();

}  // namespace paths
