#!/usr/bin/env python3
"""An accessibility client that listens as a screen reader does: registered for
object:children-changed on the desktop's accessibility bus, it counts the ChildrenChanged signals
sent there, read off the bus itself (the client library drops those whose form it does not
expect). It prints "listening" once registered and the count when told to stop (SIGTERM)."""

import signal
import sys

sys.dont_write_bytecode = True

import dbus  # noqa: E402  (after the flag: nothing written into the source tree)
import pyatspi  # noqa: E402
from dbus.mainloop.glib import DBusGMainLoop  # noqa: E402
from gi.repository import GLib  # noqa: E402

heard = 0


def count(_bus, message):
    global heard
    if message.get_member() == "ChildrenChanged":
        heard += 1


def stop():
    print(heard, flush=True)
    pyatspi.Registry.stop()
    return GLib.SOURCE_REMOVE


session = dbus.SessionBus(mainloop=DBusGMainLoop())
address = session.get_object("org.a11y.Bus", "/org/a11y/bus").GetAddress(dbus_interface="org.a11y.Bus")
bus = dbus.bus.BusConnection(str(address), mainloop=DBusGMainLoop())
bus.add_match_string_non_blocking("type='signal',interface='org.a11y.atspi.Event.Object',member='ChildrenChanged'")
bus.add_message_filter(count)
pyatspi.Registry.registerEventListener(lambda _event: None, "object:children-changed")
GLib.unix_signal_add(GLib.PRIORITY_HIGH, signal.SIGTERM, stop)
print("listening", flush=True)
pyatspi.Registry.start()
