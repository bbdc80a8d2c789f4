#!/usr/bin/python3
"""Writes the Debian copyright file (packaging/copyright) to standard output.

It fills packaging/copyright.in with one "Files:" paragraph for every licence of the level
photographs, made from assets/levels/CREDITS: the level pictures, their blurred variants
and the kept source photographs under that licence, with the holders CREDITS names for
them. The music tracks that assets/audio/MUSIC lists get one paragraph for each holder and
licence, naming every track's title and where it comes from. A standalone "License:"
paragraph follows for every licence the file names, taken from packaging/licenses/.

Usage: tools/make-copyright.py [CREDITS [MUSIC]]
       (default: assets/levels/CREDITS and assets/audio/MUSIC)
"""

import re
import sys
import textwrap
from pathlib import Path

ROOT = Path(__file__).resolve().parent.parent
LEVELS_DIR = "assets/levels"
SOURCES_DIR = LEVELS_DIR + "/sources"
AUDIO_DIR = "assets/audio"
WIDTH = 88


def parse_credits(text):
    """Returns the package notes and the level blocks of a CREDITS text."""
    notes = {}
    current = None
    intro = re.split(r"^level\d+\.jpg", text, maxsplit=1, flags=re.M)[0]
    for line in intro.split("Notes on the packages:", 1)[-1].splitlines():
        match = re.match(r"- (\S+): (.*)", line)
        if match:
            current = match.group(1)
            notes[current] = match.group(2)
        elif current and line.startswith("  "):
            notes[current] += " " + line.strip()
        else:
            current = None
    levels = []
    for block in re.split(r"\n\s*\n", text):
        head = re.match(r"(level\d+)\.jpg, (level\d+_blur)\.jpg \(\d+x\d+\)\n", block)
        if not head:
            continue
        fields = dict(re.findall(r"^  ([a-z-]+): +(.*)$", block, re.M))
        levels.append({
            "files": [head.group(1) + ".jpg", head.group(2) + ".jpg"],
            "source": fields["source"].split(" ")[0],
            "package": fields["package"].split(" ")[0],
            "copyright": fields["copyright"].split("; "),
            "licence": fields["licence-id"],
        })
    return notes, levels


def field(name, values):
    """One field with its values one a line, aligned under the first."""
    indent = " " * (len(name) + 2)
    return name + ": " + ("\n" + indent).join(values)


def comment(text):
    return "\n ".join(textwrap.wrap("Comment: " + text, WIDTH - 1))


def level_paragraphs(notes, levels):
    groups = {}
    for level in levels:
        groups.setdefault(level["licence"], []).append(level)
    paragraphs = []
    for licence, members in groups.items():
        files, sources, holders, packages = [], [], [], []
        for level in members:
            files += [LEVELS_DIR + "/" + name for name in level["files"]]
            source = SOURCES_DIR + "/" + level["package"] + level["source"]
            if source not in sources:
                sources.append(source)
            holders += [h for h in level["copyright"] if h not in holders]
            if level["package"] not in packages:
                packages.append(level["package"])
        text = ("Crops of the photographs kept unmodified in " + SOURCES_DIR +
                "/, which " + LEVELS_DIR + "/CREDITS lists level by level.")
        text += "".join(" " + package + ": " + notes[package]
                        for package in packages if package in notes)
        paragraphs.append("\n".join([
            field("Files", files + sources),
            field("Copyright", holders),
            "License: " + licence,
            comment(text),
        ]))
    return paragraphs


def parse_music(text):
    """The tracks of a MUSIC text, each a dict of its fields and its file."""
    tracks = []
    for block in re.split(r"\n\s*\n", text):
        head = re.match(r"(music_[a-z0-9_]+\.ogg)\n", block)
        if not head:
            continue
        fields = dict(re.findall(r"^  ([a-z-]+): +(.*)$", block, re.M))
        missing = [key for key in ("title", "author", "copyright", "licence-id", "package",
                                   "source") if key not in fields]
        if missing:
            sys.exit("%s: no %s" % (head.group(1), ", ".join(missing)))
        fields["file"] = head.group(1)
        tracks.append(fields)
    return tracks


def music_paragraphs(tracks):
    groups = {}
    for track in tracks:
        groups.setdefault((track["copyright"], track["licence-id"]), []).append(track)
    paragraphs = []
    for (holder, licence), members in groups.items():
        text = "Music by %s: %s. Each is made from that file of Debian's %s, brought to one " \
            "loudness and encoded again by tools/make-audio.sh; %s/MUSIC lists them." % (
                members[0]["author"],
                "; ".join('"%s" (%s, from %s)' % (t["title"], t["file"], t["source"])
                          for t in members),
                members[0]["package"].replace(" (Debian main)", ""), AUDIO_DIR)
        paragraphs.append("\n".join([
            field("Files", [AUDIO_DIR + "/" + t["file"] for t in members]),
            field("Copyright", [holder]),
            "License: " + licence,
            comment(text),
        ]))
    return paragraphs


def licence_names(text):
    names = []
    for match in re.finditer(r"^License: (.+)$", text, re.M):
        for name in re.split(r" and | or ", match.group(1)):
            if name not in names:
                names.append(name)
    return names


def licence_paragraph(name):
    path = ROOT / "packaging" / "licenses" / name
    try:
        body = path.read_text(encoding="utf-8").rstrip("\n").splitlines()
    except OSError as error:
        sys.exit("no text for licence %s: %s" % (name, error))
    return "License: " + name + "\n" + "\n".join(" " + line if line else " ." for line in body)


def main():
    credits = Path(sys.argv[1]) if len(sys.argv) > 1 else ROOT / LEVELS_DIR / "CREDITS"
    music = Path(sys.argv[2]) if len(sys.argv) > 2 else ROOT / AUDIO_DIR / "MUSIC"
    notes, levels = parse_credits(credits.read_text(encoding="utf-8"))
    if not levels:
        sys.exit("%s lists no level" % credits)
    tracks = parse_music(music.read_text(encoding="utf-8"))
    if not tracks:
        sys.exit("%s lists no track" % music)
    template = (ROOT / "packaging" / "copyright.in").read_text(encoding="utf-8")
    files = template.replace("@LEVELS@\n", "\n\n".join(level_paragraphs(notes, levels)) + "\n")
    files = files.replace("@MUSIC@\n", "\n\n".join(music_paragraphs(tracks)) + "\n")
    licences = [licence_paragraph(name) for name in licence_names(files)]
    sys.stdout.write(files + "\n" + "\n\n".join(licences) + "\n")


if __name__ == "__main__":
    main()
