#!/usr/bin/python3
"""Builds assets/fonts/PelvaroPuzzleCJK.ttf, the game's font for Chinese, Japanese and Korean.

It is a subset of Noto Sans CJK (Debian's fonts-noto-cjk, SIL OFL 1.1) holding exactly the
CJK characters that the program's texts use, plus any other character of those texts that
DejaVu Sans lacks and Noto has, converted to TrueType outlines and renamed to the family
"Pelvaro Puzzle CJK". The texts are read from the sources in i18n/ (catalogues and the
language table), so rerun this script whenever they change.

Needs (only for this script, not for building the game):
  apt-get install python3-fonttools fonts-noto-cjk fonts-dejavu-core
"""

import pathlib
import sys

try:
    from fontTools import subset
    from fontTools.pens.cu2quPen import Cu2QuPen
    from fontTools.pens.ttGlyphPen import TTGlyphPen
    from fontTools.ttLib import TTFont, newTable
except ImportError:
    sys.exit("make-cjk-font: fontTools is missing; install it with:\n"
             "  apt-get install python3-fonttools fonts-noto-cjk fonts-dejavu-core")

ROOT = pathlib.Path(__file__).resolve().parent.parent
SOURCE = pathlib.Path("/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc")
# The Simplified Chinese face of the collection. Every face maps all Han, Kana and Hangul;
# the face's locl lookups for Japanese and Korean forms are kept for text tagged with them.
SOURCE_FACE_NAME = "Noto Sans CJK SC"
DEJAVU = [ROOT / "assets/fonts/DejaVuSans.ttf", ROOT / "assets/fonts/DejaVuSans-Bold.ttf"]
OUTPUT = ROOT / "assets/fonts/PelvaroPuzzleCJK.ttf"
TEXT_DIRS = [ROOT / "i18n"]

FAMILY = "Pelvaro Puzzle CJK"
POSTSCRIPT = "PelvaroPuzzleCJK-Regular"

CJK_RANGES = [
    (0x1100, 0x11FF),  # Hangul Jamo
    (0x2E80, 0x2FDF),  # CJK and Kangxi radicals
    (0x3000, 0x303F),  # CJK symbols and punctuation
    (0x3040, 0x30FF),  # Hiragana, Katakana
    (0x3130, 0x318F),  # Hangul compatibility Jamo
    (0x31F0, 0x31FF),  # Katakana phonetic extensions
    (0x3200, 0x33FF),  # enclosed CJK letters, CJK compatibility
    (0x3400, 0x4DBF),  # CJK extension A
    (0x4E00, 0x9FFF),  # CJK unified ideographs
    (0xA960, 0xA97F),  # Hangul Jamo extended A
    (0xAC00, 0xD7FF),  # Hangul syllables, Jamo extended B
    (0xF900, 0xFAFF),  # CJK compatibility ideographs
    (0xFE30, 0xFE4F),  # CJK compatibility forms
    (0xFF00, 0xFFEF),  # half-width and full-width forms
    (0x20000, 0x3FFFF),  # CJK extensions B and later
]


def is_cjk(cp):
    return any(lo <= cp <= hi for lo, hi in CJK_RANGES)


def program_text():
    chars = set()
    for d in TEXT_DIRS:
        for path in sorted(d.rglob("*")):
            if path.suffix in (".cpp", ".h"):
                chars.update(path.read_text(encoding="utf-8"))
    return {ord(c) for c in chars if ord(c) > 0x7F}


def covered_by_dejavu():
    maps = [set(TTFont(p, lazy=True).getBestCmap()) for p in DEJAVU]
    return set.intersection(*maps)


def open_source_face():
    for number in range(16):
        font = TTFont(SOURCE, fontNumber=number, recalcTimestamp=False)
        if font["name"].getDebugName(4) == SOURCE_FACE_NAME:
            return font
    sys.exit(f"make-cjk-font: no face '{SOURCE_FACE_NAME}' in {SOURCE}")


def to_truetype(font):
    """Replaces the CFF outlines with quadratic TrueType outlines (the file is a .ttf)."""
    order = font.getGlyphOrder()
    glyph_set = font.getGlyphSet()
    glyphs = {}
    for name in order:
        pen = TTGlyphPen(glyph_set)
        glyph_set[name].draw(Cu2QuPen(pen, max_err=1.0, reverse_direction=True))
        glyphs[name] = pen.glyph()
    del font["CFF "]
    if "VORG" in font:
        del font["VORG"]
    glyf = font["glyf"] = newTable("glyf")
    glyf.glyphOrder = order
    glyf.glyphs = glyphs
    font["loca"] = newTable("loca")
    maxp = font["maxp"]
    maxp.tableVersion = 0x00010000
    for field in ("maxZones", "maxTwilightPoints", "maxStorage", "maxFunctionDefs",
                  "maxInstructionDefs", "maxStackElements", "maxSizeOfInstructions",
                  "maxComponentElements"):
        setattr(maxp, field, 0)
    maxp.maxZones = 1
    maxp.maxComponentDepth = 0
    post = font["post"]
    post.formatType = 2.0
    post.extraNames = []
    post.mapping = {}
    post.glyphOrder = order
    font["head"].glyphDataFormat = 0
    font.sfntVersion = "\x00\x01\x00\x00"


def rename(font):
    name = font["name"]
    version = name.getDebugName(5)
    name.names = [r for r in name.names
                  if r.platformID == 3 and r.langID == 0x409 and r.nameID in (0, 5, 7, 8, 9, 11, 13, 14)]
    for name_id, text in ((1, FAMILY), (2, "Regular"), (3, f"{POSTSCRIPT};subset of Noto Sans CJK"),
                          (4, FAMILY), (5, f"{version}; subset for Pelvaro's Puzzle"),
                          (6, POSTSCRIPT)):
        name.setName(text, name_id, 3, 1, 0x409)


def main():
    text = program_text()
    dejavu = covered_by_dejavu()
    font = open_source_face()
    noto = set(font.getBestCmap())

    wanted = {cp for cp in text if is_cjk(cp) or cp not in dejavu}
    missing = sorted(cp for cp in wanted if cp not in noto)
    wanted -= set(missing)
    cjk_missing = [cp for cp in missing if is_cjk(cp)]
    for cp in missing:
        print(f"make-cjk-font: neither font has U+{cp:04X} {chr(cp)}", file=sys.stderr)
    if cjk_missing:
        sys.exit(1)

    options = subset.Options()
    options.name_IDs = ["*"]
    options.name_languages = ["*"]
    options.notdef_outline = True
    options.hinting = False
    options.desubroutinize = True
    options.glyph_names = False
    subsetter = subset.Subsetter(options)
    subsetter.populate(unicodes=wanted | {0x20})
    subsetter.subset(font)

    to_truetype(font)
    rename(font)
    font.save(OUTPUT)

    cjk = sum(1 for cp in wanted if is_cjk(cp))
    print(f"{OUTPUT.relative_to(ROOT)}: {len(wanted)} characters ({cjk} CJK), "
          f"{len(font.getGlyphOrder())} glyphs, {OUTPUT.stat().st_size} bytes")


main()
