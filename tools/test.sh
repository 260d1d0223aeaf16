#!/usr/bin/env bash
# Runs the dispatch fuzz target for a minute, then builds and tests both
# configurations: the default build runs every test, the sanitizer build runs
# the headless ones. Fails if any of them fails.
set -euo pipefail
cd "$(dirname "$0")/.."

unset LANG LC_ALL LANGUAGE || true

# On a fresh machine the packages come first.
bash tools/install.sh

# GUI tests need a display; start a private X server when there is none.
if [ -z "${DISPLAY:-}" ] && command -v Xvfb >/dev/null 2>&1; then
  display=":$((90 + RANDOM % 100))"
  Xvfb "$display" -screen 0 1280x1024x24 -nolisten tcp >/dev/null 2>&1 &
  xvfb_pid=$!
  trap 'kill "$xvfb_pid" 2>/dev/null || true' EXIT
  export DISPLAY="$display"
fi

bash tools/fuzz.sh 60

cmake --workflow --preset default
cmake --workflow --preset asan
