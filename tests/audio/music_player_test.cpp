/*
 * Drives a MusicPlayer against a fake mixer and checks the order of its tracks, its fades,
 * stopping and ducking. The tests call the player, the player calls the mixer, and the mixer
 * records what it was asked and wakes waiting tests. Much of this happens outside the test's own
 * calls, so the tests wait for a recorded change and read the records under the mixer's mutex.
 * Each mixer is declared before its player and therefore outlives it.
 */
#include "audio/music_player.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <set>
#include <vector>

namespace {

using std::chrono::milliseconds;

// Stands in for SDL_mixer: remembers what the player asked of it and answers with what the
// test sets.
class FakeMixer : public audio::MusicMixer {
  public:
    // The fade length is noted even for a track in `broken`, but such a track never enters
    // `started` and wakes nobody.
    bool fadeIn(int track, int ms) override {
        std::lock_guard<std::mutex> lock(mutex);
        lastFadeIn = ms;
        if (broken.count(track)) return false;
        started.push_back(track);
        changed.notify_all();
        return true;
    }
    void fadeOut(int ms) override {
        std::lock_guard<std::mutex> lock(mutex);
        fadeOuts.push_back(ms);
        changed.notify_all();
    }
    // Does not signal `changed`, so a waitFor on `halts` would not be woken by it.
    void halt() override {
        std::lock_guard<std::mutex> lock(mutex);
        ++halts;
    }
    double remaining() override {
        std::lock_guard<std::mutex> lock(mutex);
        return left;
    }
    void setVolume(int v) override {
        std::lock_guard<std::mutex> lock(mutex);
        volume = v;
        ++volumeCalls;
        changed.notify_all();
    }

    // Waits up to a minute for the condition, checked under the lock.
    template <typename Condition>
    bool waitFor(Condition condition) {
        // The wait releases the mutex, which lets the player's calls in. The condition runs with
        // the mutex held and must not lock it again.
        std::unique_lock<std::mutex> lock(mutex);
        return changed.wait_for(lock, std::chrono::minutes(1), condition);
    }

    std::mutex mutex;
    std::condition_variable changed;
    std::vector<int> started;
    std::vector<int> fadeOuts;
    std::set<int> broken;
    int lastFadeIn = -1;
    int halts = 0;
    int volume = -1;
    int volumeCalls = 0;
    double left = 600;  // far from any track's end
};

// Lets `count` tracks end one after the other and returns every track started meanwhile.
std::vector<int> playThrough(FakeMixer& mixer, audio::MusicPlayer& player, std::size_t count) {
    player.start();
    while (true) {
        std::size_t started = 0;
        {
            std::lock_guard<std::mutex> lock(mixer.mutex);
            // Counted before finished(), so a track that starts before the wait below begins is
            // still seen as new.
            started = mixer.started.size();
        }
        if (started >= count) break;
        player.finished();
        EXPECT_TRUE(mixer.waitFor([&] { return mixer.started.size() > started; }))
            << "no track followed track " << started;
        // Without this, a player that stalls would cost a minute for every remaining track.
        if (::testing::Test::HasFailure()) break;
    }
    std::lock_guard<std::mutex> lock(mixer.mutex);
    return mixer.started;
}

TEST(MusicPlayerTest, EveryTrackPlaysOnceARoundAndNoneTwiceInARow) {
    const struct {
        int tracks;
        std::uint32_t seed;
    } kCases[] = {{5, 1}, {5, 2}, {5, 77}, {2, 3}, {7, 12345}};
    for (const auto& c : kCases) {
        FakeMixer mixer;
        audio::MusicPlayer player(mixer, c.tracks, c.seed);
        const std::size_t rounds = 30;
        const std::vector<int> order = playThrough(mixer, player, rounds * c.tracks);
        // Stops here on a short list, since the slices below would run past its end.
        ASSERT_EQ(order.size(), rounds * c.tracks) << "seed " << c.seed;
        std::set<std::vector<int>> distinctRounds;
        for (std::size_t r = 0; r < rounds; ++r) {
            // Round r is a slice of the list: with 5 tracks, round 2 covers positions 10 to 14.
            std::vector<int> round(order.begin() + r * c.tracks,
                                   order.begin() + (r + 1) * c.tracks);
            // Kept before the sort, which destroys the order being compared.
            distinctRounds.insert(round);
            // Once sorted, a full round reads 0, 1, 2 and so on, so a repeated or left out track
            // shows as a mismatch.
            std::sort(round.begin(), round.end());
            for (int t = 0; t < c.tracks; ++t)
                EXPECT_EQ(round[t], t) << "round " << r << ", seed " << c.seed;
        }
        // Runs over the whole list, so it also compares the last track of a round with the first
        // of the next.
        for (std::size_t i = 1; i < order.size(); ++i)
            EXPECT_NE(order[i], order[i - 1]) << "at " << i << ", seed " << c.seed;
        // Two tracks can only alternate; with more, the rounds are shuffled anew.
        if (c.tracks > 2) {
            EXPECT_GT(distinctRounds.size(), 1u) << "every round in one order, seed " << c.seed;
        }
        EXPECT_EQ(mixer.lastFadeIn, audio::MusicPlayer::kFadeMs);
    }
}

// Two seeds may happen to agree; the test fails only if all four give the same ten tracks.
TEST(MusicPlayerTest, TheShuffleDiffersBetweenSeeds) {
    std::set<std::vector<int>> orders;
    for (std::uint32_t seed = 1; seed <= 4; ++seed) {
        FakeMixer mixer;
        audio::MusicPlayer player(mixer, 5, seed);
        orders.insert(playThrough(mixer, player, 10));
    }
    EXPECT_GT(orders.size(), 1u);
}

TEST(MusicPlayerTest, ATrackFadesOutOverItsLastSecondsOnce) {
    FakeMixer mixer;
    audio::MusicPlayer player(mixer, 5, 9);
    player.start();
    {
        std::lock_guard<std::mutex> lock(mixer.mutex);
        mixer.left = 1.5;
    }
    // The player looks at the mixer at least once a second.
    ASSERT_TRUE(mixer.waitFor([&] { return !mixer.fadeOuts.empty(); })) << "no fade-out";
    // A duck that is over at once wakes the player, which brings the volume back and goes
    // round its loop again, with the fade still under way.
    int volumeCalls = 0;
    {
        std::lock_guard<std::mutex> lock(mixer.mutex);
        // Read before duck(), so that both of its volume changes, down and back up, count towards
        // the two awaited below.
        volumeCalls = mixer.volumeCalls;
    }
    player.duck(0);
    ASSERT_TRUE(mixer.waitFor([&] { return mixer.volumeCalls >= volumeCalls + 2; }))
        << "the player did not bring the volume back";
    {
        std::lock_guard<std::mutex> lock(mixer.mutex);
        // 1.5 seconds left give one fade of 1500 ms; a second entry would mean the extra pass
        // started the fade again.
        EXPECT_EQ(mixer.fadeOuts, (std::vector<int>{1500}));
        EXPECT_EQ(mixer.started.size(), 1u) << "the next track waits for this one to end";
        mixer.left = 600;
    }
    player.finished();
    EXPECT_TRUE(mixer.waitFor([&] { return mixer.started.size() == 2; }));
}

TEST(MusicPlayerTest, AStoppedPlayerIgnoresTheEndAndTracksThatCannotPlayArePassedOver) {
    FakeMixer mixer;
    // Only track 3 can play, so each start has to reach it whatever the shuffle.
    mixer.broken = {0, 1, 2};
    audio::MusicPlayer player(mixer, 4, 5);
    player.start();
    EXPECT_TRUE(player.playing());
    player.stop();
    player.finished();  // what the mixer reports for the halt
    player.start();
    {
        std::lock_guard<std::mutex> lock(mixer.mutex);
        // One entry for each start; the end reported in between added none.
        EXPECT_EQ(mixer.started, (std::vector<int>{3, 3}));
        EXPECT_EQ(mixer.halts, 1);
    }

    FakeMixer silent;
    // With no playable track at all, start() has to give up instead of trying on.
    silent.broken = {0, 1};
    audio::MusicPlayer none(silent, 2, 5);
    none.start();
    EXPECT_FALSE(none.playing());
    EXPECT_TRUE(silent.started.empty());
}

TEST(MusicPlayerTest, DuckingLowersTheVolumeAndBringsItBack) {
    FakeMixer mixer;
    audio::MusicPlayer player(mixer, 3, 1);
    player.setVolume(100);
    player.start();
    player.duck(0.2);
    {
        std::lock_guard<std::mutex> lock(mixer.mutex);
        // Read without waiting, so duck() must have lowered the volume by the time it returns.
        EXPECT_EQ(mixer.volume, 30);
    }
    EXPECT_TRUE(mixer.waitFor([&] { return mixer.volume == 100; })) << "volume stayed lowered";
}

}  // namespace
