#!/usr/bin/env bash
# Makes the Debian packages holidays and libholidaycal-dev under build/packages and checks them
# with lintian. Install with: sudo apt install ./build/packages/holidays_*.deb
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh package
cmake --preset package
cmake --build --preset package
rm -rf build/packages
cpack --config build/package/CPackConfig.cmake -B build/packages
rm -rf build/packages/_CPack_Packages
lintian --fail-on error,warning build/packages/*.deb
ls build/packages/*.deb
