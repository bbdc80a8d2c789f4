"""Where the screens put their controls, worked out from the window size the same way the
screens do, in window coordinates."""

import math

HEADER = 60          # screenHeader in the large layout
PLAY_HEADER = 96     # playing screen header with the second control row


def large(w, h):
    return w >= 900 and h >= 620


MENU_BUTTONS = 8  # with continue


def menu_button(w, h, index, can_continue):
    """Centre of the index-th button of the main menu column (0 is the top one)."""
    lg = large(w, h)
    size = min((w - 48) / 12.24, 56 if lg else 36)
    ty = min(150 if lg else 90, h * 0.2) + size / 2
    bh = 52 if lg else 44
    step = bh + 12
    bw = min(w * 0.5, 320)
    x = (w - bw) * 0.5
    n = MENU_BUTTONS if can_continue else MENU_BUTTONS - 1
    column = n * bh + (n - 1) * 12
    bottom = h - 28 - 0.6 * 12 - 20  # above the footer
    head = size * 0.85 + 10 + 16     # below the tagline
    roomy = ty + size + 40
    if roomy + column <= bottom:
        top = min(bottom - column, max((h - column) * 0.5 + 30, roomy))
    elif ty + head + column <= bottom:
        top = bottom - column
    else:
        # As high as the room of a file notice above the title's letters allows.
        ty = max((16 + 70 if lg else 6 + 56) + 0.8 * size, bottom - column - head)
        top = ty + head
        scale = max(0.0, (bottom - top) / column)
        if scale < 1:
            bh *= scale
            step *= scale
    return x + bw / 2, top + index * step + bh / 2, (x, top + index * step, bw, bh)


(MENU_CONTINUE, MENU_LEVELS, MENU_NEW, MENU_OWN_PHOTO, MENU_GALLERY, MENU_SETTINGS, MENU_ABOUT,
 MENU_QUIT) = range(MENU_BUTTONS)


def menu_continue_probe(w, h):
    """A band (x, y, w, h) inside a button of the column with continue that lies in no button
    of the column without it, so what is drawn there tells the two apart, and the button's
    fill: the accent for continue at the top, the panel for the others."""
    _, _, (x, _, bw, _) = menu_button(w, h, 0, True)
    shorter = [menu_button(w, h, i, False)[2] for i in range(MENU_BUTTONS - 1)]
    best = None
    for i in range(MENU_BUTTONS):
        _, _, (_, top, _, bh) = menu_button(w, h, i, True)
        bands = [(top + 6, top + bh - 6)]
        for _, t, _, sh in shorter:
            bands = [piece for a, b in bands
                     for piece in ((a, min(b, t - 2)), (max(a, t + sh + 2), b)) if piece[1] > piece[0]]
        for a, b in bands:
            if best is None or b - a > best[1] - best[0]:
                best = (a, b, i)
    fill = (0xF5, 0xA6, 0x23) if best[2] == 0 else (0x18, 0x20, 0x33)
    return (x + 20, best[0], bw - 40, best[1] - best[0]), fill


def menu(w, h, item, can_continue):
    """Centre of a menu item by its position in the full list (continue first)."""
    index = item if can_continue else item - 1
    cx, cy, _ = menu_button(w, h, index, can_continue)
    return cx, cy


def back_button(w, h, rtl=False):
    """The back button (x, y, w, h): top left, or top right in a right-to-left language."""
    m = 16 if large(w, h) else 12
    return (w - m - 130 if rtl else m, m, 130, 34)


class SettingsColumn:
    """The settings screen's column at scroll offset `scroll`; every y is a centre. In a
    right-to-left language (rtl) every x is mirrored within the column."""

    def __init__(self, w, scroll=0.0, rtl=False):
        c = (w - 900) / 2
        self.m = c if c > 20 else 20
        self.cw = w - 2 * self.m
        self.rtl = rtl
        y = HEADER + 16 - scroll
        self.difficulty_y = y + 24 + 20
        y += 24 + 62
        self.layout_y = y + 24 + 22
        y += 24 + 66
        self.zoom_y = y + 24 + 22
        y += 24 + 66
        self.rotation_y = y + 24 + 22
        y += 24 + 66 + 48
        self.hide_border_y = y + 20
        y += 48
        self.ghost_image_y = y + 20
        y += 48
        self.join_pieces_y = y + 20
        y += 36 + 56
        self.color_rows = []
        for _ in range(5):
            self.color_rows.append(y + 26 + 17)
            y += 26 + 34 + 20
        preview_top = y + 24
        y = preview_top + 176
        self.music_y = y + 24 + 12
        y += 24 + 40
        self.sfx_y = y + 24 + 12
        y += 24 + 44 + 56
        self.interface_size_y = y + 24 + 22
        y += 24 + 66
        self.language_y = y + 24 + 23
        y += 24 + 76
        self.content_height = (y - HEADER + scroll) + 90

    def x(self, x):
        """An x of the left-to-right layout where it stands in the reading direction."""
        return 2 * self.m + self.cw - x if self.rtl else x

    def row_end(self, row_y):
        """A point near the end of a row, where a switch stands."""
        return self.x(self.m + self.cw - 32), row_y

    def difficulty(self, index):
        dw = (self.cw - 40) / 6
        return self.x(self.m + index * (dw + 8) + dw / 2), self.difficulty_y

    def option(self, row_y, index, count=3):
        ow = (self.cw - 8 * (count - 1)) / count
        return self.x(self.m + index * (ow + 8) + ow / 2), row_y

    def swatch(self, row, entry):
        """Palette entry of a colour row; entry 0 is the default button."""
        x = self.m + entry * 52
        if entry == 0:
            return self.x(x + 45), self.color_rows[row]
        return self.x(x + 50 + 22), self.color_rows[row]

    def slider(self, row_y, value):
        """The point of a volume slider for value; it fills from the right when mirrored."""
        return self.x(self.m + (self.cw - 70) * value), row_y

    def language_button(self):
        return self.x(self.m + min(self.cw, 360) / 2), self.language_y

    def max_scroll(self, h):
        return max(0.0, self.content_height - (h - HEADER))


def language_row(w, h, row):
    """Centre of a row of the language list overlay; row 0 is the system language."""
    bw = min(w - 64, 420)
    bh = min(h - 80, 560)
    bx = (w - bw) / 2
    by = (h - bh) / 2
    return bx + bw / 2, by + 52 + row * 40 + 18


def card_grid(w, h, card_extra):
    cols = 4 if w >= 1500 else 3 if w >= 1100 else 2 if w >= 760 else 1
    cw = (w - 40 - (cols - 1) * 14) / cols
    th = round(min(h * 0.42, cw / 1.5))
    return cols, cw, th, th + card_extra


def level_chip(w, h, level_index, difficulty):
    """Centre of a difficulty chip on the level select screen (scroll 0)."""
    cols, cw, th, ch = card_grid(w, h, 76)
    row, col = divmod(level_index, cols)
    x = col * (cw + 14) + 20
    y = row * (ch + 14) + HEADER + 14
    chip_w = (cw - 16 - 12) / 3
    cx = x + 8 + (difficulty % 3) * (chip_w + 6) + chip_w / 2
    cy = y + th + 8 + (difficulty // 3) * 36 + 15
    return cx, cy


def gallery_card(w, h, index):
    """Card rectangle (x, y, w, h) of the index-th gallery entry and its thumbnail height."""
    cols, cw, th, ch = card_grid(w, h, 52)
    row, col = divmod(index, cols)
    return (col * (cw + 14) + 20, row * (ch + 14) + HEADER + 14, cw, ch), th


def solved_back_to_menu(w, h, has_next):
    """Alone in the middle, or left of "Next level" when the next level is open."""
    y = h - 84 + 16 + 26
    if not has_next:
        return w / 2, y
    bw = min((w - 64 - 16) / 2, 240)
    return w / 2 - 8 - bw / 2, y


def solved_next_level(w, h):
    bw = min((w - 64 - 16) / 2, 240)
    return w / 2 + 8 + bw / 2, h - 84 + 16 + 26


def solved_accent_rects(w, h):
    """Where the solved screen's accent-filled button may stand: "Back to menu" alone in the
    middle, or "Next level" right of it."""
    y = h - 84 + 16
    alone = min(w - 64, 240)
    pair = min((w - 64 - 16) / 2, 240)
    return [(w / 2 - alone / 2, y, alone, 52), (w / 2 + 8, y, pair, 52)]


class OfferDialog:
    """The difficulty dialog of a photo: its card, close mark, eight piece counts four to a
    row below the thumbnail and Start, as rectangles (x, y, w, h)."""

    COUNTS = (24, 48, 96, 150, 300, 500, 750, 1000)

    def __init__(self, w, h):
        count = len(self.COUNTS)
        rows = (count + 3) // 4
        top = 24 + 84 + 24
        cw = min(w - 64, 640)
        ch = top + rows * 70 + (rows - 1) * 12 + 24 + 46 + 24
        x, y = (w - cw) / 2, (h - ch) / 2
        self.card = (x, y, cw, ch)
        self.close = (x + cw - 52, y + 14, 40, 40)
        self.thumb = (x + 24, y + 24, 84, 84)
        choice_w = (cw - 48 - 36) / 4
        self.choices = [(x + 24 + (i % 4) * (choice_w + 12), y + top + (i // 4) * 82, choice_w,
                         70) for i in range(count)]
        sw = min(cw - 48, 240)
        self.start = (x + (cw - sw) / 2, y + ch - 24 - 46, sw, 46)


def centre(rect):
    x, y, w, h = rect
    return x + w / 2, y + h / 2


def pick_builtin_tab(w):
    """Centre of the photo picker's "Built-in pictures" tab, the right one of the two."""
    tab_w = min(240, (w - 40 - 8) / 2)
    return w / 2 + 4 + tab_w / 2, HEADER + 4 + 36 / 2


def pick_card(w, index, folder_line=True):
    """Card rectangle (x, y, w, h) of the photo picker's index-th card (scroll 0, left to
    right); its thumbnail is the square at its top."""
    room = w - 40
    columns = max(2, int((room + 14) // (150 + 14)))
    card_w = math.floor((room - (columns - 1) * 14) / columns)
    left = (w - columns * card_w - (columns - 1) * 14) / 2
    top = HEADER + 4 + 36 + 6 + (24 if folder_line else 0)
    row, col = divmod(index, columns)
    return (left + col * (card_w + 14), top + 14 + row * (card_w + 30 + 14), card_w, card_w + 30)
