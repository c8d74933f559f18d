#!/usr/bin/env bash
# Runs every test: installs and builds what is missing, runs the unit tests,
# the protocol and API tests again under AddressSanitizer and
# UndefinedBehaviorSanitizer, and each fuzz target for a bounded number of inputs.
set -euo pipefail

root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
jobs="$(nproc)"

"$root/scripts/setup.sh"

echo "== format"
"$root/scripts/check_format.sh"

echo "== unit tests"
summary="$(mktemp)"
trap 'rm -f "$summary"' EXIT
ctest --test-dir "$root/build" --output-on-failure -j "$jobs" | tee "$summary"

echo "== sanitizer build (address, undefined)"
cmake -S "$root" -B "$root/build-asan" -G Ninja -DCMAKE_BUILD_TYPE=Debug \
      -DARDO_SANITIZE=address,undefined -DARDO_BUILD_BENCHMARKS=OFF >/dev/null
sanitized=()
for target in protocol_tests api_tests; do
  if cmake --build "$root/build-asan" --target help | grep -q "^$target:"; then
    sanitized+=("$target")
  fi
done
if ((${#sanitized[@]})); then
  cmake --build "$root/build-asan" -j "$jobs" --target "${sanitized[@]}"
  # One process per executable: sanitizer start-up is too dear to pay per test.
  for target in "${sanitized[@]}"; do
    binary="$(find "$root/build-asan" -type f -name "$target" -perm -u+x | head -n 1)"
    ARDO_SOURCE_DIR="$root" ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 \
      "$binary" --gtest_brief=1
  done
fi

echo "== fuzz targets"
CC=clang CXX=clang++ cmake -S "$root" -B "$root/build-fuzz" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
      -DARDO_FUZZ=ON -DARDO_BUILD_TESTS=OFF -DARDO_BUILD_BENCHMARKS=OFF >/dev/null
cmake --build "$root/build-fuzz" -j "$jobs" --target fuzzers
runs="${ARDO_FUZZ_RUNS:-200000}"
for fuzzer in "$root"/build-fuzz/fuzz-bin/*; do
  [ -x "$fuzzer" ] && [ -f "$fuzzer" ] || continue
  corpus="$(mktemp -d)"
  seeds="$(cat "$fuzzer.corpus" 2>/dev/null || true)"
  [ -d "$seeds" ] && cp -r "$seeds"/. "$corpus"/
  echo "-- $(basename "$fuzzer"): $runs inputs"
  "$fuzzer" -runs="$runs" -max_len=4096 -max_total_time=300 -timeout=10 -rss_limit_mb=2048 \
            -print_final_stats=1 "$corpus" 2>&1 | tail -n 3
  status=${PIPESTATUS[0]}
  rm -rf "$corpus"
  [ "$status" -eq 0 ] || { echo "fuzz target $(basename "$fuzzer") failed"; exit "$status"; }
done

echo "== unit test summary"
grep -E "tests passed|tests failed" "$summary" | tail -n 1
