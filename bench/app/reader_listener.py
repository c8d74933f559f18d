#!/usr/bin/env python3
"""A screen reader's ear for the desktop benchmarks: registered on the
accessibility bus for the object events a reader takes in (names,
descriptions, states, children, texts), it starts the command it is given
and reads each event's source by name, as a reader does, until that command
ends; it exits with the command's status.

Run inside testing/x-display/with_accessibility_bus.sh, itself inside
dbus-run-session."""

import os
import subprocess
import sys

import gi

gi.require_version("Atspi", "2.0")
import pyatspi  # noqa: E402
from gi.repository import GLib  # noqa: E402


def heard(event):
    try:
        event.source.name
    except Exception:
        # A source gone before it was read, as cells of a scrolled table go.
        pass


def main():
    if len(sys.argv) < 2:
        print("usage: reader_listener.py COMMAND [ARGUMENT...]", file=sys.stderr)
        return 2
    # Registered before the command starts, so it hears every event.
    for kind in ("object:property-change", "object:state-changed", "object:children-changed", "object:text-changed"):
        pyatspi.Registry.registerEventListener(heard, kind)
    command = subprocess.Popen(sys.argv[1:])
    status = []

    def ended(pid, code):
        status.append(code)
        pyatspi.Registry.stop()

    GLib.child_watch_add(GLib.PRIORITY_DEFAULT, command.pid, ended)
    pyatspi.Registry.start()
    if not status:
        return command.wait()
    code = os.waitstatus_to_exitcode(status[0])
    return code if code >= 0 else 1


if __name__ == "__main__":
    sys.exit(main())
