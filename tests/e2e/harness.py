"""A virtual X server, the real game on it, pointer and keys through xdotool, and the
helpers that read what the game stored and where its pieces lie."""

import os
import re
import shutil
import signal
import subprocess
import tempfile
import time

SKIP = 77
# The longest any one wait for the game may take: a sanitizer build on a busy two-core
# machine can draw a frame a second, and one wait that runs out fails its scenario.
DEADLINE = 120
ACCENT = (0xF5, 0xA6, 0x23)
PANEL = (0x18, 0x20, 0x33)
INK = (0x0E, 0x13, 0x20)


class Failure(Exception):
    pass


def require_tools():
    missing = [t for t in ("Xvfb", "xdotool", "import") if shutil.which(t) is None]
    return missing


def end_process(proc, grace=10):
    """Asks the process to end, and kills it when it has not within the grace seconds."""
    if proc.poll() is not None:
        return
    proc.terminate()
    try:
        proc.wait(grace)
    except subprocess.TimeoutExpired:
        proc.kill()
        proc.wait()


class XServer:
    """Xvfb on a display number it picks itself, large enough for every window size tested."""

    def __init__(self, width=2600, height=1600):
        read_fd, write_fd = os.pipe()
        self.proc = subprocess.Popen(
            ["Xvfb", "-displayfd", str(write_fd), "-screen", "0", f"{width}x{height}x24",
             "-nolisten", "tcp"],
            pass_fds=(write_fd,), stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        os.close(write_fd)
        number = b""
        with os.fdopen(read_fd, "rb") as r:
            while not number.endswith(b"\n"):
                c = r.read(1)
                if not c:
                    break
                number += c
        if not number.strip():
            self.proc.kill()
            raise Failure("Xvfb did not start")
        self.display = ":" + number.decode().strip()

    def pause(self):
        self.proc.send_signal(signal.SIGSTOP)

    def resume(self):
        self.proc.send_signal(signal.SIGCONT)

    def stop(self):
        self.resume()
        end_process(self.proc)


class Session:
    """One test's temporary home, data directory and X server; games are started in it."""

    def __init__(self, name, game, dump, plan, drop=None, close=None):
        self.name = name
        self.game_exe, self.dump_exe, self.plan_exe, self.drop_exe = game, dump, plan, drop
        self.close_exe = close
        self.dir = tempfile.mkdtemp(prefix=f"vostrel_e2e_{name}_")
        self.data = os.path.join(self.dir, "data", "vostrel")
        self.shots = os.path.join(self.dir, "shots")
        for d in ("data", "home", "cache", "run", "shots"):
            os.makedirs(os.path.join(self.dir, d), mode=0o700, exist_ok=True)
        self.x = XServer()
        env = dict(os.environ)
        for var in ("VOSTREL_SCREEN", "VOSTREL_DEMO", "LANGUAGE", "LC_ALL", "LC_MESSAGES",
                    "WAYLAND_DISPLAY"):
            env.pop(var, None)
        env.update({
            "DISPLAY": self.x.display,
            "SDL_VIDEODRIVER": "x11",
            "SDL_AUDIODRIVER": env.get("SDL_AUDIODRIVER", "dummy"),
            "XDG_DATA_HOME": os.path.join(self.dir, "data"),
            "XDG_CACHE_HOME": os.path.join(self.dir, "cache"),
            "XDG_RUNTIME_DIR": os.path.join(self.dir, "run"),
            "HOME": os.path.join(self.dir, "home"),
            "LANG": "C.UTF-8",
            "VOSTREL_STATS": "1",
        })
        # The X11 and GL libraries that SDL unloads at exit leave allocations the leak checker
        # cannot attribute; leaks are checked by the unit tests instead.
        asan = env.get("ASAN_OPTIONS", "")
        env["ASAN_OPTIONS"] = (asan + ":" if asan else "") + "detect_leaks=0"
        self.env = env
        self.games = []
        self.shot_count = 0

    def close(self, keep):
        for g in self.games:
            g.kill()
        self.x.stop()
        if not keep:
            shutil.rmtree(self.dir, ignore_errors=True)

    def start(self, args=(), env=None):
        g = Game(self, list(args), env or {})
        self.games.append(g)
        return g

    def screenshot(self, label):
        self.shot_count += 1
        path = os.path.join(self.shots, f"{self.shot_count:02d}_{label}.png")
        subprocess.run(["import", "-display", self.x.display, "-window", "root", path],
                       env=self.env, timeout=30, check=False,
                       stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        return path

    def dump(self):
        """The stored settings, game and solve records, as the game would load them."""
        proc = subprocess.run([self.dump_exe], env=self.env, capture_output=True, text=True,
                              timeout=60, check=True)
        if "[storage]" in proc.stderr:
            raise Failure("the stored files do not open: " + proc.stderr.strip())
        out = proc.stdout
        result = {"pieces": {}, "solves": [], "games": [], "photos": []}
        for line in out.splitlines():
            parts = line.split()
            if not parts:
                continue
            if parts[0] == "piece":
                result["pieces"][parts[1]] = {
                    "x": float(parts[2]), "y": float(parts[3]), "placed": parts[4] == "1",
                    "rotation": int(parts[5]), "inTray": parts[6] == "1",
                    "group": int(parts[7]) if len(parts) > 7 else 0}
            elif parts[0] == "game":
                result["games"].append({"key": parts[1], "elapsedMs": int(parts[2]),
                                        "savedAt": int(parts[3]), "pieces": {}})
            elif parts[0] == "gamepiece":
                game = next(g for g in result["games"] if g["key"] == parts[1])
                game["pieces"][parts[2]] = {
                    "x": float(parts[3]), "y": float(parts[4]), "placed": parts[5] == "1",
                    "rotation": int(parts[6]), "inTray": parts[7] == "1"}
            elif parts[0] == "solve":
                result["solves"].append({
                    "id": parts[1], "imageId": parts[2], "rows": int(parts[3]),
                    "cols": int(parts[4]), "elapsedMs": int(parts[5]),
                    "solvedAt": int(parts[6])})
            elif parts[0] == "ownphoto":
                result["photos"].append({"id": parts[1], "w": int(parts[2]), "h": int(parts[3]),
                                         "name": " ".join(parts[4:])})
            else:
                result[parts[0]] = " ".join(parts[1:])
        return result

    def dump_when(self, cond, timeout=DEADLINE):
        """The first dump that satisfies cond, or the last one after timeout seconds. The game
        saves from its frame loop, which a loaded machine slows down, and a file may reach the
        disk some time after the frame that asked for it."""
        end = time.monotonic() + timeout
        while True:
            d = self.dump()
            if cond(d) or time.monotonic() >= end:
                return d
            time.sleep(0.2)

    def plan(self, level, rows, cols, width, height, header, layout, count, demo=0):
        """Drags that place `count` pieces, from the stored game as the game restores it."""
        args = [self.plan_exe, level, str(rows), str(cols), str(width), str(height),
                str(header), str(layout), str(count), str(demo)]
        proc = subprocess.run(args, env=self.env, capture_output=True, text=True, timeout=60)
        if proc.returncode != 0:
            raise Failure("piece planner: " + proc.stderr.strip())
        moves = []
        self.loose = {}
        for line in proc.stdout.splitlines():
            p = line.split()
            if p[0] == "move":
                moves.append((p[1], int(p[2]), int(p[3]), int(p[4]), int(p[5])))
            elif p[0] == "board":
                self.board = tuple(float(v) for v in p[1:5])
            elif p[0] == "home":
                self.home = tuple(float(v) for v in p[1:3])
            elif p[0] == "loose":
                self.loose[p[1]] = tuple(float(v) for v in p[2:8])
            elif p[0] == "unit":
                self.unit = tuple(float(v) for v in p[1:3])
        return moves


def read_ppm(path):
    with open(path, "rb") as f:
        data = f.read()
    fields = []
    pos = 0
    while len(fields) < 4:
        while data[pos:pos + 1].isspace():
            pos += 1
        start = pos
        while not data[pos:pos + 1].isspace():
            pos += 1
        fields.append(data[start:pos])
    pos += 1
    return int(fields[1]), int(fields[2]), data[pos:]


# The screens as the game numbers them in its beacon.
SCREENS = {"splash": 0, "menu": 1, "levels": 2, "playing": 3, "solved": 4, "gallery": 5,
           "settings": 6, "about": 7, "licenses": 8, "photos": 9}


def input_events(keys):
    """The key events that xdotool's key command sends for these keys: a press and a release
    of every key in every combination such as ctrl+z."""
    return sum(2 * len(k.split("+")) for k in keys)


class Game:
    """The game process, its window and the input sent to it. The game tells what its frame
    loop did in a beacon file (frames drawn, input events taken, whether it sleeps, the
    screen on top), and every step waits on that instead of on time."""

    STATS = re.compile(r"\[stats\]\s+(\d+) fps")
    BEACON = re.compile(r"frames (\d+) events (\d+) sleeping ([01]) screen (-?\d+) since (\d+)"
                        r"(?: pad (-?\d+) (-?\d+))?")

    def __init__(self, session, args, env):
        self.s = session
        n = len(session.games)
        self.out_path = os.path.join(session.dir, f"game{n}.out")
        self.err_path = os.path.join(session.dir, f"game{n}.err")
        self.beacon_path = os.path.join(session.dir, f"game{n}.beacon")
        env_all = dict(session.env)
        env_all["VOSTREL_BEACON"] = self.beacon_path
        env_all.update(env)
        self.env = env_all
        self.started = time.monotonic()
        with open(self.out_path, "wb") as out, open(self.err_path, "wb") as err:
            self.proc = subprocess.Popen([session.game_exe] + args, env=env_all, stdout=out,
                                         stderr=err)
        self.window = None
        self.pointer = None
        self.last_release = 0.0
        # SDL may replace its first window when it sets up the renderer, so the window is
        # looked up once frames are drawn.
        self.wait_frames()
        self.wait_window()

    # --- process -----------------------------------------------------------------------

    def stderr(self):
        with open(self.err_path, "rb") as f:
            return f.read().decode(errors="replace")

    def running(self):
        return self.proc.poll() is None

    def check_alive(self):
        if not self.running():
            raise Failure(f"the game ended with {self.exit_status()}:\n{self.stderr()[-3000:]}")
        self.check_clean()

    def check_clean(self):
        err = self.stderr()
        for mark in ("AddressSanitizer", "LeakSanitizer", "runtime error:", "_crash.txt"):
            if mark in err:
                raise Failure("sanitizer or crash report:\n" + err[-4000:])

    def exit_status(self, timeout=None):
        try:
            code = self.proc.wait(timeout)
        except subprocess.TimeoutExpired:
            return None
        return 128 - code if code < 0 else code

    def signal(self, sig):
        self.proc.send_signal(sig)

    def sleeps_in_poll(self):
        """The main thread sleeps in a poll; with the X server stopped, that is the wait for
        the display connection."""
        try:
            with open(f"/proc/{self.proc.pid}/wchan") as f:
                return "poll" in f.read()
        except OSError:
            return False

    def kill(self):
        if self.running():
            self.proc.kill()
            self.proc.wait()

    def loop(self):
        """What the frame loop last told: frames, events, sleeping, screen, the frame the
        screen was built at and where a game controller's pointer is (None while the mouse's
        counts); None before the first report."""
        try:
            with open(self.beacon_path) as f:
                m = self.BEACON.search(f.read())
        except OSError:
            return None
        if not m:
            return None
        frames, events, sleeping, screen, since = (int(v) for v in m.groups()[:5])
        pad = tuple(int(v) for v in m.groups()[5:]) if m.group(6) is not None else None
        return {"frames": frames, "events": events, "sleeping": sleeping == 1,
                "screen": screen, "since": since,
                "pad": pad if pad is not None and pad[0] >= 0 else None}

    def events_taken(self):
        report = self.loop()
        return report["events"] if report else 0

    def quiet_after(self, frames, more):
        """True once the loop sleeps after the frame count given, or drew `more` frames after
        it; a screen that always moves never sleeps."""
        report = self.loop()
        return report is not None and (
            (report["sleeping"] and report["frames"] >= frames)
            or report["frames"] >= frames + more)

    def sent(self, before, count, more=2, what="input"):
        """After input: waits until the game took `count` input events more than `before`,
        then until the frames they asked for are drawn."""
        # Input that ends the game, such as Ctrl+Q, is taken when it ends.
        self.wait_until(lambda: self.events_taken() >= before + count,
                        f"the game to take {what}", may_end=True)
        if not self.running():
            return
        frames = self.loop()["frames"]
        self.wait_until(lambda: self.quiet_after(frames, more), f"the frames after {what}",
                        may_end=True)

    def stats_lines(self):
        return self.STATS.findall(self.stderr())

    def wait_frames(self, lines=1, timeout=DEADLINE):
        """Waits for statistics lines, which the loop prints about once a second, drawing or
        sleeping."""
        have = len(self.stats_lines())
        end = time.monotonic() + timeout
        while time.monotonic() < end:
            if len(self.stats_lines()) >= have + lines:
                return
            self.check_alive()
            time.sleep(0.05)
        raise Failure(f"no statistics line for {timeout} s: the frame loop stands still")

    def frames(self):
        return sum(int(n) for n in self.stats_lines())

    def wait_window(self, timeout=DEADLINE):
        end = time.monotonic() + timeout
        while time.monotonic() < end:
            self.check_alive()
            r = subprocess.run(["xdotool", "search", "--onlyvisible", "--name",
                                "^Pelvaro's Puzzle$"], env=self.env, capture_output=True,
                               text=True, timeout=10)
            ids = r.stdout.split()
            if ids:
                self.window = ids[0]
                return
            time.sleep(0.1)
        raise Failure(f"the window did not appear within {timeout} s")

    # --- window ------------------------------------------------------------------------

    def xdo(self, *args):
        r = subprocess.run(["xdotool", *map(str, args)], env=self.env, timeout=20,
                           stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, text=True)
        if r.returncode != 0:
            raise subprocess.CalledProcessError(r.returncode, r.args, stderr=r.stderr)

    def geometry(self):
        r = subprocess.run(["xdotool", "getwindowgeometry", "--shell", self.window],
                           env=self.env, capture_output=True, text=True, timeout=10)
        g = dict(line.split("=", 1) for line in r.stdout.split() if "=" in line)
        return int(g["X"]), int(g["Y"]), int(g["WIDTH"]), int(g["HEIGHT"])

    def size(self):
        return self.geometry()[2:]

    def resize(self, w, h):
        self.xdo("windowsize", self.window, w, h)
        self.wait_until(lambda: self.size() == (w, h), "window resize")
        self.settle()

    def move_window(self, x, y):
        self.xdo("windowmove", self.window, x, y)
        self.wait_until(lambda: self.geometry()[:2] == (x, y), "window move")
        self.settle()

    def wait_until(self, cond, what, timeout=DEADLINE, may_end=False):
        """Waits for cond; the game ending meanwhile fails the wait unless it may end, as
        after input that quits it (a sanitizer report fails it all the same)."""
        end = time.monotonic() + timeout
        while time.monotonic() < end:
            if cond():
                return
            # One look at the process: it may end between two.
            if self.running():
                self.check_clean()
            elif may_end:
                self.check_clean()
                return
            else:
                self.check_alive()
            time.sleep(0.05)
        raise Failure(f"timed out after {timeout} s waiting for {what}")

    # --- input -------------------------------------------------------------------------

    def pause(self, frames=3):
        """Until the loop has drawn a few frames more, or sleeps with nothing to draw."""
        report = self.loop()
        start = report["frames"] if report else 0
        self.wait_until(lambda: self.quiet_after(start, frames), f"{frames} frames")

    def screen(self):
        report = self.loop()
        return report["screen"] if report else None

    def settle(self, screen=None):
        """After a screen change: the screen on top (the one named, when given) is built, has
        drawn its first frames and is quiet, so it takes the next input."""
        def ready():
            r = self.loop()
            return (r is not None and (screen is None or r["screen"] == SCREENS[screen])
                    and r["frames"] >= r["since"] + 1)
        self.wait_until(ready, f"the {screen or 'new'} screen to show")
        self.pause(2)
        self.check_alive()

    def move(self, x, y):
        x, y = int(round(x)), int(round(y))
        there = self.pointer == (x, y) if self.pointer is not None else self.pointer_at(x, y)
        before = self.events_taken()
        self.xdo("mousemove", "--window", self.window, x, y)
        # The pointer already there sends nothing.
        self.sent(before, 0 if there else 1, what=f"the move to {x},{y}")
        self.pointer = (x, y)

    def pointer_at(self, x, y):
        """Whether the pointer is at this point of the window, asked of the X server."""
        r = subprocess.run(["xdotool", "getmouselocation", "--shell"], env=self.env,
                           capture_output=True, text=True, timeout=10)
        at = dict(line.split("=", 1) for line in r.stdout.split() if "=" in line)
        wx, wy, _, _ = self.geometry()
        return (int(at.get("X", -1)) - wx, int(at.get("Y", -1)) - wy) == (x, y)

    def down(self, button=1):
        before = self.events_taken()
        self.xdo("mousedown", button)
        self.sent(before, 1, what=f"the press of button {button}")

    def up(self, button=1):
        if button == 1:
            # Two left releases within 0.3 s count as a double click.
            wait = self.last_release + 0.35 - time.monotonic()
            if wait > 0:
                time.sleep(wait)
        before = self.events_taken()
        self.xdo("mouseup", button)
        if button == 1:
            self.last_release = time.monotonic()
        self.sent(before, 1, what=f"the release of button {button}")

    def click(self, x, y, button=1):
        self.move(x, y)
        self.down(button)
        self.up(button)

    def drag(self, x0, y0, x1, y1, steps=4):
        self.move(x0, y0)
        self.down()
        for i in range(1, steps + 1):
            t = i / steps
            self.move(x0 + (x1 - x0) * t, y0 + (y1 - y0) * t)
        self.up()

    def wheel(self, x, y, notches):
        """Positive notches turn the wheel up."""
        self.move(x, y)
        button = 4 if notches > 0 else 5
        for _ in range(abs(notches)):
            before = self.events_taken()
            self.xdo("click", button)
            self.sent(before, 1, what="a wheel notch")

    def drop_file(self, path):
        """Drops the file on the window as a file manager does, through XDND."""
        subprocess.run([self.s.drop_exe, self.window, path], env=self.env, timeout=90,
                       check=True, stdout=subprocess.DEVNULL)
        # The drop moves SDL's pointer over the window without an event of its own.
        self.pointer = None
        self.pause()

    def close_window(self):
        """Asks the window to close, as its close button in a window manager's frame does."""
        subprocess.run([self.s.close_exe, self.window], env=self.env, timeout=30, check=True,
                       stdout=subprocess.DEVNULL)

    def key(self, *keys):
        self.xdo("windowfocus", "--sync", self.window)
        before = self.events_taken()
        self.xdo("key", *keys)
        self.sent(before, input_events(keys), what="the keys " + " ".join(keys))

    def key_down(self, key):
        before = self.events_taken()
        self.xdo("keydown", key)
        self.sent(before, 1, what=f"{key} held")

    def key_up(self, key):
        before = self.events_taken()
        self.xdo("keyup", key)
        self.sent(before, 1, what=f"{key} let go")

    # --- screen ------------------------------------------------------------------------

    def pixels(self):
        """The window's pixels now: width, height and RGB bytes."""
        path = os.path.join(self.s.dir, "window.ppm")
        subprocess.run(["import", "-display", self.s.x.display, "-window", self.window, "-depth", "8",
                        "ppm:" + path], env=self.env, timeout=30, check=True,
                       stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        return read_ppm(path)

    def patch(self, x, y, r=24, pixels=None):
        """The window's pixels in the square of half-width r around (x, y), from the pixels
        given or from the window now."""
        w, h, data = pixels or self.pixels()
        x0, y0 = int(round(x)), int(round(y))
        rows = []
        for yy in range(max(0, y0 - r), min(h, y0 + r + 1)):
            start = (yy * w + max(0, x0 - r)) * 3
            rows.append(data[start:(yy * w + min(w, x0 + r + 1)) * 3])
        return b"".join(rows)

    def share(self, rect, color, tolerance=6):
        """Share of the pixels in rect (x, y, w, h) that have nearly this colour."""
        w, h, data = self.pixels()
        x0, y0, rw, rh = (int(v) for v in rect)
        hits = total = 0
        for y in range(max(0, y0), min(h, y0 + rh), 2):
            row = y * w * 3
            for x in range(max(0, x0), min(w, x0 + rw), 2):
                i = row + x * 3
                total += 1
                if all(abs(data[i + k] - color[k]) <= tolerance for k in range(3)):
                    hits += 1
        return hits / total if total else 0.0
