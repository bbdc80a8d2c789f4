"""A virtual game controller inside the game, driven through the FIFO the game reads it from
(VOSTREL_VIRTUAL_PAD), and steered by where the game's beacon says its pointer is."""

import math
import os
import time

import harness
from harness import Failure

DEAD_ZONE = 8000
FULL = 32767
# The pointer's speed at full deflection, before it speeds up with time (app/gamepad.cpp).
FULL_SPEED = 700


class VirtualPad:
    def __init__(self, g, fifo):
        self.g = g
        g.wait_until(lambda: "[pad] Virtuelles Gamepad verbunden" in g.stderr(),
                     "the game to open its virtual pad")
        # The game holds the FIFO open for reading since before its first frame.
        self.fd = os.open(fifo, os.O_WRONLY | os.O_NONBLOCK)
        self.stick_at = (0, 0)

    def close(self):
        os.close(self.fd)

    def send(self, line):
        os.write(self.fd, (line + "\n").encode())

    def button(self, name, down):
        before = self.g.events_taken()
        self.send(f"button {name} {1 if down else 0}")
        self.g.sent(before, 1, what=f"the pad's {name} {'pressed' if down else 'let go'}")

    def click(self, name="a"):
        self.button(name, True)
        self.button(name, False)

    def stick(self, x, y):
        x, y = int(round(x)), int(round(y))
        if (x, y) == self.stick_at:
            return
        self.send(f"axis leftx {x}")
        self.send(f"axis lefty {y}")
        self.stick_at = (x, y)

    def pointer(self):
        report = self.g.loop()
        return report["pad"] if report else None

    def steer(self, x, y):
        """Moves the pad's pointer onto the window pixel (x, y) with the stick, slower the
        nearer it gets, and leaves the stick at rest with the pointer there."""
        x, y = int(round(x)), int(round(y))
        end = time.monotonic() + harness.DEADLINE
        while time.monotonic() < end:
            at = self.pointer()
            if at == (x, y):
                if self.stick_at == (0, 0):
                    return
                self.stick(0, 0)
                # The stick's rest is taken, and any frame still moving the pointer drawn.
                self.g.pause()
                continue
            if at is None:
                # The pad's pointer starts where the mouse's is at its first move.
                dx, dy = 1, 0
            else:
                dx, dy = x - at[0], y - at[1]
            dist = math.hypot(dx, dy)
            speed = min(max(3 * dist, 12), 1500)
            deflection = min(math.sqrt(speed / FULL_SPEED), 1)
            magnitude = DEAD_ZONE + 200 + deflection * (FULL - DEAD_ZONE - 200)
            self.stick(magnitude * dx / dist, magnitude * dy / dist)
            frames = self.g.loop()["frames"]
            self.g.wait_until(lambda: self.g.loop()["frames"] > frames,
                              f"a frame of the pad's pointer on its way to {x},{y}")
        raise Failure(f"the pad's pointer did not reach {x},{y}: it is at {self.pointer()}")
