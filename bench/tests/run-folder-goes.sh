#!/usr/bin/env bash
# run-folder-goes.sh BENCH_PROGRAM
# A bench program's run keeps every folder it makes in one folder under
# TMPDIR, and that folder goes however the run ends: at its normal end, and
# when SIGTERM, SIGINT or SIGKILL ends it while a benchmark's setting (the
# annotate history, whose folder once stayed behind at 328 MB) still holds
# its folder. Each case runs under a TMPDIR of its own, so the check sees
# only what its own run left.
set -u
set -m # background runs keep SIGINT, as a run in a terminal does
program=$1
failures=0

# Waits up to $2 tenths of a second for the command in $1 to succeed.
wait_for() {
  local tries=$2
  while ! eval "$1"; do
    tries=$((tries - 1))
    [ "$tries" -le 0 ] && return 1
    sleep 0.1
  done
}

# A run folder holding a benchmark's folder with something in it.
run_folder_filled() {
  local base=$1
  compgen -G "$base/kolvex-bench-run-*/annotate-*/*" >/dev/null
}

folder_empty() {
  [ -z "$(ls -A "$1")" ]
}

check_case() {
  local how=$1
  local base
  base=$(mktemp -d)
  if [ "$how" = end ]; then
    TMPDIR=$base "$program" --benchmark_filter='^AnnotateModel1000$' --benchmark_min_time=0.01 >/dev/null 2>&1
  else
    TMPDIR=$base "$program" --benchmark_filter='^AnnotateModel1000$' --benchmark_min_time=600 >/dev/null 2>&1 &
    local pid=$!
    if ! wait_for "run_folder_filled $base" 1200; then
      echo "FAIL ($how): no run folder with the annotate history's folder in it under $base"
      kill -KILL "$pid" 2>/dev/null
      wait "$pid" 2>/dev/null
      failures=$((failures + 1))
      rm -rf "$base"
      return
    fi
    kill "-$how" "$pid"
    wait "$pid" 2>/dev/null
  fi
  # The watcher removes the folder just after the run is gone.
  if wait_for "folder_empty $base" 300; then
    echo "ok ($how)"
  else
    echo "FAIL ($how): left behind:"
    find "$base" -maxdepth 2
    failures=$((failures + 1))
  fi
  rm -rf "$base"
}

for how in end TERM INT KILL; do
  check_case "$how"
done
exit $((failures == 0 ? 0 : 1))
