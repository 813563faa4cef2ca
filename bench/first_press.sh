#!/usr/bin/env bash
# The first press of each command against a later one, from the click to the list repainted, in
# fresh windows on Qt's offscreen platform, clicked at once and after a pause: medians over many
# processes and their ratio.
# usage: bench/first_press.sh [processes]   (default 15; builds the release configuration first)
set -euo pipefail
cd "$(dirname "$0")/.."
runs=${1:-15}
cmake --preset release >/dev/null
cmake --build --preset release --target first_press >/dev/null
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export XDG_CONFIG_HOME=$work/config # what the window remembers: this run's alone
export QT_QPA_PLATFORM=offscreen LANG=${LANG:-en_US.UTF-8}
source bench/median.sh
# The first press clicked at once, with no turn of the event loop after the pointer arrives, and
# after a pause of 300 ms.
for when in at-once pause; do
    for command in native english list; do
        for ((i = 0; i < runs; ++i)); do
            build/release/bench/first_press "$command" "$when" 2>/dev/null
        done >"$work/first_press.$command.$when"
        first=$(cut -d" " -f1 "$work/first_press.$command.$when" | median)
        later=$(cut -d' ' -f2 "$work/first_press.$command.$when" | median)
        # The goal is for a press after the pause: a click at once, with no turn of the event loop
        # after the pointer arrived, meets a window that has not readied anything yet (the first
        # event a keyboard shortcut or assistive technology gives), and is reported beside it.
        awk -v c="$command" -v w="$when" -v a="$first" -v b="$later" -v n="$runs" 'BEGIN {
            g = w == "at-once" ? "reported; the goal is for a press after the pause" \
                : sprintf("goal: at most 1.5, %s", a / b <= 1.5 ? "met" : "missed")
            printf "%-8s %-8s first %8.1f us   later %8.1f us   ratio %.2f (median of %d; %s)\n",
                c, w, a, b, a / b, n, g}'
    done
done
