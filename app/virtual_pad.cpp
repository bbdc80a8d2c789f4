/*
 * Plays controller input read as text from a FIFO into a virtual SDL joystick. The constructor
 * opens the path and attaches the device, and needs SDL's game controller subsystem initialised
 * first. From then on apply collects the waiting bytes in pending_ and passes each finished line
 * to command, which sets one button or axis.
 */
#include "app/virtual_pad.h"

#include <SDL.h>
#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <sstream>

namespace app {

VirtualPad::VirtualPad(const char* path) {
    if (path == nullptr || *path == '\0' || SDL_WasInit(SDL_INIT_GAMECONTROLLER) == 0) return;
    // Read and write: a FIFO opened so never waits for a writer, and never reads as ended
    // between two writers.
    fd_ = ::open(path, O_RDWR | O_NONBLOCK | O_CLOEXEC);
    if (fd_ < 0) {
        std::fprintf(stderr, "[pad] %s — nicht geöffnet, kein virtuelles Gamepad\n", path);
        return;
    }
    SDL_VirtualJoystickDesc desc{};
    desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
    desc.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
    desc.naxes = SDL_CONTROLLER_AXIS_MAX;
    desc.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
    desc.name = "Virtuelles Gamepad";
    device_ = SDL_JoystickAttachVirtualEx(&desc);
    if (device_ >= 0) joystick_ = SDL_JoystickOpen(device_);
    if (joystick_ == nullptr) {
        std::fprintf(stderr, "[pad] virtuelles Gamepad nicht angelegt (%s)\n", SDL_GetError());
    }
}

VirtualPad::~VirtualPad() {
    // The joystick is closed before its device is detached. Each handle is tested because the
    // constructor may have stopped at any step.
    if (joystick_ != nullptr) SDL_JoystickClose(joystick_);
    if (device_ >= 0) SDL_JoystickDetachVirtual(device_);
    if (fd_ >= 0) ::close(fd_);
}

void VirtualPad::apply() {
    if (fd_ < 0 || joystick_ == nullptr) return;
    char buf[512];
    // With O_NONBLOCK, read fails on an empty FIFO instead of waiting, which ends the loop.
    ssize_t n = 0;
    while ((n = ::read(fd_, buf, sizeof buf)) > 0) pending_.append(buf, static_cast<size_t>(n));
    size_t end = 0;
    // An unfinished line stays in pending_: "button a" now and " 1" with its newline later still
    // make one command.
    while ((end = pending_.find('\n')) != std::string::npos) {
        command(pending_.substr(0, end));
        pending_.erase(0, end + 1);
    }
}

void VirtualPad::command(const std::string& line) {
    std::istringstream words(line);
    std::string kind, name;
    int value = 0;
    // Lines without two words and a number, blank ones included, are dropped silently; only
    // unknown kinds or names reach the message below.
    if (!(words >> kind >> name >> value)) return;
    if (kind == "button") {
        const SDL_GameControllerButton b = SDL_GameControllerGetButtonFromString(name.c_str());
        if (b != SDL_CONTROLLER_BUTTON_INVALID) {
            SDL_JoystickSetVirtualButton(joystick_, b, value != 0 ? SDL_PRESSED : SDL_RELEASED);
            return;
        }
    } else if (kind == "axis") {
        const SDL_GameControllerAxis a = SDL_GameControllerGetAxisFromString(name.c_str());
        if (a != SDL_CONTROLLER_AXIS_INVALID) {
            // An axis holds 16 bits, so only -32768 to 32767 arrive unchanged.
            SDL_JoystickSetVirtualAxis(joystick_, a, static_cast<Sint16>(value));
            return;
        }
    }
    std::fprintf(stderr, "[pad] unbekannter Befehl für das virtuelle Gamepad: %s\n", line.c_str());
}

}  // namespace app
