#!/usr/bin/env bash
# Installs the Debian packages that are missing for building and running ("app"), for making the
# Debian packages ("package"), or also for testing and benchmarking ("test"). Needs root (or
# sudo) only when something is missing; without either it names what to install and stops, and
# the script to run again (HOLIDAYCAL_RUN_AGAIN, set by the scripts that call this one).
set -euo pipefail

app=(g++ cmake ninja-build pkg-config libicu-dev qt6-base-dev qt6-qpa-plugins libxkbcommon-dev
    fonts-dejavu-core libical-dev nlohmann-json3-dev libcli11-dev libtomlplusplus-dev help2man
    qt6-tools-dev qt6-l10n-tools qt6-translations-l10n)
package=(dpkg-dev lintian)
test=(libgtest-dev libgmock-dev libbenchmark-dev libx11-dev xvfb xauth xfonts-base xdotool valgrind
    python3 python3-icalendar desktop-file-utils appstream openbox xclip libquantlib0-dev
    gcal time acl dbus-daemon at-spi2-core python3-gi gir1.2-atspi-2.0
    fonts-dejavu-extra clang libclang-rt-14-dev poppler-utils)

case "${1:-app}" in
app) wanted=("${app[@]}") ;;
package) wanted=("${app[@]}" "${package[@]}") ;;
test) wanted=("${app[@]}" "${package[@]}" "${test[@]}") ;;
*) echo "usage: $0 [app|package|test]" >&2; exit 2 ;;
esac

missing=()
for name in "${wanted[@]}"; do
    status=$(dpkg-query -W -f='${Status}' "$name" 2>/dev/null || true)
    [[ $status == "install ok installed" ]] || missing+=("$name")
done
((${#missing[@]})) || exit 0

# sudo without a password, or with one typed at a terminal.
can_sudo() {
    command -v sudo >/dev/null || return 1
    sudo -n true 2>/dev/null && return 0
    [[ -t 0 ]] && sudo -v
}

as_root=()
if [[ $(id -u) -ne 0 ]]; then
    # sudo drops the environment, so apt's settings go through it with env.
    if can_sudo; then
        as_root=(sudo)
    else
        echo "These Debian packages are missing, and installing them needs root:" >&2
        echo "  apt-get install --no-install-recommends ${missing[*]}" >&2
        echo "Run that as root (or through sudo), then run ${HOLIDAYCAL_RUN_AGAIN:-$0} again." >&2
        exit 1
    fi
fi
echo "Installing: ${missing[*]}"
"${as_root[@]}" env DEBIAN_FRONTEND=noninteractive apt-get update -q
"${as_root[@]}" env DEBIAN_FRONTEND=noninteractive \
    apt-get install -y -q --no-install-recommends "${missing[@]}"
