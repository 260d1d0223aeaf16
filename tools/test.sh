#!/usr/bin/env bash
# Runs each fuzz target for 25 seconds (the XML parser and the XRC reader,
# which read forms from the server and the XRC tab, for a minute), then
# builds and tests both configurations: the default build runs every test
# and each bench program once in its smoke mode, the sanitizer build runs the
# headless ones. Fails if any of them fails.
set -euo pipefail
cd "$(dirname "$0")/.."

unset LANG LC_ALL LANGUAGE || true

# On a fresh machine the packages come first.
bash tools/install.sh

# GUI tests need a display; start a private X server when there is none.
# A display number that another server holds is passed over, and the tests
# start only once the new server answers.
start_private_display() {
  local try number
  for try in 1 2 3 4 5 6 7 8 9 10; do
    number=$((90 + RANDOM % 100))
    [ -e "/tmp/.X${number}-lock" ] || [ -e "/tmp/.X11-unix/X${number}" ] && continue
    Xvfb ":$number" -screen 0 1280x1024x24 -nolisten tcp >/dev/null 2>&1 &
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
  trap '[ -z "$xvfb_pid" ] || kill "$xvfb_pid" 2>/dev/null || true' EXIT
fi

bash tools/fuzz.sh 25 dispatch session wire connection-properties options
bash tools/fuzz.sh 60 xml-parser xrc-reader

cmake --workflow --preset default

# Each bench program once in its smoke mode (every benchmark one iteration,
# the targets printed but not enforced): a benchmark that throws, aborts or
# hangs fails here, not in the next full run. On a loaded machine the two
# take about 10 s and 2 minutes; the bound leaves room for a slower one.
bench_smoke() {
  local program=$1
  echo "smoke run of $program"
  if ! timeout -k 10 600 "$program" --smoke; then
    echo "$program failed its smoke run" >&2
    return 1
  fi
}
bench_smoke build/default/bench/kolvex-bench
bench_smoke build/default/bench/gui/kolvex-gui-bench

cmake --workflow --preset asan
