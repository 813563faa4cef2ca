#!/usr/bin/env bash
# Makes docs/screenshot.png: the window listing Germany's holidays of 2012, and
# docs/year-at-a-glance.png: that year at a glance, opened from the list with Ctrl+Y; in Xvfb.
set -euo pipefail
cd "$(dirname "$0")/.."
if [[ -z ${HOLIDAYCAL_OWN_XVFB:-} ]]; then
    scripts/install-deps.sh test
    cmake --preset release
    cmake --build --preset release --target holidays xwin
    HOLIDAYCAL_OWN_XVFB=1 exec xvfb-run -a -s "-screen 0 1024x768x24" "$0" "$@"
fi
xwin=build/release/tests/xwin
config=$(mktemp -d) # a window that remembers nothing yet
export XDG_CONFIG_HOME=$config
LC_ALL=en_US.UTF-8 build/release/ui/holidays &
pid=$!
trap 'kill "$pid" 2>/dev/null || true; rm -rf "$config"' EXIT
read -r id _ < <("$xwin" find MainForm 30000)
xdotool mousemove --window "$id" 30 35 click 1 key ctrl+a type 2012
xdotool mousemove --window "$id" 60 82 click 1 key Escape # focus the country box
xdotool key Down Down Down Down # Denmark -> Faroe Islands -> Finland -> France -> Germany
xdotool mousemove --window "$id" 45 173 click 1 # "List"
sleep 1
"$xwin" grab "$id" docs/screenshot.png
xdotool mousemove --window "$id" 250 40 click 1 key ctrl+y # the first line's day
read -r year _ < <("$xwin" find "Year at a glance – Germany, 2012, designed tables" 30000)
sleep 1
"$xwin" grab "$year" docs/year-at-a-glance.png
"$xwin" close "$year"
"$xwin" close "$id"
wait "$pid"
trap - EXIT
rm -rf "$config"
echo "docs/screenshot.png docs/year-at-a-glance.png"
