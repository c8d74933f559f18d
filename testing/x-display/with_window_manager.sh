#!/usr/bin/env bash
# Runs a command on the current X display with a window manager beside it, as
# a person's desktop has one: floating windows then get their focus, titles
# and sizes from it as they do for users. Without openbox the command runs
# alone, so a machine lacking it still runs the tests.
set -uo pipefail

# Mesa's software rasteriser starts a thread per core and wakes every one
# for each frame; one thread draws the same pixels for less CPU.
export LP_NUM_THREADS="${LP_NUM_THREADS:-1}"

if [ -z "${DISPLAY:-}" ] || ! command -v openbox >/dev/null 2>&1; then
  exec "$@"
fi

config="$(mktemp -d)"
# A session of its own: no autostart programs, no user configuration.
XDG_CONFIG_HOME="$config" XDG_CONFIG_DIRS="$config" openbox --sm-disable >"$config/openbox.log" 2>&1 &
manager=$!
stop_manager() {
  kill "$manager" 2>/dev/null
  wait "$manager" 2>/dev/null
  rm -rf "$config"
}
trap stop_manager EXIT

# The manager owns the display once it names itself on the root window.
if command -v xprop >/dev/null 2>&1; then
  for _ in $(seq 100); do
    xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && break
    kill -0 "$manager" 2>/dev/null || break
    sleep 0.05
  done
else
  sleep 1
fi

"$@"
