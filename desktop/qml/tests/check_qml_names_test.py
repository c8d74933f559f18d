#!/usr/bin/env python3
"""scripts/check_qml_names.py over a view that uses every kind of name: only
the misspelt ones fail the check.

usage: check_qml_names_test.py <qmllint>
"""

import os
import subprocess
import sys
import tempfile

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__)))))
CHECK = os.path.join(ROOT, "scripts", "check_qml_names.py")

VIEW = """import QtQuick

Item {
    id: root
    property int count: 3
    Repeater {
        model: 2
        delegate: Item {
            required property int index
            width: root.count + index
            height: typeof spare !== "undefined" ? spare : 0
            onWidthChanged: appActions.changed(width)
        }
    }
    Repeater {
        model: 2
        delegate: Item {
            width: index
            height: rooot.count
        }
    }
    Component.onCompleted: appActons.start()
}
"""


def main(qmllint):
    with tempfile.TemporaryDirectory() as folder:
        view = os.path.join(folder, "View.qml")
        names = os.path.join(folder, "names.txt")
        with open(view, "w", encoding="utf-8") as handle:
            handle.write(VIEW)
        with open(names, "w", encoding="utf-8") as handle:
            handle.write("# the program's objects\nappActions\n")
        run = subprocess.run([sys.executable, CHECK, names, qmllint, view], capture_output=True, text=True)
    faults = sorted(line.split("nothing provides ")[1].split(" ")[0] for line in run.stdout.splitlines())
    # The role without its required property, the misspelt id and the
    # misspelt object; not the outer id, the role, the typeof lookup or the
    # listed object.
    expected = ["'appActons'", "'index'", "'rooot'"]
    if run.returncode != 1 or faults != expected:
        print("expected status 1 and %s, got %d and %s\n%s" % (expected, run.returncode, faults, run.stderr))
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1]))
