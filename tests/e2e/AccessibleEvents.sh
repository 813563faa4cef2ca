#!/usr/bin/env bash
# What a screen reader hears from the window on a real AT-SPI bus (a session bus of its own with
# the accessibility bus and registry): stepping the year changes the year box's value, a command
# changes the list's description as it refills it, the region box keeps its name while it
# refills for another country, and no control claims to control another.
# usage: AccessibleEvents.sh <holidays> <xwin> <python3 with gi and Atspi>
set -euo pipefail
if [[ -z ${HOLIDAYCAL_OWN_SESSION:-} ]]; then
    HOLIDAYCAL_OWN_SESSION=1 exec xvfb-run -a -s "-screen 0 1024x768x24" dbus-run-session -- "$0" "$@"
fi
holidays=$1 xwin=$2 python=$3
work=$(mktemp -d)
export QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 XDG_CONFIG_HOME=$work/config
# Each event as "type|role|name", after a line naming the step it follows.
"$python" "$(dirname "$0")/atspi_events.py" "$work" &
client=$!
sleep 1
"$holidays" &
pid=$!
trap 'kill "$pid" "$client" 2>/dev/null || true; rm -rf "$work"' EXIT
read -r id _ < <("$xwin" find MainForm 60000)
sleep 1
step() { echo "$1" >"$work/step"; }
step year
xdotool mousemove --window "$id" 30 35 click 1 key Up
sleep 1
step list
xdotool mousemove --window "$id" 45 173 click 1 # "List"
sleep 1
xdotool mousemove --window "$id" 30 208 click 1 # "By law"
sleep 1
step country
xdotool mousemove --window "$id" 60 82 click 1 # the country box's list
sleep 1
xdotool type --delay 100 Germany
xdotool key Return
sleep 2
step end
xdotool mousemove --window "$id" 45 173 # one more event, to close the last step
sleep 1
# Each control's relations.
"$python" - >"$work/relations" <<'PYTHON'
import gi
gi.require_version("Atspi", "2.0")
from gi.repository import Atspi
def walk(a):
    for r in a.get_relation_set():
        print(f"{a.get_role_name()}|{a.get_name()}|{r.get_relation_type().value_nick}")
    for i in range(a.get_child_count()):
        child = a.get_child_at_index(i)
        if child is not None and child.get_role_name() != "list item":
            walk(child)
desktop = Atspi.get_desktop(0)
for i in range(desktop.get_child_count()):
    walk(desktop.get_child_at_index(i))
PYTHON
"$xwin" close "$id"
wait "$pid" || true
kill "$client" 2>/dev/null || true
events=$work/events
between() { sed -n "/^STEP $1\$/,/^STEP /p" "$events"; }
fail=0
between year | grep -q '^object:property-change:accessible-value|spin button|' \
    || { echo "stepping the year changed no value"; fail=1; }
between list | grep -q '^object:property-change:accessible-description|list|Holidays$' \
    || { echo "the refilled list changed no description"; fail=1; }
between list | grep -q '^object:children-changed:add|list|Holidays$' \
    || { echo "the refilled list announced no new lines"; fail=1; }
renamed=$(between country | grep -c '^object:property-change:accessible-name|combo box|(no region)$' || true)
[[ $renamed == 0 ]] || { echo "the region box changed its name $renamed times as it refilled"; fail=1; }
between country | grep -q '^object:property-change:accessible-name|combo box|Germany$' \
    || { echo "the country box did not say its new country"; fail=1; }
if grep -q 'controller-for\|controlled-by' "$work/relations"; then
    echo "controls claim to control others:"; grep 'controller-for\|controlled-by' "$work/relations"; fail=1
fi
grep -q 'spin button|Årstal|labelled-by' "$work/relations" || { echo "no label relations at all"; fail=1; }
if ((fail)); then
    echo "events:"; cat "$events"
fi
exit "$fail"
