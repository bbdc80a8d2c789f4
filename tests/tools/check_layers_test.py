#!/usr/bin/python3
"""tools/check-layers.py on small trees: which includes make an edge, and which edges a cycle."""

import pathlib
import subprocess
import sys
import tempfile
import unittest

TOOL = pathlib.Path(__file__).resolve().parents[2] / "tools" / "check-layers.py"


def run(files):
    """(exit status, stdout, stderr) of the tool on a tree holding `files` (path -> text)."""
    with tempfile.TemporaryDirectory() as root:
        for rel, text in files.items():
            path = pathlib.Path(root, rel)
            path.parent.mkdir(parents=True, exist_ok=True)
            path.write_text(text)
        done = subprocess.run([sys.executable, str(TOOL), root], capture_output=True, text=True)
        return done.returncode, done.stdout, done.stderr


class CheckLayers(unittest.TestCase):
    def test_a_chain_of_layers_passes_and_is_listed(self):
        rc, out, err = run({
            "store/saves.cpp": '#include "store/saves.h"\n#include "core/puzzle.h"\n',
            "core/puzzle.cpp": '#include "paths/paths.h"\n#include <vector>\n',
            "paths/paths.h": "#pragma once\n",
        })
        self.assertEqual(rc, 0, err)
        self.assertEqual(out, "core -> paths\nstore -> core\n")

    def test_cycles_fail_and_name_an_include_of_each_edge(self):
        cases = [
            ({"core/puzzle.h": '#include "store/modes.h"\n',
              "store/settings.cpp": '#include "core/catalog.h"\n'},
             ["core/puzzle.h -> store/modes.h", "store/settings.cpp -> core/catalog.h"]),
            # The screen stack in ui must not know the screens that use it.
            ({"ui/game.cpp": '#include "ui/screens/screens.h"\n',
              "ui/screens/menu.cpp": '#include "ui/game.h"\n'},
             ["ui/game.cpp -> ui/screens/screens.h"]),
            ({"app/main.cpp": '#include "ui/game.h"\n',
              "ui/widgets.cpp": '  #  include "platform/version.h"\n',
              "platform/crash.cpp": '#include "app/version.h"\n'},
             ["ui/widgets.cpp -> platform/version.h", "platform/crash.cpp -> app/version.h"]),
        ]
        for files, lines in cases:
            rc, _, err = run(files)
            self.assertEqual(rc, 1, files)
            self.assertIn("cycle:", err)
            for line in lines:
                self.assertIn(line, err)

    def test_tests_and_system_headers_make_no_edges(self):
        rc, out, err = run({
            "tests/core/puzzle_test.cpp": '#include "store/saves.h"\n',
            "store/saves.cpp": '#include <core/puzzle.h>\n',
            "core/puzzle.cpp": '#include "store/records.h"\n',
        })
        self.assertEqual(rc, 0, err)
        self.assertEqual(out, "core -> store\n")


if __name__ == "__main__":
    unittest.main()
