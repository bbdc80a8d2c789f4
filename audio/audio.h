#pragma once

namespace audio {

// Sound effects; the values index the effect files.
enum class Sfx : int { Click = 0, Pickup = 1, Drop = 2, Snap = 3, Success = 4 };

// Opens the audio device and loads every sound asset. True when the mixer is open, even if
// some files are missing; false (and silence) when there is no usable audio device.
bool init();

// Switching off also withdraws the music request; switching on again does not restart it.
void setEnabled(bool on);

// Volumes from 0 to 1; values outside are clamped.
void setMusicVolume(double volume);
void setSfxVolume(double volume);

// Plays one effect once on a free channel, at `loudness` (0 to 1) of the effects' volume;
// silent when closed, disabled or at volume 0. The success fanfare lowers the music while it
// rings.
void play(Sfx sfx, double loudness = 1);

// Asks for the background music: the tracks in shuffled rounds, each fading into the next;
// it starts once sound can play.
void startMusic();
void stopMusic();

// Stops all sound, frees every sample and closes the mixer; init may be called again.
void shutdown();

}  // namespace audio
