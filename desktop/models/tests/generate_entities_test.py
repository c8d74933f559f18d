"""The generator refuses field lists it cannot turn into sound classes."""

import os
import subprocess
import sys
import tempfile
import unittest

GENERATOR = os.path.join(os.path.dirname(__file__), "..", "generator", "generate_entities.py")

CASES = [
    ("an order taken twice", "kind A\n  register proxy 1\nkind B\n  register proxy 1\n", "order 1 taken"),
    ("a child of no kind", "kind A\n  child c Missing\n", "Missing is no kind"),
    ("a value after a list", "kind A\n  list l A\n  value v int\n", "values, then children, then lists"),
    ("an unknown enumeration", "kind A\n  value v Nowhere::Type\n", "no enumeration holder"),
    ("a hook without its type", "kind A\n  value v QList<int> read=hook\n", "expose type"),
    ("a child of its own kind", "kind A\n  child c A\n", "cannot hold itself"),
    ("a field repeated", "kind A\n  value v int\n  value v bool\n", "field v repeated"),
    ("a proxy registered twice", "kind A\n  register proxy 1\n  register proxy 2\n", "registers its entity or its proxy twice"),
    ("a hand-written list model without its header", "kind A\n  listmodel\n", "expected 'listmodel <header>'"),
    ("an entity and its proxy at one order", "kind A\n  register proxy 1\n  register entity 1\n", "order 1 taken"),
    ("a rule without its range", "enum E\n  others E_\n", "expected 'others"),
    ("a rule with a broken exception", "enum E\n  others E_ 0-9 except=x\n", "expected a code"),
]


class Refusals(unittest.TestCase):
    def test_refusals(self):
        for name, text, message in CASES:
            with self.subTest(name), tempfile.TemporaryDirectory() as folder:
                kinds = os.path.join(folder, "test.kinds")
                with open(kinds, "w", encoding="utf-8") as handle:
                    handle.write(text)
                run = subprocess.run([sys.executable, GENERATOR, "--out", folder, kinds],
                                     capture_output=True, text=True, check=False)
                self.assertEqual(run.returncode, 1)
                self.assertIn(message, run.stderr)


if __name__ == "__main__":
    unittest.main()
