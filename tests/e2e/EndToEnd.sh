#!/usr/bin/env bash
# The real program in a real X server: it starts, shows "MainForm" at its designed size, survives
# a press on "List", reports a year it cannot encode in a message box, both after a click and
# after Enter in the year box, lists Bavaria's holidays by law, opens that year at a glance from
# the list's menu, and ends with status 0 when its window is closed.
# usage: EndToEnd.sh <holidays> <xwin> [wrapper...]   (a wrapper such as valgrind runs the program)
# With WINDOW_MANAGER set (openbox) the test runs under that window manager.
set -euo pipefail
# Always an X server of its own: never the user's display, whatever DISPLAY says.
if [[ -z ${HOLIDAYCAL_OWN_XVFB:-} ]]; then
    HOLIDAYCAL_OWN_XVFB=1 exec xvfb-run -a -s "-screen 0 1024x768x24" "$0" "$@"
fi
holidays=$1 xwin=$2
shift 2
config=$(mktemp -d) # what the window remembers: a folder of this run's, never the user's
export XDG_CONFIG_HOME=$config

wm=
if [[ -n ${WINDOW_MANAGER:-} ]]; then
    "$WINDOW_MANAGER" &
    wm=$!
    sleep 1
fi
"$@" "$holidays" &
pid=$!
trap 'kill "$pid" $wm 2>/dev/null || true; rm -rf "$config"' EXIT

read -r id width height < <("$xwin" find MainForm 60000)
echo "window $id: ${width}x$height"
[[ $width == 418 && $height == 281 ]] || { echo "expected 418x281"; exit 1; }

xdotool mousemove --window "$id" 45 173 click 1 # "List"
sleep 1
kill -0 "$pid" || { echo "the program died after List"; exit 1; }

xdotool mousemove --window "$id" 30 35 click 1 key ctrl+a type 0 # year 0
xdotool mousemove --window "$id" 45 173 click 1
read -r box _ < <("$xwin" find holidays 60000)
echo "error report $box"
"$xwin" close "$box"
sleep 1
kill -0 "$pid" || { echo "the program died after the error report"; exit 1; }

xdotool mousemove --window "$id" 30 35 click 1 key ctrl+a type 10000 # Enter runs the command
xdotool key Return
read -r box _ < <("$xwin" find holidays 60000)
echo "error report after Enter $box"
"$xwin" close "$box"
sleep 1
kill -0 "$pid" || { echo "the program died after Enter"; exit 1; }

# A regional list: 2026, "By law", Germany, Bavaria, "Native"; its lines copied out of the list.
xdotool mousemove --window "$id" 30 35 click 1 key ctrl+a type 2026
xdotool mousemove --window "$id" 30 208 click 1 # "By law"
sleep 1
xdotool mousemove --window "$id" 60 82 click 1 # the country box's list
sleep 1
xdotool type --delay 100 Germany
xdotool key Return
sleep 1
xdotool mousemove --window "$id" 60 248 click 1 # the region box's list
sleep 1
xdotool type --delay 100 Bayern
xdotool key Return
sleep 1
xdotool mousemove --window "$id" 45 111 click 1 # "Native"
lines=
for _ in $(seq 60); do
    sleep 1
    xdotool mousemove --window "$id" 250 40 click 1 key ctrl+a ctrl+c
    lines=$(timeout 5 xclip -o -selection clipboard 2>/dev/null || true)
    [[ $lines == *"Heilige Drei Könige"* ]] && break
done
echo "regional list: $(wc -l <<< "$lines") lines"
[[ $lines == *"Heilige Drei Könige"* && $lines == *"Fronleichnam"* && $lines == *Neujahr* ]] \
    || { echo "no Bavarian list: $lines"; exit 1; }
kill -0 "$pid" || { echo "the program died after the regional list"; exit 1; }

# The year at a glance from the list's menu, its last entry.
xdotool mousemove --window "$id" 250 40 click 3
sleep 1
xdotool key Up Return
read -r year _ < <("$xwin" find "Year at a glance – Germany, Bayern, 2026, by law" 60000)
echo "year at a glance $year"
"$xwin" close "$year"
sleep 1
kill -0 "$pid" || { echo "the program died after the year at a glance"; exit 1; }

"$xwin" close "$id"
status=0
wait "$pid" || status=$?
trap - EXIT
rm -rf "$config"
[[ -z $wm ]] || kill "$wm" 2>/dev/null || true
echo "exit status $status"
exit "$status"
