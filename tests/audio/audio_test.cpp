#include "audio/audio.h"
#include "tests/support/temp_dir.h"

#include <SDL.h>
#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <iterator>
#include <string>
#include <system_error>
#include <vector>

// The asset directory and the audio state are cached per process, and every test sets the
// environment before first use, so each test must run in its own process (CTest runs every
// discovered test separately).

namespace {

namespace stdfs = std::filesystem;

// One buffer of the mixer's output: 1024 frames of 16-bit stereo.
constexpr std::uintmax_t kBufferBytes = 1024 * 2 * 2;

const char* const kEffectFiles[] = {"sfx_click.ogg", "sfx_pickup.ogg", "sfx_drop.ogg",
                                    "sfx_snap.ogg", "sfx_success.ogg"};

// The game's music tracks, as the audio folder holds them.
std::vector<std::string> musicFiles() {
    std::vector<std::string> names;
    for (const auto& entry :
         stdfs::directory_iterator(std::string(VOSTREL_SOURCE_DIR) + "/assets/audio")) {
        const std::string name = entry.path().filename().string();
        if (name.rfind("music_", 0) == 0 && entry.path().extension() == ".ogg")
            names.push_back(name);
    }
    std::sort(names.begin(), names.end());
    return names;
}

int peakOf(const std::int16_t* samples, std::size_t count) {
    int peak = 0;
    for (std::size_t i = 0; i < count; ++i) peak = std::max(peak, std::abs(int(samples[i])));
    return peak;
}

class AudioTest : public TempDir {
  protected:
    void SetUp() override {
        TempDir::SetUp();
        unsetenv("SNAP");
        unsetenv("APPDIR");
        setenv("VOSTREL_ASSET_DIR", dir.c_str(), 1);
        // The disk driver writes what the mixer plays to a file, a little faster than real
        // time, so the tests hear the actual output.
        setenv("SDL_AUDIODRIVER", "disk", 1);
        setenv("SDL_DISKAUDIODELAY", "1", 1);
        stdfs::create_directories(dir + "/assets/fonts");
        stdfs::create_directories(dir + "/assets/levels");
        stdfs::create_directories(dir + "/assets/audio");
    }
    void TearDown() override {
        audio::shutdown();
        TempDir::TearDown();
    }

    // Puts the game's sound files into the test asset tree, leaving out the given ones.
    void installSounds(std::initializer_list<std::string> missing = {}) const {
        std::vector<std::string> names(std::begin(kEffectFiles), std::end(kEffectFiles));
        for (const std::string& name : musicFiles()) names.push_back(name);
        for (const std::string& name : names) {
            if (std::find(missing.begin(), missing.end(), name) != missing.end()) continue;
            stdfs::create_symlink(std::string(VOSTREL_SOURCE_DIR) + "/assets/audio/" + name,
                                  dir + "/assets/audio/" + name);
        }
    }

    // Opens the mixer with its output going to a fresh file.
    bool openRecording() {
        output = dir + "/out" + std::to_string(recordings++) + ".raw";
        setenv("SDL_DISKAUDIOFILE", output.c_str(), 1);
        return audio::init();
    }

    // Bytes the disk driver has written to the recording so far.
    std::uintmax_t recorded() const {
        std::error_code ec;
        const std::uintmax_t size = stdfs::file_size(output, ec);
        return ec ? 0 : size;
    }

    // Asks for an effect and returns how large the recording is once the effect would have
    // ended: it starts at most a buffer after the request, and a few buffers spare cover the
    // one being mixed and the one in the file's buffer.
    std::uintmax_t playEffect(audio::Sfx sfx, const char* file) {
        const std::uintmax_t before = recorded();
        audio::play(sfx);
        return before + outputBytes(file) + 4 * kBufferBytes;
    }

    // Waits until no effect plays and the recording holds `until` bytes, so that silence is
    // heard for as long as an effect would last; closes the mixer and returns the peak of
    // all output.
    int closeRecording(std::uintmax_t until) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::minutes(1);
        while ((Mix_Playing(-1) > 0 || recorded() < until) &&
               std::chrono::steady_clock::now() < deadline)
            SDL_Delay(1);
        EXPECT_EQ(Mix_Playing(-1), 0) << "an effect still plays after a minute";
        EXPECT_GE(recorded(), until) << "the recording stopped growing";
        audio::shutdown();
        std::ifstream in(output, std::ios::binary);
        std::vector<char> bytes((std::istreambuf_iterator<char>(in)), {});
        return peakOf(reinterpret_cast<const std::int16_t*>(bytes.data()), bytes.size() / 2);
    }

    // Bytes of output an effect file lasts, as the open mixer converts it.
    static std::uintmax_t outputBytes(const char* name) {
        Mix_Chunk* chunk =
            Mix_LoadWAV((std::string(VOSTREL_SOURCE_DIR) + "/assets/audio/" + name).c_str());
        EXPECT_NE(chunk, nullptr) << name;
        if (!chunk) return 0;
        const std::uintmax_t length = chunk->alen;
        Mix_FreeChunk(chunk);
        return length;
    }

    // Peak of an effect file as the open mixer converts it, at full volume.
    int filePeak(const char* name) const {
        Mix_Chunk* chunk = Mix_LoadWAV((dir + "/assets/audio/" + name).c_str());
        EXPECT_NE(chunk, nullptr);
        if (!chunk) return -1;
        const int peak =
            peakOf(reinterpret_cast<const std::int16_t*>(chunk->abuf), chunk->alen / 2);
        Mix_FreeChunk(chunk);
        return peak;
    }

    // Plays one effect alone and returns the peak heard, together with the file's own peak.
    std::pair<int, int> hear(audio::Sfx sfx, const char* file) {
        EXPECT_TRUE(openRecording());
        Uint16 format = 0;
        int channels = 0, freq = 0;
        EXPECT_EQ(Mix_QuerySpec(&freq, &format, &channels), 1);
        EXPECT_EQ(format, AUDIO_S16LSB);
        const int full = filePeak(file);
        return {closeRecording(playEffect(sfx, file)), full};
    }

    std::string output;
    int recordings = 0;
};

int countOf(const std::string& text, const std::string& part) {
    int n = 0;
    for (auto pos = text.find(part); pos != std::string::npos; pos = text.find(part, pos + 1)) ++n;
    return n;
}

TEST_F(AudioTest, MissingSnapLogsOneLineAndEveryOtherSoundPlays) {
    installSounds({"sfx_snap.ogg"});
    testing::internal::CaptureStderr();
    ASSERT_TRUE(openRecording());
    const std::string log = testing::internal::GetCapturedStderr();
    EXPECT_EQ(countOf(log, "[audio] Effekt fehlt: "), 1) << log;
    EXPECT_EQ(countOf(log, "[audio] "), 1) << log;
    EXPECT_NE(log.find(dir + "/assets/audio/sfx_snap.ogg ("), std::string::npos) << log;
    EXPECT_EQ(closeRecording(playEffect(audio::Sfx::Snap, "sfx_snap.ogg")), 0);

    const struct {
        audio::Sfx sfx;
        const char* file;
    } kPlayed[] = {{audio::Sfx::Click, "sfx_click.ogg"},
                   {audio::Sfx::Pickup, "sfx_pickup.ogg"},
                   {audio::Sfx::Drop, "sfx_drop.ogg"},
                   {audio::Sfx::Success, "sfx_success.ogg"}};
    for (const auto& c : kPlayed) {
        const auto [heard, full] = hear(c.sfx, c.file);
        // The default effect volume is 0.75, mixer volume 96 of 128.
        EXPECT_GT(full, 1000) << c.file;
        EXPECT_NEAR(heard, full * 96 / 128, 1) << c.file;
    }
}

TEST_F(AudioTest, EffectsPlayAtTheClampedVolume) {
    installSounds();
    const struct {
        double set;
        int mixerVolume;
    } kCases[] = {{1.7, 128}, {1.0, 128}, {0.5, 64}, {0.3, 38}, {0.0, 0}, {-0.2, 0}};
    for (const auto& c : kCases) {
        audio::setSfxVolume(c.set);
        const auto [heard, full] = hear(audio::Sfx::Click, "sfx_click.ogg");
        EXPECT_NEAR(heard, full * c.mixerVolume / 128, 1) << "volume " << c.set;
    }
}

TEST_F(AudioTest, NothingPlaysWhenSwitchedOffOrClosed) {
    installSounds();
    audio::play(audio::Sfx::Snap);  // before the mixer is open
    audio::setEnabled(false);
    ASSERT_TRUE(openRecording());
    const std::uintmax_t off = playEffect(audio::Sfx::Snap, "sfx_snap.ogg");
    EXPECT_EQ(Mix_Playing(-1), 0);
    EXPECT_EQ(closeRecording(off), 0);

    audio::setEnabled(true);
    ASSERT_TRUE(openRecording());
    EXPECT_GT(closeRecording(playEffect(audio::Sfx::Snap, "sfx_snap.ogg")), 0);
    audio::play(audio::Sfx::Snap);  // after shutdown
}

TEST_F(AudioTest, MusicVolumeIsClampedAndAppliedWhenOpen) {
    installSounds();
    audio::setMusicVolume(0.5);
    ASSERT_TRUE(openRecording());
    EXPECT_EQ(Mix_VolumeMusic(-1), 64);
    const struct {
        double set;
        int mixerVolume;
    } kCases[] = {{0.2, 25}, {1.7, 128}, {-1.0, 0}, {0.35, 44}};
    for (const auto& c : kCases) {
        audio::setMusicVolume(c.set);
        EXPECT_EQ(Mix_VolumeMusic(-1), c.mixerVolume) << "volume " << c.set;
    }
}

TEST_F(AudioTest, StartingTwiceKeepsPlayingAndStoppingRewinds) {
    installSounds();
    ASSERT_TRUE(openRecording());
    audio::startMusic();
    ASSERT_EQ(Mix_PlayingMusic(), 1);
    ASSERT_EQ(Mix_SetMusicPosition(30.0), 0);
    audio::startMusic();
    EXPECT_GE(Mix_GetMusicPosition(nullptr), 30.0);
    audio::stopMusic();
    EXPECT_EQ(Mix_PlayingMusic(), 0);
    audio::startMusic();
    EXPECT_EQ(Mix_PlayingMusic(), 1);
    EXPECT_LT(Mix_GetMusicPosition(nullptr), 30.0);
}

TEST_F(AudioTest, SwitchingSoundOffWithdrawsTheMusicRequest) {
    installSounds();
    ASSERT_TRUE(openRecording());
    audio::startMusic();
    ASSERT_EQ(Mix_PlayingMusic(), 1);
    audio::setEnabled(false);
    EXPECT_EQ(Mix_PlayingMusic(), 0);
    audio::setEnabled(true);
    EXPECT_EQ(Mix_PlayingMusic(), 0);
    audio::setEnabled(false);
    audio::startMusic();  // asked for while off: starts once sound is switched on
    EXPECT_EQ(Mix_PlayingMusic(), 0);
    audio::setEnabled(true);
    EXPECT_EQ(Mix_PlayingMusic(), 1);
}

TEST_F(AudioTest, MissingMusicLogsOneLineAndStaysSilent) {
    const std::vector<std::string> music = musicFiles();
    ASSERT_GE(music.size(), 5u);
    for (const char* name : kEffectFiles)
        stdfs::create_symlink(std::string(VOSTREL_SOURCE_DIR) + "/assets/audio/" + name,
                              dir + "/assets/audio/" + name);
    testing::internal::CaptureStderr();
    ASSERT_TRUE(openRecording());
    const std::string log = testing::internal::GetCapturedStderr();
    EXPECT_EQ(countOf(log, "[audio] "), 1) << log;
    EXPECT_NE(log.find("[audio] Musik fehlt: " + dir + "/assets/audio/music_*.ogg\n"),
              std::string::npos)
        << log;
    audio::startMusic();
    EXPECT_EQ(Mix_PlayingMusic(), 0);
    EXPECT_GT(closeRecording(playEffect(audio::Sfx::Drop, "sfx_drop.ogg")), 0);
}

TEST_F(AudioTest, AnUnreadableTrackIsLeftOutAndTheOthersPlay) {
    installSounds();
    std::ofstream(dir + "/assets/audio/music_broken.ogg") << "no Vorbis here";
    testing::internal::CaptureStderr();
    ASSERT_TRUE(openRecording());
    const std::string log = testing::internal::GetCapturedStderr();
    EXPECT_EQ(countOf(log, "[audio] "), 1) << log;
    EXPECT_NE(log.find("[audio] Musik nicht lesbar: " + dir + "/assets/audio/music_broken.ogg ("),
              std::string::npos)
        << log;
    audio::startMusic();
    EXPECT_EQ(Mix_PlayingMusic(), 1);
}

// Waits up to a minute for a condition of the mixer; false when it never held.
template <typename Condition>
bool waitFor(Condition condition) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::minutes(1);
    while (!condition()) {
        if (std::chrono::steady_clock::now() >= deadline) return false;
        SDL_Delay(1);
    }
    return true;
}

TEST_F(AudioTest, AFinishedTrackIsFollowedByAnother) {
    installSounds();
    ASSERT_TRUE(openRecording());
    audio::startMusic();
    ASSERT_EQ(Mix_PlayingMusic(), 1);
    const double length = Mix_MusicDuration(nullptr);
    ASSERT_GT(length, 60.0);
    ASSERT_EQ(Mix_SetMusicPosition(length - 1.0), 0);
    // The next track starts from its beginning, and goes on playing.
    EXPECT_TRUE(waitFor([] { return Mix_PlayingMusic() && Mix_GetMusicPosition(nullptr) < 5.0; }))
        << "no track followed the one that ended";
    EXPECT_TRUE(waitFor([] { return Mix_GetMusicPosition(nullptr) >= 5.0; }))
        << "the next track did not play on";
    EXPECT_EQ(Mix_PlayingMusic(), 1);
}

TEST_F(AudioTest, TheFanfareLowersTheMusicWhileItRings) {
    installSounds();
    audio::setMusicVolume(0.5);
    ASSERT_TRUE(openRecording());
    audio::startMusic();
    ASSERT_EQ(Mix_VolumeMusic(-1), 64);
    audio::play(audio::Sfx::Click);
    EXPECT_EQ(Mix_VolumeMusic(-1), 64) << "only the fanfare ducks";
    audio::play(audio::Sfx::Success);
    EXPECT_EQ(Mix_VolumeMusic(-1), 19);
    EXPECT_EQ(Mix_PlayingMusic(), 1) << "the music goes on under the fanfare";
    // Moving the slider meanwhile sets the level the music comes back to.
    audio::setMusicVolume(0.25);
    EXPECT_EQ(Mix_VolumeMusic(-1), 10);
    EXPECT_TRUE(waitFor([] { return Mix_VolumeMusic(-1) == 32; }))
        << "the music did not come back after the fanfare; volume " << Mix_VolumeMusic(-1);
}

TEST_F(AudioTest, WithoutAnAudioDeviceEverythingStaysSilent) {
    installSounds();
    setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    testing::internal::CaptureStderr();
    EXPECT_FALSE(audio::init());
    const std::string log = testing::internal::GetCapturedStderr();
    EXPECT_EQ(log.rfind("[audio] kein Klang-Subsystem: ", 0), 0u) << log;
    EXPECT_EQ(countOf(log, "\n"), 1) << log;
    EXPECT_EQ(SDL_WasInit(SDL_INIT_AUDIO), 0u);
    audio::setMusicVolume(0.5);
    audio::play(audio::Sfx::Click);
    audio::startMusic();
    audio::stopMusic();
    audio::shutdown();
    // A later attempt with a working device succeeds.
    setenv("SDL_AUDIODRIVER", "disk", 1);
    ASSERT_TRUE(openRecording());
    EXPECT_EQ(Mix_VolumeMusic(-1), 64);
}

}  // namespace
