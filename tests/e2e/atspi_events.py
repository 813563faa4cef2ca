"""Writes each AT-SPI event a screen reader would hear to WORK/events as "type|role|name", after a
line "STEP name" whenever the test has named the step that follows in WORK/step. Ends after two
minutes, or when killed.

usage: atspi_events.py WORK
"""
import os
import sys

import gi

gi.require_version("Atspi", "2.0")
from gi.repository import Atspi, GLib  # noqa: E402

work = sys.argv[1]
out = open(os.path.join(work, "events"), "w")


def on(event):
    step = os.path.join(work, "step")
    if os.path.exists(step):
        out.write("STEP " + open(step).read().strip() + "\n")
        os.remove(step)
    try:
        out.write(f"{event.type}|{event.source.get_role_name()}|{event.source.get_name()}\n")
    except GLib.Error:
        pass
    out.flush()


listener = Atspi.EventListener.new(on)
for kind in ("object:", "focus:"):
    listener.register(kind)
GLib.timeout_add(120000, lambda: (Atspi.event_quit(), False)[1])
Atspi.event_main()
