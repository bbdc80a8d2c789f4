"""Random but valid input for a bounded time across every screen. Fails on a crash, a
sanitizer report, a hang (no frame for five seconds) or store files that no longer open."""

import os
import random
import subprocess
import time

from harness import Failure

# Start screens of the phases; "splash" is the normal start, the rest use VOSTREL_SCREEN.
TARGETS = ["splash", "menu", "levels", "playing", "gallery", "settings", "about", "licenses"]
KEYS = ["space", "z", "ctrl+z", "plus", "minus", "equal", "0", "Return", "Tab", "Left",
        "Right", "Up", "Down", "a", "q", "BackSpace"]
HANG_SECONDS = 5.0


class Soak:
    def __init__(self, s, seconds, rng):
        self.s, self.rng = s, rng
        self.end = time.monotonic() + seconds
        self.inputs = 0
        self.frames = 0
        self.visits = {}
        self.quits_by_input = 0
        self.g = None
        self.last_beat = time.monotonic()
        self.beats = 0
        self.tool_errors = 0

    def start(self, target):
        env = {} if target == "splash" else {"VOSTREL_SCREEN": target}
        self.g = self.s.start(env=env)
        self.visits[target] = self.visits.get(target, 0) + 1
        self.last_beat = time.monotonic()
        self.beats = len(self.g.stats_lines())

    def finish_process(self):
        """Collects the frames of a process that has ended; any other end than 0 fails."""
        status = self.g.exit_status(30)
        self.g.check_clean()
        if status != 0:
            raise Failure(f"the game ended with status {status}:\n{self.g.stderr()[-3000:]}")
        self.frames += self.g.frames()
        self.g = None

    def heartbeat(self):
        beats = len(self.g.stats_lines())
        now = time.monotonic()
        if beats > self.beats:
            self.beats, self.last_beat = beats, now
        elif now - self.last_beat > HANG_SECONDS + 1.0:
            # Statistics come once a second; none for over five seconds means no frames.
            raise Failure(f"no frame for {now - self.last_beat:.1f} s")
        self.g.check_clean()

    def point(self):
        try:
            w, h = self.g.size()
        except (KeyError, ValueError):
            w, h = 800, 560
        return self.rng.uniform(0, w - 1), self.rng.uniform(0, h - 1)

    def act(self):
        g, r = self.g, self.rng
        choice = r.random()
        if choice < 0.25:
            g.click(*self.point())
        elif choice < 0.45:
            x0, y0 = self.point()
            x1, y1 = self.point()
            g.drag(x0, y0, x1, y1, steps=r.randint(2, 8))
        elif choice < 0.55:
            g.wheel(*self.point(), r.choice([-5, -3, -1, 1, 2, 4]))
        elif choice < 0.63:
            g.click(*self.point(), button=3)
        elif choice < 0.68:
            x, y = self.point()
            g.move(x, y)
            g.xdo("click", "--repeat", 2, "--delay", 80, 1)
            time.sleep(0.35)
        elif choice < 0.80:
            g.key(r.choice(KEYS))
        elif choice < 0.83:
            g.key("Escape")
        elif choice < 0.845:
            g.key("F11")
        elif choice < 0.89:
            g.xdo("windowsize", g.window, r.randint(800, 2560), r.randint(560, 1440))
            g.pause(4)
        elif choice < 0.94:
            g.move(*self.point())
        else:
            time.sleep(r.uniform(0.1, 0.6))
        self.inputs += 1

    def phase(self, seconds):
        self.start(self.rng.choice(TARGETS))
        phase_end = min(self.end, time.monotonic() + seconds)
        while time.monotonic() < phase_end:
            if not self.g.running():
                self.quits_by_input += 1
                self.finish_process()
                return
            self.heartbeat()
            try:
                self.act()
            except (subprocess.SubprocessError, KeyError, ValueError):
                # xdotool fails when the window goes away under it, say after a quit by input;
                # a game that still runs is judged by the heartbeat.
                self.tool_errors += 1
        if self.g.running():
            self.g.key("ctrl+q")
        self.finish_process()

    def run(self, phase_seconds):
        while time.monotonic() < self.end:
            self.phase(phase_seconds)
        # Both files must still open after all this.
        d = self.s.dump()
        moved = [f for f in os.listdir(self.s.data) if f.endswith(".manipuliert")]
        if moved:
            raise Failure("store files were moved aside: " + " ".join(moved))
        return d


def run(s, seconds):
    seed = int(os.environ.get("VOSTREL_SOAK_SEED", time.time_ns() % 1_000_000))
    print(f"soak: {seconds:.0f} s, seed {seed}", flush=True)
    soak = Soak(s, seconds, random.Random(seed))
    phase = 8 if seconds <= 60 else 20
    try:
        soak.run(phase)
    finally:
        visited = ", ".join(f"{k} {v}" for k, v in sorted(soak.visits.items()))
        print(f"soak: {soak.frames} frames, {soak.inputs} inputs, "
              f"{sum(soak.visits.values())} starts ({visited}), "
              f"{soak.quits_by_input} ended by input, {soak.tool_errors} failed tool calls",
              flush=True)
