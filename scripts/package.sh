#!/usr/bin/env bash
# Makes the Debian packages holidays, libholidaycal-dev and python3-holidaycal under build/packages
# and checks them with lintian. Install with: sudo apt install ./build/packages/holidays_*.deb
set -euo pipefail
cd "$(dirname "$0")/.."
HOLIDAYCAL_RUN_AGAIN=$0 scripts/install-deps.sh package
cmake --preset package
cmake --build --preset package
rm -rf build/packages
cpack --config build/package/CPackConfig.cmake -B build/packages
rm -rf build/packages/_CPack_Packages
# The fields CPack cannot write: the libraries linked into the programs (see cmake/Packaging.cmake).
fields=build/package/packaging/holidays/control-fields
if [[ -s $fields ]]; then
    for deb in build/packages/holidays_*.deb; do
        tree=$(mktemp -d)
        dpkg-deb -R "$deb" "$tree"
        # Before the description, whose lines end the paragraph.
        awk -v fields="$fields" '/^Description:/ { while ((getline line < fields) > 0) print line }
            { print }' "$tree/DEBIAN/control" > "$tree/control" && mv "$tree/control" "$tree/DEBIAN/control"
        dpkg-deb --root-owner-group -Zxz -b "$tree" "$deb" >/dev/null
        rm -rf "$tree"
    done
fi
lintian --fail-on error,warning build/packages/*.deb
ls build/packages/*.deb
