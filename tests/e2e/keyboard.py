"""The menu screens worked by the keyboard alone: the focus ring follows Tab, Shift+Tab and the
arrows, Enter acts on the ringed control, a dialog keeps the focus to itself and gives it back."""

import geometry as geo
from flows import expect
from harness import SCREENS

LIGHT = (0xF2, 0xF2, 0xF2)


def ring_share(g, rect):
    """Share of light pixels in the row where the focus ring runs above rect (x, y, w, h): it
    is stroked 2.5 px wide, 4 px outside the control."""
    x, y, w, _ = rect
    return g.share((x + 20, round(y) - 4, w - 40, 1), LIGHT, 40)


def ringed(g, rects):
    """The index of the one rect ringed, or None when none or several are. A light piece of
    the menu's background drifting through a band covers far less of it than the ring."""
    shares = [ring_share(g, r) for r in rects]
    on = [i for i, v in enumerate(shares) if v > 0.6]
    off = [i for i, v in enumerate(shares) if v < 0.25]
    return on[0] if len(on) == 1 and len(off) == len(rects) - 1 else None


def menu_rects(g):
    w, h = g.size()
    return [geo.menu_button(w, h, i, False)[2] for i in range(geo.MENU_BUTTONS - 1)]


def expect_menu_ring(g, s, index, label):
    s.screenshot(label)
    at = ringed(g, menu_rects(g))
    expect(at == index, f"{label}: the ring is on menu button {at}, not {index}")


def chip_rect(w, h, level, difficulty):
    cx, cy = geo.level_chip(w, h, level, difficulty)
    _, cw, _, _ = geo.card_grid(w, h, 76)
    chip_w = (cw - 16 - 12) / 3
    return cx - chip_w / 2, cy - 15, chip_w, 30


def keyboard(s):
    g = s.start()
    # Any key ends the splash.
    g.wait_until(lambda: g.screen() == SCREENS["splash"], "the splash screen")
    g.key("Return")
    g.settle("menu")
    expect_menu_ring(g, s, None, "menu_before_keys")

    # The first Down shows the ring on the first button, the next ones go down the column.
    g.key("Down")
    expect_menu_ring(g, s, 0, "menu_down")
    g.key("Down")
    g.key("Down")
    expect_menu_ring(g, s, 2, "menu_down_three")
    g.key("Up")
    expect_menu_ring(g, s, 1, "menu_up")
    g.key("shift+Tab")
    expect_menu_ring(g, s, 0, "menu_shift_tab")
    g.key("Tab")
    expect_menu_ring(g, s, 1, "menu_tab")
    # The mouse hides the ring and leaves the focus, so the next Tab goes on from it.
    g.move(40, 40)
    expect_menu_ring(g, s, None, "menu_mouse")
    g.key("Tab")
    expect_menu_ring(g, s, 2, "menu_tab_after_mouse")

    # The quit question takes the focus to its own buttons and gives it back when it closes.
    g.key("Escape")
    g.pause()
    s.screenshot("menu_quit_question")
    expect(ringed(g, menu_rects(g)) is None, "the menu keeps its ring beneath the quit question")
    g.key("Left")
    g.key("Return")
    expect(g.running(), "Cancel chosen by the keyboard ended the game")
    expect_menu_ring(g, s, 2, "menu_after_question")

    # Settings by the keyboard: the back button, then the difficulties' row beneath it.
    g.key("Down", "Down")
    expect_menu_ring(g, s, 4, "menu_settings")
    g.key("Return")
    g.settle("settings")
    g.key("Down")
    g.key("Down")
    g.key("Right")
    s.screenshot("settings_difficulty")
    g.key("Return")
    g.key("Escape")
    g.settle("menu")
    d = s.dump_when(lambda d: d["difficulty"] == "1")
    expect(d["difficulty"] == "1", f"the difficulty chosen by keys is {d['difficulty']}, not 1")

    # A new screen starts without focus: the first Down goes to the top button, Level Select.
    g.key("Down")
    expect_menu_ring(g, s, 0, "menu_again")
    g.key("Return")
    g.settle("levels")
    w, h = g.size()
    chips = [chip_rect(w, h, 0, d) for d in range(3)]
    g.key("Down")
    g.key("Down")
    s.screenshot("levels_down")
    expect(ringed(g, chips) == 0, "the second Down on the level select did not ring level 1's "
           "first chip")
    g.key("Right")
    s.screenshot("levels_right")
    expect(ringed(g, chips) == 1, "Right did not move the ring to level 1's second chip")
    g.key("Return")
    g.settle("playing")
    s.screenshot("playing")
    g.key("ctrl+q")
    expect(g.exit_status(30) == 0, "Ctrl+Q did not end the game with status 0")
