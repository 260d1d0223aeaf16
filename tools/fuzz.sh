#!/usr/bin/env bash
# Builds the fuzz targets with clang, libFuzzer, ASan and UBSan in build/fuzz
# and runs each for the given seconds (default 25) from its seed corpus in
# tests/fuzz/corpus/<name>. Fails on a crash, a leak, a sanitizer report or
# an input that takes more than five seconds (inputs take milliseconds; a
# busy machine can stall one for a second, a hang goes on). Further arguments
# name the targets to run (default: all of them), e.g.
# `tools/fuzz.sh 300 session wire`. The XRC reader's target loads forms into
# real windows: without a display it runs under xvfb-run.
# `tools/fuzz.sh --build-only [target...]` builds them and runs none.
set -euo pipefail
cd "$(dirname "$0")/.."

build_only=""
if [ "${1:-}" = --build-only ]; then
  build_only=1
  shift
  set -- 0 "$@"
fi
seconds="${1:-25}"
shift || true
targets=("$@")
if [ ${#targets[@]} -eq 0 ]; then
  targets=(dispatch workspace-replies session wire connection-properties options xml-parser xrc-reader
           expression-text form-check)
fi

CC=clang-14 CXX=clang++-14 cmake -S tests/fuzz -B build/fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build/fuzz --target "${targets[@]/#/fuzz-}"
[ -z "$build_only" ] || exit 0
for target in "${targets[@]}"; do
  # New inputs go to a scratch directory; the seed corpus stays as committed.
  scratch="build/fuzz/runs/$target"
  rm -rf "$scratch"
  mkdir -p "$scratch/corpus" "$scratch/artifacts"
  echo "== fuzz-$target for ${seconds} s"
  display=()
  leaks=""
  if [ "$target" = xrc-reader ]; then
    leaks="suppressions=tests/fuzz/toolkit-leaks.supp"
    [ -n "${DISPLAY:-}" ] || display=(xvfb-run -a)
  fi
  LSAN_OPTIONS="$leaks" "${display[@]}" "build/fuzz/fuzz-$target" -max_total_time="$seconds" -timeout=5 -rss_limit_mb=2048 -print_final_stats=1 \
    -artifact_prefix="$scratch/artifacts/" "$scratch/corpus" "tests/fuzz/corpus/$target"
done
