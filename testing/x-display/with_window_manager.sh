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
manager=
stop_manager() {
  [ -n "$manager" ] && kill "$manager" 2>/dev/null && wait "$manager" 2>/dev/null
  rm -rf "$config"
}
trap stop_manager EXIT

# The manager owns the display once it names itself on the root window.
start_manager() {
  # A session of its own: no autostart programs, no user configuration.
  XDG_CONFIG_HOME="$config" XDG_CONFIG_DIRS="$config" openbox --sm-disable >>"$config/openbox.log" 2>&1 &
  manager=$!
  if ! command -v xprop >/dev/null 2>&1; then
    sleep 1
    kill -0 "$manager" 2>/dev/null
    return
  fi
  for _ in $(seq 600); do
    xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && return 0
    kill -0 "$manager" 2>/dev/null || return 1
    sleep 0.05
  done
  return 1
}

# On a machine that has openbox, tests never run without it: those that need
# a manager would skip, and those that assume one fail far from the cause.
# On a loaded machine openbox now and then fails to open a fresh display
# that other clients open (about one start in thirty): it is started again.
started=0
for attempt in 1 2 3; do
  if start_manager; then
    started=1
    break
  fi
  echo "with_window_manager: openbox did not take the display $DISPLAY (attempt $attempt)" >&2
  kill "$manager" 2>/dev/null
  wait "$manager" 2>/dev/null
  sleep 1
done
if ((!started)); then
  cat "$config/openbox.log" >&2
  exit 1
fi

"$@"
status=$?
# A manager gone during the run explains the failures after it.
if ! kill -0 "$manager" 2>/dev/null; then
  echo "with_window_manager: openbox ended during the run:" >&2
  cat "$config/openbox.log" >&2
  ((status)) || status=1
fi
exit "$status"
