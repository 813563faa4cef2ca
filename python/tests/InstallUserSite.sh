#!/usr/bin/env bash
# Installs the Python package as the README says, into a home folder of its own's ~/.local, and
# imports it there with Debian's python3 from another folder, as the user's site folder.
# usage: InstallUserSite.sh <build folder> <scratch folder>
set -euo pipefail
build=$1
home=$2/home
rm -rf "$home" && mkdir -p "$home"
HOME=$home cmake --install "$build" --prefix "$home/.local" --component python > /dev/null
cd "$home"
where=$(HOME=$home /usr/bin/python3 -c 'import holidaycal
print(holidaycal.__file__, holidaycal.country_holidays("SE", years=2026)["2026-06-06"])')
expected="$home/.local/lib/python3.$(/usr/bin/python3 -c 'import sys; print(sys.version_info[1])')/site-packages/holidaycal/__init__.py Nationaldagen"
[[ $where == "$expected" ]] || { echo "imported \"$where\", not \"$expected\"" >&2; exit 1; }
rm -rf "$home"
