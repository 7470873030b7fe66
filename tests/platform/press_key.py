#!/usr/bin/python3
# SPDX-FileCopyrightText: 2026 Velmo-Entwicklerteam
# SPDX-License-Identifier: GPL-3.0-or-later
"""Holds keys down through the X test extension for the key state tests.

Reads one command a line from stdin and answers "done" once the X server has handled it:
  press F12 / release F12   press or release the key (it stays down while this client is
                            connected: the server lets go of a client's keys when it leaves)
  grab F12                  try a passive grab of the key on the root window and let go of it
                            again; answers "free" or "taken" (taken: another client holds it)
  swap F11 F12              exchange what the two keys type in the keyboard mapping
Keys are named as the mapping stood when the helper started: after a swap, "press F11" presses
the key that types F12.
"""
import sys

from Xlib import X, XK, display, error
from Xlib.ext import xtest


def swap(connection, first, second):
    low, high = min(first, second), max(first, second)
    rows = [list(row) for row in connection.get_keyboard_mapping(low, high - low + 1)]
    rows[0], rows[-1] = rows[-1], rows[0]
    connection.change_keyboard_mapping(low, rows)
    connection.sync()


def main():
    connection = display.Display()
    root = connection.screen().root
    for line in sys.stdin:
        command, _, key = line.strip().partition(" ")
        if not command:
            continue
        if command == "swap":
            swap(connection, *(connection.keysym_to_keycode(XK.string_to_keysym(name))
                               for name in key.split()))
            print("done", flush=True)
            continue
        keycode = connection.keysym_to_keycode(XK.string_to_keysym(key))
        if command == "press":
            xtest.fake_input(connection, X.KeyPress, keycode)
            connection.sync()
            answer = "done"
        elif command == "release":
            xtest.fake_input(connection, X.KeyRelease, keycode)
            connection.sync()
            answer = "done"
        elif command == "grab":
            caught = error.CatchError(error.BadAccess)
            root.grab_key(keycode, X.AnyModifier, False, X.GrabModeAsync, X.GrabModeAsync,
                          onerror=caught)
            connection.sync()
            answer = "taken" if caught.get_error() else "free"
            root.ungrab_key(keycode, X.AnyModifier)
            connection.sync()
        else:
            answer = "unknown command " + command
        print(answer, flush=True)


if __name__ == "__main__":
    main()
