#!/usr/bin/python3
# SPDX-FileCopyrightText: 2026 Velmo-Entwicklerteam
# SPDX-License-Identifier: GPL-3.0-or-later
"""A window manager as small as a test needs: it puts every new window into a frame of its own
(a title bar and borders, as real window managers draw them), places the frame where it is told,
and moves the frame when the program asks to move its window.

  frame_wm.py TITLE_BAR BORDER X Y [STEP]
      frames TITLE_BAR pixels high at the top and BORDER pixels wide elsewhere; new frames go
      to X, Y. Prints "ready" once it manages the screen.
      With STEP, it lets a window go when the program unmaps it (back to the root window, its
      frame gone), as openbox and KWin do, and places the next new frame of a window without a
      place of its own (no USPosition or PPosition in WM_NORMAL_HINTS) STEP pixels further
      right and down; a window with a place of its own is framed where it asks to be.
"""
import sys

from Xlib import X, Xutil, display
from Xlib.protocol import event

title_bar, border, place_x, place_y = (int(a) for a in sys.argv[1:5])
step = int(sys.argv[5]) if len(sys.argv) > 5 else None
connection = display.Display()
root = connection.screen().root
root.change_attributes(event_mask=X.SubstructureRedirectMask | X.SubstructureNotifyMask)
connection.sync()
print("ready", flush=True)
frames = {}


# Tells the program where its window now lies on the screen, as ICCCM asks of a window manager.
def tell_place(client, frame):
    placed = frame.get_geometry()
    size = client.get_geometry()
    client.send_event(event.ConfigureNotify(
        window=client, event=client, x=placed.x + border, y=placed.y + title_bar,
        width=size.width, height=size.height, border_width=0, above_sibling=X.NONE, override=0),
        event_mask=X.StructureNotifyMask)
    connection.flush()


def static_gravity(client):
    hints = client.get_wm_normal_hints()
    return bool(hints is not None and hints.flags & Xutil.PWinGravity
                and hints.win_gravity == X.StaticGravity)


def own_place(client):
    """The frame's place for a window that names its place, else None."""
    hints = client.get_wm_normal_hints()
    if step is None or hints is None or not hints.flags & (Xutil.USPosition | Xutil.PPosition):
        return None
    at = client.get_geometry()
    if static_gravity(client):
        return at.x - border, at.y - title_bar
    return at.x, at.y


def next_place():
    global place_x, place_y
    place = place_x, place_y
    if step is not None:
        place_x, place_y = place_x + step, place_y + step
    return place


def frame_for(client):
    size = client.get_geometry()
    x, y = own_place(client) or next_place()
    frame = root.create_window(x, y, size.width + 2 * border,
                               size.height + title_bar + border, 0, X.CopyFromParent,
                               X.InputOutput, X.CopyFromParent,
                               event_mask=X.SubstructureRedirectMask | X.SubstructureNotifyMask)
    client.reparent(frame, border, title_bar)
    return frame


def move_on_request(request, frame):
    client = request.window
    static = static_gravity(client)
    if request.value_mask & (X.CWX | X.CWY):
        # With static gravity the program names its window's place, otherwise the frame's.
        frame.configure(x=request.x - border if static else request.x,
                        y=request.y - title_bar if static else request.y)
    if request.value_mask & (X.CWWidth | X.CWHeight):
        client.configure(width=request.width, height=request.height)
        frame.configure(width=request.width + 2 * border,
                        height=request.height + title_bar + border)
    connection.sync()
    tell_place(client, frame)


# The window goes back to the root window where it lay, and its frame goes.
def let_go(client, frame):
    placed = frame.get_geometry()
    client.reparent(root, placed.x + border, placed.y + title_bar)
    frame.destroy()
    connection.sync()


while True:
    e = connection.next_event()
    if e.type == X.UnmapNotify and step is not None and e.window.id in frames:
        let_go(e.window, frames.pop(e.window.id))
        continue
    if e.type == X.MapRequest:
        if e.window.id not in frames:
            frames[e.window.id] = frame_for(e.window)
        frames[e.window.id].map()
        e.window.map()
        connection.sync()
        tell_place(e.window, frames[e.window.id])
    elif e.type == X.ConfigureRequest:
        frame = frames.get(e.window.id)
        if frame is None:
            e.window.configure(x=e.x, y=e.y, width=e.width, height=e.height)
        else:
            move_on_request(e, frame)
