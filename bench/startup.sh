#!/usr/bin/env bash
# Start-up and peak memory of the holidays program against a bare Qt window with the same
# controls, as whole processes in Xvfb: time from launch until the window is mapped and
# viewable, and the peak resident set (VmHWM) then, once the window has stood idle for a moment,
# and once the pointer has entered it (the program then readies its first command, the date
# formatter included, which an idle window never loads). The pointer starts away from the window.
# Prints medians and ratios.
# usage: bench/startup.sh [runs]   (default 15; builds the release configuration first)
set -euo pipefail
cd "$(dirname "$0")/.."
runs=${1:-15}
if [[ -z ${HOLIDAYCAL_OWN_XVFB:-} ]]; then # an X server of its own, never the user's
    cmake --preset release >/dev/null
    cmake --build --preset release --target holidays bare_window xwin >/dev/null
    HOLIDAYCAL_OWN_XVFB=1 exec xvfb-run -a -s "-screen 0 1024x768x24" "$0" "$@"
fi
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export XDG_CONFIG_HOME=$work/config # what the window remembers: this run's alone
xwin=build/release/tests/xwin

measure() { # program -> "milliseconds kilobytes-at-first-frame kilobytes-settled kilobytes-reached"
    local start end pid id first
    xdotool mousemove 1023 767
    start=$(date +%s%N)
    "$1" 2>/dev/null &
    pid=$!
    read -r id _ < <("$xwin" find MainForm 30000)
    end=$(date +%s%N)
    first=$(awk '/VmHWM/ {print $2}' "/proc/$pid/status")
    sleep 0.3 # painted, and idle
    local peak reached
    peak=$(awk '/VmHWM/ {print $2}' "/proc/$pid/status")
    xdotool mousemove --window "$id" 45 173 # onto "List"
    sleep 0.3
    reached=$(awk '/VmHWM/ {print $2}' "/proc/$pid/status")
    "$xwin" close "$id"
    wait "$pid" || true
    echo "$(((end - start) / 1000000)) $first $peak $reached"
}

source bench/median.sh

: >"$work/startup.holidays"
: >"$work/startup.bare"
for ((i = 0; i < runs; ++i)); do # alternate, so drift hits both alike
    measure build/release/ui/holidays >>"$work/startup.holidays"
    measure build/release/bench/bare_window >>"$work/startup.bare"
done
for kind in holidays bare; do
    t=$(cut -d' ' -f1 "$work/startup.$kind" | median)
    f=$(cut -d' ' -f2 "$work/startup.$kind" | median)
    m=$(cut -d' ' -f3 "$work/startup.$kind" | median)
    r=$(cut -d' ' -f4 "$work/startup.$kind" | median)
    printf '%-9s start-up %6s ms   peak memory at first frame %8s kB, settled %8s kB, pointer in %8s kB   (median of %d)\n' \
        "$kind" "$t" "$f" "$m" "$r" "$runs"
    declare "t_$kind=$t" "f_$kind=$f" "m_$kind=$m" "r_$kind=$r"
done
awk -v a="$t_holidays" -v b="$t_bare" -v c="$f_holidays" -v d="$f_bare" -v e="$m_holidays" -v g="$m_bare" \
    -v h="$r_holidays" -v k="$r_bare" \
    'function v(x, goal) { return x <= goal ? "met" : "missed" }
    BEGIN {printf "ratio     start-up %.3f (goal 1.05, %s)   peak memory at first frame %.3f (goal 1.03, %s), settled %.3f (goal 1.03, %s), pointer in %.3f\n",
        a / b, v(a / b, 1.05), c / d, v(c / d, 1.03), e / g, v(e / g, 1.03), h / k}'
