#pragma once

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <thread>

#include "audio/playlist.h"

namespace audio {

// What the music player asks of the mixer, so that it can be driven without a sound device.
// The player never calls it while holding a lock the mixer's finished hook takes.
class MusicMixer {
  public:
    virtual ~MusicMixer() = default;
    // Starts a track from its beginning, fading in over `ms`; false when it cannot play.
    virtual bool fadeIn(int track, int ms) = 0;
    virtual void fadeOut(int ms) = 0;
    virtual void halt() = 0;
    // Seconds left of the playing track, negative when unknown.
    virtual double remaining() = 0;
    // 0 to 128.
    virtual void setVolume(int volume) = 0;
};

// Plays the tracks one after another in the playlist's order, fading each out over its last
// two seconds and the next one in. Its own thread keeps time, so the music goes on whether or
// not frames are drawn; the mixer's finished hook only calls finished().
class MusicPlayer {
  public:
    static constexpr int kFadeMs = 2000;
    // A fanfare lowers the music to this share of its volume while it rings.
    static constexpr double kDuckedShare = 0.3;

    MusicPlayer(MusicMixer& mixer, int tracks, std::uint32_t seed);
    MusicPlayer(const MusicPlayer&) = delete;
    MusicPlayer& operator=(const MusicPlayer&) = delete;
    ~MusicPlayer();

    // Starts the next track unless one plays already.
    void start();
    void stop();
    bool playing();
    // The track that ended, by itself or by a fade; safe on the mixer's thread.
    void finished();
    void setVolume(int volume);
    // Lowers the music for `seconds`, then brings it back.
    void duck(double seconds);

  private:
    using Clock = std::chrono::steady_clock;

    void run();
    void playNext();
    void applyVolume();
    int volumeNow();

    MusicMixer& mixer_;
    // Serialises the player's calls into the mixer; never taken by finished().
    std::mutex calls_;
    // Guards the fields below; never held while calling the mixer.
    std::mutex state_;
    std::condition_variable wake_;
    Playlist playlist_;
    const int tracks_;
    bool playing_ = false;
    bool ended_ = false;
    bool fading_ = false;
    bool quit_ = false;
    int volume_ = 128;
    Clock::time_point duckedUntil_{};
    std::thread thread_;
};

}  // namespace audio
