#!/usr/bin/python3
"""Writes the game's table of photo credits (a C++ source) from assets/levels/CREDITS.

Usage: make-photo-credits.py CREDITS OUTPUT.cpp

The build runs this whenever CREDITS changes, so the names shown after a solve and on the
licenses screen are always those of the photographs shipped. Every "levelN.jpg,
levelN_blur.jpg (WxH)" block must name source, package, author and licence; the levels must
run 1, 2, 3 ... in order. Anything else in a block, or a licence without a short name below,
stops the build with the line at fault.

Titles: a "title:" line gives the title as written. Without one, the title comes from the
source file's name: a KDE wallpaper's image is named after its size (2560x1600.jpg), so there
the wallpaper's folder names it; a "_by_Author" tail is dropped; underscores, hyphens and
lower-to-upper case changes separate words, and each word starts upper case
("YellowFlower" -> "Yellow Flower"). A name with a digit in it ("Picture_0B") is a label,
not a title, and gives none.
"""

import os
import re
import sys

HEADER = re.compile(r"level(\d+)\.jpg, level\1_blur\.jpg \((\d+)x(\d+)\)")
FIELD = re.compile(r"  ([a-z]+(?:-[a-z]+)*):\s+(\S.*)")
CONTINUATION = re.compile(r" {4,}(\S.*)")
REQUIRED = ("source", "package", "author", "licence")

# Licence names as CREDITS spells them (without the trailing URL or path) and their short
# names; a licence missing here stops the build until it is added.
LICENCES = [
    (re.compile(r"Creative Commons Attribution (\d\.\d)(?: International)?"), r"CC BY \1"),
    (re.compile(r"Creative Commons Attribution-ShareAlike (\d\.\d)(?: International)?"),
     r"CC BY-SA \1"),
    (re.compile(r"CC0 1\.0 Universal(?: \(public domain dedication\))?"), "CC0 1.0"),
    (re.compile(r"[Pp]ublic [Dd]omain(?:, [^,]+)?"), "Public Domain"),
]
GNU_LICENCE = re.compile(
    r"GNU (General|Lesser General|Free Documentation) (?:Public )?License,? "
    r"version (\d)(?:\.(\d))?( or later)?(?:, no invariant sections)?")
GNU_SHORT = {"General": "GPL", "Lesser General": "LGPL", "Free Documentation": "GFDL"}


class CreditsError(Exception):
    def __init__(self, line, message):
        super().__init__(f"line {line}: {message}")


def short_licence(text, line):
    name = re.sub(r",\s*(?:https?://|/)\S*$", "", text).strip()
    for pattern, short in LICENCES:
        match = pattern.fullmatch(name)
        if match:
            return match.expand(short)
    match = GNU_LICENCE.fullmatch(name)
    if match:
        family, major, minor, later = match.groups()
        return f"{GNU_SHORT[family]}-{major}.{minor or 0}{'+' if later else ''}"
    raise CreditsError(line, f"licence without a short name: '{name}' "
                             "(add it to LICENCES in tools/make-photo-credits.py)")


def title_from_source(path):
    parts = path.split("/")
    stem = os.path.splitext(parts[-1])[0]
    if re.fullmatch(r"\d+x\d+", stem) and len(parts) >= 4 and parts[-3:-1] == ["contents",
                                                                                "images"]:
        stem = parts[-4]
    stem = re.sub(r"_by_.*$", "", stem)
    words = re.sub(r"([a-z])([A-Z])", r"\1 \2", stem).replace("_", " ").replace("-", " ").split()
    if not words or any(re.search(r"\d", w) for w in words):
        return ""
    return " ".join(w[0].upper() + w[1:] for w in words)


def credit_of(number, fields, line):
    missing = [key for key in REQUIRED if key not in fields]
    if missing:
        raise CreditsError(line, f"level{number} names no {', '.join(missing)}")
    source = re.fullmatch(r"(/\S+) \(\d+x\d+\).*", fields["source"][0])
    if not source:
        raise CreditsError(fields["source"][1], "source is not '/PATH (WxH) ...'")
    package = re.fullmatch(r"(\S+) (\S+) \(.*\)", fields["package"][0])
    if not package:
        raise CreditsError(fields["package"][1], "package is not 'NAME VERSION (ARCHIVE)'")
    title = fields["title"][0] if "title" in fields else title_from_source(source.group(1))
    return {
        "level": number,
        "title": title,
        "author": fields["author"][0],
        "licence": short_licence(*fields["licence"]),
        "package": f"{package.group(1)} {package.group(2)}",
    }


def parse(text):
    credits = []
    number = None
    fields = {}
    last = None
    start = 0

    def close(line):
        if number is not None:
            credits.append(credit_of(number, fields, line))

    for n, raw in enumerate(text.splitlines(), start=1):
        line = raw.rstrip()
        if any(ord(c) < 0x20 for c in line):
            raise CreditsError(n, "control character")
        header = HEADER.fullmatch(line)
        if header:
            close(start)
            number, fields, last, start = int(header.group(1)), {}, None, n
            if number != len(credits) + 1:
                raise CreditsError(n, f"level{number} where level{len(credits) + 1} belongs")
            continue
        if number is None or not line:
            last = None
            continue
        field = FIELD.fullmatch(line)
        continuation = CONTINUATION.fullmatch(line)
        if field:
            key = field.group(1)
            if key in fields:
                raise CreditsError(n, f"second '{key}' line for level{number}")
            fields[key] = [field.group(2).strip(), n]
            last = key
        elif continuation and last:
            fields[last][0] += " " + continuation.group(1).strip()
        else:
            raise CreditsError(n, f"not a '  key: value' line: '{line}'")
    close(start)
    if not credits:
        raise CreditsError(1, "no level blocks")
    return credits


def c_string(text):
    return '"' + text.replace("\\", "\\\\").replace('"', '\\"') + '"'


def render(credits):
    rows = "\n".join(
        "    {%d, %s, %s, %s, %s}," % (c["level"], c_string(c["title"]), c_string(c["author"]),
                                       c_string(c["licence"]), c_string(c["package"]))
        for c in credits)
    return f"""// Written by tools/make-photo-credits.py from assets/levels/CREDITS at build time.
#include "ui/screens/licenses_screen_data.h"

namespace ui {{

static_assert({len(credits)} == kPhotoCreditCount,
              "assets/levels/CREDITS describes another number of levels than the game has");

constexpr PhotoCredit kPhotoCredits[kPhotoCreditCount] = {{
{rows}
}};

}}  // namespace ui
"""


def main(argv):
    if len(argv) != 3:
        sys.exit("usage: make-photo-credits.py CREDITS OUTPUT.cpp")
    source, output = argv[1], argv[2]
    try:
        with open(source, encoding="utf-8") as f:
            credits = parse(f.read())
    except (OSError, UnicodeDecodeError) as e:
        sys.exit(f"make-photo-credits: {source}: {e}")
    except CreditsError as e:
        sys.exit(f"make-photo-credits: {source}: {e}")
    temporary = output + ".tmp"
    with open(temporary, "w", encoding="utf-8") as f:
        f.write(render(credits))
    os.replace(temporary, output)


if __name__ == "__main__":
    main(sys.argv)
