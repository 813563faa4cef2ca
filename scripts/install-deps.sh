#!/usr/bin/env bash
# Installs the Debian packages that are missing for building and running ("app") or also for
# testing and benchmarking ("test"). Needs root (or sudo) only when something is missing.
set -euo pipefail

app=(g++ cmake ninja-build pkg-config libicu-dev qt6-base-dev qt6-qpa-plugins fonts-dejavu-core
    libical-dev nlohmann-json3-dev libcli11-dev help2man)
test=(libgtest-dev libgmock-dev libbenchmark-dev libx11-dev xvfb xauth xfonts-base xdotool valgrind
    python3 python3-icalendar desktop-file-utils appstream openbox
    fonts-dejavu-extra clang libclang-rt-14-dev)

case "${1:-app}" in
app) wanted=("${app[@]}") ;;
test) wanted=("${app[@]}" "${test[@]}") ;;
*) echo "usage: $0 [app|test]" >&2; exit 2 ;;
esac

missing=()
for package in "${wanted[@]}"; do
    status=$(dpkg-query -W -f='${Status}' "$package" 2>/dev/null || true)
    [[ $status == "install ok installed" ]] || missing+=("$package")
done
((${#missing[@]})) || exit 0

echo "Installing: ${missing[*]}"
as_root=()
[[ $(id -u) -eq 0 ]] || as_root=(sudo)
"${as_root[@]}" apt-get update -q
DEBIAN_FRONTEND=noninteractive "${as_root[@]}" apt-get install -y -q --no-install-recommends "${missing[@]}"
