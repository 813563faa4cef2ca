#!/usr/bin/env bash
# Builds and runs every test: the release build, the AddressSanitizer + UBSan build, and the
# libFuzzer targets (clang, with both sanitizers) for a bounded time each.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh test
jobs=$(nproc)
for preset in release asan fuzz; do
    echo "== $preset"
    cmake --preset "$preset"
    cmake --build --preset "$preset"
    ctest --preset "$preset" -j "$jobs"
done
