// Game controllers for the frame loop: SDL's controller subsystem and the mappings of a
// controller database installed on the system.
#pragma once

#include <string>
#include <vector>

namespace app {

// The databases looked for, in the order they are read: a later file's mapping for a
// controller replaces an earlier one's. The file named by SDL_GAMECONTROLLERCONFIG_FILE is
// SDL's own to read; it comes before these.
std::vector<std::string> controllerDatabases();

// Starts SDL's controller subsystem, after the video's, with the pads read by the loop
// instead of by every pump of SDL's events, and adds the mappings of every
// database in controllerDatabases() that exists. Without it the game plays on without pads.
void startGamepads();

}  // namespace app
