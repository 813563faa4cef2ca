#!/usr/bin/env bash
# The first filled calendar in a fresh process (create, write a year, read the list), timed from
# main, over many processes: prints the median in microseconds.
# usage: bench/first_calendar.sh [processes]   (default 20; builds the release configuration)
set -euo pipefail
cd "$(dirname "$0")/.."
runs=${1:-20}
cmake --preset release >/dev/null
cmake --build --preset release --target first_calendar >/dev/null
source bench/median.sh
first=$(for ((i = 0; i < runs; ++i)); do
    build/release/bench/first_calendar
done | cut -d' ' -f1 | median)
verdict=$(awk -v t="$first" 'BEGIN { print (t <= 20) ? "met" : "missed" }')
printf "first filled calendar: %.2f us (median of %d processes; goal: at most 20, %s)\n" \
    "$first" "$runs" "$verdict"
