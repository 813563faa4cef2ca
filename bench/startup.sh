#!/usr/bin/env bash
# Start-up and peak memory of the holidays program against a bare Qt window with the same
# controls, as whole processes in Xvfb: time from launch until the window is mapped and
# viewable, and the peak resident set (VmHWM) once it is up. Prints medians and ratios.
# usage: bench/startup.sh [runs]   (default 15; builds the release configuration first)
set -euo pipefail
cd "$(dirname "$0")/.."
runs=${1:-15}
if [[ -z ${DISPLAY:-} ]]; then
    cmake --preset release >/dev/null
    cmake --build --preset release --target holidays bare_window xwin >/dev/null
    exec xvfb-run -a -s "-screen 0 1024x768x24" "$0" "$@"
fi
xwin=build/release/tests/xwin

measure() { # program -> "milliseconds kilobytes"
    local start end pid id
    start=$(date +%s%N)
    "$1" 2>/dev/null &
    pid=$!
    read -r id _ < <("$xwin" find MainForm 30000)
    end=$(date +%s%N)
    sleep 0.3 # let the first paint finish before reading the peak
    local peak
    peak=$(awk '/VmHWM/ {print $2}' "/proc/$pid/status")
    "$xwin" close "$id"
    wait "$pid" || true
    echo "$(((end - start) / 1000000)) $peak"
}

median() { sort -n | awk '{v[NR] = $1} END {print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2}'; }

: >/tmp/startup.holidays
: >/tmp/startup.bare
for ((i = 0; i < runs; ++i)); do # alternate, so drift hits both alike
    measure build/release/ui/holidays >>/tmp/startup.holidays
    measure build/release/bench/bare_window >>/tmp/startup.bare
done
for kind in holidays bare; do
    t=$(cut -d' ' -f1 /tmp/startup.$kind | median)
    m=$(cut -d' ' -f2 /tmp/startup.$kind | median)
    printf '%-9s start-up %6s ms   peak memory %8s kB   (median of %d)\n' "$kind" "$t" "$m" "$runs"
    declare "t_$kind=$t" "m_$kind=$m"
done
awk -v a="$t_holidays" -v b="$t_bare" -v c="$m_holidays" -v d="$m_bare" \
    'BEGIN {printf "ratio     start-up %.3f          peak memory %.3f   (goals: at most 1.05 and 1.03)\n", a / b, c / d}'
