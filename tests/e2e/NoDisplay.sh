#!/usr/bin/env bash
# The window program without a display: --version and --help answer, and a start says in one
# line that there is no display and ends with status 1, where Qt would abort.
# usage: NoDisplay.sh <holidays> <version>
set -euo pipefail
holidays=$1 version=$2
fail() { echo "FAIL: $*" >&2; exit 1; }
unset DISPLAY WAYLAND_DISPLAY QT_QPA_PLATFORM
[[ $("$holidays" --version) == "holidays $version" ]] || fail "--version"
"$holidays" --help | grep -q -- "--version" || fail "--help"
"$holidays" --help | grep -q "of Germany, Denmark, Norway, Sweden, the USA, Greenland, France, Finland, Iceland or the Faroe Islands$" \
    || fail "--help names the countries"
status=0
message=$("$holidays" 2>&1) || status=$?
[[ $status == 1 ]] || fail "status $status"
[[ $message == "holidays: no display to show the window on (DISPLAY and WAYLAND_DISPLAY are unset); holidaycal lists the holidays in a terminal" ]] \
    || fail "message \"$message\""
echo ok
