#!/usr/bin/env bash
# Prints how many compile jobs this machine can run at once: one per core, but
# no more than memory allows (a sanitizer unity batch of the desktop takes
# about 2.4 GiB).
set -euo pipefail
cores="$(nproc)"
memory_kib="$(awk '/^MemTotal:/ {print $2}' /proc/meminfo)"
by_memory=$((memory_kib / (2450 * 1024)))
((by_memory < 1)) && by_memory=1
echo $((cores < by_memory ? cores : by_memory))
