#!/usr/bin/env bash
# The window with Qt's AT-SPI bridge on, on a session bus of its own with the accessibility bus and
# registry, and a client listening to every object, window and focus event, as a screen reader
# does. Several runs of a session as a user has it: the year box, an error report closed with
# Return, List, Ctrl+A in the list, the list's menu opened and closed, the pointer resting on the
# list; every other run with the year left wrong, so that List reports it again and the report,
# over the main window, is open at the close. Each run must end when its window is closed
# (WM_DELETE_WINDOW), without waiting on the bus.
# usage: AccessibleClose.sh <holidays> <xwin> <python3 with gi and Atspi> [runs]
# With WINDOW_MANAGER set (openbox) the runs are under that window manager.
set -euo pipefail
if [[ -z ${HOLIDAYCAL_OWN_SESSION:-} ]]; then
    HOLIDAYCAL_OWN_SESSION=1 exec xvfb-run -a -s "-screen 0 1024x768x24" dbus-run-session -- "$0" "$@"
fi
holidays=$1 xwin=$2 python=$3 runs=${4:-6}
work=$(mktemp -d)
export QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 XDG_CONFIG_HOME=$work/config
"$python" - <<'PYTHON' &
import gi
gi.require_version("Atspi", "2.0")
from gi.repository import Atspi, GLib
listener = Atspi.EventListener.new(lambda event: None)
for kind in ("object:", "window:", "focus:"):
    listener.register(kind)
GLib.timeout_add(600000, lambda: (Atspi.event_quit(), False)[1])
Atspi.event_main()
PYTHON
client=$!
pid= wm=
trap 'kill $pid $wm "$client" 2>/dev/null || true; rm -rf "$work"' EXIT
if [[ -n ${WINDOW_MANAGER:-} ]]; then
    "$WINDOW_MANAGER" &
    wm=$!
fi
sleep 1
kill -0 "$client" 2>/dev/null || { echo "the listening client did not start"; exit 1; }

fail=0
for run in $(seq "$runs"); do
    "$holidays" &
    pid=$!
    read -r id _ < <("$xwin" find MainForm 60000)
    xdotool mousemove --window "$id" 30 35 click 1 key ctrl+a type 0 # year 0
    xdotool mousemove --window "$id" 45 173 click 1                  # "List": the error report
    "$xwin" find holidays 60000 >/dev/null
    sleep 0.5
    xdotool key Return # the report's OK
    sleep 0.5
    # Every other run leaves the year as it is, so that List reports it again and the report is
    # still open when the window is closed.
    reported=$((run % 2 == 0))
    ((reported)) || xdotool mousemove --window "$id" 30 35 click 1 key ctrl+a type 2026
    xdotool mousemove --window "$id" 45 173 click 1 # "List"
    sleep 0.5
    if ((reported)); then
        read -r box _ < <("$xwin" find holidays 60000)
        owner=$("$xwin" transient "$box" || true)
        [[ $owner == "$id" ]] || { echo "run $run: the report stands over no window of ours"; fail=1; }
    fi
    xdotool mousemove --window "$id" 250 40 click 1 key ctrl+a # every line chosen
    sleep 0.3
    if ((!reported)); then
        xdotool click 3 # the list's menu
        sleep 0.5
        xdotool key Escape
    fi
    xdotool mousemove --window "$id" 260 60 # resting on a line, as a tooltip waits
    sleep 1.5
    kill -0 "$pid" || { echo "run $run: the program died before the close"; exit 1; }
    "$xwin" close "$id"
    # A close takes about 20 ms; 5 s is far more.
    for _ in $(seq 50); do
        kill -0 "$pid" 2>/dev/null || break
        sleep 0.1
    done
    if kill -0 "$pid" 2>/dev/null; then
        echo "run $run: still running 5 s after its window was closed"
        # Where it waits, for whoever reads the log.
        if command -v gdb >/dev/null; then
            gdb -p "$pid" -batch -ex "thread apply all bt 30" 2>&1 | grep '^#\|^Thread' || true
        fi
        kill "$pid"
        fail=1
    fi
    status=0
    wait "$pid" || status=$?
    pid=
    ((fail)) || [[ $status == 0 ]] || { echo "run $run: exit status $status"; fail=1; }
done
((fail)) || echo "$runs runs ended at their close"
exit "$fail"
