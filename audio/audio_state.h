#pragma once

#include <SDL_mixer.h>

#include <map>

#include "audio/audio.h"

namespace audio {

// The mixer and what was loaded into it; it closes the mixer when it goes.
struct State {
    State() = default;
    State(const State&) = delete;
    State& operator=(const State&) = delete;
    ~State();

    bool ready = false;
    bool enabled = true;
    double musicVolume = 0.35;
    double sfxVolume = 0.75;
    bool musicWanted = false;
    Mix_Music* music = nullptr;
    std::map<Sfx, Mix_Chunk*> chunks;
};

}  // namespace audio
