#!/usr/bin/env python3
"""Fails on every name a view uses that nothing provides.

Qt 6.4's qmllint reports each name it cannot place as "Unqualified access",
whether the name is misspelt or provided in a way it cannot see. This runs
the given qmllint command with that finding as information, reads its JSON
report and lets through only the names provided by design:

  - an id of the same file, used inside a delegate or component: Qt 6.4
    cannot bind a component to the file it is written in;
  - an object the program sets on the views' QML context, as the list file
    names them;
  - a name the file looks up with `typeof`, on purpose.

Anything else is a fault: a misspelt name, a delegate's model role used
without a required property, a parent's property used without its id.

usage: check_qml_names.py <context objects list> <qmllint> <argument>...
"""

import json
import re
import subprocess
import sys

IDENTIFIER = re.compile(r"[A-Za-z_$][A-Za-z0-9_$]*")


def read_names(path):
    names = set()
    with open(path, encoding="utf-8") as handle:
        for line in handle:
            line = line.split("#", 1)[0].strip()
            if line:
                names.add(line)
    return names


class View:
    def __init__(self, path):
        with open(path, encoding="utf-8") as handle:
            self.text = handle.read()
        self.lines = self.text.split("\n")
        self.ids = set(re.findall(r"\bid\s*:\s*([A-Za-z_$][A-Za-z0-9_$]*)", self.text))

    def name_at(self, line, column):
        if not 0 < line <= len(self.lines):
            return None
        found = IDENTIFIER.match(self.lines[line - 1], max(column - 1, 0))
        return found.group(0) if found else None

    def looks_up(self, name):
        return re.search(r"\btypeof\s+%s\b" % re.escape(name), self.text) is not None


def faults_of(report, context_names, views):
    for entry in report.get("files", []):
        path = entry["filename"]
        for warning in entry.get("warnings", []):
            if warning.get("message") != "Unqualified access":
                continue
            if path not in views:
                views[path] = View(path)
            view = views[path]
            line, column = warning.get("line", 0), warning.get("column", 0)
            name = view.name_at(line, column)
            if name and (name in view.ids or name in context_names or view.looks_up(name)):
                continue
            hints = "; ".join(s["message"].split("\n")[0].strip() for s in warning.get("suggestions", []))
            yield "%s:%d:%d: nothing provides %s%s" % (path, line, column, "'%s'" % name if name else "this name",
                                                        " (%s)" % hints if hints else "")


def main(argv):
    if len(argv) < 4:
        print(__doc__.strip().splitlines()[-1], file=sys.stderr)
        return 2
    context_names = read_names(argv[1])
    run = subprocess.run(argv[2:] + ["--unqualified", "info", "--json", "-"], capture_output=True, text=True)
    try:
        report = json.loads(run.stdout)
    except ValueError:
        print(run.stdout + run.stderr, file=sys.stderr)
        print("check_qml_names: qmllint wrote no report (status %d)" % run.returncode, file=sys.stderr)
        return 1
    faults = list(faults_of(report, context_names, {}))
    for fault in faults:
        print(fault)
    if faults:
        print("check_qml_names: %d name(s) that nothing provides" % len(faults), file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
