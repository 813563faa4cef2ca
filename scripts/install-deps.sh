#!/usr/bin/env bash
# Installs the Debian packages that are missing for building and running ("app"), for making the
# Debian packages ("package"), or also for testing and benchmarking ("test"). Needs root (or
# sudo) only when something is missing; without either it names what to install and stops, and
# the script to run again (HOLIDAYCAL_RUN_AGAIN, set by the scripts that call this one).
# apt keeps what it installs as installed by hand, so the script writes down the packages it
# installed itself, and "--remove" hands them back to apt, to go once nothing needs them.
set -euo pipefail

# In the user's state folder, not the build tree: removing build/ leaves the packages installed.
record=${XDG_STATE_HOME:-~/.local/state}/holidaycal/installed-packages

app=(g++ cmake ninja-build pkg-config libicu-dev qt6-base-dev qt6-qpa-plugins libxkbcommon-dev
    fonts-dejavu-core libical-dev nlohmann-json3-dev libcli11-dev libtomlplusplus-dev help2man nettle-dev
    qt6-tools-dev qt6-l10n-tools qt6-translations-l10n libboost-dev python3-dev pybind11-dev lld)
package=(dpkg-dev lintian)
test=(libgtest-dev libgmock-dev libbenchmark-dev libx11-dev xvfb xauth xfonts-base xdotool valgrind
    python3 python3-icalendar desktop-file-utils appstream openbox xclip libquantlib0-dev
    gcal time acl dbus-daemon at-spi2-core python3-gi gir1.2-atspi-2.0
    fonts-dejavu-extra clang libclang-rt-14-dev poppler-utils python3-pytest python3-numpy
    python3-pandas python3-holidays calcurse chromium nginx-light wrk)

installed() { [[ $(dpkg-query -W -f='${Status}' "$1" 2>/dev/null) == "install ok installed" ]]; }

usage() {
    echo "usage: $0 [app|package|test]" >&2
    echo "       $0 --remove [--simulate]   # hand what it installed back to apt" >&2
    exit 2
}

mode=${1:-app}
simulate=false
case $mode in
app) wanted=("${app[@]}") ;;
package) wanted=("${app[@]}" "${package[@]}") ;;
test) wanted=("${app[@]}" "${package[@]}" "${test[@]}") ;;
--remove)
    case "${2:-}" in
    "") ;;
    --simulate) simulate=true ;;
    *) usage ;;
    esac
    ;;
*) usage ;;
esac

if [[ $mode == --remove ]]; then
    recorded=()
    if [[ -f $record ]]; then
        # Those still installed: apt-mark refuses a name it does not know.
        while IFS= read -r name; do
            [[ -z $name ]] || ! installed "$name" || recorded+=("$name")
        done < "$record"
    fi
    if ((${#recorded[@]} == 0)); then
        echo "No package installed by $0 is left ($record)."
        exit 0
    fi
    if $simulate; then
        # The marks go to a copy of apt's, which apt-get -s then reads: nothing is changed.
        states=$(mktemp)
        trap 'rm -f "$states"' EXIT
        eval "$(apt-config shell marks Dir::State::extended_states/f)"
        [[ ! -f ${marks:-} ]] || cp "$marks" "$states"
        echo "apt-mark auto ${recorded[*]}"
        apt-mark -o Dir::State::extended_states="$states" auto "${recorded[@]}" >/dev/null
        apt-get -s -o Dir::State::extended_states="$states" autoremove
        exit 0
    fi
fi

missing=()
if [[ $mode != --remove ]]; then
    for name in "${wanted[@]}"; do
        installed "$name" || missing+=("$name")
    done
    ((${#missing[@]})) || exit 0
fi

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
    elif [[ $mode == --remove ]]; then
        echo "Giving the packages back to apt needs root; run this as root (or through sudo):" >&2
        echo "  apt-mark auto ${recorded[*]} && apt-get autoremove" >&2
        exit 1
    else
        echo "These Debian packages are missing, and installing them needs root:" >&2
        echo "  apt-get install --no-install-recommends ${missing[*]}" >&2
        echo "Run that as root (or through sudo), then run ${HOLIDAYCAL_RUN_AGAIN:-$0} again." >&2
        exit 1
    fi
fi

if [[ $mode == --remove ]]; then
    # Marked as installed automatically, they go with autoremove as soon as nothing installed by
    # hand needs them; apt lists what it removes and asks, as it always does.
    "${as_root[@]}" apt-mark auto "${recorded[@]}"
    "${as_root[@]}" apt-get autoremove
    rm -f "$record"
    exit 0
fi

echo "Installing: ${missing[*]}"
"${as_root[@]}" env DEBIAN_FRONTEND=noninteractive apt-get update -q
"${as_root[@]}" env DEBIAN_FRONTEND=noninteractive \
    apt-get install -y -q --no-install-recommends "${missing[@]}"
# Only what this run installed, each name once, for --remove. Failing to write it down leaves
# the build to go on: the packages are there.
remember() {
    mkdir -p "$(dirname "$record")" && touch "$record" || return 1
    for name in "${missing[@]}"; do
        ! installed "$name" || grep -qxF -- "$name" "$record" || echo "$name" >> "$record" || return 1
    done
}
if remember; then
    echo "Recorded in $record; $0 --remove gives them back to apt."
else
    echo "Could not record them in $record: ${missing[*]}" >&2
fi
