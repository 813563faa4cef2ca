#!/usr/bin/env bash
# Writes cli/StartupOrder.txt: the functions a listing runs (CSV, text with locale dates,
# --version), in the order callgrind first meets them, for the linker to lay out together (see
# cli/CMakeLists.txt). Run it again after a change that moves much of the listings' code.
# usage: bench/startup_order.sh   (builds the release configuration first; needs valgrind)
set -euo pipefail
cd "$(dirname "$0")/.."
cmake --preset release >/dev/null
cmake --build --preset release --target holidaycal_program >/dev/null
program=$PWD/build/release/cli/holidaycal
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export LANG=en_US.UTF-8
runs=("2026 -c de --format csv" "2026 -c de" "--version")
for i in "${!runs[@]}"; do
    # shellcheck disable=SC2086 # the arguments are meant to split
    valgrind --tool=callgrind --demangle=no --callgrind-out-file="$work/run$i" \
        "$program" ${runs[$i]} >/dev/null 2>&1
done
# Each function once, by its symbol; callgrind's names for code without one are left out.
python3 - "$work"/run* >cli/StartupOrder.txt <<'PYTHON'
import re, sys
seen = set()
for path in sys.argv[1:]:
    for line in open(path):
        m = re.match(r"c?fn=\(\d+\) (\S+?)(?:'\d+)?$", line.rstrip("\n"))
        if m and not m.group(1).startswith("0x") and m.group(1) not in seen:
            seen.add(m.group(1))
            print(m.group(1))
PYTHON
echo "cli/StartupOrder.txt: $(wc -l <cli/StartupOrder.txt) functions"
