#!/usr/bin/env bash
# ci-budget.sh: what one run of the test command spent, and where.
#
#   ci-budget.sh start DIR            forgets an earlier run's records in DIR
#   ci-budget.sh phase DIR NAME CMD…  runs CMD as the phase NAME and records
#                                     its wall and CPU time and the build
#                                     trees' disk use after it; exits as CMD
#   ci-budget.sh beside DIR NAME CMD… the same for a phase that runs beside
#                                     the others (started in the background):
#                                     the table marks it, and its wall time is
#                                     not added to the phases run in line
#   ci-budget.sh report DIR           prints the budget table
#
# The test command sets CCACHE_STATSLOG=DIR/ccache.log, so the hit rate is
# this run's own, whatever else shares the cache. The table's lines over a
# budget are printed as warnings: a loaded machine is slower, so the table
# never fails the run. Set KOLVEX_BUDGET_QUIET=1 to leave out the warnings.
set -uo pipefail
cd "$(dirname "$0")/.."

# Budgets, in seconds and bytes. The whole run has a hard limit of 90 minutes
# on the CI machine; the rest are what the build is meant to stay within as
# the code grows (docs/conventions.md, "Build and CI budget").
BUDGET_RUN_COLD=1800
BUDGET_RUN_HARD=5400
BUDGET_TWO_CORES=4800
BUDGET_TREES=$((4 * 1024 * 1024 * 1024))
BUDGET_COMPILE=30
BUDGET_LINK=20
BUDGET_TEST=60

# Sets cpu to the CPU time the children of this shell have used so far, in
# seconds. `times` runs in this shell: in a subshell (a command
# substitution) it would count the subshell's own children.
cpu=0
children_cpu() {
  local file
  file=$(mktemp)
  times >"$file"
  # The second line: user, then system, as "1m2.345s 0m0.678s".
  cpu=$(awk 'NR == 2 {
    total = 0
    for (i = 1; i <= 2; i++) {
      split($i, part, "m"); sub("s", "", part[2]); total += part[1] * 60 + part[2]
    }
    printf "%.1f", total
  }' "$file")
  rm -f "$file"
}

now() { date +%s.%N; }

trees_bytes() {
  local total=0 size
  for tree in build/*/; do
    [ -d "$tree" ] || continue
    size=$(du -sb "$tree" 2>/dev/null | cut -f1)
    total=$((total + ${size:-0}))
  done
  echo "$total"
}

command="${1:-}"
dir="${2:-}"
if [ -z "$command" ] || [ -z "$dir" ]; then
  echo "usage: ci-budget.sh start|phase|report DIR [NAME COMMAND...]" >&2
  exit 2
fi

case "$command" in
start)
  rm -rf "$dir"
  mkdir -p "$dir"
  now >"$dir/started"
  exit 0
  ;;
phase | beside)
  name="${3:?a phase needs a name}"
  kind=line
  [ "$command" = phase ] || kind=beside
  shift 3
  mkdir -p "$dir"
  [ -e "$dir/started" ] || now >"$dir/started"
  children_cpu
  before_cpu=$cpu
  before=$(now)
  "$@"
  status=$?
  after=$(now)
  children_cpu
  after_cpu=$cpu
  # One line in one write, so phases that end together do not mix theirs.
  printf '%s\t%s\t%s\t%s\t%s\n' "$name" "$(awk -v a="$before" -v b="$after" 'BEGIN { printf "%.1f", b - a }')" \
    "$(awk -v a="$before_cpu" -v b="$after_cpu" 'BEGIN { printf "%.1f", b - a }')" "$status" "$kind" >>"$dir/phases.tsv"
  trees_bytes >>"$dir/disk"
  exit "$status"
  ;;
report) ;;
*)
  echo "ci-budget.sh: unknown command $command" >&2
  exit 2
  ;;
esac

warnings=()
warn() { warnings+=("$1"); }

human_bytes() {
  awk -v b="$1" 'BEGIN {
    if (b >= 1073741824) printf "%.2f GB", b / 1073741824
    else printf "%.0f MB", b / 1048576
  }'
}

echo
echo "=================== Build and CI budget ==================="

# Phases: several records of one name (the package installs of .ci/run and
# of the test command) add up. A phase that ran beside the others is marked
# and counted apart: its wall time overlaps theirs, so only the phases run in
# line add up to the run's own wall time (with the waits between them).
printf '%-32s %10s %10s\n' "phase" "wall s" "CPU s"
awk -F'\t' '
  !($1 in wall) { order[++n] = $1 }
  { wall[$1] += $2; cpu[$1] += $3; if ($4 != 0) failed[$1] = 1; if ($5 == "beside") beside[$1] = 1 }
  END {
    for (i = 1; i <= n; i++) {
      p = order[i]
      printf "%-32s %10.1f %10.1f%s%s\n", p, wall[p], cpu[p], (p in beside ? "  (beside the others)" : ""),
        (p in failed ? "  (failed)" : "")
      if (p in beside) { bw += wall[p]; bc += cpu[p] } else { tw += wall[p]; tc += cpu[p] }
    }
    printf "%-32s %10.1f %10.1f\n", "phases in line", tw, tc
    if (bw > 0) printf "%-32s %10.1f %10.1f\n", "phases beside them", bw, bc
    printf "%-32s %10s %10.1f\n", "all phases", "", tc + bc
  }' "$dir/phases.tsv" 2>/dev/null
started=$(cat "$dir/started" 2>/dev/null || now)
run_wall=$(awk -v a="$started" -v b="$(now)" 'BEGIN { printf "%.0f", b - a }')
printf '%-32s %10s\n' "run, start to end" "$run_wall"
[ "$run_wall" -le "$BUDGET_RUN_COLD" ] ||
  warn "the run took ${run_wall} s, over the ${BUDGET_RUN_COLD} s of a cold run from a fresh clone"
[ "$run_wall" -le "$BUDGET_RUN_HARD" ] || warn "the run took ${run_wall} s, over CI's hard limit of ${BUDGET_RUN_HARD} s"

# Disk: the largest total seen after any phase, and each tree now.
echo
peak=$(sort -n "$dir/disk" 2>/dev/null | tail -1)
peak=${peak:-$(trees_bytes)}
echo "build trees, peak after a phase: $(human_bytes "$peak")"
du -sh build/*/ 2>/dev/null | sed 's/^/  /'
[ "$peak" -le "$BUDGET_TREES" ] || warn "the build trees took $(human_bytes "$peak"), over $(human_bytes "$BUDGET_TREES")"

# ccache: this run's own counters.
echo
if [ -s "$dir/ccache.log" ]; then
  awk '
    /^direct_cache_hit$|^preprocessed_cache_hit$/ { hits++ }
    /^cache_miss$/ { misses++ }
    END {
      total = hits + misses
      printf "ccache: %d hits of %d cacheable compiles (%.1f %%)\n", hits, total, total ? 100 * hits / total : 0
    }' "$dir/ccache.log"
else
  echo "ccache: no compile went through ccache"
fi

# The ten slowest compiles and links of each tree, from its .ninja_log: the
# last record of each output is the one this run made or kept.
slowest_steps() {
  local log="$1" kind="$2"
  awk -F'\t' -v kind="$kind" '
    /^#/ { next }
    { last[$4] = ($2 - $1) / 1000 }
    END {
      for (o in last) {
        # A link makes a program or a library; a program has no suffix.
        # Other outputs (byproducts, packed resources) are neither.
        name = o; sub(/.*\//, "", name)
        if (kind == "compile" && o ~ /\.(o|gch)$/ || kind == "link" && o !~ /^\// &&
            (o ~ /\.(a|so)(\.[0-9.]+)?$/ || name !~ /\./))
          printf "%8.1f  %s\n", last[o], o
      }
    }' "$log" | sort -rn | head -10
}
for log in build/*/.ninja_log; do
  [ -e "$log" ] || continue
  tree=$(basename "$(dirname "$log")")
  for kind in compile link; do
    echo
    echo "slowest ${kind}s in build/${tree} (s):"
    slowest_steps "$log" "$kind" | sed 's/^/  /'
    limit=$BUDGET_COMPILE
    [ "$kind" = compile ] || limit=$BUDGET_LINK
    over=$(slowest_steps "$log" "$kind" | awk -v l="$limit" '$1 > l { n++ } END { print n + 0 }')
    [ "$over" -eq 0 ] ||
      warn "build/${tree}: ${over} of the ten slowest ${kind}s took over ${limit} s each (a loaded machine is slower)"
  done
done

# Tests: each test's time from the last CTest run of each tree.
test_times() {
  awk '
    /^[0-9]+\/[0-9]+ Test: / { name = $3 }
    /^Test time = / { if (name != "") printf "%s\t%s\n", $4, name; name = "" }
  ' "$1"
}
# What the tests of one tree take on the given number of parallel slots,
# each test to the slot free first, the longest first.
test_time_on() {
  sort -rn | awk -F'\t' -v slots="$2" '
    {
      best = 1
      for (i = 2; i <= slots; i++) if (load[i] < load[best]) best = i
      load[best] += $1
    }
    END {
      worst = 0
      for (i = 1; i <= slots; i++) if (load[i] > worst) worst = load[i]
      printf "%.0f", worst
    }'
}
two_core_tests=0
for log in build/*/Testing/Temporary/LastTest.log; do
  [ -e "$log" ] || continue
  tree=$(basename "$(dirname "$(dirname "$(dirname "$log")")")")
  echo
  count=$(test_times "$log" | wc -l)
  sum=$(test_times "$log" | awk -F'\t' '{ s += $1 } END { printf "%.0f", s }')
  echo "slowest tests in build/${tree} (s; ${count} tests, ${sum} s one after another):"
  test_times "$log" | sort -rn | head -10 | awk -F'\t' '{ printf "  %8.1f  %s\n", $1, $2 }'
  over=$(test_times "$log" | awk -F'\t' -v l="$BUDGET_TEST" '$1 > l { n++ } END { print n + 0 }')
  [ "$over" -eq 0 ] || warn "build/${tree}: ${over} tests took over ${BUDGET_TEST} s each"
  two_core_tests=$((two_core_tests + $(test_times "$log" | test_time_on - 2)))
done

# Two cores: the build phases' CPU time spread over two, the tests' times
# packed on two slots, the phases that ran beside the others their CPU time
# spread over two as well (on two cores they take a share of the same two,
# however long they wait), but never less than the longest of them took, and
# the rest (installs) as they took here.
echo
awk -F'\t' -v tests="$two_core_tests" -v budget="$BUDGET_TWO_CORES" '
  $5 == "beside" && $1 !~ /build/ { besidecpu += $3; if ($2 > longest) longest = $2; next }
  $1 ~ /build/ { build += $3; next }
  $1 ~ /tests/ { next }
  { other += $2 }
  END {
    total = build / 2 + tests + besidecpu / 2 + other
    if (total < longest) total = longest
    printf "estimate on 2 cores: %.0f s (builds %.0f CPU s / 2, tests %.0f s on 2 jobs, phases beside them %.0f CPU s / 2, the rest %.0f s)\n",
      total, build, tests, besidecpu, other
    if (total > budget) printf "over\n"
  }' "$dir/phases.tsv" 2>/dev/null | {
  read -r line && echo "$line"
  if read -r over && [ "$over" = over ]; then exit 1; fi
} || warn "the estimate on 2 cores is over ${BUDGET_TWO_CORES} s"

if [ "${KOLVEX_BUDGET_QUIET:-0}" != 1 ] && [ "${#warnings[@]}" -gt 0 ]; then
  echo
  for line in "${warnings[@]}"; do
    echo "warning: $line"
  done
fi
echo "==========================================================="
exit 0
