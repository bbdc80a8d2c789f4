#!/usr/bin/python3
"""Checks the level photographs against the game's level table and their credits.

Every level of core/catalog.cpp has one block in assets/levels/CREDITS with the table's
size, both of its pictures have that size, no two levels are cut from the same source
photograph, and each source photograph is kept in assets/levels/sources/ at the version the
credits name.

Usage: levels_test.py SOURCE_DIR
"""

import re
import struct
import sys
from pathlib import Path


def jpeg_size(path):
    """Width and height from a JPEG's start-of-frame segment."""
    data = path.read_bytes()
    pos = 2
    while pos + 9 < len(data):
        marker, length = data[pos + 1], struct.unpack(">H", data[pos + 2:pos + 4])[0]
        if 0xC0 <= marker <= 0xCF and marker not in (0xC4, 0xC8, 0xCC):
            height, width = struct.unpack(">HH", data[pos + 5:pos + 9])
            return width, height
        pos += 2 + length
    return None


def main():
    root = Path(sys.argv[1])
    levels_dir = root / "assets" / "levels"
    catalog = re.findall(r'\{"(level\d+)", "[^"]*", (\d+), (\d+)\}',
                         (root / "core" / "catalog.cpp").read_text(encoding="utf-8"))
    credits = (levels_dir / "CREDITS").read_text(encoding="utf-8")
    blocks = {}
    for head, block in re.findall(r"^(level\d+)\.jpg, \1_blur\.jpg (\(\d+x\d+\)\n(?:  .*\n)+)",
                                  credits, re.M):
        blocks.setdefault(head, []).append(block)
    versions = dict(line.split(" ", 1) for line in
                    (levels_dir / "sources" / "VERSIONS").read_text().splitlines())

    faults = []
    used = {}
    if len(catalog) != 40:
        faults.append("core/catalog.cpp: %d Level statt 40 gefunden" % len(catalog))
    for level, width, height in catalog:
        size = (int(width), int(height))
        if len(blocks.get(level, [])) != 1:
            faults.append("%s: %d Einträge in CREDITS" % (level, len(blocks.get(level, []))))
            continue
        block = blocks[level][0]
        if not block.startswith("(%dx%d)" % size):
            faults.append("%s: CREDITS nennt %s, der Katalog %dx%d" % (level, block.split()[0], *size))
        for name in (level + ".jpg", level + "_blur.jpg"):
            actual = jpeg_size(levels_dir / name)
            if actual != size:
                faults.append("%s ist %s groß, der Katalog sagt %dx%d" % (name, actual, *size))
        source = re.search(r"^  source: +(\S+)", block, re.M).group(1)
        package, version = re.search(r"^  package: +(\S+) (\S+)", block, re.M).groups()
        if (package, source) in used:
            faults.append("%s und %s stammen aus demselben Foto %s" %
                          (used[(package, source)], level, source))
        used[(package, source)] = level
        if not (levels_dir / "sources" / package / source.lstrip("/")).is_file():
            faults.append("%s: Quellfoto %s%s fehlt in assets/levels/sources" % (level, package, source))
        if versions.get(package) != version:
            faults.append("%s: CREDITS nennt %s %s, VERSIONS %s" % (level, package, version,
                                                                   versions.get(package)))
    for fault in faults:
        print("FEHLER: " + fault, file=sys.stderr)
    if faults:
        sys.exit(1)
    print("%d Level: Größen, Quellfotos und Versionen stimmen" % len(catalog))


if __name__ == "__main__":
    main()
