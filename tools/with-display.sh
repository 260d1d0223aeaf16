#!/usr/bin/env bash
# with-display.sh program [argument...]
# Runs one window test on an X server of its own, which ends with it. CTest
# runs each window test through this, so that window tests run side by side
# without sharing focus, the pointer, the clipboard, the window stacking or a
# window manager: each test sees only its own windows, as it would on a
# display of its own. Listing a program's tests needs no display.
set -u

for argument in "$@"; do
  if [ "$argument" = "--gtest_list_tests" ]; then
    exec "$@"
  fi
done

# The server chooses a free display number itself and writes it once it
# accepts clients, so nothing here guesses numbers or waits on a clock. A
# machine busy with many test processes now and then refuses one start; a
# second one tells that apart from a real fault. It does not reset when its
# last client goes: a test that ends one client and starts the next would
# otherwise now and then connect during the reset and be turned away
# (ECONNRESET), the more often the busier the machine.
xvfb_pid=""
number=""
for attempt in 1 2; do
  exec {numbers}< <(exec Xvfb -displayfd 1 -screen 0 1280x1024x24 -nolisten tcp -noreset 2>/dev/null)
  xvfb_pid=$!
  read -r -t 30 -u "$numbers" number || number=""
  exec {numbers}<&-
  [ -n "$number" ] && break
  kill "$xvfb_pid" 2>/dev/null
  wait "$xvfb_pid" 2>/dev/null
done
if [ -z "$number" ]; then
  echo "with-display.sh: Xvfb did not start" >&2
  exit 1
fi

# The server now and then sleeps on through a terminate that came just as
# it went to wait (seen under load: the test long done, its server waiting
# for ever); each repeat wakes it, and one that still lives is killed.
stop_server() {
  kill "$xvfb_pid" 2>/dev/null
  (
    for _ in 1 2 3 4 5 6 7 8 9 10; do
      sleep 1
      kill "$xvfb_pid" 2>/dev/null || exit 0
    done
    kill -KILL "$xvfb_pid" 2>/dev/null
  ) >/dev/null 2>&1 &
  local watchdog=$!
  wait "$xvfb_pid" 2>/dev/null
  kill "$watchdog" 2>/dev/null
  wait "$watchdog" 2>/dev/null
}
trap stop_server EXIT

# The test runs in the foreground: a command that bash starts in the
# background has SIGINT ignored, and so would every client a test starts and
# ends with SIGINT. CTest, when a test runs past its time, stops the whole
# process tree, the server with it.
DISPLAY=":$number" "$@"
status=$?
stop_server
trap - EXIT

# A test that died of a signal dies of it here too, so that CTest reports a
# crash as a crash, not as an exit status. A status past the signals' (the
# client's crash handler ends with 255) stays a status.
if [ "$status" -gt 128 ] && kill -l "$((status - 128))" >/dev/null 2>&1; then
  signal=$((status - 128))
  trap - "$signal" 2>/dev/null
  ulimit -c 0
  kill "-$signal" $$
fi
exit "$status"
