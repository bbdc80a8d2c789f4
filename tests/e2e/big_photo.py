"""A player's photo at about 1000 pieces from one start to the next: named on the command
line, cut at the dialog's largest count, two pieces placed with the pointer, the window
closed, and the game continued from the dialog of the same photo named again."""

import os

import flows
import geometry as geo
import photos
from flows import expect
from harness import ACCENT

SCATTER = 0
# A photo's dialog marks about 96 pieces until another count is chosen; its last count is
# about 1000, which cuts a 3:2 photo 26 x 39.
PHOTO_DEFAULT, THOUSAND = 2, len(geo.OfferDialog.COUNTS) - 1
ROWS, COLS = 26, 39
NAME = "Tausend Teile"


def standing_still(g):
    """The frame loop sleeps: nothing on the screen moves by itself, such as a ring that
    shows the pieces still being cut."""
    report = g.loop()
    return report is not None and report["sleeping"]


def settle_on_table(g):
    """The playing screen takes input once the game is cut and laid out, however long the
    cutting of many pieces takes."""
    g.settle("playing")
    g.wait_until(lambda: standing_still(g), f"the {ROWS} x {COLS} table to stand still")


def progress_shown(g, choice):
    """Whether the marked choice shows the line of a game in progress below its grid: text
    in the band where that line goes, which is plain accent without one."""
    w, h = g.size()
    x, y, cw, ch = geo.OfferDialog(w, h).choices[choice]
    return 1 - g.share((x + 14, y + ch / 2 + 19, cw - 28, 8), ACCENT, 12) > 0.03


def placed_in(d, key):
    game = next((x for x in d["games"] if x["key"] == key), None)
    return {pid for pid, p in game["pieces"].items() if p["placed"]} if game else set()


def photo_thousand(s):
    path = os.path.join(s.env["HOME"], NAME + ".jpg")
    photos.convert("-size", "1800x1200", "gradient:gold-purple", "-quality", "90", path)

    # The table's layout is chosen once, in a start of its own.
    g = s.start()
    flows.past_splash(g)
    flows.choose_game_options(g, 0, SCATTER)
    g.key("ctrl+q")
    expect(g.exit_status(30) == 0, "Ctrl+Q did not end the game with status 0")

    g = s.start([path])
    flows.past_splash(g, offered=True)
    flows.wait_for_offer(g, PHOTO_DEFAULT)
    expect(not progress_shown(g, PHOTO_DEFAULT), "a game in progress shown for a new photo")
    flows.choose_offer(g, THOUSAND)
    flows.start_offer(g)
    settle_on_table(g)
    d = s.dump_when(lambda d: any(p["name"] == NAME for p in d["photos"]))
    photo = next((p for p in d["photos"] if p["name"] == NAME), None)
    expect(photo is not None and (photo["w"], photo["h"]) == (1800, 1200),
           f"the photo kept as {photo}")
    key = f"{photo['id']}@{ROWS}x{COLS}"
    w, h = g.size()
    two = s.plan(photo["id"], ROWS, COLS, w, h, geo.PLAY_HEADER, SCATTER, 2)
    expect(len(two) == 2, f"only {len(two)} pieces of the {ROWS} x {COLS} game can be reached")
    flows.play(g, two)
    want = {m[0] for m in two}
    d = s.dump_when(lambda d: placed_in(d, key) == want)
    expect(placed_in(d, key) == want, f"the game holds {sorted(placed_in(d, key))} placed")
    game = next(x for x in d["games"] if x["key"] == key)
    expect(len(game["pieces"]) == ROWS * COLS, f"the game has {len(game['pieces'])} pieces")

    g.close_window()
    expect(g.exit_status(60) == 0, "closing the window did not end the game with status 0")
    d = s.dump()
    expect(placed_in(d, key) == want, f"stored after the close: {sorted(placed_in(d, key))}")

    # Named again, the photo's dialog marks the count played last and tells how far it got;
    # Start goes on with that game.
    g = s.start([path])
    flows.past_splash(g, offered=True)
    flows.wait_for_offer(g, THOUSAND)
    g.wait_until(lambda: progress_shown(g, THOUSAND), "the count's line of pieces placed")
    s.screenshot("offer_thousand_again")
    flows.start_offer(g)
    settle_on_table(g)
    # The planner restores the stored game as the playing screen does: it plans only pieces
    # not yet placed, where the game shows them now.
    one = s.plan(photo["id"], ROWS, COLS, w, h, geo.PLAY_HEADER, SCATTER, 1)
    expect(len(one) == 1 and one[0][0] not in want, f"planned for the continued game: {one}")
    flows.play(g, one)
    more = want | {one[0][0]}
    d = s.dump_when(lambda d: placed_in(d, key) == more)
    expect(placed_in(d, key) == more, f"placed after continuing: {sorted(placed_in(d, key))}")
    expect([x["key"] for x in d["games"]] == [key], f"stored games {[x['key'] for x in d['games']]}")
    g.key("ctrl+q")
    expect(g.exit_status(30) == 0, "Ctrl+Q did not end the game with status 0")
