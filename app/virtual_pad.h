// A virtual game controller for a program driving the game (the end-to-end tests): with
// VOSTREL_VIRTUAL_PAD=FIFO the game attaches one to SDL at start and, every turn of its loop,
// sets its buttons and axes from the lines written to FIFO since, such as "button a 1" or
// "axis leftx 32767" (SDL's names of a controller's buttons and axes). SDL then reports it as
// it reports a pad plugged in.
#pragma once

#include <SDL_joystick.h>

#include <string>

namespace app {

class VirtualPad {
  public:
    // Without a path, or when SDL has no controllers, there is no pad and apply does nothing.
    explicit VirtualPad(const char* path);
    ~VirtualPad();
    VirtualPad(const VirtualPad&) = delete;
    VirtualPad& operator=(const VirtualPad&) = delete;

    // Carries out the whole lines written so far; never waits for more.
    void apply();

  private:
    void command(const std::string& line);

    int fd_ = -1;
    int device_ = -1;
    SDL_Joystick* joystick_ = nullptr;
    std::string pending_;
};

}  // namespace app
