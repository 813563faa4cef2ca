#!/usr/bin/env bash
# The command-line program as whole processes against the classic terminal holiday program
# (gcal, Debian package gcal, when installed) and against the smallest program that lists one
# year with the library: one year of Germany as CSV and as text (locale dates), and --version.
# Each command alternates with gcal, run for run, so that each run follows one of the other
# program and neither finds its own pages still in the processor's caches; without gcal each
# alternates with the minimal listing program, and that with the CSV run. Prints the medians,
# each command's ratio to gcal with the spread over its pairs, and peak memory (GNU time, Debian
# package time).
# usage: bench/cli_startup.sh [runs]   (default 200; builds the release configuration first)
set -euo pipefail
cd "$(dirname "$0")/.."
runs=${1:-200}
cmake --preset release >/dev/null
cmake --build --preset release --target holidaycal_program minimal_list >/dev/null
floor=$PWD/build/release/bench/minimal_list
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# A copy, as a package installs it: the file the linker has just written can sit in the page cache
# in 2 MB pieces, which the kernel maps whole into a static program, flattering its time.
program=$work/holidaycal
install -m 755 build/release/cli/holidaycal "$program"
export LANG=en_US.UTF-8

commands=("$program 2026 -c de --format csv" "$program 2026 -c de" "$program --version" "$floor")
# By its full path: a bare name would be searched along PATH, one failed exec per folder before
# gcal's, and that time would count against gcal.
if gcal=$(command -v gcal); then
    commands+=("$gcal -u -qDE_BE -N 2026")
else
    echo "gcal is not installed: the comparison with it is skipped (apt-get install gcal)"
fi

python3 - "$runs" "$work" "${commands[@]}" <<'PYTHON'
import os, statistics, subprocess, sys, time
runs, work, commands = int(sys.argv[1]), sys.argv[2], sys.argv[3:]
gcal = next((c for c in commands if c.split()[0].endswith("/gcal")), None)
peak = {}
for c in commands:  # warms the page cache; peak memory by GNU time, which forks nothing larger
    result = subprocess.run(["/usr/bin/time", "-f", "%M", *c.split()], stdout=subprocess.DEVNULL,
                            stderr=subprocess.PIPE, text=True, check=True)
    peak[c] = int(result.stderr.split()[-1])

def timed(command):
    start = time.perf_counter()
    subprocess.run(command.split(), stdout=subprocess.DEVNULL, check=True)
    return (time.perf_counter() - start) * 1000

# Pairs: (command, gcal), else (command, the minimal listing program), which is the last.
measured = [c for c in commands if c != gcal]
pairs = {}
for c in measured:
    other = gcal or (measured[-1] if c != measured[-1] else measured[0])
    pairs[c] = ([], [])
    for _ in range(runs):
        pairs[c][0].append(timed(c))
        pairs[c][1].append(timed(other))

def shown(c):
    return c.replace(work + '/', '').replace(os.getcwd() + '/', '')

def spread(t):
    t = sorted(t)
    return f"p10 {t[len(t) // 10]:.3f}, p90 {t[9 * len(t) // 10]:.3f}"

for c in measured:
    print(f"{statistics.median(pairs[c][0]):7.3f} ms  ({spread(pairs[c][0])})"
          f"  peak {peak[c] / 1024:.1f} MiB  {shown(c)}")
if gcal:
    against = [t for c in measured for t in pairs[c][1]]
    print(f"{statistics.median(against):7.3f} ms  ({spread(against)})"
          f"  peak {peak[gcal] / 1024:.1f} MiB  {gcal}")
    for c, goal in ((measured[0], 0.7), (measured[1], 1.0)):
        mine, theirs = pairs[c]
        ratios = sorted(a / b for a, b in zip(mine, theirs))
        print(f"{shown(c)} / gcal: {statistics.median(mine) / statistics.median(theirs):.2f}"
              f" (per pair p10 {ratios[len(ratios) // 10]:.2f},"
              f" p90 {ratios[9 * len(ratios) // 10]:.2f}; goal at most {goal},"
              f" {'met' if statistics.median(mine) / statistics.median(theirs) <= goal else 'missed'})")
    for c in measured[:2]:
        ratio = peak[c] / peak[gcal]
        print(f"{shown(c)} peak / gcal's: {ratio:.2f} (goal at most 1.5,"
              f" {'met' if ratio <= 1.5 else 'missed'})")
PYTHON
