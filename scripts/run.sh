#!/usr/bin/env bash
# Installs what is missing and builds both programs; starts ardo-bridge in
# the background and the desktop program (to 127.0.0.1:7882) in the
# foreground, and stops the gateway when the desktop exits. Without a display
# it runs the gateway alone in the console; Ctrl+C stops it. Arguments go to
# ardo-bridge (--port=N, --daemon).
set -euo pipefail

root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"

SETUP_SKIP_BUILD=1 "$root/scripts/setup.sh"
cmake -S "$root" -B "$root/build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
jobs="${ARDO_JOBS:-$("$root/scripts/build_jobs.sh")}"
bridge="$root/build/gateway/bridge/ardo-bridge"
desktop="$root/build/desktop/app/tavro_desktop-application"

if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  echo "run: no display (neither DISPLAY nor WAYLAND_DISPLAY is set): running ardo-bridge alone in the console"
  cmake --build "$root/build" -j "$jobs" --target ardo-bridge
  exec "$bridge" "$@"
fi

cmake --build "$root/build" -j "$jobs" --target ardo-bridge tavro_desktop-application
"$bridge" "$@" &
bridge_pid=$!
stop_bridge() {
  kill -TERM "$bridge_pid" 2>/dev/null || true
  wait "$bridge_pid" 2>/dev/null || true
}
trap stop_bridge EXIT
"$desktop"
