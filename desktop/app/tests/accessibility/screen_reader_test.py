#!/usr/bin/python3
"""The built desktop program as a screen reader and a keyboard meet it.

Runs on an X display with a window manager and a private D-Bus session bus
(xvfb-run, with_window_manager.sh, dbus-run-session): starts ardo-bridge and
the desktop program with its assistive technology bridge on, reads the
program's AT-SPI tree as a screen reader reads it (pyatspi, through the
registry's cache and its events), and types on the X keyboard as a person
does. The keyboard connects to "mockdata" through the connect dialogs;
then the program's script (screen_reader_states.js) brings up each view of
the table below in turn.

Every view is checked against the same rules: each shown control has a
name, each shown window and dialog its title, and each expected control is
there with the states it draws. The run ends with every fault it found.

usage: screen_reader_test.py BRIDGE DESKTOP STATES_SCRIPT OUTPUT_FOLDER
"""
import ctypes
import json
import os
import re
import signal
import shutil
import socket
import subprocess
import sys
import tempfile
import time

import gi

gi.require_version("Atspi", "2.0")
import pyatspi  # noqa: E402

# Roles a person operates: each must say what it does.
CONTROL_ROLES = {
    pyatspi.ROLE_PUSH_BUTTON, pyatspi.ROLE_TOGGLE_BUTTON, pyatspi.ROLE_CHECK_BOX, pyatspi.ROLE_RADIO_BUTTON,
    pyatspi.ROLE_TEXT, pyatspi.ROLE_ENTRY, pyatspi.ROLE_PASSWORD_TEXT, pyatspi.ROLE_LIST_ITEM,
    pyatspi.ROLE_TABLE_CELL, pyatspi.ROLE_MENU_ITEM, pyatspi.ROLE_CHECK_MENU_ITEM, pyatspi.ROLE_PAGE_TAB,
    pyatspi.ROLE_COMBO_BOX, pyatspi.ROLE_SLIDER, pyatspi.ROLE_SPIN_BUTTON, pyatspi.ROLE_MENU,
}
WINDOW_ROLES = {pyatspi.ROLE_FRAME, pyatspi.ROLE_DIALOG, pyatspi.ROLE_WINDOW}

# What each view must show: (window title, control name, role, states that
# must hold, states that must not). A window title of None is any window.
ON, OFF = True, False
DOCK_BUTTONS = [
    (None, "%s %s" % (button, dock), pyatspi.ROLE_PUSH_BUTTON, [], [])
    for dock, buttons in (("Intercom Manager", ("Float", "Maximize", "Close")), ("Properties", ("Float", "Close")))
    for button in buttons
]
VIEWS = {
    "start": [
        ("ARDO PELL Intercom Management Suite", "Connect", pyatspi.ROLE_PUSH_BUTTON, ["focusable"], []),
        (None, "Application menu", pyatspi.ROLE_PUSH_BUTTON, ["focusable"], []),
        (None, "Open a local intercom file", pyatspi.ROLE_PUSH_BUTTON, ["focusable"], []),
        (None, "Save changes to file", pyatspi.ROLE_PUSH_BUTTON, [], ["enabled", "sensitive"]),
        (None, "NO CHANGES", pyatspi.ROLE_PUSH_BUTTON, [], ["enabled"]),
        (None, "KEYPANEL", pyatspi.ROLE_PUSH_BUTTON, ["focusable"], []),
        (None, "Open additional keypanel editor window", pyatspi.ROLE_PUSH_BUTTON, ["focusable"], []),
        (None, "Workspaces", pyatspi.ROLE_PUSH_BUTTON, ["focusable"], []),
        (None, "INTERCOM", pyatspi.ROLE_PUSH_BUTTON, ["checked"], []),
        (None, "NAMES", pyatspi.ROLE_PUSH_BUTTON, [], ["checked"]),
    ] + DOCK_BUTTONS,
    "connected": [
        (None, "Online", pyatspi.ROLE_PUSH_BUTTON, [], []),
        (None, "Save changes to file", pyatspi.ROLE_PUSH_BUTTON, ["enabled", "sensitive"], []),
        (None, "Search Name or Description", pyatspi.ROLE_TEXT, [], []),
        # The keypanel editor's keys: each control says its key first.
        (None, "Key 1: Listen", pyatspi.ROLE_PUSH_BUTTON, ["focusable"], []),
        (None, "Key 1: Talk", pyatspi.ROLE_PUSH_BUTTON, ["focusable"], []),
        (None, "Key 2: Talk", pyatspi.ROLE_PUSH_BUTTON, ["focusable"], []),
    ] + DOCK_BUTTONS,
    "file menu": [
        (None, "Open...", pyatspi.ROLE_MENU_ITEM, ["enabled"], []),
        (None, "Save", pyatspi.ROLE_MENU_ITEM, ["enabled", "sensitive"], []),
        (None, "Save As...", pyatspi.ROLE_MENU_ITEM, [], ["enabled", "sensitive"]),
        (None, "Merge...", pyatspi.ROLE_MENU_ITEM, ["enabled", "sensitive"], []),
    ],
    "properties": [
        (None, "Description", pyatspi.ROLE_TEXT, [], []),
        (None, "Do Not Interrupt", pyatspi.ROLE_CHECK_BOX, [], []),
        (None, "PROPERTIES", pyatspi.ROLE_PUSH_BUTTON, ["checked"], []),
    ],
    "party lines": [
        ("ARDO PELL Intercom Management Suite", "PL", pyatspi.ROLE_PUSH_BUTTON, ["checked"], []),
    ] + [(None, "%s PL Editor" % b, pyatspi.ROLE_PUSH_BUTTON, [], []) for b in ("Float", "Maximize", "Close")],
    "names": [
        (None, "Search names", pyatspi.ROLE_TEXT, [], []),
        (None, "Match case", pyatspi.ROLE_CHECK_BOX, [], []),
        (None, "Whole word", pyatspi.ROLE_CHECK_BOX, [], []),
        (None, "Exclude matches", pyatspi.ROLE_CHECK_BOX, [], []),
        (None, "Scroll", pyatspi.ROLE_CHECK_BOX, [], []),
        (None, "NAMES", pyatspi.ROLE_PUSH_BUTTON, ["checked"], []),
    ],
    "edit names": [
        (None, "EDIT NAMES", pyatspi.ROLE_DIALOG, [], []),
    ],
}


class Faults:
    def __init__(self):
        self.found = []

    def add(self, view, text):
        self.found.append("%s: %s" % (view, text))
        print("FAULT %s: %s" % (view, text), flush=True)


def states_of(obj):
    return {pyatspi.stateToString(s) for s in obj.getState().getStates()}


def walk(obj, window=None):
    """Every object below obj with the window it lies in, as a reader visits them."""
    try:
        role = obj.getRole()
        name = obj.name or ""
    except Exception:
        return
    if role in WINDOW_ROLES:
        window = name
    yield obj, role, name, window
    for i in range(obj.childCount):
        child = obj.getChildAtIndex(i)
        if child is not None:
            yield from walk(child, window)


def shown(obj):
    return {"showing", "visible"} <= states_of(obj)


PR_SET_PDEATHSIG = 1
LIBC = ctypes.CDLL(None, use_errno=True)


def ending_with_this_process():
    """For Popen's preexec_fn: the kernel kills the child once this process
    is gone, however it ends (a crash, the test's time-out), so that no
    gateway or desktop of this run is left behind."""
    parent = os.getpid()

    def end_with_parent():
        if LIBC.prctl(PR_SET_PDEATHSIG, signal.SIGKILL) != 0 or os.getppid() != parent:
            os._exit(127)
    return end_with_parent


class Run:
    def __init__(self, bridge, desktop, states_script, output):
        self.output = output
        self.home = tempfile.mkdtemp(prefix="reader-home-")
        self.bridge_home = tempfile.mkdtemp(prefix="reader-bridge-")
        with socket.socket() as probe:
            probe.bind(("127.0.0.1", 0))
            port = probe.getsockname()[1]
        os.makedirs(os.path.join(self.home, "ardo"))
        with open(os.path.join(self.home, "ardo", "applicationSettings.conf"), "w") as settings:
            json.dump({"vizedoConnectionString": "127.0.0.1:%d" % port}, settings)
        self.walked = os.path.join(self.home, "walked-")
        script = os.path.join(self.home, "states.js")
        with open(script, "w") as out, open(states_script) as source:
            out.write("var walkedPrefix = %s\n" % json.dumps(self.walked) + source.read())
        self.log_path = os.path.join(self.home, "desktop.txt")
        environment = dict(os.environ, HOME=self.bridge_home)
        environment.pop("USERPROFILE", None)
        self.bridge = subprocess.Popen([bridge, "--port=%d" % port], env=environment,
                                       stdout=open(os.path.join(self.bridge_home, "out.txt"), "w"),
                                       stderr=subprocess.STDOUT, preexec_fn=ending_with_this_process())
        environment = dict(environment, HOME=self.home, QT_QPA_PLATFORM="xcb", QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1",
                           ARDO_DESKTOP_TEST_RESTART_SCALE="0.05", ARDO_DESKTOP_TEST_SCRIPT=script,
                           ARDO_DESKTOP_TEST_OUTPUT=output)
        self.desktop = subprocess.Popen([desktop], env=environment, stdout=open(self.log_path, "w"),
                                        stderr=subprocess.STDOUT, preexec_fn=ending_with_this_process())
        self.app = None

    def log(self):
        with open(self.log_path, errors="replace") as log:
            return log.read()

    def wait_ready(self, view, timeout=120):
        end = time.time() + timeout
        while time.time() < end:
            if "a11y ready %s\"" % view in self.log():
                return True
            if self.desktop.poll() is not None:
                return False
            time.sleep(0.2)
        return False

    def walked_on(self, view):
        open(self.walked + view, "w").close()

    def application(self):
        if self.app is None:
            end = time.time() + 60
            while time.time() < end and self.app is None:
                desktop = pyatspi.Registry.getDesktop(0)
                for i in range(desktop.childCount):
                    candidate = desktop.getChildAtIndex(i)
                    if candidate is not None and candidate.get_process_id() == self.desktop.pid:
                        self.app = candidate
                time.sleep(0.3)
        return self.app

    def objects(self):
        return list(walk(self.application()))

    def finish(self, aborted):
        if aborted and self.desktop.poll() is None:
            self.desktop.terminate()
        if self.desktop.poll() is None:
            try:
                self.desktop.wait(60)
            except subprocess.TimeoutExpired:
                self.desktop.kill()
        self.bridge.terminate()
        try:
            self.bridge.wait(20)
        except subprocess.TimeoutExpired:
            self.bridge.kill()
        shutil.copy(self.log_path, os.path.join(self.output, "screen-reader-desktop.txt"))
        shutil.rmtree(self.home, ignore_errors=True)
        shutil.rmtree(self.bridge_home, ignore_errors=True)


def check_view(run, view, faults):
    """The rules that hold in every view, and the view's own expectations."""
    objects = run.objects()
    with open(os.path.join(run.output, "screen-reader-%s.txt" % view.replace(" ", "-")), "w") as tree:
        for obj, role, name, window in objects:
            tree.write("%s | %s | %r | %s\n" % (window, obj.getRoleName(), name, ",".join(sorted(states_of(obj)))))
    for obj, role, name, window in objects:
        if role in WINDOW_ROLES and shown(obj) and not name.strip():
            faults.add(view, "a %s without a title" % obj.getRoleName())
        if role in CONTROL_ROLES and shown(obj) and not name.strip():
            faults.add(view, "an unnamed %s in %r" % (obj.getRoleName(), window))
        # A sign is read out as its character's name ("multiplication x"),
        # which says nothing of what the control does; shown or not yet.
        if role in CONTROL_ROLES and name.strip() and not any(c.isalnum() for c in name):
            faults.add(view, "a %s named only by the sign %r in %r" % (obj.getRoleName(), name, window))
    for window, name, role, must, must_not in VIEWS.get(view, []):
        matches = [o for o, r, n, w in objects
                   if r == role and n == name and (window is None or w == window) and shown(o)]
        if not matches:
            faults.add(view, "no shown %s named %r" % (pyatspi.Atspi.role_get_name(role), name))
            continue
        have = states_of(matches[0])
        for s in must:
            if s not in have:
                faults.add(view, "%r is not %s" % (name, s))
        for s in must_not:
            if s in have:
                faults.add(view, "%r is %s, drawn otherwise" % (name, s))


def focused(run):
    """The focused control ("role 'name'") and its window. What is not
    showing holds no focus, so its subtree is passed over: a walk of the
    whole tree after every key would cost seconds."""
    def search(obj, window):
        try:
            role = obj.getRole()
            states = states_of(obj)
        except Exception:
            return None
        if role in WINDOW_ROLES:
            window = obj.name or ""
        if role != pyatspi.ROLE_APPLICATION and "showing" not in states:
            return None
        for i in range(obj.childCount):
            child = obj.getChildAtIndex(i)
            found = search(child, window) if child is not None else None
            if found:
                return found
        # A focus scope (a list) is focused with the row inside it: the row is the stop.
        if role not in WINDOW_ROLES and "focused" in states:
            return "%s %r" % (obj.getRoleName(), obj.name or ""), window
        return None
    return search(run.application(), None) or (None, None)


def key(*keys):
    subprocess.run(["xdotool", "key", "--clearmodifiers", "--delay", "60"] + list(keys), check=False, timeout=20)
    time.sleep(0.4)


def tab(run, back=False):
    """One Tab (or Shift+Tab) and the stop it reaches, as soon as the reader sees the focus move."""
    before, _ = focused(run)
    subprocess.run(["xdotool", "key", "--clearmodifiers", "shift+Tab" if back else "Tab"], check=False, timeout=20)
    stop = before
    end = time.time() + 1.0
    while time.time() < end:
        time.sleep(0.05)
        stop, _ = focused(run)
        # None is also what the reader sees between the old focus and the new.
        if stop != before and stop is not None:
            break
    return stop


def tab_until(run, wanted, faults, view, limit=80, back=False):
    """Tabs until the focus is on `wanted` ("role 'name'"); the stops passed on the way."""
    stops = []
    for _ in range(limit):
        stop = tab(run, back)
        stops.append(stop)
        if stop == wanted:
            return stops
    faults.add(view, "Tab never reached %s; stops: %s" % (wanted, stops))
    return None


def tab_cycle(run, limit=80):
    """The stops of one whole Tab cycle from the current focus."""
    first, _ = focused(run)
    stops = []
    for _ in range(limit):
        stop = tab(run)
        if stop == first or stop in stops[:1]:
            break
        stops.append(stop)
    return stops


def wait_for(condition, timeout=30):
    end = time.time() + timeout
    while time.time() < end:
        if condition():
            return True
        time.sleep(0.3)
    return False


def dialog_shown(run, title):
    return any(r == pyatspi.ROLE_DIALOG and n == title and shown(o) for o, r, n, w in run.objects())


def expect_dialog(run, title, after, faults, view):
    """Whether the dialog came up; the tree is kept as it stood when not."""
    if wait_for(lambda: dialog_shown(run, title)):
        return True
    faults.add(view, "%s opened no %s dialog" % (after, title))
    check_view(run, "without " + title, faults)
    return False


def keyboard_connects(run, faults):
    """From the main window to a connected intercom by keys alone."""
    view = "keyboard"
    cycle = tab_cycle(run)
    print("main window Tab cycle: %s" % cycle, flush=True)
    for wanted in ("push button 'Application menu'", "push button 'Connect'", "push button 'Edit settings'",
                   "push button 'KEYPANEL'", "push button 'Workspaces'", "push button 'INTERCOM'"):
        if wanted not in cycle:
            faults.add(view, "the main window's Tab cycle passes over %s" % wanted)
    if tab_until(run, "push button 'Connect'", faults, view) is None:
        return False
    key("space")
    if not expect_dialog(run, "Available Intercoms", "Space on Connect", faults, view):
        return False
    check_view(run, "available intercoms", faults)
    if tab_until(run, "push button 'Enter IP address manually'", faults, view, limit=20) is None:
        return False
    # Return is the dialog's own default (connect to the picked one); Space presses the focused button.
    key("space")
    if not expect_dialog(run, "Connect To Intercom", "Space on Enter IP address manually", faults, view):
        return False
    check_view(run, "connect to intercom", faults)
    cycle = tab_cycle(run, limit=20)
    print("connect dialog Tab cycle: %s" % cycle, flush=True)
    for wanted in ("push button 'Recent'", "radio button 'DNS'", "push button 'Cancel'"):
        if wanted not in cycle:
            faults.add(view, "the connect dialog's Tab cycle passes over %s" % wanted)
    if tab_until(run, "radio button 'DNS'", faults, view, limit=20) is None:
        return False
    key("space")
    if tab_until(run, "text 'Host name'", faults, view, limit=20) is None:
        return False
    subprocess.run(["xdotool", "type", "--delay", "60", "mockdata"], check=False, timeout=20)
    if tab_until(run, "push button 'Connect'", faults, view, limit=20) is None:
        return False
    key("Return")
    return True


def bridge_log(run):
    with open(os.path.join(run.bridge_home, "out.txt"), errors="replace") as log:
        return log.read()


def is_key(stop):
    return bool(stop) and re.match(r"push button 'Key \d+ (listen|talk)", stop) is not None


def keyboard_edits(run, faults):
    """Connected, by keys alone: a list row, port 1, a key assigned by its quick search, SEND."""
    view = "keyboard edits"
    stop, _ = focused(run)
    if not stop or not stop.startswith("list item "):
        faults.add(view, "after connecting the focus is on %s, not in the Intercom Manager's list" % stop)
        return
    first_alpha = stop[len("list item '"):-1].split()[0]
    # The second row (port 2, which port 1's keys may call): its resource
    # goes to Properties, its name's first word is what the key's search
    # looks for.
    key("Down")
    stop, _ = focused(run)
    if not stop or not stop.startswith("list item "):
        faults.add(view, "Down in the list moved the focus to %s" % stop)
        return
    wanted_text = stop[len("list item '"):-1].split()[0]
    key("space")
    if tab_until(run, "push button 'Open Keypanel in editor'", faults, view, limit=120) is None:
        return
    key("space")
    if not wait_for(lambda: focused(run)[0] == "text 'Search Ports'", timeout=10):
        faults.add(view, "the port selector opened without its search field focused: %s" % (focused(run)[0],))
        return
    for _ in range(3):
        key("Up")
    key("Return")
    # Port 1 is the first row; Return loads it (or keeps it, when shown) and
    # closes; the editor's title names it.
    if not wait_for(lambda: focused(run)[0] != "text 'Search Ports'", timeout=10):
        faults.add(view, "Return in the port selector left it open")
    if not wait_for(lambda: any(r == pyatspi.ROLE_PUSH_BUTTON and n.startswith("Close " + first_alpha + " ")
                                for o, r, n, w in run.objects()), timeout=20):
        faults.add(view, "the keypanel editor never showed port 1 (%s)" % first_alpha)
    stops = []
    for _ in range(120):
        stop = tab(run)
        stops.append(stop)
        if is_key(stop):
            break
    else:
        faults.add(view, "Tab never reached a key; stops: %s" % stops)
        return
    if " listen" in stop:
        key("Down")
        stop, _ = focused(run)
        if not stop or "talk" not in stop:
            faults.add(view, "Down from a listen key reached %s, not its talk key" % stop)
            return
    key("Return")
    if not wait_for(lambda: (focused(run)[0] or "").endswith("Quick assignment search'"), timeout=10):
        faults.add(view, "Return on a key opened no named quick search; focus on %s" % (focused(run)[0],))
        return
    subprocess.run(["xdotool", "type", "--delay", "60", wanted_text], check=False, timeout=20)
    time.sleep(2.5)
    key("Return")
    if not wait_for(lambda: "Processing KeyAssignmentChangeRequest" in bridge_log(run)
                    or "Processing KeyChangeRequest" in bridge_log(run), timeout=20):
        faults.add(view, "the key's quick search sent the gateway no key change")
        return
    # One whole Tab cycle from the key passes a list row, a key, the port
    # selector, a Properties check box and SEND (enabled by the change).
    start, _ = focused(run)
    cycle = [start] + tab_cycle(run, limit=160)
    print("connected Tab cycle: %s" % cycle, flush=True)
    for label, found in (("a list row", lambda s: s.startswith("list item ")), ("a key", is_key),
                         ("the port selector", lambda s: s == "push button 'Open Keypanel in editor'"),
                         ("a check box", lambda s: s.startswith("check box ")),
                         ("SEND", lambda s: s == "push button 'SEND'")):
        if not any(found(s or "") for s in cycle):
            faults.add(view, "the Tab cycle passes over %s" % label)
    if tab_until(run, "push button 'SEND'", faults, view, limit=160) is None:
        return
    key("space")
    if not wait_for(lambda: "Processing ChangeRequest" in bridge_log(run), timeout=20):
        faults.add(view, "SEND sent the gateway no change request")


def main():
    bridge, desktop, states_script, output = sys.argv[1:5]
    os.makedirs(output, exist_ok=True)
    faults = Faults()
    run = Run(bridge, desktop, states_script, output)
    aborted = True
    try:
        views = ["start", "connected", "file menu", "properties", "party lines", "names", "edit names"]
        for view in views:
            if not run.wait_ready(view, timeout=300 if view == "connected" else 120):
                faults.add(view, "the program never showed it")
                break
            check_view(run, view, faults)
            if view == "start" and not keyboard_connects(run, faults):
                break
            if view == "connected":
                keyboard_edits(run, faults)
            run.walked_on(view)
        else:
            aborted = False
    finally:
        for view in ("start", "connected", "file menu", "properties", "party lines", "names", "edit names"):
            run.walked_on(view)
        run.finish(aborted)
    for fault in faults.found:
        print(fault)
    print("%s fault(s)" % len(faults.found))
    return 1 if faults.found else 0


if __name__ == "__main__":
    sys.exit(main())
