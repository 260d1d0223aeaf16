#!/usr/bin/env bash
# Builds the dispatch fuzz target with clang, libFuzzer, ASan and UBSan in
# build/fuzz and runs it for the given seconds (default 60) from the seed
# corpus. Fails on a crash, a leak, a sanitizer report or an input that takes
# more than a second.
set -euo pipefail
cd "$(dirname "$0")/.."

seconds="${1:-60}"
CC=clang-14 CXX=clang++-14 cmake -S tests/fuzz -B build/fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build/fuzz --target fuzz-dispatch
# New inputs go to a scratch directory; the seed corpus stays as committed.
rm -rf build/fuzz/corpus build/fuzz/artifacts
mkdir -p build/fuzz/corpus build/fuzz/artifacts
build/fuzz/fuzz-dispatch -max_total_time="$seconds" -timeout=1 -rss_limit_mb=2048 -print_final_stats=1 \
  -artifact_prefix=build/fuzz/artifacts/ build/fuzz/corpus tests/fuzz/corpus
