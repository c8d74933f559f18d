#!/usr/bin/env bash
# Installs what is missing, builds the gateway and starts ardo-bridge in the
# console; Ctrl+C stops it. Arguments go to ardo-bridge (--port=N, --daemon).
set -euo pipefail

root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"

SETUP_SKIP_BUILD=1 "$root/scripts/setup.sh"
cmake -S "$root" -B "$root/build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$root/build" -j "$(nproc)" --target ardo-bridge
exec "$root/build/gateway/bridge/ardo-bridge" "$@"
