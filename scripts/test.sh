#!/usr/bin/env bash
# Runs every test: installs and builds what is missing, checks the format,
# lints the views, runs the unit tests (CTest over the release build), runs every test
# executable of the release build again under AddressSanitizer and
# UndefinedBehaviorSanitizer with leak checking (the fuzz targets' corpus
# replays among them), except the two end-to-end programs (they drive the
# release programs under Xvfb), the threaded ones
# (the gateway's, the framework's event sources, logging and Mox client, the
# desktop's gateway link and logging) under ThreadSanitizer, and each fuzz
# target for a bounded time.
# The sanitizer and fuzz builds run ahead from the start at the lowest
# priorities: they take only the time the release build and the test runs
# leave unused, so on a small machine the CI run ends sooner, and no test run
# waits for the CPU behind them. Where memory allows, the TSan and fuzz builds
# run beside the ASan build, below it, and fill the cores its last long units
# leave free. Each stage then waits for its own build (raised to the run's
# priority meanwhile), prints its log and runs its tests.
# Naming stages runs only those (still in this order), e.g. "test.sh asan":
#   scripts/test.sh [format] [unit] [asan] [tsan] [fuzz]
set -euo pipefail

root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
jobs="${ARDO_JOBS:-$("$root/scripts/build_jobs.sh")}"

all_stages=(format unit asan tsan fuzz)
selected=("$@")
((${#selected[@]})) || selected=("${all_stages[@]}")
for name in "${selected[@]}"; do
  [[ " ${all_stages[*]} " == *" $name "* ]] || { echo "unknown stage: $name (stages: ${all_stages[*]})" >&2; exit 2; }
done
selected() { [[ " ${selected[*]} " == *" $1 "* ]]; }

SETUP_SKIP_BUILD=1 "$root/scripts/setup.sh"

# Each stage names its start time and the disk space left, so a CI log shows
# where the time goes and what a full disk stopped.
stage() { echo "== $1 ($(date -u +%H:%M:%S), $(df -h --output=avail "$root" | tail -n 1 | tr -d ' ') free)"; }

ahead="$(mktemp -d)"
ahead_pids=()
# stop_tree <pid>: ends that process and all it started. Each one is held
# before its children are looked up, so that none starts another meanwhile
# (a build script its next build, ninja its next compile); then they end,
# the children first.
stop_tree() {
  local pid
  kill -STOP "$1" 2>/dev/null || return 0
  for pid in $(pgrep -P "$1"); do stop_tree "$pid"; done
  kill -TERM "$1" 2>/dev/null || true
  kill -CONT "$1" 2>/dev/null || true
}
# A failed stage, or a signal, ends the run: the builds still running ahead
# end with it, and so do the tests of a stage it stopped in.
cleanup() {
  local pid
  for pid in $(pgrep -P "$$"); do stop_tree "$pid"; done
  rm -rf "$ahead"
}
trap cleanup EXIT


# side_by_side <runner> <reporter> <item...>: runs "<runner> <item> <log>"
# for every item, as many at once as there are build jobs (at most four:
# sanitized programs start threads of their own), then calls
# "<reporter> <item> <log> <status>" for each in the given order, so the
# output reads as if they had run one after the other. Fails if any failed.
# A subshell of its own, so that it counts and waits for its own runs only,
# not for the builds running ahead.
side_by_side() (
  local runner="$1" reporter="$2" width=$((jobs < 4 ? jobs : 4)) logs item status failed=0
  shift 2
  logs="$(mktemp -d)"
  for item in "$@"; do
    while (($(jobs -rp | wc -l) >= width)); do wait -n || true; done
    (status=0; "$runner" "$item" "$logs/$(basename "$item").log" || status=$?
     echo "$status" >"$logs/$(basename "$item").status") &
  done
  wait
  for item in "$@"; do
    status="$(cat "$logs/$(basename "$item").status")"
    "$reporter" "$item" "$logs/$(basename "$item").log" "$status"
    ((status == 0)) || failed="$status"
  done
  rm -rf "$logs"
  return "$failed"
)

# sanitized_build <build dir> <sanitizers> <target...>: builds the given
# test executables that exist in that configuration (a name with "*" stands
# for every target it matches), and lists them in <build dir>/built. Line tables only (-g1): sanitizer reports need them, and
# they cost a quarter less to compile than full debug information. -Og
# compiles the instrumented code under test in two thirds of -O1's time, with
# the same checks and about the same run time of the sanitized tests.
sanitized_build() {
  local dir="$1" sanitize="$2"
  shift 2
  cmake -S "$root" -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_FLAGS_DEBUG="-g1 -Og" \
        -DARDO_SANITIZE="$sanitize" -DARDO_BUILD_BENCHMARKS=OFF >/dev/null
  local available targets=()
  available="$(cmake --build "$dir" --target help)"
  for target in "$@"; do
    if [[ "$target" == *"*"* ]]; then
      mapfile -t -O "${#targets[@]}" targets < <(sed -n 's/^\([^/:]*\): .*/\1/p' <<<"$available" |
                                                grep -x "${target//\*/.*}" || true)
    elif grep -q "^$target:" <<<"$available"; then
      targets+=("$target")
    fi
  done
  : >"$dir/built"
  ((${#targets[@]})) || return 0
  cmake --build "$dir" -j "$jobs" --target "${targets[@]}"
  printf '%s\n' "${targets[@]}" >"$dir/built"
}
# The test programs that run longest under a sanitizer, longest first
# (desktop_shell_tests takes about as long as all the others together; the
# gateway's service and session tests mostly wait on their time-outs): they
# start first, so the others fill the other runs' places beside them instead
# of one of them running alone at the end.
longest_sanitized=(desktop_shell_tests service_tests sessions_tests protocol_tests desktop_models_tests)
# sanitized_tests <build dir> <sanitizers> <env>: runs each executable built
# there once (sanitizer start-up is too dear to pay per test), side by side,
# the longest first.
sanitized_tests() {
  sanitized_dir="$1" sanitized_name="$2" sanitized_env="$3"
  local built name targets=()
  mapfile -t built <"$1/built"
  ((${#built[@]})) || return 0
  for name in "${longest_sanitized[@]}"; do
    [[ " ${built[*]} " == *" $name "* ]] && targets+=("$name")
  done
  for name in "${built[@]}"; do
    [[ " ${longest_sanitized[*]} " == *" $name "* ]] || targets+=("$name")
  done
  side_by_side run_sanitized report_sanitized "${targets[@]}"
}
run_sanitized() {
  local binary arguments=(--gtest_brief=1)
  binary="$(find "$sanitized_dir" -type f -name "$1" -perm -u+x | head -n 1)"
  [[ "$1" == *_replay ]] && arguments=() # a corpus replay takes no GoogleTest flags
  env ARDO_SOURCE_DIR="$root" $sanitized_env "$binary" "${arguments[@]}" >"$2" 2>&1
}
report_sanitized() {
  echo "-- $1 ($sanitized_name)"
  cat "$2"
  (($3 == 0)) || echo "$1 failed under $sanitized_name (status $3)"
}

gateway_tests=(comm_tests model_tests clients_tests transport_tests sessions_tests service_tests)
framework_tests=(framework_model_tests framework_eventsource_tests framework_application_tests
                 desktop_framework_tests gui_application_tests gui_application_smoke)
# Framework tests whose threads are our own (Debian's Qt is not built for TSan).
framework_threaded_tests=(log_tests mox_tests)
# The desktop program's tests, offscreen. Left out: the two end-to-end
# programs (desktop_end_to_end_tests, desktop_api_bridge_tests), which run
# the release programs themselves under Xvfb.
desktop_tests=(desktop_models_tests desktop_adapters_tests desktop_api_tests desktop_services_tests desktop_app_tests
               desktop_app_program_tests desktop_handlers_tests desktop_editors_tests desktop_qml_tests
               desktop_shell_tests docking_tests)
# Each fuzz target's seed corpus, replayed once (ardo_add_fuzzer).
corpus_replays=("*_fuzz_replay")
asan_targets=(common_tests protocol_tests api_tests "${gateway_tests[@]}" "${framework_threaded_tests[@]}"
              "${framework_tests[@]}" "${desktop_tests[@]}" "${corpus_replays[@]}")
tsan_targets=("${gateway_tests[@]}" framework_eventsource_tests "${framework_threaded_tests[@]}" desktop_api_tests
              desktop_logging_tests) # of the desktop program only the logging, whose threads are our own

fuzz_build() {
  CC=clang CXX=clang++ cmake -S "$root" -B "$root/build-fuzz" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
        -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O2 -g1 -DNDEBUG" \
        -DARDO_FUZZ=ON -DARDO_BUILD_TESTS=OFF -DARDO_BUILD_BENCHMARKS=OFF >/dev/null
  cmake --build "$root/build-fuzz" -j "$jobs" --target fuzzers
}

# build_ahead <name> <command...>: runs one build, its output kept for its
# stage, in a process of its own (named in <name>.pid) that its stage can raise.
build_ahead() {
  local name="$1" status=0
  shift
  ("$@") >"$ahead/$name.log" 2>&1 &
  echo "$!" >"$ahead/$name.pid.new"
  mv "$ahead/$name.pid.new" "$ahead/$name.pid"
  wait "$!" || status=$?
  echo "$status" >"$ahead/$name.status.new"
  mv "$ahead/$name.status.new" "$ahead/$name.status"
}
# raise_tree <pid>: that process and all it started to this run's own
# priority, each before its children are looked up (later ones inherit it).
raise_tree() {
  local pid
  chrt --other -p 0 "$1" >/dev/null 2>&1 || true
  renice -n "$(nice)" -p "$1" >/dev/null 2>&1 || true
  for pid in $(pgrep -P "$1"); do raise_tree "$pid"; done
}
# await_build <name>: waits for that build, prints its output, fails as it did.
# The run has nothing else to do meanwhile, so the build goes on at the run's
# own priority: on a machine busy with other work the lowest ones get nothing.
await_build() {
  local raised=0
  while [ ! -e "$ahead/$1.status" ]; do
    if ((!raised)) && [ -e "$ahead/$1.pid" ]; then
      raise_tree "$(cat "$ahead/$1.pid")"
      raised=1
    fi
    sleep 1
  done
  cat "$ahead/$1.log"
  return "$(cat "$ahead/$1.status")"
}
# room_for_builds <n>: n builds at once need n times the memory of one (see
# build_jobs.sh).
room_for_builds() {
  local memory_kib
  memory_kib="$(awk '/^MemTotal:/ {print $2}' /proc/meminfo)"
  ((memory_kib / (2450 * 1024) >= $1 * jobs))
}
# build_<stage>: that stage's build, its output kept for the stage.
build_asan() { build_ahead asan sanitized_build "$root/build-asan" address,undefined "${asan_targets[@]}"; }
build_tsan() { build_ahead tsan sanitized_build "$root/build-tsan" thread "${tsan_targets[@]}"; }
build_fuzz() { build_ahead fuzz fuzz_build; }
# build_in_turn <stage...>: the builds of the selected ones, one after the other.
build_in_turn() {
  local name
  for name in "$@"; do selected "$name" && "build_$name"; done
  return 0
}
lowest_priority() { renice -n 19 -p "$BASHPID" >/dev/null; }
idle_class() { chrt --idle -p 0 "$BASHPID" >/dev/null 2>&1 || lowest_priority; }
# Where there is not room for two builds, each stage builds in its turn.
if room_for_builds 3; then
  (lowest_priority; build_in_turn asan) &
  ahead_pids+=("$!")
  (idle_class; build_in_turn tsan fuzz) &
  ahead_pids+=("$!")
  echo "sanitizer and fuzz builds: running ahead, the ASan build at the lowest priority, the others in the idle scheduling class"
elif room_for_builds 2; then
  (idle_class; build_in_turn asan tsan fuzz) &
  ahead_pids+=("$!")
  echo "sanitizer and fuzz builds: running ahead in the idle scheduling class"
fi
# ahead_or_now <name>: the stage's build, from ahead or (without room for two
# builds) built now.
ahead_or_now() {
  ((${#ahead_pids[@]})) || "build_$1"
  await_build "$1"
}

# The release build is what the unit tests run.
if selected unit; then
  stage "release build"
  "$root/scripts/setup.sh"
fi

if selected format; then
  stage "format"
  "$root/scripts/check_format.sh"
fi

# Every view checked by qmllint against the modules it imports
# (desktop/.qmllint.ini), and the names it uses (scripts/check_qml_names.py).
if selected unit; then
  stage "QML lint"
  cmake --build "$root/build" --target all_qmllint
fi

if selected unit; then
  stage "unit tests"
  summary="$ahead/unit-summary"
  ctest --test-dir "$root/build" --output-on-failure -j "$jobs" | tee "$summary"
fi

if selected asan; then
  stage "sanitizer build (address, undefined)"
  ahead_or_now asan
  stage "sanitizer runs (address, undefined)"
  sanitized_tests "$root/build-asan" address,undefined \
    "ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 LSAN_OPTIONS=suppressions=$root/scripts/lsan-qt.supp"
fi

if selected tsan; then
  stage "sanitizer build (thread)"
  ahead_or_now tsan
  stage "sanitizer runs (thread)"
  # Debian's Qt and libzmq are not built with TSan: scripts/tsan-qt.supp hides
  # only what happens inside those libraries.
  sanitized_tests "$root/build-tsan" thread \
    "TSAN_OPTIONS=halt_on_error=1:second_deadlock_stack=1:suppressions=$root/scripts/tsan-qt.supp"
fi

if selected fuzz; then
  stage "fuzz build"
  ahead_or_now fuzz
  stage "fuzz targets"
  runs="${ARDO_FUZZ_RUNS:-200000}"
  # Bounded in time too (10 s per target), so the whole run keeps to the
  # 2-core build budget; longer campaigns set ARDO_FUZZ_SECONDS.
  seconds="${ARDO_FUZZ_SECONDS:-10}"
  # A fixed seed makes this run a repeatable check: a slower machine runs a
  # prefix of the same inputs. Longer campaigns set ARDO_FUZZ_SEED=0 (random).
  seed="${ARDO_FUZZ_SEED:-1}"
  # run_fuzzer <binary> <log>: one target with its seed corpus; the log holds
  # its report, and the status is the target's.
  run_fuzzer() {
    local fuzzer="$1" log="$2" corpus seeds max_len status=0
    corpus="$(mktemp -d)"
    seeds="$(cat "$fuzzer.corpus" 2>/dev/null || true)"
    [ -d "$seeds" ] && cp -r "$seeds"/. "$corpus"/
    # Setup files need long inputs to reach the shapes that amplify (a block of
    # tens of thousands of entries); no single allocation may pass 256 MB.
    case "$(basename "$fuzzer")" in
      setup_file_fuzz) max_len=262144 ;;
      api_factory_fuzz) max_len=65536 ;; # long enough for lists past their bounds
      layout_document_fuzz) max_len=16384 ;; # room for more docks than a layout may hold
      *) max_len=4096 ;;
    esac
    echo "-- $(basename "$fuzzer"): $runs inputs of at most $max_len bytes" >"$log"
    "$fuzzer" -seed="$seed" -runs="$runs" -max_len="$max_len" -max_total_time="$seconds" -timeout=10 \
              -rss_limit_mb=1536 -malloc_limit_mb=256 -print_final_stats=1 "$corpus" >>"$log" 2>&1 || status=$?
    rm -rf "$corpus"
    return "$status"
  }
  report_fuzzer() {
    head -n 1 "$2"
    if (($3 != 0)); then
      # The finding itself: the sanitizer's report and the input that made it.
      tail -n +2 "$2" | grep -v '^#' | tail -n 60
      echo "fuzz target $(basename "$1") failed"
    else
      tail -n 3 "$2"
    fi
  }
  # Each target is one thread, so several run side by side.
  fuzzers=()
  for fuzzer in "$root"/build-fuzz/fuzz-bin/*; do
    [ -x "$fuzzer" ] && [ -f "$fuzzer" ] && fuzzers+=("$fuzzer")
  done
  side_by_side run_fuzzer report_fuzzer "${fuzzers[@]}"
fi

if selected unit; then
  stage "unit test summary"
  grep -E "tests passed|tests failed" "$summary" | tail -n 1
fi

stage "end" # the last stage's time shows in the log too
