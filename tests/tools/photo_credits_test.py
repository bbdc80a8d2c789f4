#!/usr/bin/python3
"""tools/make-photo-credits.py: what it reads from a CREDITS file and what stops the build."""

import importlib.util
import os
import pathlib
import subprocess
import sys
import tempfile
import unittest

TOOL = pathlib.Path(__file__).resolve().parents[2] / "tools" / "make-photo-credits.py"
spec = importlib.util.spec_from_file_location("make_photo_credits", TOOL)
credits = importlib.util.module_from_spec(spec)
spec.loader.exec_module(credits)

PREAMBLE = "Level photographs\n=================\n\nPhotos: the authors listed below.\n\n"
LEVEL1 = """level1.jpg, level1_blur.jpg (2500x1667)
  source:    /usr/share/backgrounds/mate/nature/YellowFlower.jpg (2560x1600), crop 2400x1600
  package:   mate-backgrounds 1.26.0-1 (Debian main)
  author:    Charles Barbin
  copyright: 2008, Charles Barbin <barbinch@free.fr>
  licence:   GNU General Public License, version 2 or later, /usr/share/common-licenses/GPL-2
"""
LEVEL2 = """level2.jpg, level2_blur.jpg (2500x1665)
  source:    /usr/share/wallpapers/BytheWater/contents/images/2560x1600.jpg (2560x1600)
  package:   plasma-workspace-wallpapers 4:5.27.5-2 (Debian main)
  author:    Maciej Wiklo
  title:     By the Water
  licence:   GNU Lesser General Public License, version 3,
             /usr/share/common-licenses/LGPL-3
"""


class Parse(unittest.TestCase):
    def test_blocks_become_rows_in_level_order(self):
        rows = credits.parse(PREAMBLE + LEVEL1 + "\n" + LEVEL2)
        self.assertEqual(rows, [
            {"level": 1, "title": "Yellow Flower", "author": "Charles Barbin",
             "licence": "GPL-2.0+", "package": "mate-backgrounds 1.26.0-1"},
            {"level": 2, "title": "By the Water", "author": "Maciej Wiklo",
             "licence": "LGPL-3.0", "package": "plasma-workspace-wallpapers 4:5.27.5-2"},
        ])

    def test_titles_from_source_file_names(self):
        cases = [
            ("/usr/share/backgrounds/mate/nature/Garden.jpg", "Garden"),
            ("/usr/share/backgrounds/mate/nature/RainDrops.jpg", "Rain Drops"),
            ("/usr/share/wallpapers/OneStandsOut/contents/images/2560x1600.jpg",
             "One Stands Out"),
            ("/usr/share/backgrounds/seeding_by_Clements_Engelhardt.jpg", "Seeding"),
            ("/usr/share/backgrounds/Wine_by_Jakkub_Mede.jpg", "Wine"),
            ("/usr/share/backgrounds/Picture_0B_by_freespace.jpg", ""),
            ("/usr/share/backgrounds/2560x1600.jpg", ""),
            ("/usr/share/palapeli/collection/castle-maintenon.jpg", "Castle Maintenon"),
        ]
        for path, title in cases:
            with self.subTest(path=path):
                self.assertEqual(credits.title_from_source(path), title)

    def test_licences_by_short_name(self):
        cases = [
            ("Creative Commons Attribution 4.0, https://creativecommons.org/licenses/by/4.0/",
             "CC BY 4.0"),
            ("Creative Commons Attribution-ShareAlike 3.0, https://creativecommons.org/l/",
             "CC BY-SA 3.0"),
            ("Creative Commons Attribution-ShareAlike 4.0 International", "CC BY-SA 4.0"),
            ("CC0 1.0 Universal (public domain dedication), https://creativecommons.org/p/",
             "CC0 1.0"),
            ("Public domain", "Public Domain"),
            ("GNU General Public License, version 2 or later, /usr/share/common-licenses/GPL-2",
             "GPL-2.0+"),
            ("GNU General Public License, version 3", "GPL-3.0"),
            ("GNU Lesser General Public License, version 2.1 or later", "LGPL-2.1+"),
            ("GNU Free Documentation License, version 1.2 or later", "GFDL-1.2+"),
        ]
        for text, short in cases:
            with self.subTest(text=text):
                self.assertEqual(credits.short_licence(text, 1), short)


class Malformed(unittest.TestCase):
    def test_each_fault_names_its_line(self):
        without_author = LEVEL1.replace("  author:    Charles Barbin\n", "")
        cases = [
            ("no author", PREAMBLE + without_author, "line 6: level1 names no author"),
            ("unknown licence", LEVEL1.replace("GNU General Public License, version 2 or later",
                                               "Some Licence 1.0"),
             "line 6: licence without a short name: 'Some Licence 1.0'"),
            ("second author", LEVEL1 + "  author:    Someone Else\n",
             "line 7: second 'author' line for level1"),
            ("levels out of order", LEVEL2, "line 1: level2 where level1 belongs"),
            ("level repeated", LEVEL1 + "\n" + LEVEL1, "line 8: level1 where level2 belongs"),
            ("stray line", LEVEL1 + "\nsomething else\n", "line 8: not a '  key: value' line"),
            ("source without size", LEVEL1.replace(" (2560x1600), crop 2400x1600", ""),
             "line 2: source is not"),
            ("package without archive", LEVEL1.replace(" (Debian main)", ""),
             "line 3: package is not"),
            ("no levels", PREAMBLE, "line 1: no level blocks"),
            ("tab in a value", LEVEL1.replace("Charles Barbin\n", "Charles\tBarbin\n", 1),
             "line 4: control character"),
        ]
        for name, text, message in cases:
            with self.subTest(name):
                with self.assertRaises(credits.CreditsError) as caught:
                    credits.parse(text)
                self.assertIn(message, str(caught.exception))


class Run(unittest.TestCase):
    def run_tool(self, text):
        with tempfile.TemporaryDirectory() as tmp:
            source = os.path.join(tmp, "CREDITS")
            output = os.path.join(tmp, "out.cpp")
            with open(source, "w", encoding="utf-8") as f:
                f.write(text)
            proc = subprocess.run([sys.executable, str(TOOL), source, output],
                                  capture_output=True, text=True, timeout=60)
            if not os.path.exists(output):
                return proc, None
            with open(output, encoding="utf-8") as f:
                return proc, f.read()

    def test_a_malformed_file_fails_and_writes_nothing(self):
        proc, written = self.run_tool(LEVEL2)
        self.assertNotEqual(proc.returncode, 0)
        self.assertIn("level2 where level1 belongs", proc.stderr)
        self.assertIsNone(written)

    def test_names_are_escaped_and_the_count_is_checked_by_the_compiler(self):
        proc, written = self.run_tool(LEVEL1.replace("Charles Barbin\n", '"Bolly" \\o/\n', 1))
        self.assertEqual(proc.returncode, 0, proc.stderr)
        self.assertIn(r'{1, "Yellow Flower", "\"Bolly\" \\o/", "GPL-2.0+", '
                      r'"mate-backgrounds 1.26.0-1"},', written)
        self.assertIn("static_assert(1 == kPhotoCreditCount", written)


if __name__ == "__main__":
    unittest.main()
