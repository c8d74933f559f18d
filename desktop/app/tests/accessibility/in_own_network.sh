#!/bin/sh
# Runs the given command in a network namespace of its own that has only
# loopback: the gateway it starts looks for frames when AVAILABLE INTERCOMS
# opens, broadcasting from every interface but loopback, and that must not
# reach the machine's network. The X display, the session bus and the
# gateway's port all live inside. Exits 77 (skipped) where the system allows
# no such namespace.
set -eu
unshare -rn true 2>/dev/null || { echo "no user and network namespaces here"; exit 77; }
exec unshare -rn sh -c 'ip link set lo up && exec "$@"' sh "$@"
