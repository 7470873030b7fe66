#!/usr/bin/python3
# SPDX-FileCopyrightText: 2026 Velmo-Entwicklerteam
# SPDX-License-Identifier: GPL-3.0-or-later
"""The one part of a window manager that Wine 10 waits for: every top-level window that maps is
given WM_STATE NormalState, every one that unmaps WithdrawnState, as a window manager does.

Wine 10 asks for a window's next change of state (hiding it after showing it) only once the
window manager has answered the previous one in WM_STATE. The tests' X server has no window
manager, so without this a Wine window shown once stays on the screen when the program hides
it (Wine 8 does not wait). Nothing is redirected or framed: windows stay where they ask to be.

  wm_state.py        runs until it is ended; DISPLAY names the X server
"""
from Xlib import X, display

NORMAL, WITHDRAWN = 1, 0

connection = display.Display()
# A window may be gone by the time its state is written; that is no fault.
connection.set_error_handler(lambda *_: None)
wm_state = connection.intern_atom("WM_STATE")
connection.screen().root.change_attributes(event_mask=X.SubstructureNotifyMask)
connection.sync()
while True:
    event = connection.next_event()
    if event.type == X.MapNotify and not event.override:
        state = NORMAL
    elif event.type == X.UnmapNotify:
        state = WITHDRAWN
    else:
        continue
    event.window.change_property(wm_state, wm_state, 32, [state, X.NONE])
    connection.flush()
