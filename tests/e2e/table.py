"""The table with the real pointer: moves of every kind taken back and done again, the zoom
out to the whole table and back, a drag out of a tray, and a big game laid out apart."""

import flows
import geometry as geo
from flows import expect, placed
from harness import ACCENT

EASY_ROWS, EASY_COLS = 5, 6
SCATTER, SCROLL_TRAY = 0, 2
GRANDMASTER = 5
TOOL_ROW_Y = 73


def tool_button(w, index):
    """Centre of the tool row's index-th button: undo, reshuffle, restart, spread out."""
    return (w - (4 * 46 - 6)) / 2 + 46 * index + 20, TOOL_ROW_Y


def near(p, q):
    return abs(p["x"] - q["x"]) < 0.01 and abs(p["y"] - q["y"]) < 0.01


def piece_at(s, pid, cond, what):
    """The stored state of the piece once cond(piece) holds."""
    d = s.dump_when(lambda d: pid in d["pieces"] and cond(d["pieces"][pid]))
    p = d["pieces"].get(pid)
    expect(p is not None and cond(p), f"{what}: piece {pid} is stored as {p}")
    return p


def corner_mark(g, corner):
    """How much of the board's L-shaped top-left corner mark shows at corner: the lesser
    accent share of its two arms, which a piece's colours do not make up."""
    x, y = corner
    across = g.share((x + 2, y - 1, 16, 3), ACCENT, 14)
    down = g.share((x - 1, y + 2, 3, 16), ACCENT, 14)
    return min(across, down)


def undo_and_redo(s):
    g = s.start()
    flows.past_splash(g)
    flows.choose_game_options(g, 0, SCATTER)
    flows.open_menu_item(g, geo.MENU_NEW)
    w, h = g.size()
    moves = s.plan("level1", EASY_ROWS, EASY_COLS, w, h, geo.PLAY_HEADER, SCATTER, 2)
    home_corner = s.home
    snapped, dropped = moves[0][0], moves[1][0]

    # A snap, then a drop beside it on the table.
    flows.play(g, moves[:1])
    at_start = piece_at(s, dropped, lambda p: not p["placed"], "before any drop")
    _, gx, gy, _, _ = moves[1]
    flows.drag_piece(g, gx, gy, gx, gy - 40)
    moved = piece_at(s, dropped, lambda p: p["y"] < at_start["y"] - 10, "dropped higher")

    g.key("ctrl+z")
    piece_at(s, dropped, lambda p: near(p, at_start), "the drop undone")
    g.key("ctrl+shift+z")
    piece_at(s, dropped, lambda p: near(p, moved), "the drop redone")
    g.key("ctrl+z")
    piece_at(s, dropped, lambda p: near(p, at_start), "the drop undone again")
    g.key("ctrl+z")
    piece_at(s, snapped, lambda p: not p["placed"], "the snap undone")
    g.key("ctrl+y")
    piece_at(s, snapped, lambda p: p["placed"], "the snap redone")
    # The undo button takes it back as the keys do.
    g.click(*tool_button(w, 0))
    piece_at(s, snapped, lambda p: not p["placed"], "the snap undone by the button")

    # At 100 % the board's corner lies where the window's layout puts it; zoomed out to the
    # whole table it leaves that place.
    g.key("1")
    g.wait_until(lambda: corner_mark(g, home_corner) > 0.2, "the board's corner mark at 100 %")
    home = corner_mark(g, home_corner)
    g.key("0")
    g.wait_until(lambda: corner_mark(g, home_corner) < home / 3, "the zoom out to the whole table")
    g.key("1")
    g.wait_until(lambda: corner_mark(g, home_corner) > home * 0.8, "100 % again")
    g.wheel(w / 2, h - 60, -3)
    g.wait_until(lambda: corner_mark(g, home_corner) < home / 3, "the wheel zooming out")
    g.key("1")
    g.wait_until(lambda: corner_mark(g, home_corner) > home * 0.8, "100 % after the wheel")


def tray_drag(s):
    g = s.start()
    flows.past_splash(g)
    flows.choose_game_options(g, 0, SCROLL_TRAY)
    flows.open_menu_item(g, geo.MENU_NEW)
    w, h = g.size()
    # The left tray's first slot, and a drag that starts straight down the tray.
    sx, sy = 8 + 56, geo.PLAY_HEADER + 4 + 48
    tx, ty = w / 2, h / 2 + 60
    before = g.patch(tx, ty)
    g.move(sx, sy)
    g.down()
    for step in range(1, 6):
        g.move(sx, sy + 8 * step)
    g.move(tx, ty)
    g.wait_until(lambda: g.patch(tx, ty) != before, "the tray piece carried onto the table")
    g.up()
    d = s.dump_when(lambda d: sum(not p["inTray"] and not p["placed"]
                                  for p in d["pieces"].values()) == 1)
    out = [pid for pid, p in d["pieces"].items() if not p["inTray"] and not p["placed"]]
    expect(len(out) == 1, f"pieces out of the trays after a downward drag: {out}")
    taken = out[0]
    on_table = d["pieces"][taken]
    g.key("ctrl+z")
    piece_at(s, taken, lambda p: p["inTray"], "the drop undone into its tray")
    g.key("ctrl+y")
    piece_at(s, taken, lambda p: not p["inTray"] and near(p, on_table), "the drop redone")


def boxes_apart(d, moved):
    """Loose pieces but `moved` whose drawing boxes overlap, from the stored board and
    positions."""
    rows, cols = int(d["current.rows"]), int(d["current.cols"])
    _, _, bw, bh = (float(v) for v in d["current.board"].split())
    cw, ch = bw / cols, bh / rows
    pad = 0.22 * min(cw, ch)
    w, h = cw + 2 * pad, ch + 2 * pad
    loose = [(pid, p) for pid, p in d["pieces"].items()
             if not p["placed"] and not p["inTray"] and pid != moved]
    clashes = []
    for i, (a, p) in enumerate(loose):
        for b, q in loose[i + 1:]:
            if abs(p["x"] - q["x"]) < w - 0.5 and abs(p["y"] - q["y"]) < h - 0.5:
                clashes.append((a, b))
    return len(loose), clashes


def big_scatter(s):
    g = s.start()
    flows.past_splash(g)
    flows.choose_game_options(g, GRANDMASTER, SCATTER)
    flows.open_menu_item(g, geo.MENU_NEW)
    w, h = g.size()
    # A piece nudged is a move, which stores the game as it was laid out.
    s.plan("level1", 10, 11, w, h, geo.PLAY_HEADER, SCATTER, 0)
    moved, spot = next(iter(s.loose.items()))
    flows.drag_piece(g, spot[2], spot[3], spot[2] + 12, spot[3])
    d = s.dump_when(lambda d: d.get("current.rows") == "10")
    expect(d.get("current.rows") == "10", "the 110-piece game was not stored")
    count, clashes = boxes_apart(d, moved)
    expect(count == 109, f"{count} loose pieces stored of the 109 not moved")
    expect(not clashes, f"overlapping loose pieces: {clashes[:5]}")


def join_and_carry(s):
    """Two neighbours laid side by side off the board join, move as one, and snap home as
    one."""
    g = s.start()
    flows.past_splash(g)
    flows.choose_game_options(g, 0, SCATTER)
    flows.open_menu_item(g, geo.MENU_NEW)
    w, h = g.size()
    s.plan("level1", EASY_ROWS, EASY_COLS, w, h, geo.PLAY_HEADER, SCATTER, 0)
    u = s.unit[0]
    pairs = [(pid, f"{pid.split('_')[0]}_{int(pid.split('_')[1]) + 1}") for pid in s.loose]
    pairs = [(a, b) for a, b in pairs if b in s.loose]
    expect(pairs, "no two neighbours both loose on the table")
    a_id, b_id = min(pairs, key=lambda pair: s.loose[pair[0]][0])
    a, b = s.loose[a_id], s.loose[b_id]
    # The right neighbour's box one cell to the right of the left one's.
    flows.drag_piece(g, b[2], b[3], b[2] + a[0] + u - b[0], b[3] + a[1] - b[1])
    joined = s.dump_when(lambda d: d["pieces"][a_id]["group"] != 0 and
                         d["pieces"][a_id]["group"] == d["pieces"][b_id]["group"])
    pa, pb = joined["pieces"][a_id], joined["pieces"][b_id]
    expect(pa["group"] != 0 and pa["group"] == pb["group"],
           f"the neighbours did not join: {a_id} {pa}, {b_id} {pb}")
    _, _, bw, _ = (float(v) for v in joined["current.board"].split())
    cell = bw / int(joined["current.cols"])
    expect(abs(pb["x"] - pa["x"] - cell) < 0.01 and abs(pb["y"] - pa["y"]) < 0.01,
           f"joined pieces lie {pb['x'] - pa['x']:.2f}, {pb['y'] - pa['y']:.2f} apart, "
           f"a cell is {cell:.2f}")

    # Carried by the left piece, the right one comes along.
    flows.drag_piece(g, a[2], a[3], a[2], a[3] - 30)
    carried = s.dump_when(lambda d: d["pieces"][a_id]["y"] < pa["y"] - 5)
    qa, qb = carried["pieces"][a_id], carried["pieces"][b_id]
    expect(qa["y"] < pa["y"] - 5, f"the group did not move: {a_id} {qa}")
    expect(abs((qb["x"] - pb["x"]) - (qa["x"] - pa["x"])) < 0.01 and
           abs((qb["y"] - pb["y"]) - (qa["y"] - pa["y"])) < 0.01,
           f"the group came apart: {a_id} {pa} -> {qa}, {b_id} {pb} -> {qb}")

    # Let go with the left piece near its cell, both go in.
    gx, gy = a[2], a[3] - 30
    flows.drag_piece(g, gx, gy, gx + a[4] - a[0], gy + a[5] - (a[1] - 30))
    home = s.dump_when(lambda d: {a_id, b_id} <= placed(d))
    expect({a_id, b_id} <= placed(home), f"the group did not snap home: {sorted(placed(home))}")


def keys_place(s):
    """A piece placed by the keyboard alone: the first arrow puts the cursor on the first
    piece, Space lifts it, the arrows carry it a cell at a time and with Shift a fifth of one
    into its cell, and Space lets it go there."""
    g = s.start()
    flows.past_splash(g)
    flows.choose_game_options(g, 0, SCATTER)
    flows.open_menu_item(g, geo.MENU_NEW)
    w, h = g.size()
    s.plan("level1", EASY_ROWS, EASY_COLS, w, h, geo.PLAY_HEADER, SCATTER, 0)
    pid = "0_0"
    expect(pid in s.loose, f"piece {pid} is not loose on the table at the start")
    left, top, _, _, home_left, home_top = s.loose[pid]
    cell_w = s.unit[0]
    cell_h = s.unit[0] * s.unit[1]

    def steps(distance, cell, fewer, more):
        cells = distance / cell
        whole = round(cells)
        fifths = round((cells - whole) / 0.2)
        keys = [more if whole > 0 else fewer] * abs(whole)
        keys += ["shift+" + (more if fifths > 0 else fewer)] * abs(fifths)
        return keys

    g.key("Right")
    g.key("space")
    keys = steps(home_left - left, cell_w, "Left", "Right")
    keys += steps(home_top - top, cell_h, "Up", "Down")
    if keys:
        g.key(*keys)
    g.key("space")
    d = s.dump_when(lambda d: pid in placed(d))
    expect(pid in placed(d), f"piece {pid} not placed by the keys: {d['pieces'].get(pid)}")
    g.key("ctrl+z")
    piece_at(s, pid, lambda p: not p["placed"], "the keyboard's drop undone")
