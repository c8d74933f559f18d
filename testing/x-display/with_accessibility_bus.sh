#!/usr/bin/env bash
# Runs a command with the accessibility bus of the current session bus
# (dbus-run-session) up, as a desktop with a screen reader has it: Qt's
# bridge then turns accessibility on (QT_LINUX_ACCESSIBILITY_ALWAYS_ON), and
# the program's accessibility events flow. Exits 77 (skipped) where the
# system has no accessibility bus.
set -uo pipefail

launcher=/usr/libexec/at-spi-bus-launcher
if [ -z "${DBUS_SESSION_BUS_ADDRESS:-}" ] || [ ! -x "$launcher" ] || ! command -v dbus-send >/dev/null 2>&1; then
  echo "no session bus or accessibility bus launcher here"
  exit 77
fi

"$launcher" &
bus=$!
trap 'kill "$bus" 2>/dev/null; wait "$bus" 2>/dev/null' EXIT

# Up once it owns its name on the session bus.
owned() {
  dbus-send --session --print-reply --dest=org.freedesktop.DBus /org/freedesktop/DBus \
    org.freedesktop.DBus.NameHasOwner string:org.a11y.Bus 2>/dev/null | grep -q 'boolean true'
}
for _ in $(seq 200); do
  owned && break
  kill -0 "$bus" 2>/dev/null || { echo "the accessibility bus launcher ended"; exit 77; }
  sleep 0.05
done
owned || { echo "the accessibility bus never came up"; exit 77; }

QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 "$@"
