"""The end-to-end scenarios; each takes a harness.Session and raises Failure on a fault."""

import glob
import os
import signal
import subprocess
import sys
import time

import big_photo
import flows
import harness
import photos
import table
import geometry as geo
from flows import expect, placed
from gamepad import VirtualPad
from harness import ACCENT, INK, PANEL
from hung_share import HungShare, unavailable_reason
from keyboard import keyboard  # noqa: F401  (a scenario run.py finds here)

EASY_ROWS, EASY_COLS = 5, 6
# A photo's dialog marks about 96 pieces until another count is chosen.
PHOTO_DEFAULT, FEWEST = 2, 0
# The test photos' grids, their pieces nearest square: the upright portrait photo (3:4) and
# the large one (3:2) at about 24 pieces, the square PNG at about 96.
PORTRAIT_GRID, LARGE_GRID, PNG_GRID = (6, 4), (4, 6), (10, 10)
SCATTER, TRAY, SCROLL_TRAY = 0, 1, 2
WINDOW_KEYS = ("windowW", "windowH", "windowX", "windowY")


def plan_here(s, g, level, count, demo=0, grid=(EASY_ROWS, EASY_COLS)):
    w, h = g.size()
    return s.plan(level, grid[0], grid[1], w, h, geo.PLAY_HEADER, SCATTER, count, demo)


def new_scattered_game(s, count, env=None, demo=0):
    """A started game at the easiest grid on the scattered table, with drags for `count` of
    its pieces planned."""
    g = s.start(env=env)
    flows.past_splash(g)
    flows.choose_game_options(g, 0, SCATTER)
    flows.open_menu_item(g, geo.MENU_NEW)
    return g, plan_here(s, g, "level1", count, demo)


def first_start(s):
    g = s.start()
    flows.past_splash(g)
    expect(not flows.menu_has_continue(g), "a fresh start offers a game to continue")
    flows.choose_game_options(g, 0, SCATTER)
    d = s.dump_when(lambda d: d["difficulty"] == "0" and d["boardLayout"] == "0")
    expect(d["difficulty"] == "0" and d["boardLayout"] == "0",
           f"settings screen choices not saved: {d['difficulty']} {d['boardLayout']}")

    flows.open_menu_item(g, geo.MENU_NEW)
    started = time.monotonic()
    moves = plan_here(s, g, "level1", EASY_ROWS * EASY_COLS)
    expect(len(moves) == EASY_ROWS * EASY_COLS, f"only {len(moves)} pieces can be reached")
    flows.play(g, moves[:-1])
    # The autosave follows a drop by up to its delay, so the last drop may not be on disk yet.
    d = s.dump_when(lambda d: len(placed(d)) == len(moves) - 1)
    expect(d["current.valid"] == "1" and len(placed(d)) == len(moves) - 1,
           f"autosave after the drops holds {len(placed(d))} placed pieces")
    flows.play(g, moves[-1:])
    played_ms = (time.monotonic() - started) * 1000
    d = s.dump_when(lambda d: d["solves"] and d["current.valid"] == "0")
    expect(d["solves"], "no solve record")
    expect(d["current.valid"] == "0", "the solved game is still stored")
    expect(len(d["solves"]) == 1, f"{len(d['solves'])} solve records")
    rec = d["solves"][0]
    expect((rec["imageId"], rec["rows"], rec["cols"]) == ("level1", EASY_ROWS, EASY_COLS),
           f"solve record {rec}")
    expect(0 < rec["elapsedMs"] <= played_ms + 1000,
           f"solve time {rec['elapsedMs']} ms for {played_ms:.0f} ms of play")

    # The solved screen follows the animation; "Back to menu" beside "Next level" returns.
    flows.wait_for_solved_screen(g)
    w, h = g.size()
    s.screenshot("solved")
    picture = g.share((w / 2 - 100, h / 2 - 100, 200, 200), INK, 4)
    expect(picture < 0.2, f"no photograph on the solved screen ({picture:.2f} background)")
    g.click(*geo.solved_back_to_menu(w, h, True))
    g.settle("menu")
    expect(not flows.menu_has_continue(g), "a solved game is offered to continue")

    flows.open_menu_item(g, geo.MENU_GALLERY)
    (x, y, cw, ch), th = geo.gallery_card(w, h, 0)
    first = g.share((x + 10, y + 40, cw - 20, th - 50), INK, 4)
    (x2, y2, cw2, _), _ = geo.gallery_card(w, h, 1)
    second = g.share((x2 + 10, y2 + 10, cw2 - 20, th - 20), INK, 4)
    s.screenshot("gallery")
    expect(first < 0.5 and second > 0.95,
           f"gallery cards: first {first:.2f}, second {second:.2f} background")
    g.key("Escape")
    g.settle("menu")

    # Level 2 is unlocked: its first chip starts it, and the autosave names it.
    flows.open_menu_item(g, geo.MENU_LEVELS)
    g.click(*geo.level_chip(w, h, 1, 0))
    g.settle("playing")
    flows.play(g, plan_here(s, g, "level2", 1))
    d = s.dump_when(lambda d: d.get("current.imageId") == "level2" and len(placed(d)) == 1)
    expect(d.get("current.imageId") == "level2" and len(placed(d)) == 1,
           f"level 2 game not started: {d.get('current.imageId')}")
    g.key("Escape")
    g.settle("menu")
    g.key("ctrl+q")
    expect(g.exit_status(30) == 0, "Ctrl+Q did not end the game with status 0")


def resume(s):
    g, moves = new_scattered_game(s, 4)
    flows.play(g, moves)
    # Past the autosave delay after the last drop.
    before = s.dump_when(lambda d: placed(d) == {m[0] for m in moves})
    expect(placed(before) == {m[0] for m in moves},
           f"saved placed pieces {sorted(placed(before))}, dropped {[m[0] for m in moves]}")
    g.kill()

    g = s.start()
    flows.past_splash(g)
    expect(flows.menu_has_continue(g), "no continue button after the kill")
    w, h = g.size()
    resumed = time.monotonic()
    g.click(*geo.menu(w, h, geo.MENU_CONTINUE, True))
    g.settle("playing")
    extra = plan_here(s, g, "level1", 1)
    flows.play(g, extra)
    after = s.dump_when(lambda d: placed(d) == placed(before) | {extra[0][0]})
    since_ms = (time.monotonic() - resumed) * 1000
    expect(placed(after) == placed(before) | {extra[0][0]},
           f"placed after resuming: {sorted(placed(after))}")
    for pid, p in before["pieces"].items():
        if pid == extra[0][0]:
            continue
        q = after["pieces"][pid]
        expect(abs(p["x"] - q["x"]) < 0.01 and abs(p["y"] - q["y"]) < 0.01,
               f"piece {pid} moved from {p} to {q}")
    e0, e1 = int(before["current.elapsedMs"]), int(after["current.elapsedMs"])
    expect(e0 + 300 < e1 <= e0 + since_ms + 500,
           f"clock {e0} ms before the kill, {e1} ms after {since_ms:.0f} ms resumed")
    g.signal(signal.SIGTERM)
    expect(g.exit_status(30) == 0, "SIGTERM did not end the game with status 0")


def settings_persist(s):
    g = s.start()
    flows.past_splash(g)
    flows.open_menu_item(g, geo.MENU_SETTINGS)
    w, h = g.size()
    col = geo.SettingsColumn(w)
    g.click(*col.option(col.layout_y, TRAY))
    g.click(*col.option(col.zoom_y, 2))
    g.click(*col.option(col.rotation_y, 2))
    g.click(*col.row_end(col.hide_border_y))
    g.click(*col.row_end(col.ghost_image_y))
    g.click(*col.swatch(1, 1))  # board colour 0x4A9EFF
    g.wheel(w / 2, h / 2, -40)
    g.settle()
    col = geo.SettingsColumn(w, col.max_scroll(h))
    g.click(*col.swatch(4, 5))  # grid colour 0xF5A623
    g.click(*col.slider(col.music_y, 0.8))
    g.click(*col.slider(col.sfx_y, 0.2))
    g.click(*col.language_button())
    g.settle()
    g.click(*geo.language_row(w, h, 3))  # French, the third catalogue
    g.settle()
    g.key("Escape")
    g.settle()
    g.move_window(140, 90)
    g.resize(1100, 760)
    # Window changes are saved at most every two seconds while the game runs.
    placed_window = ("1100", "760", "140", "90")
    d = s.dump_when(lambda d: tuple(d[k] for k in WINDOW_KEYS) == placed_window)
    expect(tuple(d[k] for k in WINDOW_KEYS) == placed_window,
           f"window saved while running as {tuple(d[k] for k in WINDOW_KEYS)}")
    g.key("ctrl+q")
    expect(g.exit_status(30) == 0, "Ctrl+Q did not end the game with status 0")

    want = {"boardLayout": "1", "boardZoomMode": "2", "rotationMode": "2",
            "hideConnectedBorder": "1", "ghostImage": "1", "boardColor": "#4a9eff", "gridColor": "#f5a623",
            "language": "fr", "windowW": "1100", "windowH": "760", "windowX": "140",
            "windowY": "90", "bgColor": "none"}
    d = s.dump()
    wrong = {k: d.get(k) for k, v in want.items() if d.get(k) != v}
    expect(not wrong, f"settings not kept: {wrong}")
    expect(abs(float(d["musicVolume"]) - 0.8) < 0.01 and abs(float(d["sfxVolume"]) - 0.2) < 0.01,
           f"volumes {d['musicVolume']} {d['sfxVolume']}")

    g = s.start()
    expect(g.geometry() == (140, 90, 1100, 760), f"window came back at {g.geometry()}")
    g.key("ctrl+q")
    expect(g.exit_status(30) == 0, "Ctrl+Q did not end the game with status 0")
    again = s.dump()
    expect(all(again[k] == d[k] for k in want), "a plain start and quit changed the settings")


def mirrored_settings(s):
    """In Arabic the settings screen reads from the right: the back button stands top right,
    and every control answers at the mirror image of its place in English."""
    g = s.start(env={"LANGUAGE": "ar"})
    flows.past_splash(g)
    flows.open_menu_item(g, geo.MENU_SETTINGS)
    w, h = g.size()
    right = geo.back_button(w, h, rtl=True)
    left = geo.back_button(w, h)
    g.wait_until(lambda: g.share(right, ACCENT, 40) > 0.005, "the back button at the top right")
    expect(g.share(left, ACCENT, 40) == 0,
           f"accent at the top left, where the back button stands in English: "
           f"{g.share(left, ACCENT, 40):.3f}")
    col = geo.SettingsColumn(w, rtl=True)
    g.click(*col.difficulty(4))
    g.click(*col.option(col.layout_y, SCATTER))
    g.click(*col.option(col.zoom_y, 2))
    g.click(*col.swatch(1, 1))  # board colour 0x4A9EFF
    g.wheel(w / 2, h / 2, -40)
    g.settle()
    col = geo.SettingsColumn(w, col.max_scroll(h), rtl=True)
    g.click(*col.slider(col.music_y, 0.8))
    g.click(*col.slider(col.sfx_y, 0.3))
    x, y, bw, bh = right
    g.click(x + bw - 20, y + bh / 2)
    g.settle("menu")
    g.key("ctrl+q")
    expect(g.exit_status(30) == 0, "Ctrl+Q did not end the game with status 0")
    d = s.dump()
    want = {"difficulty": "4", "boardLayout": "0", "boardZoomMode": "2", "boardColor": "#4a9eff"}
    wrong = {k: d.get(k) for k, v in want.items() if d.get(k) != v}
    expect(not wrong, f"mirrored clicks chose {wrong}, not {want}")
    expect(abs(float(d["musicVolume"]) - 0.8) < 0.01 and abs(float(d["sfxVolume"]) - 0.3) < 0.01,
           f"volumes {d['musicVolume']} {d['sfxVolume']}")


def open_settings_at(g, scale):
    """The settings screen from a fresh game's menu drawn at the interface scale given."""
    w, h = g.size()
    x, y = geo.menu(w / scale, h / scale, geo.MENU_SETTINGS, False)
    g.click(x * scale, y * scale)
    g.settle("settings")


def choose_interface_size(s, g, scale, index, stored):
    """Scrolls the settings drawn at `scale` to their end, picks the interface size `index`
    (0 Automatic, then 100, 125, 150 and 200 %) and goes back, which saves it."""
    w, h = g.size()
    g.wheel(w / 2, h / 2, -40)
    g.settle()
    col = geo.SettingsColumn(w / scale)
    col = geo.SettingsColumn(w / scale, col.max_scroll(h / scale))
    x, y = col.option(col.interface_size_y, index, 5)
    g.click(x * scale, y * scale)
    g.key("Escape")
    g.settle("menu")
    d = s.dump_when(lambda d: d["interfaceSize"] == stored)
    expect(d["interfaceSize"] == stored, f"interface size stored as {d['interfaceSize']}")


def interface_scale(s):
    """The screens are laid out in units of the interface scale, and the pointer reaches them
    in those units: a control is hit only where the scaled layout puts it."""
    g = s.start()
    flows.past_splash(g)
    open_settings_at(g, 1)
    # 200 % does not leave a 1280 x 800 window the smallest layout; 125 % does.
    choose_interface_size(s, g, 1, 4, "200")
    open_settings_at(g, 1.25)
    choose_interface_size(s, g, 1.25, 0, "auto")
    open_settings_at(g, 1)
    g.key("Escape")
    g.settle("menu")
    # Automatic: a 2560 x 1440 window is drawn at 125 %.
    g.resize(2560, 1440)
    open_settings_at(g, 1.25)
    g.key("ctrl+q")
    expect(g.exit_status(30) == 0, "Ctrl+Q did not end the game with status 0")


def damaged_files(s):
    # A real record and a real saved game: the demo share places most pieces.
    demo = {"VOSTREL_DEMO": "90"}
    g, moves = new_scattered_game(s, 3, env=demo, demo=90)
    flows.play(g, moves)
    flows.wait_for_solved_screen(g)
    w, h = g.size()
    g.click(*geo.solved_back_to_menu(w, h, True))
    g.settle("menu")
    flows.open_menu_item(g, geo.MENU_NEW)
    flows.play(g, plan_here(s, g, "level2", 1, 90))
    s.dump_when(lambda d: d.get("current.imageId") == "level2")
    g.key("ctrl+q")
    expect(g.exit_status(30) == 0, "Ctrl+Q did not end the game with status 0")
    d = s.dump()
    expect(len(d["solves"]) == 1 and d.get("current.imageId") == "level2",
           f"set-up: {len(d['solves'])} solves, game {d.get('current.imageId')}")

    saves = os.path.join(s.data, "saves.dat")
    with open(saves, "r+b") as f:
        data = bytearray(f.read())
        data[len(data) // 2] ^= 0x01
        f.seek(0)
        f.write(data)
    g = s.start()
    err = g.stderr()
    expect(f"[storage] {saves} war nicht lesbar" in err, "no [storage] message:\n" + err)
    expect(os.path.exists(saves + ".manipuliert") and not os.path.exists(saves),
           "the damaged saves.dat was not moved aside")
    flows.past_splash(g)
    expect(not flows.menu_has_continue(g), "the damaged saved game is offered")
    flows.open_menu_item(g, geo.MENU_GALLERY)
    (x, y, cw, _), th = geo.gallery_card(w, h, 0)
    expect(g.share((x + 10, y + 10, cw - 20, th - 20), INK, 4) > 0.95,
           "the gallery shows a record from the damaged file")
    g.key("Escape")
    g.settle("menu")
    # With no records "New Puzzle" starts level 1; the next save holds no records either.
    flows.open_menu_item(g, geo.MENU_NEW)
    flows.play(g, plan_here(s, g, "level1", 1))
    d = s.dump_when(lambda d: d.get("current.imageId") == "level1")
    expect(d.get("current.imageId") == "level1" and not d["solves"],
           f"after the damaged file: game {d.get('current.imageId')}, {len(d['solves'])} solves")
    g.key("ctrl+q")
    expect(g.exit_status(30) == 0, "Ctrl+Q did not end the game with status 0")

    settings = os.path.join(s.data, "settings.dat")
    plain = '{"boardLayout":"tray","difficulty":"hard","language":"fr"}'
    with open(settings, "w") as f:
        f.write(plain)
    g = s.start()
    err = g.stderr()
    expect(f"[storage] {settings} war nicht lesbar" in err, "no [storage] message:\n" + err)
    with open(settings + ".manipuliert") as f:
        expect(f.read() == plain, "the moved settings file changed")
    g.key("ctrl+q")
    expect(g.exit_status(30) == 0, "Ctrl+Q did not end the game with status 0")
    d = s.dump()
    expect((d["language"], d["boardLayout"], d["difficulty"]) == ("-", "2", "1"),
           f"settings after the plain file: {d['language']} {d['boardLayout']} {d['difficulty']}")


def data_files(s):
    """Name and bytes of every file in the data directory; its folders (the photos' copies,
    which the start looks into) are not among them."""
    files = {}
    for name in sorted(os.listdir(s.data)):
        path = os.path.join(s.data, name)
        if os.path.isfile(path):
            with open(path, "rb") as f:
                files[name] = f.read()
    return files


def other_named_windows(s, owner_window):
    """The windows with a title other than owner_window, where a message box stands."""
    r = subprocess.run(["xdotool", "search", "--classname", ""], env=s.env, capture_output=True,
                       text=True, timeout=10)
    named = []
    for w in r.stdout.split():
        if w == owner_window:
            continue
        name = subprocess.run(["xdotool", "getwindowname", w], env=s.env, capture_output=True,
                              text=True, timeout=10).stdout.strip()
        if name:
            named.append(w)
    return named


def answer_message_box(s, owner_window):
    """Presses Return in every other top-level window with a title, where a message box
    stands; True when there was one. Boxes need X core fonts, which not every server has."""
    boxes = other_named_windows(s, owner_window)
    for w in boxes:
        subprocess.run(["xdotool", "windowfocus", "--sync", w, "key", "Return"], env=s.env,
                       timeout=10, check=False, capture_output=True)
    return bool(boxes)


def start_second(s, g, label, args=(), cwd=None):
    """Starts the game again while g runs and answers the message box it may show; returns
    its exit status, None when it did not end by itself, and its console."""
    err_path = os.path.join(s.dir, label + ".err")
    with open(err_path, "wb") as err:
        second = subprocess.Popen([s.game_exe, *args], env=s.env, cwd=cwd,
                                  stdout=subprocess.DEVNULL, stderr=err)
    try:
        end = time.monotonic() + 30
        while second.poll() is None and time.monotonic() < end:
            with open(err_path, "rb") as f:
                told = b"[start]" in f.read()
            if told and answer_message_box(s, g.window):
                s.screenshot(label)
            time.sleep(0.2)
        status = second.poll()
    finally:
        if second.poll() is None:
            second.kill()
            second.wait()
    with open(err_path, "rb") as f:
        return status, f.read().decode(errors="replace")


def second_start(s):
    g, moves = new_scattered_game(s, 2)
    flows.play(g, moves[:1])
    s.dump_when(lambda d: placed(d) == {moves[0][0]})
    before = data_files(s)
    expect("saves.dat" in before and "settings.dat" in before, f"set-up: files {list(before)}")

    status, err_text = start_second(s, g, "second_start")
    expect(status == 1, f"the second start did not end by itself with status 1: {status}\n"
           + err_text[-2000:])
    expect(f"[start] Ein anderes Spiel nutzt schon {s.data}" in err_text,
           "no [start] line:\n" + err_text)
    expect(data_files(s) == before, "the second start changed the data directory")

    # The first game goes on saving as before.
    flows.play(g, moves[1:])
    d = s.dump_when(lambda d: placed(d) == {m[0] for m in moves})
    expect(placed(d) == {m[0] for m in moves}, f"saved after the second start: {sorted(placed(d))}")
    g.key("ctrl+q")
    expect(g.exit_status(30) == 0, "Ctrl+Q did not end the game with status 0")


def second_start_signal(s):
    """The second start's message box, which runs its own loop in a process of its own, ends
    together with that start at the first SIGTERM."""
    g = s.start()
    flows.past_splash(g)
    err_path = os.path.join(s.dir, "second_start_signal.err")
    with open(err_path, "wb") as err:
        second = subprocess.Popen([s.game_exe], env=s.env, stdout=subprocess.DEVNULL, stderr=err)
    try:
        end = time.monotonic() + harness.DEADLINE
        while (second.poll() is None and not other_named_windows(s, g.window)
               and time.monotonic() < end):
            time.sleep(0.1)
        if second.poll() is not None:
            # Boxes need X core fonts, which not every server has; without one it ends at once.
            expect(second.returncode == 1, f"the second start ended with {second.returncode}")
            print("no message box on this X server; its end at a signal is not seen")
            return
        expect(other_named_windows(s, g.window),
               f"no message box within {harness.DEADLINE} s")
        s.screenshot("second_start_box")
        second.send_signal(signal.SIGTERM)
        try:
            status = second.wait(30)
        except subprocess.TimeoutExpired:
            status = None
        expect(status == -signal.SIGTERM or status == 128 + signal.SIGTERM,
               f"one SIGTERM did not end the second start within 30 s: {status}")
        end = time.monotonic() + 30
        while other_named_windows(s, g.window) and time.monotonic() < end:
            time.sleep(0.1)
        expect(not other_named_windows(s, g.window), "the message box stayed for 30 s")
    finally:
        if second.poll() is None:
            second.kill()
            second.wait()
    g.check_alive()
    g.key("ctrl+q")
    expect(g.exit_status(30) == 0, "Ctrl+Q did not end the game with status 0")


def handoff_sockets(s):
    return glob.glob(os.path.join(s.env["XDG_RUNTIME_DIR"], "vostrel-*.sock"))


def second_start_photo(s):
    """A photo opened while the game runs, as a file manager's "Open with" does: the second
    start hands it to the running game, which offers it over the menu, and ends with status 0.
    With nobody taking it, as with an older game running, it ends as a start without a photo."""
    pictures = photos.make_folder(s.env["HOME"])
    folder, name = os.path.split(pictures[photos.PNG])
    g = s.start()
    flows.past_splash(g)
    flows.choose_game_options(g, 0, SCATTER)
    sockets = handoff_sockets(s)
    expect(len(sockets) == 1, f"hand-over sockets {sockets}")
    before = data_files(s)

    os.rename(sockets[0], sockets[0] + ".weg")
    try:
        status, err_text = start_second(s, g, "second_start_unheard", [pictures[photos.PNG]])
    finally:
        os.rename(sockets[0] + ".weg", sockets[0])
    expect(status == 1, f"the unheard second start did not end with status 1: {status}\n"
           + err_text[-2000:])
    expect(f"[start] Ein anderes Spiel nutzt schon {s.data}" in err_text,
           "no [start] line:\n" + err_text)
    expect(flows.offer_marked(g) is None, "a difficulty dialog for a photo nobody took")

    # A name relative to the second start's own directory, as file managers may pass.
    status, err_text = start_second(s, g, "second_start_photo", [name], cwd=folder)
    expect(status == 0, f"the second start with a photo ended with {status}\n" + err_text[-2000:])
    expect(f"[start] Foto an das laufende Spiel übergeben: {pictures[photos.PNG]}" in err_text
           and "Ein anderes Spiel" not in err_text, "console of the second start:\n" + err_text)
    expect(data_files(s) == before, "the second starts changed the data directory")
    flows.wait_for_offer(g, PHOTO_DEFAULT)
    s.screenshot("offer_handed_over")
    flows.start_offer(g)
    d = s.dump_when(lambda d: photo_named(d, photos.PNG))
    expect(photo_named(d, photos.PNG), f"imported photos {[p['name'] for p in d['photos']]}")
    g.key("ctrl+q")
    expect(g.exit_status(30) == 0, "Ctrl+Q did not end the game with status 0")
    expect(not handoff_sockets(s), f"sockets left at the end: {handoff_sockets(s)}")


def termination(s):
    g, moves = new_scattered_game(s, 2)
    flows.play(g, moves[:1])
    g.xdo("windowfocus", "--sync", g.window)
    # The second drop is saved at once; the undo right after it waits out the autosave
    # delay, so only the orderly end after SIGTERM can write it.
    _, gx, gy, rx, ry = moves[1]
    g.move(gx, gy)
    g.down()
    g.move((gx + rx) / 2, (gy + ry) / 2)
    g.move(rx, ry)
    g.up()
    # When the release went out: the drop's save comes after it, so the undo's autosave
    # cannot come before this plus its delay.
    dropped = g.last_release
    # The game reads Ctrl from the frame's modifier state, so it is held across frames.
    g.key_down("ctrl")
    g.key("z")
    g.key_up("ctrl")
    quick = time.monotonic() - dropped < 0.35
    sent_ms = time.time() * 1000
    g.signal(signal.SIGTERM)
    expect(g.exit_status(30) == 0, "SIGTERM did not end the game with status 0")
    d = s.dump()
    expect(placed(d) == {moves[0][0]}, f"saved after SIGTERM: {sorted(placed(d))}")
    if quick:
        expect(int(d["current.savedAt"]) >= sent_ms - 5, "the undo was not saved at the end")
    else:
        print(f"undo came {time.monotonic() - dropped:.2f} s after the drop; the end's own save "
              "is not told apart from the autosave")

    # Window changes are saved at most every two seconds while running, and at the end.
    g = s.start()
    g.resize(1200, 780)
    g.resize(1100, 740)
    g.signal(signal.SIGTERM)
    expect(g.exit_status(30) == 0, "SIGTERM did not end the game with status 0")
    d = s.dump()
    expect((d["windowW"], d["windowH"]) == ("1100", "740"),
           f"window size after SIGTERM: {d['windowW']}x{d['windowH']}")

    # A second signal ends the game at once even when its frame is stuck: with the X
    # server stopped, the frame waits for the display.
    g = s.start()
    flows.past_splash(g)
    w, h = g.size()
    g.click(*geo.menu(w, h, geo.MENU_CONTINUE, True))
    g.settle("playing")
    s.x.pause()
    try:
        g.wait_until(g.sleeps_in_poll, "the frame to wait for the stopped X server")
        g.signal(signal.SIGINT)
        expect(g.exit_status(0.5) is None, "the first SIGINT did not wait for the frame")
        g.signal(signal.SIGINT)
        status = g.exit_status(10)
    finally:
        s.x.resume()
    expect(status == 130, f"second SIGINT gave exit status {status}")


def ends_within_a_second(g, label):
    sent = time.monotonic()
    g.signal(signal.SIGTERM)
    status = g.exit_status(30)
    took = time.monotonic() - sent
    expect(status == 0, f"{label}: SIGTERM gave exit status {status}\n" + g.stderr()[-2000:])
    expect(took < 1.0, f"{label}: SIGTERM took {took:.2f} s to end the game")


def hung_share(s):
    """Photos on a network share that never answers, which no look at a file below it ever
    comes back from: a start naming one still opens a window that takes input and gives the
    photo up, one handed to the running game leaves it drawing, the photo picker opens on a
    pictures folder there, and SIGTERM ends each game within a second with status 0."""
    why = unavailable_reason()
    if why:
        print("skipped: " + why)
        sys.exit(harness.SKIP)
    share = os.path.join(s.dir, "share")
    photo = os.path.join(share, "Ferien.jpg")
    with HungShare(share):
        g = s.start([photo])
        flows.past_splash(g)
        g.wait_until(lambda: f"[photo] {photo} antwortet nicht" in g.stderr(),
                     "the photo on the hung share to be given up")
        s.screenshot("hung_share_given_up")
        ends_within_a_second(g, "named on the command line")

        g = s.start()
        flows.past_splash(g)
        status, err_text = start_second(s, g, "hung_share_handed_over", [photo])
        expect(status == 0, f"the second start ended with {status}\n" + err_text[-2000:])
        # The frame goes on while the photo is checked.
        g.wait_frames(2)
        expect(int(g.stats_lines()[-1]) > 0, f"frames per second {g.stats_lines()[-2:]}")
        s.screenshot("hung_share_checking")
        ends_within_a_second(g, "handed to the running game")

        config = os.path.join(s.env["HOME"], ".config")
        os.makedirs(config, exist_ok=True)
        with open(os.path.join(config, "user-dirs.dirs"), "w") as f:
            f.write(f'XDG_PICTURES_DIR="{share}/Bilder"\n')
        g = s.start(env={"VOSTREL_SCREEN": "photos"})
        g.wait_frames(2)
        expect(int(g.stats_lines()[-1]) > 0, f"frames per second {g.stats_lines()[-2:]}")
        s.screenshot("hung_share_picker")
        ends_within_a_second(g, "the photo picker on the share")


def game_of(dump, key):
    return next((g for g in dump["games"] if g["key"] == key), None)


def placed_in(dump, key):
    game = game_of(dump, key)
    return {pid for pid, p in game["pieces"].items() if p["placed"]} if game else set()


def two_games(s):
    """Level 1 at 5 x 6 halfway, then at 6 x 7 for a few pieces; the 5 x 6 chip resumes the
    first game where it was left, and both stay stored."""
    easy, medium = f"level1@{EASY_ROWS}x{EASY_COLS}", "level1@6x7"
    g = s.start()
    flows.past_splash(g)
    flows.choose_game_options(g, 0, SCATTER)
    w, h = g.size()
    flows.open_menu_item(g, geo.MENU_LEVELS)
    g.click(*geo.level_chip(w, h, 0, 0))
    g.settle("playing")
    half = plan_here(s, g, "level1", EASY_ROWS * EASY_COLS // 2)
    flows.play(g, half)
    before = s.dump_when(lambda d: placed_in(d, easy) == {m[0] for m in half})
    expect(placed_in(before, easy) == {m[0] for m in half},
           f"5 x 6 game holds {sorted(placed_in(before, easy))} placed")
    g.key("Escape")
    g.settle("menu")

    flows.open_menu_item(g, geo.MENU_LEVELS)
    g.click(*geo.level_chip(w, h, 0, 1))
    g.settle("playing")
    few = s.plan("level1", 6, 7, w, h, geo.PLAY_HEADER, SCATTER, 3)
    flows.play(g, few)
    mid = s.dump_when(lambda d: placed_in(d, medium) == {m[0] for m in few})
    expect(placed_in(mid, medium) == {m[0] for m in few},
           f"6 x 7 game holds {sorted(placed_in(mid, medium))} placed")
    expect([x["key"] for x in mid["games"]] == [medium, easy],
           f"stored games {[x['key'] for x in mid['games']]}")
    expect(game_of(mid, easy)["pieces"] == game_of(before, easy)["pieces"],
           "the 5 x 6 game changed while the 6 x 7 one was played")
    g.key("Escape")
    g.settle("menu")

    flows.open_menu_item(g, geo.MENU_LEVELS)
    s.screenshot("level_select_two_games")
    g.click(*geo.level_chip(w, h, 0, 0))
    g.settle("playing")
    extra = plan_here(s, g, "level1", 1)
    expect(extra and extra[0][0] not in placed_in(before, easy),
           f"the plan for the resumed game places {extra[:1]} again")
    flows.play(g, extra)
    want = placed_in(before, easy) | {extra[0][0]}
    after = s.dump_when(lambda d: placed_in(d, easy) == want)
    expect(placed_in(after, easy) == want,
           f"placed after resuming: {sorted(placed_in(after, easy))}")
    for pid, p in game_of(before, easy)["pieces"].items():
        if pid == extra[0][0]:
            continue
        q = game_of(after, easy)["pieces"][pid]
        expect(abs(p["x"] - q["x"]) < 0.01 and abs(p["y"] - q["y"]) < 0.01,
               f"piece {pid} moved from {p} to {q}")
    expect(game_of(after, easy)["elapsedMs"] >= game_of(before, easy)["elapsedMs"],
           "the 5 x 6 clock went back")
    expect([x["key"] for x in after["games"]] == [easy, medium],
           f"stored games after resuming {[x['key'] for x in after['games']]}")
    g.key("ctrl+q")
    expect(g.exit_status(30) == 0, "Ctrl+Q did not end the game with status 0")


def photo_named(dump, name):
    return next((p for p in dump["photos"] if p["name"] == name), None)


def own_photo(s):
    """A player's own photos: a file that is none starts the game as usual; the portrait phone
    photo, picked through Own Photo, is played upright at the easiest grid, solved and shown
    in the gallery; the 24-megapixel one, dropped on the menu, is played, the game killed and
    continued after a start with a photo named on the command line, whose dialog shows over
    the menu; a photo dropped on the game in play is played in its place. Each is cut at the
    count chosen for the first, about 24 pieces, in the grid of its own shape."""
    home = s.env["HOME"]
    pictures = photos.make_folder(home)
    notes = os.path.join(home, "Bilder", "Notizen.txt")
    with open(notes, "w") as f:
        f.write("Einkaufsliste\n")

    g = s.start([notes])
    flows.past_splash(g)
    g.wait_until(lambda: "[photo] " + notes in g.stderr(), "the console line about the file")
    told = [line for line in g.stderr().splitlines() if line.startswith("[photo]")]
    expect(len(told) == 1 and "kein JPEG- oder PNG-Bild" in told[0], f"console: {told}")
    expect(flows.offer_marked(g) is None, "a difficulty dialog for a file that is no photo")
    flows.choose_game_options(g, 0, SCATTER)
    w, h = g.size()

    # Own Photo: the folder's subfolder first, then the photos newest first; the portrait
    # photo's thumbnail stands upright. Its dialog marks the default count; the fewest are
    # chosen.
    flows.open_menu_item(g, geo.MENU_OWN_PHOTO)
    x, y, cw, _ = geo.pick_card(w, 1)
    thumb_upright = lambda p: (
        flows.share_in(p, (x + cw / 2 - 10, y + cw * 0.15, 20, cw * 0.1), photos.RED, 60) > 0.8
        and flows.share_in(p, (x + cw / 2 - 10, y + cw * 0.75, 20, cw * 0.1), photos.BLUE,
                           60) > 0.8)
    g.wait_until(lambda: thumb_upright(g.pixels()), "the portrait photo's upright thumbnail")
    s.screenshot("picker")
    g.click(x + cw / 2, y + cw / 2)
    flows.wait_for_offer(g, PHOTO_DEFAULT)
    s.screenshot("offer_portrait")
    flows.choose_offer(g, FEWEST)
    flows.start_offer(g)
    d = s.dump_when(lambda d: photo_named(d, photos.PORTRAIT))
    portrait = photo_named(d, photos.PORTRAIT)
    expect(portrait and (portrait["w"], portrait["h"]) == photos.PORTRAIT_SIZE,
           f"the portrait photo kept as {portrait}")
    g.settle()
    rows, cols = PORTRAIT_GRID
    moves = s.plan(portrait["id"], rows, cols, w, h, geo.PLAY_HEADER, SCATTER, rows * cols)
    _, _, bw, bh = s.board
    want = photos.PORTRAIT_SIZE[0] / photos.PORTRAIT_SIZE[1]
    expect(abs(bw / bh - want) < 0.02, f"board of {bw:.0f} x {bh:.0f} for an upright photo")
    expect(len(moves) == rows * cols, f"only {len(moves)} pieces can be reached")
    flows.play(g, moves)
    d = s.dump_when(lambda d: any(r["imageId"] == portrait["id"] for r in d["solves"]))
    expect([(r["imageId"], r["rows"], r["cols"]) for r in d["solves"]] ==
           [(portrait["id"], rows, cols)], f"solve records {d['solves']}")
    flows.wait_for_solved_screen(g)
    s.screenshot("solved_portrait")
    pixels = g.pixels()
    top = flows.share_in(pixels, (w / 2 - 40, h / 2 - 195, 80, 50), photos.RED, 60)
    bottom = flows.share_in(pixels, (w / 2 - 40, h / 2 + 145, 80, 50), photos.BLUE, 60)
    expect(top > 0.8 and bottom > 0.8,
           f"solved picture not upright: {top:.2f} red above, {bottom:.2f} blue below")
    g.key("Escape")
    g.settle()

    flows.open_menu_item(g, geo.MENU_GALLERY)
    s.screenshot("gallery_portrait")
    (x, y, cw, _), th = geo.gallery_card(w, h, 0)
    pixels = g.pixels()
    top = flows.share_in(pixels, (x + cw / 2 - 20, y + th * 0.15, 40, th * 0.15), photos.RED, 60)
    bottom = flows.share_in(pixels, (x + cw / 2 - 20, y + th * 0.7, 40, th * 0.15), photos.BLUE,
                            60)
    expect(top > 0.8 and bottom > 0.8,
           f"gallery card not the upright photo: {top:.2f} red, {bottom:.2f} blue")
    g.key("Escape")
    g.settle()

    # The 24-megapixel photo, dropped on the menu; killed after a few pieces.
    g.drop_file(pictures[photos.LARGE])
    flows.wait_for_offer(g, FEWEST)
    flows.start_offer(g)
    d = s.dump_when(lambda d: photo_named(d, photos.LARGE))
    large = photo_named(d, photos.LARGE)
    expect(large and (large["w"], large["h"]) == photos.LARGE_SIZE,
           f"the large photo kept as {large}")
    g.settle()
    key = f"{large['id']}@{LARGE_GRID[0]}x{LARGE_GRID[1]}"
    few = plan_here(s, g, large["id"], 3, grid=LARGE_GRID)
    flows.play(g, few)
    before = s.dump_when(lambda d: placed_in(d, key) == {m[0] for m in few})
    expect(placed_in(before, key) == {m[0] for m in few},
           f"the large photo's game holds {sorted(placed_in(before, key))} placed")
    g.kill()

    # Named on the command line: the dialog over the menu; Escape leaves the menu as it was.
    g = s.start([pictures[photos.PNG]])
    flows.past_splash(g, offered=True)
    flows.wait_for_offer(g, FEWEST)
    g.key("Escape")
    g.settle()
    expect(flows.offer_marked(g) is None, "the dialog stayed after Escape")
    expect(flows.menu_has_continue(g), "no continue button after the kill")
    g.click(*geo.menu(w, h, geo.MENU_CONTINUE, True))
    g.settle("playing")
    extra = plan_here(s, g, large["id"], 1, grid=LARGE_GRID)
    flows.play(g, extra)
    want = placed_in(before, key) | {extra[0][0]}
    after = s.dump_when(lambda d: placed_in(d, key) == want)
    expect(placed_in(after, key) == want,
           f"placed after continuing: {sorted(placed_in(after, key))}")
    expect([p["name"] for p in after["photos"]] == [photos.LARGE, photos.PORTRAIT],
           f"imported photos {[p['name'] for p in after['photos']]}")

    # Dropped on the playing screen: the dialog over the game, whose Start plays the dropped
    # photo and leaves the game in play stored as it was.
    g.drop_file(pictures[photos.PORTRAIT])
    flows.wait_for_offer(g, FEWEST)
    flows.start_offer(g)
    g.settle()
    first = plan_here(s, g, portrait["id"], 1, grid=PORTRAIT_GRID)
    flows.play(g, first)
    portrait_key = f"{portrait['id']}@{PORTRAIT_GRID[0]}x{PORTRAIT_GRID[1]}"
    d = s.dump_when(lambda d: placed_in(d, portrait_key) == {first[0][0]})
    expect(placed_in(d, portrait_key) == {first[0][0]},
           f"the dropped photo's game holds {sorted(placed_in(d, portrait_key))} placed")
    expect(placed_in(d, key) == want, f"the game left holds {sorted(placed_in(d, key))} placed")
    expect([p["name"] for p in d["photos"]] == [photos.PORTRAIT, photos.LARGE],
           f"imported photos after the drop {[p['name'] for p in d['photos']]}")
    g.key("ctrl+q")
    expect(g.exit_status(30) == 0, "Ctrl+Q did not end the game with status 0")


def open_level_photo(g):
    """The photo dialog of level 1's photo, from the picker's built-in pictures."""
    w, _ = g.size()
    flows.open_menu_item(g, geo.MENU_OWN_PHOTO)
    g.click(*geo.pick_builtin_tab(w))
    g.pause()
    x, y, cw, _ = geo.pick_card(w, 0, folder_line=False)
    g.click(x + cw / 2, y + cw / 2)


def photo_counts(s):
    """Level 1's photo from the built-in pictures, at about 1000 pieces: a 3:2 photo cut
    26 x 39, which starts and takes a piece; offered again, the count chosen last is marked and
    the game goes on. It is a photo puzzle beside the level: nothing counts for the level."""
    rows, cols = 26, 39
    key = f"picture-level1@{rows}x{cols}"
    g = s.start()
    flows.past_splash(g)
    flows.choose_game_options(g, 0, SCATTER)
    w, h = g.size()
    open_level_photo(g)
    flows.wait_for_offer(g, PHOTO_DEFAULT)
    flows.choose_offer(g, len(geo.OfferDialog.COUNTS) - 1)
    s.screenshot("offer_level_photo")
    flows.start_offer(g)
    g.settle("playing")
    one = s.plan("picture-level1", rows, cols, w, h, geo.PLAY_HEADER, SCATTER, 1)
    expect(len(one) == 1, "no piece of the 26 x 39 game can be reached")
    flows.play(g, one)
    d = s.dump_when(lambda d: placed_in(d, key) == {one[0][0]})
    expect(placed_in(d, key) == {one[0][0]}, f"the 26 x 39 game holds {sorted(placed_in(d, key))}")
    expect(len(game_of(d, key)["pieces"]) == rows * cols,
           f"the 26 x 39 game has {len(game_of(d, key)['pieces'])} pieces")
    g.key("Escape")
    g.settle("menu")

    open_level_photo(g)
    flows.wait_for_offer(g, len(geo.OfferDialog.COUNTS) - 1)
    s.screenshot("offer_level_photo_again")
    flows.start_offer(g)
    g.settle("playing")
    d = s.dump()
    expect(placed_in(d, key) == {one[0][0]}, f"the game went on with {sorted(placed_in(d, key))}")
    expect([x["key"] for x in d["games"]] == [key] and not d["solves"],
           f"stored games {[x['key'] for x in d['games']]}, solves {d['solves']}")
    g.key("ctrl+q")
    expect(g.exit_status(30) == 0, "Ctrl+Q did not end the game with status 0")


def import_at_the_end(s):
    """Nothing an ended game was writing is lost or left over: a temporary copy a killed
    import left under the import's own name is gone after the next start, while a file of
    another name stays; a photo still being imported when SIGTERM comes is on the list
    afterwards, its copies beside it and nothing else."""
    pictures = photos.make_folder(s.env["HOME"])
    folder = os.path.join(s.data, "photos")
    os.makedirs(folder, exist_ok=True)
    half = os.path.join(folder, "0123456789abcdef_blur.jpg.tmp")
    theirs = os.path.join(folder, "Notizen.tmp")
    for path in (half, theirs):
        with open(path, "w") as f:
            f.write("halb\n")

    g = s.start([pictures[photos.LARGE]])
    flows.past_splash(g)
    g.wait_until(lambda: flows.offer_marked(g) is not None, "the difficulty dialog")
    expect(not os.path.exists(half), "the killed import's temporary copy is still there")
    expect(os.path.exists(theirs), "a file of another name was removed")
    os.remove(theirs)

    flows.start_offer(g)
    # The signal once the import has begun writing, which its first file shows.
    g.wait_until(lambda: os.listdir(folder), "the import's first file")
    whole = any(n.endswith(".jpg") for n in os.listdir(folder))
    g.signal(signal.SIGTERM)
    expect(g.exit_status(60) == 0, "SIGTERM during the import did not end the game with status 0")
    if whole:
        print("the import had written a copy before the signal came")
    d = s.dump()
    large = photo_named(d, photos.LARGE)
    expect(large is not None, f"imported photos after SIGTERM: {d['photos']}")
    digits = large["id"][len("photo-"):]
    expect(sorted(os.listdir(folder)) == [digits + ".jpg", digits + "_blur.jpg"],
           f"the photos' folder holds {sorted(os.listdir(folder))}")


def photo_gone_card(w, h):
    """The left padding of the card a game whose photo's copy is gone shows over the board,
    and the centre of its button."""
    top = geo.PLAY_HEADER
    y = top + max((h - top - 236) / 2, 16)
    return (w / 2 - 210 + 4, y + 60, 12, 110), (w / 2, y + 236 - 43)


def missing_copy(s):
    """A game of an imported photo whose copy went missing says so and waits; its button opens
    the photo picker, and the photo given again brings the game back where it was."""
    pictures = photos.make_folder(s.env["HOME"])
    g = s.start()
    flows.past_splash(g)
    flows.choose_game_options(g, 0, SCATTER)
    g.drop_file(pictures[photos.PNG])
    flows.wait_for_offer(g, PHOTO_DEFAULT)
    flows.start_offer(g)
    d = s.dump_when(lambda d: photo_named(d, photos.PNG))
    photo = photo_named(d, photos.PNG)
    expect(photo, f"imported photos {[p['name'] for p in d['photos']]}")
    g.settle()
    key = f"{photo['id']}@{PNG_GRID[0]}x{PNG_GRID[1]}"
    few = plan_here(s, g, photo["id"], 1, grid=PNG_GRID)
    flows.play(g, few)
    want = {few[0][0]}
    expect(placed_in(s.dump_when(lambda d: placed_in(d, key) == want), key) == want,
           "the piece placed was not saved")
    g.key("ctrl+q")
    expect(g.exit_status(30) == 0, "Ctrl+Q did not end the game with status 0")
    os.remove(os.path.join(s.data, "photos", photo["id"][len("photo-"):] + ".jpg"))

    g = s.start()
    flows.past_splash(g)
    w, h = g.size()
    g.click(*geo.menu(w, h, geo.MENU_CONTINUE, True))
    g.settle("playing")
    panel, button = photo_gone_card(w, h)
    g.wait_until(lambda: g.share(panel, PANEL) > 0.9, "the card about the missing photo")
    s.screenshot("photo_gone")
    # The button opens the picker, whose cards may cover where the card was.
    g.click(*button)
    g.settle("photos")
    s.screenshot("picker_for_the_photo_again")
    # The picker stands above the game: back from it, the card shows again.
    g.key("Escape")
    g.settle("playing")
    g.wait_until(lambda: g.share(panel, PANEL) > 0.9, "the card again, back from the picker")
    g.click(*button)
    g.settle("photos")
    g.drop_file(pictures[photos.PNG])
    flows.wait_for_offer(g, PHOTO_DEFAULT)
    flows.start_offer(g)
    g.settle("playing")
    g.wait_until(lambda: g.share(panel, PANEL) < 0.5, "the game without the card")
    d = s.dump()
    expect(placed_in(d, key) == want, f"the game holds {sorted(placed_in(d, key))} placed")
    g.key("ctrl+q")
    expect(g.exit_status(30) == 0, "Ctrl+Q did not end the game with status 0")


def pad_pointer_shown(g, x, y):
    """Share of near-white pixels inside the arrow the game draws with its tip at (x, y)."""
    return g.share((x + 2, y + 8, 5, 6), (245, 245, 245), 12)


def gamepad(s):
    """The menu, a game and a piece played with a virtual game controller alone."""
    fifo = os.path.join(s.dir, "pad")
    os.mkfifo(fifo)
    g = s.start(env={"VOSTREL_VIRTUAL_PAD": fifo})
    pad = VirtualPad(g, fifo)
    flows.past_splash(g)
    flows.choose_game_options(g, 0, SCATTER)
    flows.open_menu_item(g, geo.MENU_SETTINGS)
    w, h = g.size()

    # The settings screen's empty left margin: the pad's pointer is drawn there.
    spot = (40, h // 2)
    expect(pad_pointer_shown(g, *spot) < 0.1, "something light where the pointer is to go")
    pad.steer(*spot)
    s.screenshot("pad_pointer")
    shown = pad_pointer_shown(g, *spot)
    expect(shown > 0.8, f"the pad's pointer is not drawn ({shown:.2f} of its face)")

    pad.click("b")
    g.settle("menu")
    pad.steer(*geo.menu(w, h, geo.MENU_NEW, False))
    pad.click("a")
    g.settle("playing")

    moves = plan_here(s, g, "level1", 1)
    pid, gx, gy, rx, ry = moves[0]
    pad.steer(gx, gy)
    pad.button("a", True)
    pad.steer(rx, ry)
    pad.button("a", False)
    d = s.dump_when(lambda d: placed(d) == {pid})
    expect(placed(d) == {pid}, f"the pad placed {sorted(placed(d))}, not piece {pid}")

    # The right shoulder steps the cursor to a loose piece and the pointer onto it, again to
    # another one; the left shoulder goes back.
    def shoulder(name, before):
        pad.click(name)
        g.wait_until(lambda: pad.pointer() != before, f"the pad's pointer to follow {name}")
        return pad.pointer()

    first = shoulder("rightshoulder", pad.pointer())
    second = shoulder("rightshoulder", first)
    back = shoulder("leftshoulder", second)
    expect(back == first, f"the left shoulder went to {back}, not back to {first}")
    # The piece whose grab point is nearest is the one under the pointer: a drag from there
    # by the way from its box to its cell places it.
    loose = {k: v for k, v in s.loose.items() if k != pid}
    pid2 = min(loose, key=lambda k: (loose[k][2] - back[0]) ** 2 + (loose[k][3] - back[1]) ** 2)
    left, top, _, _, cell_left, cell_top = loose[pid2]
    pad.button("a", True)
    pad.steer(back[0] + cell_left - left, back[1] + cell_top - top)
    pad.button("a", False)
    d = s.dump_when(lambda d: placed(d) == {pid, pid2})
    expect(placed(d) == {pid, pid2},
           f"from the shoulders' piece the pad placed {sorted(placed(d))}, not {pid2}")

    pad.click("b")
    g.settle("menu")
    # The mouse takes the pointer back.
    g.move(w / 2, h - 20)
    expect(pad.pointer() is None, "the pad's pointer stayed after the mouse moved")
    pad.close()
    g.key("ctrl+q")
    expect(g.exit_status(30) == 0, "Ctrl+Q did not end the game with status 0")


def table_undo_redo(s):
    table.undo_and_redo(s)


def table_tray_drag(s):
    table.tray_drag(s)


def table_big_scatter(s):
    table.big_scatter(s)


def table_join(s):
    table.join_and_carry(s)


def table_keys(s):
    table.keys_place(s)


def photo_thousand(s):
    big_photo.photo_thousand(s)
