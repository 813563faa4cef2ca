#!/usr/bin/env bash
# Builds the release configuration and starts the window.
set -euo pipefail
cd "$(dirname "$0")/.."
HOLIDAYCAL_RUN_AGAIN=$0 scripts/install-deps.sh app
cmake --preset app
cmake --build --preset app
exec build/app/ui/holidays
