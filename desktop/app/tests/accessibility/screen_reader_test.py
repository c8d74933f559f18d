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

The "tabs" walk (run with a scale factor that makes docks share tabs)
connects at once and takes the tab bars, their add button and the KEYPANEL
button by keys.

usage: screen_reader_test.py BRIDGE DESKTOP STATES_SCRIPT OUTPUT_FOLDER [tabs]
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
from gi.repository import GLib  # noqa: E402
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
        # The main window's own buttons, drawn by the program.
        (None, "Minimize window", pyatspi.ROLE_PUSH_BUTTON, ["focusable"], []),
        (None, "Restore window", pyatspi.ROLE_PUSH_BUTTON, ["focusable"], []),
        (None, "Close window", pyatspi.ROLE_PUSH_BUTTON, ["focusable"], []),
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
    "clear keys": [
        ("CLEAR KEYS", "CLEAR KEYS", pyatspi.ROLE_DIALOG, [], []),
    ],
    "names popup": [
        ("Names", "Names", pyatspi.ROLE_DIALOG, [], []),
    ] + [("Names", "Name %s" % length, pyatspi.ROLE_TEXT, [], []) for length in ("4", "6", "8", "8U")],
    "recent intercoms": [
        ("Recent Intercoms", "Recent intercoms", pyatspi.ROLE_LIST, ["focused"], []),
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


class FocusEvents:
    """The names the reader's focus events carry, as a screen reader hears
    them: each read when its event is taken in, in the order they came."""

    def __init__(self):
        self.names = []
        # The focus events and renames, in the order they came: ("focus" or
        # "name", the name read as it was taken in).
        self.order = []
        pyatspi.Registry.registerEventListener(self.heard, "object:state-changed:focused")
        pyatspi.Registry.registerEventListener(self.renamed, "object:property-change:accessible-name")

    def heard(self, event):
        if event.detail1:
            try:
                name = event.source.name or ""
            except Exception:
                name = None
            self.names.append(name)
            self.order.append(("focus", name))

    def renamed(self, event):
        try:
            self.order.append(("name", event.source.name or ""))
        except Exception:
            pass

    def take(self, seconds):
        """The names of the focus events of the next seconds."""
        self.names = []
        self.order = []
        return self.since(seconds)

    def renamed_after_focus(self, name):
        """Whether a control was renamed `name` after a focus event came:
        that event carried an older name, whatever the reader reads now."""
        focused = False
        for kind, heard in self.order:
            focused = focused or kind == "focus"
            if focused and kind == "name" and heard == name:
                return True
        return False

    def since(self, seconds):
        """The names heard since the last take, with those of the next
        seconds: the reader's own calls take events in meanwhile."""
        end = time.time() + seconds
        context = GLib.MainContext.default()
        while time.time() < end:
            while context.iteration(False):
                pass
            time.sleep(0.05)
        return self.names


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
    def __init__(self, bridge, desktop, states_script, output, walk):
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
            out.write("var walkedPrefix = %s\nvar walkName = %s\n" % (json.dumps(self.walked), json.dumps(walk))
                      + source.read())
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
    """Tabs until the focus is on `wanted` ("role 'name'", or a test of
    it); the stops passed on the way."""
    reached = wanted if callable(wanted) else (lambda stop: stop == wanted)
    stops = []
    for _ in range(limit):
        stop = tab(run, back)
        stops.append(stop)
        if reached(stop or ""):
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
                   "push button 'KEYPANEL'", "push button 'Workspaces'", "push button 'INTERCOM'",
                   "push button 'Minimize window'", "push button 'Close window'"):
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
    # Return is the dialog's own default (connect to the picked one), but a
    # focused button takes it as Space.
    key("Return")
    if not expect_dialog(run, "Connect To Intercom", "Return on Enter IP address manually", faults, view):
        return False
    check_view(run, "connect to intercom", faults)
    cycle = tab_cycle(run, limit=20)
    print("connect dialog Tab cycle: %s" % cycle, flush=True)
    for wanted in ("push button 'Recent'", "radio button 'DNS'", "push button 'Cancel'"):
        if wanted not in cycle:
            faults.add(view, "the connect dialog's Tab cycle passes over %s" % wanted)
    # The history opens with the keyboard in its list, and gives it back.
    if tab_until(run, "push button 'Recent'", faults, view, limit=20) is None:
        return False
    key("space")
    if wait_for(lambda: (focused(run)[0] or "").startswith("list 'Recent intercoms'"), timeout=10):
        check_view(run, "recent intercoms", faults)
    else:
        faults.add(view, "the intercom history opened with the focus on %s" % (focused(run)[0],))
    key("Escape")
    if not wait_for(lambda: focused(run)[0] == "push button 'Recent'", timeout=10):
        faults.add(view, "closing the intercom history left the focus on %s" % (focused(run)[0],))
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


def toolbar_pl(stop, passed=[]):
    """Whether the stop is the toolbar's PL button, which follows its add
    button (the finder's kind filter PL follows P-P)."""
    passed.append(stop)
    return passed[-2:] == ["push button 'Open additional keypanel editor window'", "push button 'PL'"]


def focus_moved_on(run, faults, view, after, away_from=None, window=None, timeout=10):
    """Whether after `after` the focus rests on a control (not `away_from`;
    in the window whose title starts with `window`); a fault when not."""
    def resting():
        stop, in_window = focused(run)
        return stop is not None and stop != away_from and (window is None or (in_window or "").startswith(window))
    if wait_for(resting, timeout=timeout):
        return True
    faults.add(view, "after %s the focus rests on %s in %r" % ((after,) + focused(run)))
    return False


def sent_key_changes(run):
    log = bridge_log(run)
    return log.count("Processing KeyAssignmentChangeRequest") + log.count("Processing KeyChangeRequest")


def keyboard_edits(run, faults, events):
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
    old_key = stop
    key("Return")
    if not wait_for(lambda: (focused(run)[0] or "").endswith("Quick assignment search'"), timeout=10):
        faults.add(view, "Return on a key opened no named quick search; focus on %s" % (focused(run)[0],))
        return
    subprocess.run(["xdotool", "type", "--delay", "60", wanted_text], check=False, timeout=20)
    if not keyboard_walks_the_quick_search(run, faults, view, events, wanted_text):
        return
    events.take(0)
    key("Return")
    # The keyboard is back on the key before the gateway confirms its new
    # assignment; the reader hears the key by the name it ends with, from
    # the first event on.
    heard = events.take(3)
    if not wait_for(lambda: "Processing KeyAssignmentChangeRequest" in bridge_log(run)
                    or "Processing KeyChangeRequest" in bridge_log(run), timeout=20):
        faults.add(view, "the key's quick search sent the gateway no key change")
        return
    if not wait_for(lambda: (focused(run)[0] or "").endswith(": %s'" % wanted_text), timeout=20):
        faults.add(view, "the key never showed its new assignment %s: %s" % (wanted_text, focused(run)[0]))
        return
    if not heard or "push button '%s'" % heard[-1] != focused(run)[0]:
        faults.add(view, "the focus events on the assigned key carried %s, not its name %s" % (heard, focused(run)[0]))
    elif old_key != focused(run)[0] and events.renamed_after_focus(heard[-1]):
        faults.add(view, "the assigned key took its new name %r after the focus came to it: the first focus event "
                   "carried its old name" % heard[-1])
    keyboard_copies_a_key(run, faults, view, events)
    keyboard_copies_on_the_device(run, faults, view, events)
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
    # SEND lies before the keys, in the editor's status bar.
    if tab_until(run, "push button 'SEND'", faults, view, limit=160, back=True) is None:
        return
    key("space")
    if not wait_for(lambda: "Processing ChangeRequest" in bridge_log(run), timeout=20):
        faults.add(view, "SEND sent the gateway no change request")
    focus_moved_on(run, faults, view, "SEND", away_from="push button 'SEND'")
    keyboard_discards(run, faults, view, wanted_text)
    keyboard_keeps_the_focus(run, faults, view, first_alpha)


def keyboard_walks_the_quick_search(run, faults, view, events, typed):
    """The quick search's list of matches is in the reader's tree once it
    shows; Down and Up move its current row, which the reader hears, and
    leave it on the first match."""
    def rows():
        # Its rows say a match's name and kind: a port's "... P-P".
        return [n for o, r, n, w in run.objects()
                if r == pyatspi.ROLE_LIST_ITEM and n.startswith(typed) and n.endswith(" P-P") and shown(o)]
    if not wait_for(lambda: rows(), timeout=20):
        faults.add(view, "the quick search's matches of %s are not in the reader's tree" % typed)
        return False
    before = None
    for arrow in ("Down", "Up"):
        events.take(0)
        key(arrow)
        heard = events.since(1)
        stop = focused(run)[0] or ""
        # Up on the only match stays on it, with nothing new to say.
        told = stop == before or (heard and "list item '%s'" % heard[-1] == stop)
        if not stop.startswith("list item '") or not told:
            faults.add(view, "%s in the quick search reached %s, the reader heard %s" % (arrow, stop, heard))
            return False
        before = stop
    return True


def keyboard_copies_a_key(run, faults, view, events):
    """Ctrl+C on the focused talk key, Ctrl+V on the next one that shows
    another assignment: it takes the copied one, and a reader that listens
    for focus events hears the key by its new name."""
    copied = (focused(run)[0] or "").rsplit(": ", 1)[-1][:-1]
    key("ctrl+c")
    for _ in range(6):
        key("Right")
        target, _ = focused(run)
        if not is_key(target) or " talk" not in target:
            faults.add(view, "Right from a talk key reached %s" % target)
            return
        if not target.endswith(": %s'" % copied):
            break
    before = sent_key_changes(run)
    events.take(0)
    key("ctrl+v")
    if not wait_for(lambda: sent_key_changes(run) > before, timeout=20):
        faults.add(view, "Ctrl+V on %s sent the gateway no key change" % target)
    elif not wait_for(lambda: (focused(run)[0] or "").endswith(": %s'" % copied), timeout=20):
        faults.add(view, "Ctrl+V on %s left it %s, not %s" % (target, focused(run)[0], copied))
    else:
        heard = events.since(2)
        print("after Ctrl+V the reader heard %s" % heard, flush=True)
        if not heard or "push button '%s'" % heard[-1] != focused(run)[0]:
            faults.add(view, "after Ctrl+V the focus events on the key carried %s, not its name %s"
                       % (heard, focused(run)[0]))


def device_view_shown(run):
    return any(r == pyatspi.ROLE_PUSH_BUTTON and n == "Device View" and "checked" in states_of(o)
               for o, r, n, w in run.objects())


def keyboard_copies_on_the_device(run, faults, view, events):
    """The device view's keys copy and paste by keys as the key list's do;
    the editor goes back to its key list after."""
    button = "push button 'Device View'"
    if tab_until(run, button, faults, view, limit=80, back=True) is None:
        return
    key("space")
    if not wait_for(lambda: device_view_shown(run), timeout=20):
        faults.add(view, "Space on Device View showed no device view")
        return
    if tab_until(run, is_key, faults, view, limit=40) is not None:
        keyboard_copies_a_key(run, faults, view + " (device view)", events)
    if tab_until(run, button, faults, view, limit=80, back=True) is None:
        return
    key("space")
    if not wait_for(lambda: not device_view_shown(run), timeout=20):
        faults.add(view, "Space on Device View left the device view")
    tab_until(run, is_key, faults, view, limit=80)


def keyboard_discards(run, faults, view, copied):
    """A pasted key thrown away by the keypanel's clear button and its dialog."""
    if tab_until(run, is_key, faults, view, limit=80) is None:
        return
    if " listen" in (focused(run)[0] or ""):
        key("Down")
    before = sent_key_changes(run)
    key("ctrl+v")
    if not wait_for(lambda: sent_key_changes(run) > before, timeout=20):
        faults.add(view, "Ctrl+V on %s sent the gateway no key change" % (focused(run)[0],))
        return
    keyboard_stays_connected(run, faults, view)
    clear = "push button 'Clear pending changes to this keypanel'"
    if tab_until(run, clear, faults, view, limit=80, back=True) is None:
        return
    key("space")
    if not expect_dialog(run, "Clear pending port changes", "Space on the clear button", faults, view):
        return
    if tab_until(run, "push button 'Clear'", faults, view, limit=10) is None:
        return
    key("space")
    if not wait_for(lambda: not dialog_shown(run, "Clear pending port changes"), timeout=10):
        faults.add(view, "the clear dialog stayed open")
    focus_moved_on(run, faults, view, "clearing the keypanel's changes", away_from=clear,
                   window="ARDO PELL Intercom Management Suite")


def open_called_off(run, faults, view, question, first_focus, after):
    """The application menu's File, Open... asks `question`, opened on
    `first_focus`; Escape calls the open off and gives the keyboard back to
    the menu's button, the entry having gone with its menu. Whether it did."""
    menu = "push button 'Application menu'"
    if tab_until(run, menu, faults, view, limit=160, back=True) is None:
        return False
    for pressed in ("space", "Down", "Right"):
        key(pressed)
    if not wait_for(lambda: focused(run)[0] == "menu item 'Open...'", timeout=10):
        faults.add(view, "the application menu's File reached %s, not Open..." % (focused(run)[0],))
        key("Escape")
        key("Escape")
        return False
    key("Return")
    if not expect_dialog(run, question, after, faults, view):
        return False
    if not wait_for(lambda: focused(run)[0] == first_focus, timeout=10):
        faults.add(view, "%s opened with the focus on %s" % (question, focused(run)[0]))
    key("Escape")
    if not wait_for(lambda: not dialog_shown(run, question), timeout=10):
        faults.add(view, "Escape left %s open" % question)
        return False
    if not wait_for(lambda: focused(run)[0] == menu, timeout=10):
        faults.add(view, "closing %s left the focus on %s in %r" % ((question,) + focused(run)))
    return True


def keyboard_stays_connected(run, faults, view):
    """With changes pending, File, Open... asks before leaving the intercom;
    Escape stays."""
    open_called_off(run, faults, view, "Disconnect from the Intercom?", "push button 'Stay Connected'",
                    "Open... with changes pending")


def keyboard_disconnects_after_a_called_off_open(run, faults):
    """File, Open... with nothing pending asks before leaving the intercom;
    Escape calls the open off. Then, a change made, the intercom's
    information disconnects through the pending-changes warning, Return on
    its focused Discard Changes: no file chooser comes of the open called
    off, and the header no longer says the intercom is online."""
    view = "disconnect"
    if not open_called_off(run, faults, view, "DISCONNECT FROM INTERCOM?", "push button 'Cancel'",
                           "Open... with nothing pending"):
        return
    # A change: the copied key pasted on a key that shows another.
    if tab_until(run, is_key, faults, view, limit=160) is None:
        return
    before = sent_key_changes(run)
    for _ in range(4):
        key("ctrl+v")
        if wait_for(lambda: sent_key_changes(run) > before, timeout=5):
            break
        key("Right")
    else:
        faults.add(view, "Ctrl+V on the keys up to %s sent the gateway no key change" % (focused(run)[0],))
        return
    if tab_until(run, "push button 'Online'", faults, view, limit=160, back=True) is None:
        return
    key("space")
    if not expect_dialog(run, "INTERCOM INFO", "Space on Online", faults, view):
        return
    if tab_until(run, "push button 'Disconnect'", faults, view, limit=10) is None:
        return
    key("space")
    warning = "Disconnect from the Intercom?"
    if not expect_dialog(run, warning, "Disconnect with a change pending", faults, view):
        return
    if tab_until(run, "push button 'Discard Changes'", faults, view, limit=10) is None:
        return
    key("Return")
    if not wait_for(lambda: not dialog_shown(run, warning), timeout=10):
        faults.add(view, "Return on Discard Changes left %s open" % warning)
        return
    main_window = "ARDO PELL Intercom Management Suite"

    def others():
        return [n for o, r, n, w in run.objects() if r in WINDOW_ROLES and shown(o) and n != main_window]
    if wait_for(lambda: others(), timeout=5):
        faults.add(view, "the open called off came back as %s" % others())
    if not wait_for(lambda: any(r == pyatspi.ROLE_PUSH_BUTTON and n == "Connect" and shown(o)
                                for o, r, n, w in run.objects()), timeout=20):
        faults.add(view, "disconnected, the header still offers no Connect")
    focus_moved_on(run, faults, view, "disconnecting")


def keyboard_keeps_the_focus(run, faults, view, first_alpha):
    """What opens, closes or goes takes the keyboard or gives it back to
    where it was. The function keys move between the docks as a person
    moves."""
    main_window = "ARDO PELL Intercom Management Suite"
    # Return on the keypanel's Clear asks, as Space does; the answer gives the keyboard back.
    if tab_until(run, "push button 'Clear'", faults, view, limit=80) is not None:
        key("Return")
        if wait_for(lambda: dialog_shown(run, "CLEAR KEYS")):
            check_view(run, "clear keys", faults)
            key("Escape")
            if not wait_for(lambda: focused(run) == ("push button 'Clear'", main_window), timeout=10):
                faults.add(view, "closing CLEAR KEYS left the focus on %s in %r" % focused(run))
        else:
            faults.add(view, "Return on Clear opened no CLEAR KEYS dialog")
    # The search field's clear button leaves the keyboard in the field.
    search = "text 'Search Name or Description'"
    key("ctrl+shift+f")
    if wait_for(lambda: focused(run)[0] == search, timeout=10):
        subprocess.run(["xdotool", "type", "--delay", "60", "N00"], check=False, timeout=20)
        if tab_until(run, "push button 'Clear'", faults, view, limit=2) is not None:
            key("space")
            if not wait_for(lambda: focused(run)[0] == search, timeout=10):
                faults.add(view, "the search field's clear button left the focus on %s" % (focused(run)[0],))
    else:
        faults.add(view, "Ctrl+Shift+F put the focus on %s, not the search field" % (focused(run)[0],))
    # A dock opened from the toolbar (before the finder's: its PL is the first one back) takes the keyboard.
    if tab_until(run, "push button 'PL'", faults, view, limit=40, back=True) is not None:
        key("space")
        focus_moved_on(run, faults, view, "opening the PL editor from the toolbar", away_from="push button 'PL'")
    # So does the window of a floated editor, and back docked the main window has it again.
    key("F2")
    if tab_until(run, lambda stop: stop.startswith("push button 'Float %s " % first_alpha), faults, view,
                 limit=40, back=True) is not None:
        key("space")
        if focus_moved_on(run, faults, view, "floating the keypanel editor", window=first_alpha + " "):
            if tab_until(run, lambda stop: stop.startswith("push button 'Dock "), faults, view, limit=40,
                         back=True) is not None:
                key("space")
                focus_moved_on(run, faults, view, "docking the keypanel editor back", window=main_window)
    # A floating editor closed gives the keyboard back to where it was.
    before = focused(run)
    key("shift+F2")
    if focus_moved_on(run, faults, view, "opening the names editor", window="Names Editor"):
        key("alt+F4")
        if not wait_for(lambda: focused(run) == before, timeout=10):
            faults.add(view, "closing the names editor left the focus on %s in %r, not on %s"
                       % (focused(run) + (before[0],)))
    # The property editor's name box opens the names popup, its fields named.
    key("F11")
    if tab_until(run, lambda stop: stop.startswith("push button 'Names of "), faults, view, limit=30,
                 back=True) is not None:
        box, _ = focused(run)
        key("space")
        if expect_dialog(run, "Names", "Space on the name box", faults, view):
            check_view(run, "names popup", faults)
            key("Escape")
            if not wait_for(lambda: focused(run)[0] == box, timeout=10):
                faults.add(view, "closing the names popup left the focus on %s" % (focused(run)[0],))


# The names of a window's own controls: a dock's title bar buttons and a
# toolbar's overflow button, which the first focus never lands on.
WINDOW_CONTROL = re.compile(r"^(Float|Dock|Maximize|Restore|Close) |^More$")


def keyboard_tabs(run, faults, events):
    """Docks tabbed together: the first focus is on a view's content; their
    tab bar is one stop, its tabs named and selected by the arrows; KEYPANEL
    brings its editor's tab forward."""
    view = "tabs"

    def first_focus_on_content(after, heard):
        heard = [name for name in heard if name]
        print("tabs: the focus events heard %s: %s" % (after, heard), flush=True)
        if heard and WINDOW_CONTROL.search(heard[0]):
            faults.add(view, "the first focus %s was on the window control %r; heard %s" % (after, heard[0], heard))

    first_focus_on_content("after start", events.since(1))
    stop, _ = focused(run)
    first_alpha = stop[len("list item '"):-1].split()[0] if stop and stop.startswith("list item ") else ""
    if tab_until(run, toolbar_pl, faults, view, limit=120) is None:
        return

    def tab_bar():
        """The shown tabs, each with whether it is selected."""
        return [(n, "selected" in states_of(o)) for o, r, n, w in run.objects()
                if r == pyatspi.ROLE_PAGE_TAB and shown(o)]

    def selected_tab():
        """The selected one of the tabs of the PL and keypanel editors."""
        return next((n for n, selected in tab_bar()
                     if selected and (n == "PL Editor" or n.startswith(first_alpha + " "))), "")
    events.take(0)
    key("space")
    if not wait_for(lambda: selected_tab() == "PL Editor", timeout=20):
        faults.add(view, "the PL editor opened in no selected tab: %s" % (tab_bar(),))
        return
    first_focus_on_content("as the PL editor opened", events.since(1))
    check_view(run, "tabs", faults)
    if tab_until(run, lambda stop: stop.startswith("page tab "), faults, view, limit=40, back=True) is None:
        return
    if focused(run)[0] != "page tab 'PL Editor'":
        faults.add(view, "the tab bar's stop is %s, not the current tab" % (focused(run)[0],))
    key("Left")
    if not (focused(run)[0] or "").startswith("page tab '%s " % first_alpha) \
            or not selected_tab().startswith(first_alpha + " "):
        faults.add(view, "Left in the tab bar reached %s; tabs %s" % (focused(run)[0], tab_bar()))
    key("Right")
    if focused(run)[0] != "page tab 'PL Editor'" or selected_tab() != "PL Editor":
        faults.add(view, "Right in the tab bar reached %s; tabs %s" % (focused(run)[0], tab_bar()))
    if tab_until(run, "push button 'KEYPANEL'", faults, view, limit=120) is None:
        return
    key("space")
    if not wait_for(lambda: selected_tab().startswith(first_alpha + " "), timeout=10):
        faults.add(view, "KEYPANEL left the keypanel editor behind its tab: %s" % (tab_bar(),))
    focus_moved_on(run, faults, view, "KEYPANEL", away_from="push button 'KEYPANEL'")
    if tab_until(run, lambda stop: stop.startswith("page tab "), faults, view, limit=40, back=True) is not None:
        keyboard_adds_and_closes_a_tab(run, faults, view, tab_bar)


def keyboard_adds_and_closes_a_tab(run, faults, view, tab_bar):
    """From the tab bar, Tab reaches its "+", which adds a keypanel editor
    as the current tab and gives it the keyboard; Delete on the tabs closes
    the current one."""
    before = [n for n, _ in tab_bar()]
    add = "push button 'Open additional keypanel editor in these tabs'"
    if tab(run) != add:
        faults.add(view, "Tab from the tab bar reached %s, not its add button" % (focused(run)[0],))
        return
    key("space")
    if not wait_for(lambda: len(tab_bar()) == len(before) + 1, timeout=20):
        faults.add(view, "Space on the tab bar's add button added no tab: %s" % (tab_bar(),))
        return
    added = next((n for n, selected in tab_bar() if selected and n not in before), None)
    if added is None:
        faults.add(view, "the added keypanel editor's tab is not the current one: %s" % (tab_bar(),))
    focus_moved_on(run, faults, view, "adding a keypanel editor tab", away_from=add,
                   window="ARDO PELL Intercom Management Suite")
    if tab_until(run, "page tab '%s'" % added, faults, view, limit=40, back=True) is None:
        return
    key("Delete")
    if not wait_for(lambda: [n for n, _ in tab_bar()] == before, timeout=20):
        faults.add(view, "Delete on the tab %r left the tabs %s" % (added, tab_bar()))
    focus_moved_on(run, faults, view, "closing a tab by Delete", window="ARDO PELL Intercom Management Suite")


def keyboard_walks_the_names_table(run, faults, events):
    """The names table is one Tab stop: the arrows move its current cell,
    which the reader hears as the focus, and one Tab leaves it."""
    view = "names table"
    in_table = lambda stop: bool(stop) and (stop.startswith("table 'Names'") or stop.startswith("table cell "))
    if tab_until(run, in_table, faults, view, limit=160) is None:
        return
    cells = []
    for _ in range(2):
        events.take(0)
        key("Down")
        if not wait_for(lambda: (focused(run)[0] or "").startswith("table cell ") and focused(run)[0] not in cells,
                        timeout=10):
            faults.add(view, "Down in the names table reached %s, not the next cell" % (focused(run)[0],))
            return
        cells.append(focused(run)[0])
        # Named by its column and text, as a spreadsheet's cell is read.
        if not re.match(r"table cell '[^']+: ", cells[-1]):
            faults.add(view, "the table's current cell %s does not name its column" % cells[-1])
        heard = events.since(1)
        if not heard or "table cell '%s'" % heard[-1] != cells[-1]:
            faults.add(view, "the focus events on the table's current cell carried %s, not %s" % (heard, cells[-1]))
    stop = tab(run)
    if in_table(stop):
        faults.add(view, "Tab from the table's cell %s stayed in the table: %s" % (cells[-1], stop))


def keyboard_walks_the_members(run, faults, events):
    """The party line's members list is one Tab stop whose rows the reader
    hears as the keys move its current row, and hears again when Tab comes
    back to a list with a member selected."""
    view = "party line members"
    row = lambda stop: bool(stop) and re.match(r"list item '.*(talks|does not talk)", stop) is not None
    in_list = lambda stop: stop == "list 'Members'" or row(stop)
    # F3 takes the keyboard to the party line editor.
    key("F3")
    if tab_until(run, in_list, faults, view, limit=40) is None:
        return
    walked = []
    for step in ("Down", "Down", "Home", "End"):
        events.take(0)
        key(step)
        heard = events.since(1)
        stop = focused(run)[0]
        if not row(stop) or not heard or "list item '%s'" % heard[-1] != stop:
            faults.add(view, "%s in the members reached %s, the reader heard %s" % (step, stop, heard))
            return
        walked.append(stop)
    if walked[0] == walked[1] or walked[2] != walked[0] or walked[3] != walked[1]:
        faults.add(view, "Down, Down, Home and End walked the members %s" % walked)
    selected = walked[-1]
    tab(run, back=True)
    events.take(0)
    if tab(run) != selected:
        faults.add(view, "Tab back into the members reached %s, not the selected %s" % (focused(run)[0], selected))
    heard = events.since(1)
    if not heard or "list item '%s'" % heard[-1] != selected:
        faults.add(view, "Tab back into the members told the reader %s, not %s" % (heard, selected))


def keyboard_opens_the_save_chooser_twice(run, faults, events):
    """SAVE SETUP FILE (Ctrl+S) tells the reader its name field each time it
    opens; Escape gives the keyboard back to where it was."""
    view = "save chooser"
    opener, _ = focused(run)
    for opening in ("first", "second"):
        events.take(0)
        key("ctrl+s")
        if not wait_for(lambda: focused(run)[0] == "text 'File name'", timeout=10):
            faults.add(view, "the %s opening left the focus on %s in %r" % ((opening,) + focused(run)))
            return
        heard = events.since(1)
        if "File name" not in heard:
            faults.add(view, "the %s opening told the reader %s, not its File name" % (opening, heard))
        key("Escape")
        if not wait_for(lambda: focused(run)[0] == opener, timeout=10):
            faults.add(view, "Escape left the focus on %s in %r" % focused(run))
            return


def mark_faults(run, faults):
    """The focus marks the program found cut or missing as the keyboard went."""
    with open(os.path.join(run.output, "screen-reader-desktop.txt"), errors="replace") as log:
        lines = log.read().splitlines()
    found = {line.split("a11y mark fault: ", 1)[1].rstrip('"') for line in lines if "a11y mark fault: " in line}
    for line in sorted(found):
        faults.add("focus marks", line)


def main():
    bridge, desktop, states_script, output = sys.argv[1:5]
    walk = sys.argv[5] if len(sys.argv) > 5 else "views"
    os.makedirs(output, exist_ok=True)
    faults = Faults()
    run = Run(bridge, desktop, states_script, output, walk)
    views = ["tabs"] if walk == "tabs" else ["start", "connected", "file menu", "properties", "party lines",
                                              "names", "edit names", "disconnect"]
    aborted = True
    try:
        events = FocusEvents()
        for view in views:
            if not run.wait_ready(view, timeout=300 if view in ("connected", "tabs") else 120):
                faults.add(view, "the program never showed it")
                break
            check_view(run, view, faults)
            if view == "start" and not keyboard_connects(run, faults):
                break
            if view == "connected":
                keyboard_edits(run, faults, events)
            if view == "tabs":
                keyboard_tabs(run, faults, events)
            if view == "party lines":
                keyboard_walks_the_members(run, faults, events)
                keyboard_opens_the_save_chooser_twice(run, faults, events)
            if view == "names":
                keyboard_walks_the_names_table(run, faults, events)
            if view == "disconnect":
                keyboard_disconnects_after_a_called_off_open(run, faults)
            run.walked_on(view)
        else:
            aborted = False
    finally:
        for view in views:
            run.walked_on(view)
        run.finish(aborted)
    mark_faults(run, faults)
    for fault in faults.found:
        print(fault)
    print("%s fault(s)" % len(faults.found))
    return 1 if faults.found else 0


if __name__ == "__main__":
    sys.exit(main())
