#!/bin/sh
# Runs the given command in a network namespace of its own where a client
# may take any loopback address 127.x.y.z and any address of the
# documentation prefix 2001:db8:a::/64 as its source, passed on in
# ARDO_TEST_MANY_ADDRESSES. Exits 77 (skipped) where the system allows no
# such namespace.
set -eu
unshare -rn true 2>/dev/null || { echo "no user and network namespaces here"; exit 77; }
exec unshare -rn sh -c '
  set -e
  ip link set lo up
  ip -6 route add local 2001:db8:a::/64 dev lo table local
  sysctl -q -w net.ipv6.ip_nonlocal_bind=1
  ARDO_TEST_MANY_ADDRESSES=2001:db8:a:: exec "$@"
' sh "$@"
