/*
 * Keeps the open SDL_mixer, the loaded sounds and the music player in one State, which the free
 * functions reach through st(). init opens the device, loads the files and then hooks a
 * MusicPlayer to the mixer; close takes all of it down again. Effects go straight to a free
 * channel in play, while music goes through the player, whose own thread calls back into
 * SdlMusicMixer. The player is touched only while ready is set, and volumes chosen before init
 * wait in State until they can be used.
 */
#include "audio/audio.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <random>
#include <string>
#include <system_error>
#include <vector>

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

constexpr const char* kAudioDir = "assets/audio";
constexpr const char* kMusicPrefix = "music_";

// Every music_*.ogg of the audio folder, in name order; assets/audio/MUSIC credits them.
std::vector<std::string> musicFiles() {
    std::vector<std::string> files;
    std::error_code ec;
    // With the error code, a folder that cannot be opened gives an empty list instead of an
    // exception, and init goes on without music.
    for (const auto& entry : std::filesystem::directory_iterator(paths::asset(kAudioDir), ec)) {
        const std::string name = entry.path().filename().string();
        if (name.rfind(kMusicPrefix, 0) == 0 && entry.path().extension() == ".ogg")
            files.push_back(entry.path().string());
    }
    std::sort(files.begin(), files.end());
    return files;
}

State& st() {
    return platform::record<State>();
}

// SDL_mixer forbids calling its functions from this hook, so the end of a track is only noted here
// and the player's thread acts on it.
void SDLCALL musicFinished() {
    if (MusicPlayer* player = st().player.get()) player->finished();
}

double clamp01(double v) {
    if (v < 0.0) return 0.0;
    return v < 1.0 ? v : 1.0;
}

// The fraction is cut off: 0.55 gives 70 of 128.
int mixerVolume(double v) {
    return static_cast<int>(v * MIX_MAX_VOLUME);
}

// How long a sample plays at the mixer's output rate and format.
double chunkSeconds(const Mix_Chunk& chunk) {
    int freq = 0;
    int channels = 0;
    Uint16 format = 0;
    if (Mix_QuerySpec(&freq, &format, &channels) == 0 || freq <= 0) return 0;
    // A frame holds one sample per channel: 16-bit stereo takes 4 bytes, so 352800 bytes at 44100
    // Hz last 2 seconds.
    const int frameBytes = channels * static_cast<int>(SDL_AUDIO_BITSIZE(format) / 8);
    return frameBytes > 0 ? static_cast<double>(chunk.alen) / frameBytes / freq : 0;
}

// Reached from shutdown and from ~State, so a state already closed returns at once and the audio
// subsystem is not quit twice.
void close(State& s) {
    if (!s.ready) return;
    s.ready = false;
    s.musicWanted = false;
    // The hook goes first, so that no ending track reaches a player being destroyed; then the
    // player, whose destructor joins the thread that still uses the tracks freed below.
    Mix_HookMusicFinished(nullptr);
    s.player.reset();
    Mix_HaltMusic();
    Mix_HaltChannel(-1);
    for (Mix_Music* music : s.mixer.tracks) Mix_FreeMusic(music);
    s.mixer.tracks.clear();
    s.mixer.current = nullptr;
    for (auto& entry : s.chunks) Mix_FreeChunk(entry.second);
    s.chunks.clear();
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

}  // namespace

bool SdlMusicMixer::fadeIn(int track, int ms) {
    if (track < 0 || track >= static_cast<int>(tracks.size())) return false;
    if (Mix_FadeInMusic(tracks[track], 0, ms) != 0) return false;
    current = tracks[track];
    return true;
}

void SdlMusicMixer::fadeOut(int ms) {
    Mix_FadeOutMusic(ms);
}

void SdlMusicMixer::halt() {
    Mix_HaltMusic();
}

double SdlMusicMixer::remaining() {
    if (!current || !Mix_PlayingMusic()) return -1;
    const double length = Mix_MusicDuration(current);
    const double at = Mix_GetMusicPosition(current);
    if (length <= 0 || at < 0) return -1;
    // A position past the stated length counts as 0 left, since a negative result would mean
    // unknown.
    return std::max(0.0, length - at);
}

void SdlMusicMixer::setVolume(int volume) {
    Mix_VolumeMusic(volume);
}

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
    // At most 16 effects sound at once; play drops one that finds no free channel.
    Mix_AllocateChannels(16);
    for (Sfx sfx : kAllSfx) {
        const std::string path = paths::asset(sfxFile(sfx));
        if (Mix_Chunk* chunk = Mix_LoadWAV(path.c_str())) {
            // An effect that fails to load gets no entry, which is how play knows to stay silent
            // for it.
            s.chunks[sfx] = chunk;
        } else {
            std::fprintf(stderr, "[audio] Effekt fehlt: %s (%s)\n", path.c_str(), SDL_GetError());
        }
    }
    for (const std::string& path : musicFiles()) {
        if (Mix_Music* music = Mix_LoadMUS(path.c_str())) {
            s.mixer.tracks.push_back(music);
        } else {
            std::fprintf(stderr, "[audio] Musik nicht lesbar: %s (%s)\n", path.c_str(),
                         SDL_GetError());
        }
    }
    if (s.mixer.tracks.empty()) {
        std::fprintf(stderr, "[audio] Musik fehlt: %s/%s*.ogg\n", paths::asset(kAudioDir).c_str(),
                     kMusicPrefix);
    }
    // Built after loading, because the player keeps this track count for its whole life.
    s.player = std::make_unique<MusicPlayer>(s.mixer, static_cast<int>(s.mixer.tracks.size()),
                                             std::random_device{}());
    Mix_HookMusicFinished(musicFinished);
    // Must come before setMusicVolume, which passes the volume to the player only when ready;
    // otherwise the player would stay at its initial 128.
    s.ready = true;
    setMusicVolume(s.musicVolume);
    return true;
}

void setEnabled(bool on) {
    State& s = st();
    s.enabled = on;
    if (on) {
        // A request made by startMusic while sound was off is still noted and starts now.
        if (s.musicWanted) startMusic();
        return;
    }
    s.musicWanted = false;
    if (s.ready) s.player->stop();
}

void setMusicVolume(double volume) {
    State& s = st();
    s.musicVolume = clamp01(volume);
    if (s.ready) s.player->setVolume(mixerVolume(s.musicVolume));
}

void setSfxVolume(double volume) {
    st().sfxVolume = clamp01(volume);
}

void play(Sfx sfx, double loudness) {
    State& s = st();
    if (!s.ready || !s.enabled || s.sfxVolume <= 0.0) return;
    const auto it = s.chunks.find(sfx);
    if (it == s.chunks.end()) return;
    // The volume belongs to the chunk, so the same effect still ringing on another channel changes
    // too. An effects volume of 0.75 at loudness 0.5 gives 48 of 128.
    Mix_VolumeChunk(it->second, mixerVolume(s.sfxVolume * std::clamp(loudness, 0.0, 1.0)));
    if (Mix_PlayChannel(-1, it->second, 0) < 0) return;
    // The fanfare rings over lowered music rather than over the music at full or none.
    if (sfx == Sfx::Success) s.player->duck(chunkSeconds(*it->second));
}

void startMusic() {
    State& s = st();
    s.musicWanted = true;
    if (s.ready && s.enabled) s.player->start();
}

void stopMusic() {
    State& s = st();
    s.musicWanted = false;
    if (s.ready) s.player->stop();
}

void shutdown() {
    close(st());
}

}  // namespace audio
