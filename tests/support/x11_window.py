#!/usr/bin/python3
# SPDX-FileCopyrightText: 2026 Velmo-Entwicklerteam
# SPDX-License-Identifier: GPL-3.0-or-later
"""Looks at and asks things of a program's top-level window from outside, as a window manager
or a user would, through the X server.

  x11_window.py wait TITLE [SECONDS]   waits for a mapped window with this exact title (as a
                                       desktop shows it: _NET_WM_NAME, else WM_NAME) and
                                       prints "id x y width height"; exits 1 on timeout
  x11_window.py state ID               prints "mapped" or "unmapped" and "x y width height"
  x11_window.py close ID               asks the window to close (WM_DELETE_WINDOW)
  x11_window.py titled TITLE           prints the ids of all mapped windows with this title
  x11_window.py urgent ID              prints "urgent" or "calm", after the urgency hint of
                                       its WM_HINTS
  x11_window.py class ID               prints the two words of WM_CLASS: instance and class
  x11_window.py icon ID FILE           writes the largest picture of _NET_WM_ICON to FILE as
                                       32-bit ARGB values in the machine's byte order, row by
                                       row, and prints "width height"; exits 1 without an icon
"""
import array
import sys
import time

from Xlib import X, Xutil, display, error
from Xlib.protocol import event


def windows(connection, window):
    try:
        children = window.query_tree().children
    except error.BadWindow:
        return
    for child in children:
        yield child
        yield from windows(connection, child)


def geometry(connection, window):
    g = window.get_geometry()
    origin = window.translate_coords(connection.screen().root, 0, 0)
    return -origin.x, -origin.y, g.width, g.height


def is_frame(window):
    """Whether this is a window manager's frame: mutter 44 and later draw them in a client of
    their own, which gives each frame its window's title."""
    names = window.get_wm_class()
    return bool(names) and names[1] == "mutter-x11-frames"


def title_of(connection, window):
    name = window.get_full_property(connection.intern_atom("_NET_WM_NAME"),
                                    connection.intern_atom("UTF8_STRING"))
    if name is not None:
        return name.value.decode("utf-8", "replace")
    return window.get_wm_name()


def wait(connection, title, seconds):
    deadline = time.monotonic() + seconds
    while time.monotonic() < deadline:
        for window in windows(connection, connection.screen().root):
            try:
                if (title_of(connection, window) == title and not is_frame(window)
                        and window.get_attributes().map_state == X.IsViewable):
                    print(window.id, *geometry(connection, window))
                    return 0
            except error.BadWindow:
                continue
        time.sleep(0.05)
    return 1


def state(connection, window_id):
    window = connection.create_resource_object("window", window_id)
    mapped = window.get_attributes().map_state == X.IsViewable
    print("mapped" if mapped else "unmapped", *geometry(connection, window))
    return 0


def titled(connection, title):
    ids = []
    for window in windows(connection, connection.screen().root):
        try:
            if (title_of(connection, window) == title and not is_frame(window)
                    and window.get_attributes().map_state == X.IsViewable):
                ids.append(str(window.id))
        except error.BadWindow:
            continue
    print(" ".join(ids))
    return 0


def urgent(connection, window_id):
    window = connection.create_resource_object("window", window_id)
    hints = window.get_wm_hints()
    print("urgent" if hints is not None and hints.flags & Xutil.UrgencyHint else "calm")
    return 0


def close(connection, window_id):
    window = connection.create_resource_object("window", window_id)
    protocols = connection.intern_atom("WM_PROTOCOLS")
    delete = connection.intern_atom("WM_DELETE_WINDOW")
    message = event.ClientMessage(window=window, client_type=protocols,
                                  data=(32, [delete, X.CurrentTime, 0, 0, 0]))
    window.send_event(message)
    # A round trip, not a flush: a client that leaves right after a flush can have its last
    # requests lost when the X server is busy, and the window never hears of the close.
    connection.sync()
    return 0


def wm_class(connection, window_id):
    window = connection.create_resource_object("window", window_id)
    names = window.get_wm_class()
    if not names:
        return 1
    print(*names)
    return 0


def icon(connection, window_id, path):
    window = connection.create_resource_object("window", window_id)
    reply = window.get_full_property(connection.intern_atom("_NET_WM_ICON"), X.AnyPropertyType)
    if reply is None or reply.format != 32:
        return 1
    # The property is a run of pictures, each its width, its height and then its pixels.
    values, pictures, at = list(reply.value), [], 0
    while at + 2 <= len(values):
        width, height = values[at], values[at + 1]
        pictures.append((width * height, width, height, values[at + 2:at + 2 + width * height]))
        at += 2 + width * height
    if not pictures:
        return 1
    _, width, height, pixels = max(pictures, key=lambda picture: picture[0])
    with open(path, "wb") as out:
        array.array("I", pixels).tofile(out)
    print(width, height)
    return 0


def main():
    connection = display.Display()
    command = sys.argv[1]
    if command == "wait":
        return wait(connection, sys.argv[2], float(sys.argv[3]) if len(sys.argv) > 3 else 10)
    if command == "state":
        return state(connection, int(sys.argv[2]))
    if command == "close":
        return close(connection, int(sys.argv[2]))
    if command == "titled":
        return titled(connection, sys.argv[2])
    if command == "urgent":
        return urgent(connection, int(sys.argv[2]))
    if command == "class":
        return wm_class(connection, int(sys.argv[2]))
    if command == "icon":
        return icon(connection, int(sys.argv[2]), sys.argv[3])
    print("unknown command", command, file=sys.stderr)
    return 2


if __name__ == "__main__":
    sys.exit(main())
