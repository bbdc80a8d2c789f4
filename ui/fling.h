// The glide of anything the pointer can fling: a list, a pan, a tray. While the pointer moves
// it, the velocity follows the movement; after the release it carries on and dies away.
#pragma once

#include <cmath>

namespace ui {

struct Fling {
    // Units a second.
    double velocity = 0;

    // Follows one frame's movement of dt seconds, smoothed so a jittery last frame does not
    // decide the glide; a frame without time leaves it.
    void track(double movement, double dt) {
        if (dt > 0) velocity = 0.7 * velocity + 0.3 * (movement / dt);
    }

    // Whether there is still a glide to take a frame of.
    bool gliding() const { return std::abs(velocity) > 1; }

    // This frame's movement of the glide. The speed falls by e^(-6 dt) and stops below 20
    // units a second, where the glide would only creep.
    double glide(double dt) {
        const double step = velocity * dt;
        velocity *= std::exp(-6 * dt);
        if (std::abs(velocity) < 20) velocity = 0;
        return step;
    }

    void stop() { velocity = 0; }
};

}  // namespace ui
