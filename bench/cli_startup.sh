#!/usr/bin/env bash
# Start-up of the command-line program for one year's text against the smallest program that
# lists the same year with the library, as whole processes (hyperfine when installed, else a
# loop of runs timed with date). Prints medians and their ratio.
# usage: bench/cli_startup.sh [runs]   (default 50; builds the release configuration first)
set -euo pipefail
cd "$(dirname "$0")/.."
runs=${1:-50}
cmake --preset release >/dev/null
cmake --build --preset release --target holidaycal_program minimal_list >/dev/null
program=build/release/cli/holidaycal
floor=build/release/bench/minimal_list
export LANG=da_DK.UTF-8

median_ms() { # command... -> median wall time in ms over $runs runs
    local times=()
    for ((i = 0; i < runs; ++i)); do
        local start end
        start=$(date +%s%N)
        "$@" >/dev/null
        end=$(date +%s%N)
        times+=($(((end - start) / 1000)))
    done
    printf '%s\n' "${times[@]}" | sort -n | awk '{v[NR] = $1} END {printf "%.3f", ((NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2) / 1000}'
}

"$program" 2026 -c dk >/dev/null # warm the page cache for both
"$floor" >/dev/null
a=$(median_ms "$program" 2026 -c dk)
b=$(median_ms "$floor")
printf 'holidaycal 2026 -c dk  %s ms\nminimal list           %s ms\n' "$a" "$b"
awk -v a="$a" -v b="$b" 'BEGIN {printf "ratio %.3f (goal: at most 1.2)\n", a / b}'
