"""A player's pictures folder of generated photos: a portrait phone photo stored on its side
with EXIF orientation 6, a 24-megapixel JPEG, a PNG and a few more, and the XDG user-dirs
file that names the folder."""

import os
import subprocess

# Stored 800 x 600, red on the left and blue on the right; orientation 6 turns it a quarter
# clockwise for showing, so upright it is 600 x 800 with red on top.
PORTRAIT = "Telefon"
PORTRAIT_SIZE = (600, 800)
RED, BLUE = (255, 0, 0), (0, 0, 255)
LARGE = "Panorama gross"
LARGE_SIZE = (6000, 4000)
PNG = "Zeichnung"


def exif_orientation_segment(orientation):
    """An APP1 segment holding a big-endian TIFF header and one IFD with only the
    Orientation tag (0x0112, SHORT, one value)."""
    entry = (0x0112).to_bytes(2, "big") + (3).to_bytes(2, "big") + (1).to_bytes(4, "big")
    entry += orientation.to_bytes(2, "big") + b"\0\0"
    tiff = b"MM\0\x2a" + (8).to_bytes(4, "big") + (1).to_bytes(2, "big") + entry
    tiff += (0).to_bytes(4, "big")
    payload = b"Exif\0\0" + tiff
    return b"\xff\xe1" + (len(payload) + 2).to_bytes(2, "big") + payload


def with_orientation(jpeg, orientation):
    """The JPEG with the EXIF segment placed after its JFIF segment, where cameras put it."""
    if jpeg[:2] != b"\xff\xd8":
        raise ValueError("not a JPEG")
    at = 2
    if jpeg[2:4] == b"\xff\xe0":
        at = 4 + int.from_bytes(jpeg[4:6], "big")
    return jpeg[:at] + exif_orientation_segment(orientation) + jpeg[at:]


def convert(*args):
    subprocess.run(["convert", *args], check=True, timeout=300,
                   stdout=subprocess.DEVNULL, stderr=subprocess.PIPE)


def make_folder(home):
    """Writes the folder below home and names it in ~/.config/user-dirs.dirs; returns the
    paths by name. The portrait photo is the newest file."""
    folder = os.path.join(home, "Bilder")
    os.makedirs(os.path.join(folder, "Urlaub"), exist_ok=True)
    os.makedirs(os.path.join(home, ".config"), exist_ok=True)
    with open(os.path.join(home, ".config", "user-dirs.dirs"), "w") as f:
        f.write('XDG_PICTURES_DIR="$HOME/Bilder"\n')
    paths = {}

    def path(name, ext, sub=""):
        p = os.path.join(folder, sub, name + ext)
        paths[name] = p
        return p

    colours = ["orange", "seagreen", "gold", "purple", "teal", "salmon", "navy", "olive"]
    for i, colour in enumerate(colours):
        convert("-size", "640x480", f"gradient:{colour}-white", path(f"Foto {i + 1:02d}", ".jpg"))
    convert("-size", "400x300", "gradient:yellow-black", path("Strand", ".jpg", "Urlaub"))
    convert("-size", "500x500", "xc:pink", "-fill", "black", "-draw", "circle 250,250 250,100",
            path(PNG, ".png"))
    convert("-size", f"{LARGE_SIZE[0]}x{LARGE_SIZE[1]}", "gradient:skyblue-darkgreen",
            "-quality", "85", path(LARGE, ".jpg"))
    sideways = os.path.join(folder, "sideways.tmp.jpg")
    convert("-size", "400x600", "xc:red", "-size", "400x600", "xc:blue", "+append",
            "-quality", "92", sideways)
    with open(sideways, "rb") as f:
        jpeg = f.read()
    os.remove(sideways)
    with open(path(PORTRAIT, ".jpg"), "wb") as f:
        f.write(with_orientation(jpeg, 6))
    # Newest first in the picker: each file a minute newer than the one before, the portrait
    # photo last.
    order = [p for name, p in paths.items() if name != PORTRAIT] + [paths[PORTRAIT]]
    base = 1_700_000_000
    for i, p in enumerate(order):
        os.utime(p, (base + 60 * i, base + 60 * i))
    return paths
