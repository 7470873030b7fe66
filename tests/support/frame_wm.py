#!/usr/bin/python3
# SPDX-FileCopyrightText: 2026 Velmo-Entwicklerteam
# SPDX-License-Identifier: GPL-3.0-or-later
"""A window manager as small as a test needs: it puts every new window into a frame of its own
(a title bar and borders, as real window managers draw them), places the frame where it is told,
and moves the frame when the program asks to move its window.

  frame_wm.py TITLE_BAR BORDER X Y   frames TITLE_BAR pixels high at the top and BORDER pixels
                                     wide elsewhere; new frames go to X, Y. Prints "ready" once
                                     it manages the screen.
"""
import sys

from Xlib import X, Xutil, display
from Xlib.protocol import event

title_bar, border, place_x, place_y = (int(a) for a in sys.argv[1:5])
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


def frame_for(client):
    size = client.get_geometry()
    frame = root.create_window(place_x, place_y, size.width + 2 * border,
                               size.height + title_bar + border, 0, X.CopyFromParent,
                               X.InputOutput, X.CopyFromParent,
                               event_mask=X.SubstructureRedirectMask | X.SubstructureNotifyMask)
    client.reparent(frame, border, title_bar)
    return frame


def move_on_request(request, frame):
    client = request.window
    hints = client.get_wm_normal_hints()
    static = (hints is not None and hints.flags & Xutil.PWinGravity
              and hints.win_gravity == X.StaticGravity)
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


while True:
    e = connection.next_event()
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
