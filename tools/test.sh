#!/usr/bin/env bash
# Runs each fuzz target for 25 seconds (the XML parser and the XRC reader,
# which read forms from the server and the XRC tab, for a minute), then
# builds and tests both configurations: the default build runs every test,
# each bench program once in its smoke mode and the window-test programs
# once whole, the sanitizer build runs the
# headless ones and the sanitized window tests. Fails if any of them fails.
# What does not wait on another runs beside it: the fuzz runs beside the
# default build and its tests; the whole run of test-vwx-gui and the
# sanitizer build beside all that comes after the default build.
# At its end it prints what each phase cost (tools/ci-budget.sh;
# docs/conventions.md, "Build and CI budget").
set -euo pipefail
cd "$(dirname "$0")/.."

unset LANG LC_ALL LANGUAGE || true

# The budget's records; .ci/run may have started them with its own package
# install. ccache counts this run's compiles in a log of its own.
budget_dir="${KOLVEX_BUDGET_DIR:-$PWD/build/.budget}"
[ -n "${KOLVEX_BUDGET_DIR:-}" ] || bash tools/ci-budget.sh start "$budget_dir"
export CCACHE_STATSLOG="$budget_dir/ccache.log"
phase() { bash tools/ci-budget.sh phase "$budget_dir" "$@"; }
# Phases started in the background, each in a session of its own so that a
# run that stops early stops all of what they started too: by session, not
# process group, since timeout(1) puts what it runs in a group of its own.
background=()
stop_background() {
  local pid
  for pid in "${background[@]}"; do
    ps -eo pid=,sid= | awk -v sid="$pid" '$2 == sid { print $1 }' | xargs -r kill -TERM 2>/dev/null || true
  done
}
# The table is printed however the run ends.
trap 'stop_background; bash tools/ci-budget.sh report "$budget_dir"' EXIT

# On a fresh machine the packages come first.
phase "package install" bash tools/install.sh

# GUI tests need a display; start a private X server when there is none.
# A display number that another server holds is passed over, and the tests
# start only once the new server answers. The server does not reset when its
# last client goes (the check that it answers is one), which would turn away
# a client that connects during the reset.
start_private_display() {
  local try number
  for try in 1 2 3 4 5 6 7 8 9 10; do
    number=$((90 + RANDOM % 100))
    [ -e "/tmp/.X${number}-lock" ] || [ -e "/tmp/.X11-unix/X${number}" ] && continue
    Xvfb ":$number" -screen 0 1280x1024x24 -nolisten tcp -noreset >/dev/null 2>&1 &
    xvfb_pid=$!
    for _ in $(seq 50); do
      if DISPLAY=":$number" xdpyinfo >/dev/null 2>&1; then
        export DISPLAY=":$number"
        return 0
      fi
      kill -0 "$xvfb_pid" 2>/dev/null || break
      sleep 0.1
    done
    kill "$xvfb_pid" 2>/dev/null || true
  done
  echo "could not start a private X server" >&2
  return 1
}

xvfb_pid=""
if [ -z "${DISPLAY:-}" ] && command -v Xvfb >/dev/null 2>&1; then
  start_private_display
  trap 'stop_background; [ -z "$xvfb_pid" ] || kill "$xvfb_pid" 2>/dev/null || true; bash tools/ci-budget.sh report "$budget_dir"' EXIT
fi

# Each window test starts an X server of its own (tools/with-display.sh), so
# the tests run side by side with the headless ones; the display above is the
# fuzz targets' only, and no test sees it. At most six window tests run at
# once (the displays of tools/ctest-resources.json, which the test presets
# name). A test runs once: one that fails fails the run.
jobs="$(nproc)"

# CI's runs (.ci/run sets KOLVEX_PRUNE_BUILD_TREES=1) remove a tree's objects
# and precompiled headers once the tree is built and its size counted: its
# tests run programs and shared libraries only, and nothing builds in it
# again, while the next tree's build needs the disk (they were half of each
# tree). The split debug info stays, so gdb still reads the programs. A
# developer's own run keeps them for the next incremental build.
prune_tree() {
  [ "${KOLVEX_PRUNE_BUILD_TREES:-}" = 1 ] || return 0
  find "$1" -type f \( -name '*.o' -o -name '*.gch' \) -delete
}

# Starts a phase in the background (ci-budget.sh beside) and sets started_pid
# to it; await_phase waits for it and stops the run, with the phase's name,
# if it failed. setsid makes it the leader of a session of its own.
started_pid=""
start_phase() {
  setsid --wait bash tools/ci-budget.sh beside "$budget_dir" "$@" &
  started_pid=$!
  background+=("$started_pid")
}
await_phase() {
  local pid=$1 name=$2 status=0
  wait "$pid" || status=$?
  if [ "$status" -ne 0 ]; then
    echo "the phase \"$name\", which ran beside the others, failed (status $status)" >&2
    exit 1
  fi
}

# A fresh clone has no CTest cost data, so CTest would start the slowest
# tests wherever they fall in its list, and one started last holds up the
# phase. The times of an earlier CI run (tools/ctest-costs/, the tests of a
# second and more) seed it, so they start first; a tree's own data, once it
# has run its tests, is newer and stays.
seed_test_costs() {
  local tree=$1 costs=$2
  mkdir -p "$tree/Testing/Temporary"
  [ -e "$tree/Testing/Temporary/CTestCostData.txt" ] || cp "$costs" "$tree/Testing/Temporary/CTestCostData.txt"
}

phase "fuzz build" bash tools/fuzz.sh --build-only
# The fuzz runs take one core for a fixed time each: they run beside the
# default build and its tests, and the run waits for them before it prunes
# their tree.
start_phase "fuzz runs" bash -c 'bash tools/fuzz.sh 25 dispatch workspace-replies session wire connection-properties options &&
  bash tools/fuzz.sh 60 xml-parser xrc-reader expression-text'
fuzz_pid=$started_pid

phase "default build" bash -c 'cmake --preset default && cmake --build --preset default'
prune_tree build/default

# The window-test programs once whole, every case in one process, as
# docs/conventions.md ("Tests") asks: a case that leaves windows, toolkit
# state or variables to the next fails here, where CTest's process a case
# hides it. A toolkit warning fails the run too. The four small ones take
# about 25 s together; test-vwx-gui, whose 2,000 and more cases mostly
# wait on the toolkit, about 10 minutes of wall time and little CPU, so it
# has a limit of its own (with room for a loaded machine) and starts as soon
# as the default tree is built, beside everything after it: it is the run's
# longest phase. It runs in KOLVEX_WHOLE_RUN_SHARDS halves (2 unless set),
# each in one process on a display of its own, side by side: each process
# still runs a thousand cases one after another, and the run's longest
# chain halves. KOLVEX_WHOLE_RUN_SHARDS=1 runs it whole in one process.
whole_run() {
  local program=$1 limit=${2:-600} log status=0 part=""
  [ -z "${GTEST_TOTAL_SHARDS:-}" ] || part=" (part $((GTEST_SHARD_INDEX + 1)) of $GTEST_TOTAL_SHARDS)"
  log=$(mktemp)
  echo "whole run of $program$part"
  (cd "$(dirname "$program")" && LANG=C.UTF-8 timeout -k 10 "$limit" "$KOLVEX_SOURCE_ROOT/tools/with-display.sh" "./$(basename "$program")") \
    >"$log" 2>&1 || status=$?
  if [ "$status" -ne 0 ] || grep -q -E 'Gtk-(CRITICAL|WARNING)' "$log"; then
    cat "$log"
    echo "$program failed its whole run$part (status $status)" >&2
    rm -f "$log"
    return 1
  fi
  rm -f "$log"
}
export -f whole_run
# gtest's own sharding deals the cases out in turn, so the halves take
# about as long as each other.
sharded_run() {
  local program=$1 limit=$2 shards=$3 index status=0
  local -a pids=()
  for ((index = 0; index < shards; index++)); do
    GTEST_TOTAL_SHARDS=$shards GTEST_SHARD_INDEX=$index whole_run "$program" "$limit" &
    pids+=($!)
  done
  for pid in "${pids[@]}"; do
    wait "$pid" || status=1
  done
  return "$status"
}
export -f sharded_run
export KOLVEX_SOURCE_ROOT="$PWD"
export KOLVEX_WHOLE_RUN_SHARDS="${KOLVEX_WHOLE_RUN_SHARDS:-2}"
start_phase "client's whole window-test run" bash -c \
  'sharded_run build/default/tests/vwx/gui/test-vwx-gui 2700 "$KOLVEX_WHOLE_RUN_SHARDS"'
whole_pid=$started_pid

# The sanitizer build needs only the sources: it starts once the default
# tree is built, beside the default tests and everything after them, at the
# lowest priority, so that the tests get the CPU first (some of them wait
# for a deadline, and most of a window test's time is waiting on the
# toolkit, which leaves the cores free), and with half the cores' compiles,
# so that its compilers, the window tests and the whole run's client
# together stay within the memory.
export KOLVEX_SANITIZER_BUILD_JOBS=$(((jobs + 1) / 2))
start_phase "sanitizer build" nice -n 19 bash -c 'cmake --preset asan && cmake --build --preset asan -j "$KOLVEX_SANITIZER_BUILD_JOBS"'
asan_pid=$started_pid

seed_test_costs build/default tools/ctest-costs/default.txt
phase "default tests" env -u DISPLAY ctest --preset default -j "$jobs"

# Each bench program once in its smoke mode (every benchmark one iteration,
# the targets printed but not enforced): a benchmark that throws, aborts or
# hangs fails here, not in the next full run. On a loaded machine the first
# two take about 10 s and 2 minutes, the road's one walk about 30 s; the
# bound leaves room for a slower one.
bench_smoke() {
  local program=$1
  echo "smoke run of $program"
  if ! timeout -k 10 600 "$program" --smoke; then
    echo "$program failed its smoke run" >&2
    return 1
  fi
}
export -f bench_smoke
phase "bench smoke runs" bash -c 'bench_smoke build/default/bench/kolvex-bench && bench_smoke build/default/bench/gui/kolvex-gui-bench && bench_smoke build/default/bench/gui/kolvex-road-bench'

phase "whole window-test programs" bash -c 'for program in tests/form-designer/gui/test-form-designer-gui \
    tests/form-designer/structure/test-form-structure-gui tests/launcher/test-launcher tests/uisdk/test-uisdk-host \
    tests/compare-tool/gui/test-compare-trees-gui; do
  whole_run "build/default/$program" || exit 1
done'

await_phase "$fuzz_pid" "fuzz runs"
# The runs bring their targets up to date first, so the fuzz tree is pruned
# only after the last of them.
prune_tree build/fuzz
await_phase "$asan_pid" "sanitizer build"
prune_tree build/asan
seed_test_costs build/asan tools/ctest-costs/asan.txt
phase "sanitizer tests" env -u DISPLAY ctest --preset asan -j "$jobs"
await_phase "$whole_pid" "client's whole window-test run"
