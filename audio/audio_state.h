#pragma once

#include <SDL_mixer.h>

#include <map>
#include <memory>
#include <vector>

#include "audio/audio.h"
#include "audio/music_player.h"

namespace audio {

// The player's way into SDL_mixer: the loaded tracks by index.
class SdlMusicMixer : public MusicMixer {
  public:
    bool fadeIn(int track, int ms) override;
    void fadeOut(int ms) override;
    void halt() override;
    double remaining() override;
    void setVolume(int volume) override;

    std::vector<Mix_Music*> tracks;
    Mix_Music* current = nullptr;
};

// The mixer and what was loaded into it; it closes the mixer when it goes.
struct State {
    State() = default;
    State(const State&) = delete;
    State& operator=(const State&) = delete;
    ~State();

    bool ready = false;
    bool enabled = true;
    double musicVolume = 0.55;
    double sfxVolume = 0.75;
    bool musicWanted = false;
    SdlMusicMixer mixer;
    std::unique_ptr<MusicPlayer> player;
    std::map<Sfx, Mix_Chunk*> chunks;
};

}  // namespace audio
