#!/usr/bin/python3
# SPDX-FileCopyrightText: 2026 Velmo-Entwicklerteam
# SPDX-License-Identifier: GPL-3.0-or-later
"""Runs a command inside a headless GNOME session of its own: gnome-shell on virtual monitors
of 1920 x 1080 with Xwayland, gnome-settings-daemon's key bindings, the desktop portals, a
private session bus, a stand-in system bus and private XDG folders.

  gnome_session.py [--outputs N] [--primary-right] [--] COMMAND [ARGS...]

Besides what desktop_session.py gives every session's command, the command finds XAUTHORITY
(the key to the session's Xwayland) and the shell's major version in VELMO_GNOME_VERSION. A
test extension puts the shell into unsafe mode, so that org.gnome.Shell.Eval answers. With
--primary-right the rightmost output is the primary, not the leftmost as mutter makes it.
"""
import contextlib
import glob
import os
import re
import subprocess
import sys

from desktop_session import (OUTPUT_SIZE, DesktopSession, SessionError, bus_names, main,
                             update_activation_environment, wait_until, window_manager_ready)

SOCKET = "velmo-gnome"
MEDIA_KEYS = "/usr/libexec/gsd-media-keys"
PORTAL = "org.freedesktop.portal.Desktop"
PORTAL_GNOME = "org.freedesktop.impl.portal.desktop.gnome"
# GNOME 48's dialog for the keys a program asks for through the portal.
SHORTCUTS_PROVIDER = "org.gnome.Settings.GlobalShortcutsProvider"
EXTENSION = "velmo-test@velmo.invalid"
SYSTEM_BUS = """<!DOCTYPE busconfig PUBLIC "-//freedesktop//DTD D-BUS Bus Configuration 1.0//EN"
 "http://www.freedesktop.org/standards/dbus/1.0/busconfig.dtd">
<busconfig><type>system</type><listen>unix:dir={folder}</listen>
<policy context="default"><allow send_destination="*"/><allow receive_sender="*"/>
<allow own="*"/><allow user="*"/></policy></busconfig>
"""


def shell_version():
    answer = subprocess.run(["gnome-shell", "--version"], capture_output=True, text=True)
    found = re.search(r"(\d+)", answer.stdout)
    return int(found.group(1)) if found else 0


def shell_eval(address, script):
    """What the shell's Eval gives for the script, in unsafe mode; None until it answers."""
    import dbus

    with contextlib.closing(dbus.bus.BusConnection(address)) as bus:
        try:
            shell = bus.get_object("org.gnome.Shell", "/org/gnome/Shell")
            done, result = shell.Eval(script, dbus_interface="org.gnome.Shell")
            return str(result) if done else None
        except dbus.DBusException:
            return None


def make_rightmost_primary(address):
    """Has mutter make its rightmost monitor the primary, each monitor kept in its mode and
    place, for this session only."""
    import dbus

    with contextlib.closing(dbus.bus.BusConnection(address)) as bus:
        interface = "org.gnome.Mutter.DisplayConfig"
        config = bus.get_object(interface, "/org/gnome/Mutter/DisplayConfig")
        serial, monitors, logical_monitors, _ = config.GetCurrentState(dbus_interface=interface)
        modes = {monitor[0][0]: next(mode[0] for mode in monitor[1]
                                     if mode[6].get("is-current", False))
                 for monitor in monitors}
        rightmost = max(logical[0] for logical in logical_monitors)
        layout = [dbus.Struct((
            dbus.Int32(x), dbus.Int32(y), dbus.Double(scale), dbus.UInt32(transform),
            dbus.Boolean(x == rightmost),
            dbus.Array([dbus.Struct((connector, modes[connector],
                                     dbus.Dictionary({}, signature="sv")))
                        for connector, *_ in shown_on], signature="(ssa{sv})")))
            for x, y, scale, transform, _, shown_on, _ in logical_monitors]
        temporary = dbus.UInt32(1)
        config.ApplyMonitorsConfig(dbus.UInt32(serial), temporary,
                                   dbus.Array(layout, signature="(iiduba(ssa{sv}))"),
                                   dbus.Dictionary({}, signature="sv"), dbus_interface=interface)


def primary_is_rightmost(display):
    """Whether Xwayland's RandR primary is its rightmost monitor."""
    answer = subprocess.run(["xrandr", "-display", display, "--listmonitors"],
                            capture_output=True, text=True)
    places = [(int(found.group(2)), bool(found.group(1)))
              for found in re.finditer(r"^\s*\d+: \+(\*?)\S+ \d+/-?\d+x\d+/-?\d+\+(-?\d+)\+",
                                       answer.stdout, re.MULTILINE)]
    return bool(places) and max(places)[1]


def offers_global_shortcuts(address):
    """Whether the GNOME portal backend serves global shortcuts: one that found no display
    serves settings only."""
    import dbus

    with contextlib.closing(dbus.bus.BusConnection(address)) as bus:
        try:
            backend = bus.get_object(PORTAL_GNOME, "/org/freedesktop/portal/desktop")
            backend.Get("org.freedesktop.impl.portal.GlobalShortcuts", "version",
                        dbus_interface="org.freedesktop.DBus.Properties")
            return True
        except dbus.DBusException:
            return False


class GnomeSession(DesktopSession):
    desktop = "gnome"
    # The portals and GNOME's dialog are started by the bus and write into its log.
    logs = ("shell", "media-keys", "dbus")

    @staticmethod
    def add_arguments(parser):
        parser.add_argument("--primary-right", action="store_true",
                            help="make the rightmost output the primary")

    def __init__(self, arguments):
        super().__init__(arguments)
        self.version = shell_version()
        self.primary_right = arguments.primary_right

    def base_environment(self):
        env = super().base_environment()
        env.update(XDG_CURRENT_DESKTOP="GNOME", XDG_SESSION_DESKTOP="gnome",
                   GSETTINGS_BACKEND="dconf", NO_AT_BRIDGE="1")
        return env

    def start_system_bus(self, env):
        os.makedirs(self.path("system-bus"), mode=0o700, exist_ok=True)
        with open(self.path("system-bus.conf"), "w") as config:
            config.write(SYSTEM_BUS.format(folder=self.path("system-bus")))
        return self.start_dbus("system-bus", ["--config-file=" + self.path("system-bus.conf")],
                               env, "the stand-in system bus")

    def install_extension(self):
        """A shell extension that turns on unsafe mode, in the form of this shell's version."""
        folder = self.path("data/gnome-shell/extensions", EXTENSION)
        os.makedirs(folder, exist_ok=True)
        with open(os.path.join(folder, "metadata.json"), "w") as metadata:
            metadata.write('{"uuid": "%s", "name": "Velmo test", "description": "unsafe mode",'
                           ' "shell-version": ["%d"]}\n' % (EXTENSION, self.version))
        with open(os.path.join(folder, "extension.js"), "w") as script:
            if self.version >= 45:
                script.write("import {Extension} from "
                             "'resource:///org/gnome/shell/extensions/extension.js';\n"
                             "export default class VelmoTest extends Extension {\n"
                             "    enable() { global.context.unsafe_mode = true; }\n"
                             "    disable() {}\n}\n")
            else:
                script.write("function init() {\n    return {\n"
                             "        enable() { global.context.unsafe_mode = true; },\n"
                             "        disable() {},\n    };\n}\n")

    def install_desktop_entry(self):
        """Velmo's desktop entry, without which GNOME's portal refuses its application id. GLib
        takes an entry only when it finds the program, so it names the velmo under test."""
        entry = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "data",
                             "de.velmo.velmo.desktop")
        with open(entry) as text:
            lines = text.read().splitlines()
        program = os.environ.get("VELMO_BINARY")
        if program:
            lines = ["Exec=" + program if line.startswith("Exec=") else line for line in lines]
        with open(self.path("data/applications/de.velmo.velmo.desktop"), "w") as copy:
            copy.write("\n".join(lines) + "\n")

    def write_settings(self, env):
        settings = {
            "/org/gnome/shell/enabled-extensions": f"['{EXTENSION}']",
            "/org/gnome/shell/disable-user-extensions": "false",
            "/org/gnome/shell/welcome-dialog-last-shown-version": "'999'",
            # No lock screen and no blank screen while the test waits.
            "/org/gnome/desktop/session/idle-delay": "uint32 0",
            "/org/gnome/desktop/screensaver/lock-enabled": "false",
        }
        for key, value in settings.items():
            subprocess.run(["dconf", "write", key, value], env=env, check=True)

    def start_shell(self, env):
        # A shell ended earlier may have left its Xwayland's locks behind.
        for lock in glob.glob("/tmp/.X*-lock"):
            try:
                with open(lock) as text:
                    pid = int(text.read().strip())
                os.kill(pid, 0)
            except (OSError, ValueError):
                try:
                    os.remove(lock)
                except OSError:
                    pass
        monitors = ["--virtual-monitor", "%dx%d" % OUTPUT_SIZE] * self.outputs
        process = self.start("shell", ["gnome-shell", "--headless", "--wayland", *monitors,
                                       "--wayland-display", SOCKET], env)

        def display():
            if process.poll() is not None:
                raise SessionError("gnome-shell ended at start, status %d" % process.returncode)
            with open(self.path("shell.log"), errors="replace") as log:
                found = re.search(r"Using public X11 display (:\d+)", log.read())
            return found.group(1) if found else None

        x_display = wait_until(display, "Xwayland's display")
        xauthority = wait_until(
            lambda: (glob.glob(self.path("runtime", ".mutter-Xwaylandauth.*")) or [None])[0],
            "Xwayland's authority file")
        # This script's own look at Xwayland needs the key too.
        os.environ["XAUTHORITY"] = xauthority
        wait_until(lambda: window_manager_ready(x_display), "mutter to manage Xwayland")
        address = env["DBUS_SESSION_BUS_ADDRESS"]
        wait_until(lambda: "org.gnome.Shell" in bus_names(address), "the shell on the bus")
        # The shell shows its overview once it has started, where no window gets the focus.
        wait_until(lambda: shell_eval(address, "!Main.layoutManager._startingUp && "
                                      "(Main.overview.hide(), !Main.overview.visible)")
                   == "true", "the shell to leave its overview")
        return x_display, xauthority

    def start_services(self, env):
        self.start_service("media-keys", [MEDIA_KEYS], env, "org.gnome.SettingsDaemon.MediaKeys",
                           "gnome-settings-daemon's key bindings")
        # The portals are the bus' to start, as in a desktop's session: the shell asks for them
        # as soon as it runs, and a second copy started beside the bus' one would race it for
        # the name. GNOME's dialog is started before it is needed, so that a busy machine's
        # slow first start of it is no part of a case.
        address = env["DBUS_SESSION_BUS_ADDRESS"]
        if self.version >= 48:
            self.activate_service(address, SHORTCUTS_PROVIDER, "GNOME's dialog for global shortcuts")
        self.activate_service(address, PORTAL_GNOME, "the GNOME portal backend")
        self.activate_service(address, PORTAL, "the desktop portal")
        if self.version >= 48 and not offers_global_shortcuts(address):
            raise SessionError("the GNOME portal backend serves no global shortcuts")

    def set_up(self, env):
        env["DBUS_SYSTEM_BUS_ADDRESS"] = self.start_system_bus(env)
        address = env["DBUS_SESSION_BUS_ADDRESS"] = self.start_bus(env)
        # Whatever the bus starts for the shell reaches the shell's display, as the session
        # manager of a desktop sees to; without it the GNOME portal backend serves settings
        # only, and global shortcuts fail all session long.
        update_activation_environment(address, {"WAYLAND_DISPLAY": SOCKET})
        self.install_extension()
        self.install_desktop_entry()
        self.write_settings(env)
        x_display, xauthority = self.start_shell(env)
        update_activation_environment(address, {"DISPLAY": x_display, "XAUTHORITY": xauthority})
        if self.primary_right:
            make_rightmost_primary(address)
            wait_until(lambda: primary_is_rightmost(x_display), "the rightmost output as primary")
        env.update(WAYLAND_DISPLAY=SOCKET, DISPLAY=x_display, XAUTHORITY=xauthority,
                   VELMO_GNOME_VERSION=str(self.version))
        self.start_services(env)


if __name__ == "__main__":
    sys.exit(main(GnomeSession, __doc__.splitlines()[0], "gnome_session.py"))
