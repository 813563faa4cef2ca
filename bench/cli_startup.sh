#!/usr/bin/env bash
# The command-line program as whole processes against the classic terminal holiday program
# (gcal, Debian package gcal, when installed) and against the smallest program that lists one
# year with the library: one year of Germany as CSV and as text (locale dates), and --version.
# Runs are interleaved, round by round; prints the medians, their ratios with the spread over
# rounds, and peak memory (GNU time, Debian package time).
# usage: bench/cli_startup.sh [runs]   (default 200; builds the release configuration first)
set -euo pipefail
cd "$(dirname "$0")/.."
runs=${1:-200}
cmake --preset release >/dev/null
cmake --build --preset release --target holidaycal_program minimal_list >/dev/null
program=$PWD/build/release/cli/holidaycal
floor=$PWD/build/release/bench/minimal_list
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export LANG=en_US.UTF-8

commands=("$program 2026 -c de --format csv" "$program 2026 -c de" "$program --version" "$floor")
if command -v gcal >/dev/null; then
    commands+=("gcal -u -qDE_BE -N 2026")
else
    echo "gcal is not installed: the comparison with it is skipped (apt-get install gcal)"
fi

# Interleaved: each round runs every command once, in turn.
python3 - "$runs" "$work" "${commands[@]}" <<'PYTHON'
import os, statistics, subprocess, sys, time
runs, work, commands = int(sys.argv[1]), sys.argv[2], sys.argv[3:]
times = {c: [] for c in commands}
peak = {}
for c in commands:  # warms the page cache; peak memory by GNU time, which forks nothing larger
    result = subprocess.run(["/usr/bin/time", "-f", "%M", *c.split()], stdout=subprocess.DEVNULL,
                            stderr=subprocess.PIPE, text=True, check=True)
    peak[c] = int(result.stderr.split()[-1])
for _ in range(runs):
    for c in commands:
        start = time.perf_counter()
        subprocess.run(c.split(), stdout=subprocess.DEVNULL, check=True)
        times[c].append((time.perf_counter() - start) * 1000)
for c in commands:
    t = sorted(times[c])
    print(f"{statistics.median(t):7.3f} ms  (p10 {t[len(t) // 10]:.3f}, p90 {t[9 * len(t) // 10]:.3f})"
          f"  peak {peak[c] / 1024:.1f} MiB  {c.replace(os.getcwd() + '/', '')}")
gcal = next((c for c in commands if c.startswith("gcal")), None)
if gcal:
    base = statistics.median(times[gcal])
    for c, goal in ((commands[0], 1.0), (commands[1], 1.3)):
        ratios = sorted(a / b for a, b in zip(times[c], times[gcal]))
        print(f"{c.split('/')[-1]} / gcal: {statistics.median(times[c]) / base:.2f}"
              f" (per round p10 {ratios[len(ratios) // 10]:.2f}, p90 {ratios[9 * len(ratios) // 10]:.2f}; goal at most {goal})")
PYTHON
