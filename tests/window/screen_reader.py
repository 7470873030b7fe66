#!/usr/bin/python3
# SPDX-FileCopyrightText: 2026 Velmo-Entwicklerteam
# SPDX-License-Identifier: GPL-3.0-or-later
"""What a screen reader learns of Velmo's window over AT-SPI.

Run inside an X server and a D-Bus session of its own:
    with-xvfb.sh dbus-run-session -- screen_reader.py <path of velmo>
Starts the accessibility bus and velmo (with a config folder of its own), then checks that every
input and button has a German name of its own, that labels are named by their text and that the
hidden data holders take no room on the screen.
"""
import os
import subprocess
import sys
import tempfile
import time

import pyatspi

# By role, not by its name: AT-SPI 2.46 calls a push button "push button", 2.56 "button".
BUTTON = pyatspi.ROLE_PUSH_BUTTON
INPUT_ROLES = {pyatspi.ROLE_TEXT, BUTTON}


def find_application(name, seconds=15):
    deadline = time.monotonic() + seconds
    while time.monotonic() < deadline:
        for application in pyatspi.Registry.getDesktop(0):
            if application is not None and application.name == name:
                return application
        time.sleep(0.1)
    return None


def nodes(node):
    for child in node:
        if child is None:
            continue
        yield child
        yield from nodes(child)


def extents(node):
    box = node.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
    return box.width, box.height


def check(application):
    failures = []
    seen = [(n.getRole(), n.name, extents(n), n) for n in nodes(application)]
    shown = [(role, name) for role, name, size, _ in seen if size != (0, 0)]

    inputs = [name for role, name in shown if role in INPUT_ROLES]
    if len(inputs) != 14:
        failures.append(f"expected 14 inputs and buttons on the screen, found {len(inputs)}: {inputs}")
    if any(not name for name in inputs):
        failures.append(f"an input or button has no name: {inputs}")
    if len(set(inputs)) != len(inputs):
        failures.append(f"two inputs or buttons share a name: {inputs}")
    for expected in ("Ankunft, Stunde", "Verlassen, Minute", "Pause in Minuten",
                     "Montag, Saldo in Stunden", "Wochensummen berechnen"):
        if expected not in inputs:
            failures.append(f"no input or button named {expected!r}")

    # A screen reader presses a button through its action.
    for role, name, size, node in seen:
        if role == BUTTON and size != (0, 0) and node.queryAction().nActions < 1:
            failures.append(f"the button {name!r} offers no action to press it")

    labels = {name for role, name in shown if role == pyatspi.ROLE_LABEL}
    for text in ("kommt-->", "geht-->", "löschen", "Pause [min]:", "Kalmor[h]:", "Freitag"):
        if text not in labels:
            failures.append(f"no label named by its text {text!r}")

    hidden_buttons = [name for role, name, size, _ in seen if role == BUTTON and size == (0, 0)]
    if sorted(hidden_buttons) != sorted(["Montag", "Dienstag", "Mittwoch", "Donnerstag", "Freitag"]):
        failures.append(f"the weekday buttons should be hidden, found hidden: {hidden_buttons}")
    return failures


def main():
    velmo = sys.argv[1]
    bus = subprocess.Popen(["/usr/libexec/at-spi-bus-launcher", "--launch-immediately"])
    config = tempfile.TemporaryDirectory()
    env = dict(os.environ, QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1", XDG_CONFIG_HOME=config.name)
    program = subprocess.Popen([velmo], env=env)
    try:
        application = find_application("Velmo")
        if application is None:
            print("FAIL: velmo did not appear on the accessibility bus")
            return 1
        failures = check(application)
    finally:
        program.terminate()
        program.wait(10)
        bus.terminate()
    for failure in failures:
        print("FAIL:", failure)
    if program.returncode != 0:
        print("FAIL: velmo ended with", program.returncode)
        failures.append("exit")
    print("PASS" if not failures else f"{len(failures)} failures")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
