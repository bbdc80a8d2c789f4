"""Steps the scenarios share: getting past the splash, choosing settings, playing moves."""

import geometry as geo
from harness import ACCENT, Failure


def expect(cond, message):
    if not cond:
        raise Failure(message)


def splash_title(g):
    """Accent share where the splash draws the start of its title, left of the menu column."""
    w, h = g.size()
    return g.share((w / 2 - 230, h / 2 - 55, 64, 70), ACCENT, 30)


def past_splash(g, offered=False):
    """The splash shows the title, and a click hands over to the menu. The splash ends by
    itself a few seconds after its first frame, so its title is looked for at once. With a
    photo offered, its dialog follows over the menu, and the count it marks may lie where the
    title was: the menu on top tells then that the splash is gone."""
    w, h = g.size()
    g.wait_until(lambda: splash_title(g) > 0.01, "the title on the splash screen")
    title = splash_title(g)
    g.click(w / 2, h - 40)
    g.settle("menu")
    if not offered:
        expect(splash_title(g) < title / 4, "the splash screen stayed after a click")


def menu_has_continue(g):
    """The menu column is one button longer while a saved game can be continued."""
    w, h = g.size()
    band, fill = geo.menu_continue_probe(w, h)
    return g.share(band, fill, 8) > 0.3


# The screen each menu button opens; the others open a dialog or end the game.
MENU_SCREENS = {geo.MENU_CONTINUE: "playing", geo.MENU_LEVELS: "levels",
                geo.MENU_NEW: "playing", geo.MENU_OWN_PHOTO: "photos",
                geo.MENU_GALLERY: "gallery", geo.MENU_SETTINGS: "settings",
                geo.MENU_ABOUT: "about"}


def open_menu_item(g, item):
    w, h = g.size()
    g.click(*geo.menu(w, h, item, menu_has_continue(g)))
    g.settle(MENU_SCREENS.get(item))


def choose_game_options(g, difficulty, layout):
    """Through the settings screen: the difficulty of "New Puzzle" and the piece layout."""
    open_menu_item(g, geo.MENU_SETTINGS)
    w, _ = g.size()
    col = geo.SettingsColumn(w)
    g.click(*col.difficulty(difficulty))
    g.click(*col.option(col.layout_y, layout))
    g.key("Escape")
    g.settle("menu")


def drag_piece(g, gx, gy, rx, ry):
    """Carries a piece from its grab point to its release point. The game takes the press in
    one frame and starts carrying the piece in a later one that sees the pointer moved; a
    frame held back on a busy machine could see the release as well and leave the piece, so
    the pointer goes on only once the piece shows up halfway. The first step is a pixel, so
    a press taken together with it still lands on the piece. The piece is looked for on the
    way where it would show: not where it meets its own likeness, as a piece of one colour
    carried over placed pieces of that colour would."""
    g.move(gx, gy)
    now = g.pixels()
    piece = g.patch(gx, gy, pixels=now)
    ways = [(gx + (rx - gx) * t, gy + (ry - gy) * t) for t in (0.5, 0.35, 0.65, 0.2, 0.8)]
    mx, my = next((p for p in ways if g.patch(*p, pixels=now) != piece), ways[0])
    before = g.patch(mx, my, pixels=now)
    g.down()
    g.move(gx + 1, gy)
    g.move(mx, my)
    g.wait_until(lambda: g.patch(mx, my) != before,
                 f"the piece grabbed at {gx},{gy} to show up halfway at {mx:.0f},{my:.0f}")
    g.move(gx + (rx - gx) * 0.75, gy + (ry - gy) * 0.75)
    g.move(rx, ry)
    g.up()


def play(g, moves):
    for _, gx, gy, rx, ry in moves:
        drag_piece(g, gx, gy, rx, ry)


def placed(dump):
    return {pid for pid, p in dump["pieces"].items() if p["placed"]}


def solved_screen_shown(g):
    """The solved screen's accent-filled button, a box the playing screen lacks there."""
    w, h = g.size()
    return any(g.share((x + 16, y + 10, 24, bh - 20), ACCENT, 12) > 0.8
               for x, y, _, bh in geo.solved_accent_rects(w, h))


def wait_for_solved_screen(g):
    """The solved screen follows the last piece after the playing screen's hand-over delay."""
    g.wait_until(lambda: solved_screen_shown(g), "the solved screen")
    g.settle("solved")


def share_in(pixels, rect, color, tolerance):
    """Share of the pixels in rect (x, y, w, h) of a pixels() reading that have nearly this
    colour."""
    w, h, data = pixels
    x0, y0, rw, rh = (int(v) for v in rect)
    hits = total = 0
    for y in range(max(0, y0), min(h, y0 + rh), 2):
        for x in range(max(0, x0), min(w, x0 + rw), 2):
            i = (y * w + x) * 3
            total += 1
            if all(abs(data[i + k] - color[k]) <= tolerance for k in range(3)):
                hits += 1
    return hits / total if total else 0.0


def offer_marked(g):
    """The choice marked on the difficulty dialog, or None while no dialog shows: the marked
    choice alone is filled with the accent, seen in a band above its text."""
    w, h = g.size()
    pixels = g.pixels()
    marked = [i for i, (x, y, cw, _) in enumerate(geo.OfferDialog(w, h).choices)
              if share_in(pixels, (x + 14, y + 2, cw - 28, 6), ACCENT, 12) > 0.9]
    return marked[0] if len(marked) == 1 else None


def wait_for_offer(g, choice):
    g.wait_until(lambda: offer_marked(g) == choice,
                 f"the difficulty dialog with choice {choice} marked")


def choose_offer(g, choice):
    """Marks another count on the dialog."""
    w, h = g.size()
    g.click(*geo.centre(geo.OfferDialog(w, h).choices[choice]))
    wait_for_offer(g, choice)


def start_offer(g):
    w, h = g.size()
    g.click(*geo.centre(geo.OfferDialog(w, h).start))
