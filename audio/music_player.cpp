/*
 * Runs the music from a thread that sleeps until the next fade, the end of a lowered spell or
 * kLongestSleep. start plays the first track on the caller's thread; from then on run fades a
 * track out near its end, and the mixer's finished notice makes it call playNext. Where both locks
 * are held, calls_ is taken before state_, and state_ is released before any mixer call, because
 * the mixer's hook waits for it in finished.
 */
#include "audio/music_player.h"

#include <algorithm>
#include <cmath>

namespace audio {

namespace {

// Even with nothing due, the player looks at the mixer this often, so a track whose length
// the mixer could not tell at first still gets its fade.
constexpr std::chrono::milliseconds kLongestSleep{1000};

}  // namespace

// thread_ is the last member, so everything run reads is built before the thread starts. The mixer
// must outlive the player.
MusicPlayer::MusicPlayer(MusicMixer& mixer, int tracks, std::uint32_t seed)
    : mixer_(mixer), playlist_(tracks, seed), tracks_(tracks), thread_([this] { run(); }) {}

MusicPlayer::~MusicPlayer() {
    {
        std::lock_guard<std::mutex> lock(state_);
        quit_ = true;
    }
    wake_.notify_all();
    thread_.join();
}

void MusicPlayer::start() {
    {
        std::lock_guard<std::mutex> lock(state_);
        if (playing_) return;
        playing_ = true;
    }
    playNext();
    wake_.notify_all();
}

void MusicPlayer::stop() {
    {
        std::lock_guard<std::mutex> lock(state_);
        // Cleared before the halt, so that finished ignores the end the halt itself causes and no
        // next track starts.
        playing_ = false;
        ended_ = false;
    }
    std::lock_guard<std::mutex> calls(calls_);
    mixer_.halt();
}

bool MusicPlayer::playing() {
    std::lock_guard<std::mutex> lock(state_);
    return playing_;
}

void MusicPlayer::finished() {
    {
        std::lock_guard<std::mutex> lock(state_);
        if (!playing_) return;
        ended_ = true;
    }
    wake_.notify_all();
}

void MusicPlayer::setVolume(int volume) {
    {
        std::lock_guard<std::mutex> lock(state_);
        volume_ = volume;
    }
    applyVolume();
}

void MusicPlayer::duck(double seconds) {
    {
        std::lock_guard<std::mutex> lock(state_);
        const auto until =
            Clock::now() + std::chrono::duration_cast<Clock::duration>(
                               std::chrono::duration<double>(std::max(0.0, seconds)));
        // A shorter fanfare never cuts a longer one short: 3 seconds asked at 0 and 1 second asked
        // at 1 still end at 3.
        duckedUntil_ = std::max(duckedUntil_, until);
    }
    applyVolume();
    wake_.notify_all();
}

void MusicPlayer::applyVolume() {
    // Held from reading the volume to setting it, so that two threads cannot leave the older value
    // in the mixer.
    std::lock_guard<std::mutex> calls(calls_);
    int now = 0;
    {
        std::lock_guard<std::mutex> lock(state_);
        now = volumeNow();
    }
    mixer_.setVolume(now);
}

// Needs state_ held. A volume of 70 is lowered to 21.
int MusicPlayer::volumeNow() {
    if (Clock::now() < duckedUntil_) return static_cast<int>(std::lround(volume_ * kDuckedShare));
    return volume_;
}

void MusicPlayer::playNext() {
    std::lock_guard<std::mutex> calls(calls_);
    // A track that cannot play is passed over; when neither the rest of this round nor a whole
    // new one plays, the music gives up until asked again.
    for (int tried = 0; tried < 2 * std::max(tracks_, 1); ++tried) {
        int track = -1;
        {
            std::lock_guard<std::mutex> lock(state_);
            if (!playing_) return;
            // Cleared before fadeIn, so that even an immediate end of the new track is kept for
            // run.
            ended_ = false;
            fading_ = false;
            track = playlist_.next();
        }
        if (track >= 0 && mixer_.fadeIn(track, kFadeMs)) return;
    }
    std::lock_guard<std::mutex> lock(state_);
    playing_ = false;
}

void MusicPlayer::run() {
    std::unique_lock<std::mutex> lock(state_);
    while (!quit_) {
        if (playing_ && ended_) {
            lock.unlock();
            playNext();
            lock.lock();
            continue;
        }
        const Clock::time_point now = Clock::now();
        Clock::time_point wakeAt = now + kLongestSleep;
        if (duckedUntil_ != Clock::time_point{}) {
            if (now >= duckedUntil_) {
                // The zero time means no lowering is pending, so the full volume is restored just
                // once.
                duckedUntil_ = {};
                lock.unlock();
                applyVolume();
                lock.lock();
                continue;
            }
            wakeAt = std::min(wakeAt, duckedUntil_);
        }
        if (playing_ && !fading_) {
            lock.unlock();
            double left = -1;
            {
                std::lock_guard<std::mutex> calls(calls_);
                left = mixer_.remaining();
            }
            lock.lock();
            const double fade = kFadeMs / 1000.0;
            // The lock was open while the mixer was asked, so a stop or the track's end may have
            // come in between.
            if (left >= 0 && left <= fade && playing_ && !ended_) {
                fading_ = true;
                lock.unlock();
                {
                    std::lock_guard<std::mutex> calls(calls_);
                    // With 1.5 seconds left the fade takes 1500 ms and ends with the track; at 0
                    // left it still gets 1 ms.
                    mixer_.fadeOut(std::max(1, static_cast<int>(left * 1000)));
                }
                lock.lock();
                continue;
            }
            if (left > fade) {
                wakeAt = std::min(wakeAt, now + std::chrono::duration_cast<Clock::duration>(
                                                    std::chrono::duration<double>(left - fade)));
            }
        }
        wake_.wait_until(lock, wakeAt);
    }
}

}  // namespace audio
