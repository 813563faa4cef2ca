#!/usr/bin/env bash
# Builds and runs every test: the release build, the AddressSanitizer + UBSan build, the libFuzzer
# targets (clang, with both sanitizers) for a bounded time each, and the Debian packages.
set -euo pipefail
cd "$(dirname "$0")/.."
HOLIDAYCAL_RUN_AGAIN=$0 scripts/install-deps.sh test
# The tests start X servers of their own; they never touch the user's display.
unset DISPLAY WAYLAND_DISPLAY
jobs=$(nproc)
for preset in release asan fuzz; do
    echo "== $preset"
    cmake --preset "$preset"
    cmake --build --preset "$preset"
    ctest --preset "$preset" -j "$jobs"
done
echo "== packages"
scripts/package.sh
tests/package/CheckPackages.sh build/packages
