#!/usr/bin/env bash
# What a screen reader finds in the year at a glance on a real AT-SPI bus (a session bus of its
# own with the accessibility bus and registry): a frame, its grid a table whose one cell, the
# current day, has the day's phrase for its name and whose description says its keys; buttons
# named without arrows and controlling nothing; and a day's step one name change, not two.
# usage: YearViewAccessible.sh <holidays> <xwin> <python3 with gi and Atspi>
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
xdotool mousemove --window "$id" 45 173 click 1 # "List"
sleep 1
xdotool mousemove --window "$id" 250 40 click 1 key ctrl+y # the first line's day
read -r year _ < <("$xwin" find "Year at a glance – Denmark, $(date +%Y), designed tables" 30000)
sleep 1
for key in Right Down; do
    step "$key"
    xdotool key "$key"
    sleep 1
done
step end
xdotool key Left # one more event, to close the last step
sleep 1
# The view's tree: each object as "role|name|description|relations", the view's alone.
"$python" - >"$work/tree" <<'PYTHON'
import gi
gi.require_version("Atspi", "2.0")
from gi.repository import Atspi
def walk(a, depth):
    relations = ",".join(r.get_relation_type().value_nick for r in a.get_relation_set())
    print(f"{'  ' * depth}{a.get_role_name()}|{a.get_name()}|{a.get_description()}|{relations}")
    for i in range(a.get_child_count()):
        child = a.get_child_at_index(i)
        if child is not None:
            walk(child, depth + 1)
desktop = Atspi.get_desktop(0)
for i in range(desktop.get_child_count()):
    app = desktop.get_child_at_index(i)
    for j in range(app.get_child_count()):
        window = app.get_child_at_index(j)
        if window.get_name().startswith("Year at a glance"):
            walk(window, 0)
PYTHON
"$xwin" close "$year"
"$xwin" close "$id"
wait "$pid" || true
kill "$client" 2>/dev/null || true
events=$work/events tree=$work/tree
between() { sed -n "/^STEP $1\$/,/^STEP /p" "$events"; }
fail=0
grep -q '^frame|Year at a glance – Denmark' "$tree" || { echo "the view is no frame"; fail=1; }
table=$(grep -m1 '^ *table|' "$tree" || true)
[[ $table == *"|Arrow keys move"* ]] || { echo "no table describing its keys: $table"; fail=1; }
name=$(cut -d'|' -f2 <<<"$table")
grep -q "^ *table cell|$name|" "$tree" || { echo "the table's current cell is not the day: $name"; fail=1; }
if grep -q 'filler|' "$tree"; then echo "fillers in the view:"; grep 'filler|' "$tree"; fail=1; fi
if grep -q '◀\|▶' <(grep 'push button|' "$tree"); then
    echo "buttons named with arrows:"; grep 'push button|' "$tree"; fail=1
fi
grep -q '^ *push button|Next year|' "$tree" || { echo "no Next year button"; fail=1; }
if grep -q 'controller-for\|controlled-by' "$tree"; then
    echo "controls claim to control others:"; grep 'controller-for\|controlled-by' "$tree"; fail=1
fi
for key in Right Down; do
    between "$key" | grep -q '^object:property-change:accessible-name|table|' \
        || { echo "a step by $key did not change the table's name"; fail=1; }
    renamed=$(between "$key" | grep -c '^object:property-change:accessible-name|' || true)
    [[ $renamed == 1 ]] || { echo "a step by $key changed names $renamed times"; fail=1; }
done
if ((fail)); then
    echo "tree:"; cat "$tree"; echo "events:"; cat "$events"
fi
exit "$fail"
