#!/usr/bin/env python3
"""The game in a Wayland session: weston with its X11 backend on the session's Xvfb, the game
started with WAYLAND_DISPLAY set and no video driver named. It must choose Wayland itself, name
itself by the desktop entry's id, draw its menu, and keep its window's size and fullscreen
state across a restart.
Usage: wayland.py --game EXE --dump EXE --plan EXE"""

import argparse
import os
import shutil
import signal
import subprocess
import sys
import time
import traceback

import harness

APP_ID = "org.example.PelvarosPuzzle"
SOCKET = "vostrel-wayland"
OUTPUT = (1280, 800)


def wait_for(cond, what, alive=()):
    end = time.monotonic() + harness.DEADLINE
    while time.monotonic() < end:
        if cond():
            return
        for name, proc in alive:
            if proc.poll() is not None:
                raise harness.Failure(f"{name} ended with {proc.returncode} while waiting for {what}")
        time.sleep(0.05)
    raise harness.Failure(f"waited {harness.DEADLINE} s for {what}")


class Weston:
    def __init__(self, s):
        self.log = os.path.join(s.dir, "weston.log")
        env = dict(s.env)
        env.pop("WAYLAND_DISPLAY", None)
        with open(self.log, "wb") as log:
            self.proc = subprocess.Popen(
                ["weston", "--backend=x11-backend.so", f"--socket={SOCKET}", "--idle-time=0",
                 f"--width={OUTPUT[0]}", f"--height={OUTPUT[1]}"],
                env=env, stdout=log, stderr=subprocess.STDOUT)
        socket = os.path.join(s.env["XDG_RUNTIME_DIR"], SOCKET)
        wait_for(lambda: os.path.exists(socket), "weston's socket", [("weston", self.proc)])

    def stop(self):
        harness.end_process(self.proc)


class WaylandGame:
    def __init__(self, s, n, args):
        self.out = os.path.join(s.dir, f"wayland{n}.out")
        self.err = os.path.join(s.dir, f"wayland{n}.err")
        self.beacon = os.path.join(s.dir, f"wayland{n}.beacon")
        env = dict(s.env)
        env.pop("SDL_VIDEODRIVER", None)
        env.update({"WAYLAND_DISPLAY": SOCKET, "WAYLAND_DEBUG": "client",
                    "VOSTREL_BEACON": self.beacon, "VOSTREL_SCREEN": "menu"})
        with open(self.out, "wb") as out, open(self.err, "wb") as err:
            self.proc = subprocess.Popen([s.game_exe] + args, env=env, stdout=out, stderr=err)

    def text(self, path):
        with open(path, "rb") as f:
            return f.read().decode(errors="replace")

    def loop(self):
        try:
            m = harness.Game.BEACON.search(self.text(self.beacon))
        except OSError:
            return None
        return m and {"frames": int(m.group(1)), "screen": int(m.group(4))}

    def menu_drawn(self, frames):
        report = self.loop()
        return bool(report) and report["screen"] == harness.SCREENS["menu"] and \
            report["frames"] >= frames

    def stop(self):
        self.proc.send_signal(signal.SIGTERM)
        try:
            code = self.proc.wait(harness.DEADLINE)
        except subprocess.TimeoutExpired:
            self.proc.kill()
            raise harness.Failure("the game did not end on SIGTERM")
        if code != 0:
            raise harness.Failure(f"exit status {code} after SIGTERM:\n{self.text(self.err)[-3000:]}")


def share_of_menu(s):
    """Share of weston's output in the menu's own dark colours; the rest of the X screen
    around weston's window stays black."""
    path = os.path.join(s.dir, "screen.ppm")
    subprocess.run(["import", "-display", s.x.display, "-window", "root", "-depth", "8",
                    "ppm:" + path], env=s.env, timeout=30, check=True,
                   stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    w, h, data = harness.read_ppm(path)
    hits = total = 0
    for i in range(0, w * h * 3, 3 * 7):
        if data[i:i + 3] == b"\0\0\0":
            continue
        total += 1
        if any(all(abs(data[i + k] - c[k]) <= 12 for k in range(3))
               for c in (harness.INK, harness.PANEL)):
            hits += 1
    return hits / total if total else 0.0


def run(s):
    weston = Weston(s)
    try:
        g = WaylandGame(s, 0, ["--windowed", "--size", "960x640"])
        wait_for(lambda: "[video] Treiber wayland" in g.text(g.out), "[video] Treiber wayland",
                 [("the game", g.proc)])
        wait_for(lambda: g.menu_drawn(5), "the menu's frames", [("the game", g.proc)])
        # The window takes up 60 % of the 1280 × 800 output.
        wait_for(lambda: share_of_menu(s) > 0.3, "the menu on weston's screen",
                 [("the game", g.proc)])
        windowed = share_of_menu(s)
        requests = g.text(g.err)
        if f'set_app_id("{APP_ID}")' not in requests:
            raise harness.Failure("no xdg_toplevel.set_app_id with the desktop entry's id")
        g.stop()
        d = s.dump()
        if (d["windowW"], d["windowH"], d["fullscreen"]) != ("960", "640", "0"):
            raise harness.Failure(f"window stored as {d['windowW']}x{d['windowH']} "
                                  f"fullscreen {d['fullscreen']}")

        full = WaylandGame(s, 1, ["--fullscreen"])
        wait_for(lambda: full.menu_drawn(5), "the fullscreen menu's frames",
                 [("the game", full.proc)])
        wait_for(lambda: share_of_menu(s) > windowed * 1.3, "the menu filling weston's screen",
                 [("the game", full.proc)])
        full.stop()
        d = s.dump()
        if d["fullscreen"] != "1" or (d["windowW"], d["windowH"]) != ("960", "640"):
            raise harness.Failure(f"after fullscreen stored {d['windowW']}x{d['windowH']} "
                                  f"fullscreen {d['fullscreen']}")
    finally:
        weston.stop()


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--game", required=True)
    ap.add_argument("--dump", required=True)
    ap.add_argument("--plan", required=True)
    args = ap.parse_args()
    missing = harness.require_tools() + [t for t in ("weston",) if shutil.which(t) is None]
    if missing:
        print("skipped, missing: " + " ".join(missing))
        return harness.SKIP
    s = harness.Session("wayland", args.game, args.dump, args.plan)
    ok = False
    try:
        run(s)
        ok = True
    except Exception:
        traceback.print_exc()
        s.screenshot("failure")
        print("kept for inspection: " + s.dir)
    finally:
        s.close(keep=not ok)
    return 0 if ok else 1


if __name__ == "__main__":
    sys.exit(main())
