#!/bin/sh
# Runs the given command in a network namespace of its own that has, besides
# loopback, a second interface (a veth pair) with a documentation address,
# passed on in ARDO_TEST_SECOND_ADDRESS. Exits 77 (skipped) where the system
# allows no such namespace.
set -eu
unshare -rn true 2>/dev/null || { echo "no user and network namespaces here"; exit 77; }
exec unshare -rn sh -c '
  set -e
  ip link set lo up
  ip link add ardo-test0 type veth peer name ardo-test1
  ip addr add 192.0.2.1/24 dev ardo-test0
  ip link set ardo-test0 up
  ip link set ardo-test1 up
  ARDO_TEST_SECOND_ADDRESS=192.0.2.1 exec "$@"
' sh "$@"
