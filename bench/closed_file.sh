#!/usr/bin/env bash
# --closed FILE.ics as whole processes: a one-year working-day count (Germany, 2026) with a file
# of 10,000 one-day closures (about 1.5 MB), none of them in 2026, against the same count with a
# file of 10 such closures and with no file. Prints the medians of paired runs, the peak memory
# of each (GNU time, Debian package time) and what the large file adds to the peak against its
# size (goal: at most 2 times).
# usage: bench/closed_file.sh [runs]   (default 50; builds the release configuration first)
set -euo pipefail
cd "$(dirname "$0")/.."
runs=${1:-50}
cmake --preset release >/dev/null
cmake --build --preset release --target holidaycal_program >/dev/null
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
program=$work/holidaycal
install -m 755 build/release/cli/holidaycal "$program"

python3 - "$runs" "$work" "$program" <<'PYTHON'
import datetime, os, statistics, subprocess, sys, time
runs, work, program = int(sys.argv[1]), sys.argv[2], sys.argv[3]

def closures(count, path):
    lines = ["BEGIN:VCALENDAR", "VERSION:2.0", "PRODID:-//holidaycal bench//closures//EN"]
    first = datetime.date(2030, 1, 1)
    for i in range(count):
        day = first + datetime.timedelta(days=i)
        lines += ["BEGIN:VEVENT", f"UID:c{i:05d}@example.org", "DTSTAMP:20260101T000000Z",
                  f"DTSTART;VALUE=DATE:{day:%Y%m%d}",
                  f"DTEND;VALUE=DATE:{day + datetime.timedelta(days=1):%Y%m%d}",
                  f"SUMMARY:Closed, part {i}", "END:VEVENT"]
    lines.append("END:VCALENDAR")
    with open(path, "w", newline="") as f:
        f.write("\r\n".join(lines) + "\r\n")
    return path

large, small = closures(10000, f"{work}/large.ics"), closures(10, f"{work}/small.ics")
count = [program, "--workdays", "2026-01-01", "2026-12-31", "-c", "de"]
commands = {"10,000 events": count + ["--closed", large], "10 events": count + ["--closed", small],
            "no file": count}

def peak(command):
    result = subprocess.run(["/usr/bin/time", "-f", "%M", *command], stdout=subprocess.DEVNULL,
                            stderr=subprocess.PIPE, text=True, check=True)
    return int(result.stderr.split()[-1])

def timed(command):
    start = time.perf_counter()
    subprocess.run(command, stdout=subprocess.DEVNULL, check=True)
    return (time.perf_counter() - start) * 1000

peaks = {name: peak(c) for name, c in commands.items()}
times = {name: [] for name in commands}
for _ in range(runs):  # in turn, so that drift hits all alike
    for name, c in commands.items():
        times[name].append(timed(c))
for name in commands:
    print(f"{statistics.median(times[name]):8.3f} ms  peak {peaks[name] / 1024:5.1f} MiB  {name}")
size = os.path.getsize(large) / 1024
added = peaks["10,000 events"] - peaks["no file"]
ratio = added / size
print(f"the large file ({size / 1024:.2f} MiB) adds {added / 1024:.2f} MiB to the peak:"
      f" {ratio:.2f} times its size (goal at most 2, {'met' if ratio <= 2 else 'missed'})")
print(f"10,000 events / 10 events: {statistics.median(times['10,000 events']) / statistics.median(times['10 events']):.2f} times the time")
PYTHON
