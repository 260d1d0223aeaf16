#!/usr/bin/env bash
# Runs the client on a fresh Debian 12 machine: installs what it needs,
# builds, starts the local server on 127.0.0.1 with its demo repository in a
# data directory of its own, starts kolvex-gui and stops the server when the
# client exits.
set -euo pipefail
cd "$(dirname "$0")/.."

# The one place the demo server's port is set.
port=47711
data_dir="${KOLVEX_DEMO_DATA:-$HOME/.kolvex-demo-server}"

source tools/packages.sh
if [ "$(id -u)" -eq 0 ]; then sudo=(); else sudo=(sudo); fi
"${sudo[@]}" apt-get update
DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y --no-install-recommends "${kolvex_packages[@]}"

bash tools/install-help.sh

cmake --preset default
cmake --build --preset default --target kolvex-gui kolvex-local-server kolvex-resources kolvex-register-server

server_log="$(mktemp /tmp/kolvex-demo-server.XXXXXX)"
# The demo user logs in with the password "demo"; the server keeps its digest only.
# The flags: issues (0x2), the changeset lists' features (0x20, 0x80, 0x800, 0x1000),
# stream locking (0x8000), custom actions (0x20000), merge rules (0x80000) and
# versions and releases from a changeset (0x1000000).
# The connection's rights: the default 0x100, removing others' locks (0x2000),
# such as the one lead@buildhost holds on demo_rel's notes.txt, and editing an
# issue field's custom values in "Select Values" (0x1000).
# A fresh data directory gets three Bugs of the user's, so that My Issues
# of the Issues perspective has something to show, and the review issue of
# demo_dev's review changeset, so that the user has a review to perform,
# and the two bugs naming demo_dev's changesets with the issue view "Open
# bugs", so that Merge Issues has something to merge, and the user's
# project "Demo Project" whose linked stream is demo_dev, so that Version
# From and Release From on demo_dev's changesets have a project to add to;
# later runs add none.
issue_seed=()
[ -e "$data_dir" ] || issue_seed=(--seed-issues "demo:3:${USER:-demo}" --seed-review "${USER:-demo}" --seed-merge-issues
  --project-item "demo:0:Demo Project" --item-owner "${USER:-demo}" --item-stream demo_dev)
# A fresh data directory also gets guide_fix, made from demo_test at the
# changeset that wrote guide.txt's revision 3 (18), with a guide.txt of its
# own (the stream after the seed's ten is 11): "Show child streams" in
# demo_test's guide.txt history shows it between revisions 4 and 3, "Show
# parent streams" in guide_fix's shows demo_test.
branch_dir="$(mktemp -d /tmp/kolvex-demo-branch.XXXXXX)"
printf 'The guide to the demo, on a branch\n' >"$branch_dir/guide.txt"
[ -e "$data_dir" ] || issue_seed+=(--stream "demo:stream:guide_fix::demo_test@18" --import "11:$branch_dir")
printf 'demo\n' | build/default/platform/server/kolvex-local-server --data "$data_dir" --port "$port" --seed-demo \
  --repository demo:0x102D8A2 --connection-access 0x3100 \
  --add-user "${USER:-demo}" "${issue_seed[@]}" >"$server_log" 2>&1 &
server_pid=$!
trap 'kill "$server_pid" 2>/dev/null || true; wait "$server_pid" 2>/dev/null || true; rm -f "$server_log"; rm -rf "$branch_dir"' EXIT

for _ in $(seq 100); do
  if grep -q "^listening on 127.0.0.1:$port\$" "$server_log"; then break; fi
  if ! kill -0 "$server_pid" 2>/dev/null; then cat "$server_log" >&2; exit 1; fi
  sleep 0.1
done
grep -q "^listening on 127.0.0.1:$port\$" "$server_log" || { echo "the local server did not start" >&2; exit 1; }
echo "local server with the demo repository on 127.0.0.1:$port (data in $data_dir)"

# Registered once: a second run finds the registration and leaves it.
printf 'demo\n' | build/default/tools/register-server/kolvex-register-server --password-stdin 127.0.0.1 "$port" "${USER:-demo}"
build/default/bin/kolvex-gui
