#!/usr/bin/env bash
# The window with Qt's AT-SPI bridge on, on a session bus of its own with the accessibility bus and
# registry, and a client listening to every object, window and focus event, as a screen reader
# does: it fills a list and ends when its window is closed (WM_DELETE_WINDOW), without waiting
# on the bus.
# usage: AccessibleClose.sh <holidays> <xwin> <python3 with gi and Atspi>
set -euo pipefail
if [[ -z ${HOLIDAYCAL_OWN_SESSION:-} ]]; then
    HOLIDAYCAL_OWN_SESSION=1 exec xvfb-run -a -s "-screen 0 1024x768x24" dbus-run-session -- "$0" "$@"
fi
holidays=$1 xwin=$2 python=$3
export QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1
"$python" - <<'PYTHON' &
import gi
gi.require_version("Atspi", "2.0")
from gi.repository import Atspi, GLib
listener = Atspi.EventListener.new(lambda event: None)
for kind in ("object:", "window:", "focus:"):
    listener.register(kind)
GLib.timeout_add(120000, lambda: (Atspi.event_quit(), False)[1])
Atspi.event_main()
PYTHON
client=$!
sleep 1
kill -0 "$client" 2>/dev/null || { echo "the listening client did not start"; exit 1; }
"$holidays" &
pid=$!
trap 'kill "$pid" "$client" 2>/dev/null || true' EXIT
read -r id _ < <("$xwin" find MainForm 60000)
xdotool mousemove --window "$id" 45 173 click 1 # "List"
sleep 1
kill -0 "$pid" || { echo "the program died after List"; exit 1; }
"$xwin" close "$id"
# Ended, not hanging on the bus: a few seconds is far more than a close takes (about 20 ms).
for _ in $(seq 50); do
    kill -0 "$pid" 2>/dev/null || break
    sleep 0.1
done
if kill -0 "$pid" 2>/dev/null; then
    echo "still running 5 s after its window was closed"
    exit 1
fi
status=0
wait "$pid" || status=$?
echo "exit status $status"
exit "$status"
