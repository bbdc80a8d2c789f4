#include "audio/audio.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <cstdio>
#include <string>

#include "audio/audio_state.h"
#include "paths/paths.h"
#include "platform/record.h"

namespace audio {
namespace {

constexpr Sfx kAllSfx[] = {Sfx::Click, Sfx::Pickup, Sfx::Drop, Sfx::Snap, Sfx::Success};

const char* sfxFile(Sfx sfx) {
    switch (sfx) {
        case Sfx::Click:
            return "assets/audio/sfx_click.ogg";
        case Sfx::Pickup:
            return "assets/audio/sfx_pickup.ogg";
        case Sfx::Drop:
            return "assets/audio/sfx_drop.ogg";
        case Sfx::Snap:
            return "assets/audio/sfx_snap.ogg";
        case Sfx::Success:
            return "assets/audio/sfx_success.ogg";
    }
    return "";
}

constexpr const char* kMusicFile = "assets/audio/bgm_calm.ogg";

State& st() {
    return platform::record<State>();
}

double clamp01(double v) {
    if (v < 0.0) return 0.0;
    return v < 1.0 ? v : 1.0;
}

int mixerVolume(double v) {
    return static_cast<int>(v * MIX_MAX_VOLUME);
}

void close(State& s) {
    if (!s.ready) return;
    s.ready = false;
    s.musicWanted = false;
    Mix_HaltMusic();
    Mix_HaltChannel(-1);
    if (s.music) Mix_FreeMusic(s.music);
    s.music = nullptr;
    for (auto& entry : s.chunks) Mix_FreeChunk(entry.second);
    s.chunks.clear();
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

}  // namespace

State::~State() {
    close(*this);
}

bool init() {
    State& s = st();
    if (s.ready) return true;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        std::fprintf(stderr, "[audio] kein Klang-Subsystem: %s\n", SDL_GetError());
        return false;
    }
    if (Mix_OpenAudio(44100, AUDIO_S16LSB, 2, 1024) != 0) {
        std::fprintf(stderr, "[audio] Mix_OpenAudio: %s\n", SDL_GetError());
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    Mix_AllocateChannels(16);
    for (Sfx sfx : kAllSfx) {
        const std::string path = paths::asset(sfxFile(sfx));
        if (Mix_Chunk* chunk = Mix_LoadWAV(path.c_str())) {
            s.chunks[sfx] = chunk;
        } else {
            std::fprintf(stderr, "[audio] Effekt fehlt: %s (%s)\n", path.c_str(), SDL_GetError());
        }
    }
    const std::string musicPath = paths::asset(kMusicFile);
    s.music = Mix_LoadMUS(musicPath.c_str());
    if (!s.music) {
        std::fprintf(stderr, "[audio] Musik fehlt: %s (%s)\n", musicPath.c_str(), SDL_GetError());
    }
    s.ready = true;
    setMusicVolume(s.musicVolume);
    return true;
}

void setEnabled(bool on) {
    State& s = st();
    s.enabled = on;
    if (on) {
        if (s.musicWanted) startMusic();
        return;
    }
    s.musicWanted = false;
    if (s.ready) Mix_HaltMusic();
}

void setMusicVolume(double volume) {
    State& s = st();
    s.musicVolume = clamp01(volume);
    if (s.ready) Mix_VolumeMusic(mixerVolume(s.musicVolume));
}

void setSfxVolume(double volume) {
    st().sfxVolume = clamp01(volume);
}

void play(Sfx sfx) {
    State& s = st();
    if (!s.ready || !s.enabled || s.sfxVolume <= 0.0) return;
    const auto it = s.chunks.find(sfx);
    if (it == s.chunks.end()) return;
    Mix_VolumeChunk(it->second, mixerVolume(s.sfxVolume));
    Mix_PlayChannel(-1, it->second, 0);
}

void startMusic() {
    State& s = st();
    s.musicWanted = true;
    if (s.ready && s.enabled && s.music && !Mix_PlayingMusic()) Mix_PlayMusic(s.music, -1);
}

void stopMusic() {
    State& s = st();
    s.musicWanted = false;
    if (s.ready) Mix_HaltMusic();
}

void shutdown() {
    close(st());
}

}  // namespace audio
