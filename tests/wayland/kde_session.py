#!/usr/bin/python3
# SPDX-FileCopyrightText: 2026 Velmo-Entwicklerteam
# SPDX-License-Identifier: GPL-3.0-or-later
"""Runs a command inside a headless KDE Plasma session of its own: KWin on virtual outputs of
1920 x 1080 with Xwayland, a private session bus and XDG folders, and the desktop portals.

  kde_session.py [--outputs N] [--fake-input PROGRAM] [--no-portals] [--] COMMAND [ARGS...]

Besides what desktop_session.py gives every session's command, the command finds KWin's output
(where KWin scripts print) in VELMO_KWIN_LOG. --fake-input names a program that KWin lets use
its fake input protocol.
"""
import os
import shutil
import sys

from desktop_session import (OUTPUT_SIZE, DesktopSession, SessionError, main, wait_until,
                             window_manager_ready)

SOCKET = "velmo-wayland"
PORTAL_KDE = "/usr/lib/x86_64-linux-gnu/libexec/xdg-desktop-portal-kde"
PORTAL = "/usr/libexec/xdg-desktop-portal"


def children(pid):
    found = []
    try:
        for task in os.listdir(f"/proc/{pid}/task"):
            with open(f"/proc/{pid}/task/{task}/children") as listing:
                found += [int(child) for child in listing.read().split()]
    except OSError:
        pass
    return found


def command_line(pid):
    try:
        with open(f"/proc/{pid}/cmdline", "rb") as cmdline:
            return [part.decode(errors="replace") for part in cmdline.read().split(b"\0") if part]
    except OSError:
        return []


def xwayland_display(kwin):
    """The display number KWin gave its Xwayland, once Xwayland runs (KWin 5) or once KWin holds
    the display's lock for an Xwayland it starts with the first X client (KWin 6)."""
    for child in children(kwin.pid):
        words = command_line(child)
        if words and os.path.basename(words[0]) == "Xwayland":
            for word in words[1:]:
                if word.startswith(":") and word[1:].isdigit():
                    return word
    for entry in os.listdir("/tmp"):
        if entry.startswith(".X") and entry.endswith("-lock") and entry[2:-5].isdigit():
            try:
                with open(os.path.join("/tmp", entry)) as lock:
                    if lock.read().strip() == str(kwin.pid):
                        return ":" + entry[2:-5]
            except OSError:
                continue
    return None


class KdeSession(DesktopSession):
    desktop = "kde"
    logs = ("kwin", "portal-kde", "portal")

    @staticmethod
    def add_arguments(parser):
        parser.add_argument("--fake-input", help="a program that may use KWin's fake input")
        parser.add_argument("--no-portals", action="store_true")

    def __init__(self, arguments):
        super().__init__(arguments)
        self.fake_input = arguments.fake_input
        self.portals = not arguments.no_portals

    def base_environment(self):
        env = super().base_environment()
        env.update(XDG_CURRENT_DESKTOP="KDE", KDE_FULL_SESSION="true")
        return env

    def allow_fake_input(self):
        # KDE Frameworks 6 finds desktop files only through a menu.
        os.makedirs(self.path("config/menus"), exist_ok=True)
        with open(self.path("config/menus/applications.menu"), "w") as menu:
            menu.write("<Menu><Name>Applications</Name><DefaultAppDirs/>"
                       "<Include><All/></Include></Menu>\n")
        program = os.path.realpath(self.fake_input)
        with open(self.path("data/applications/velmo-test-input.desktop"), "w") as entry:
            entry.write("[Desktop Entry]\nType=Application\nName=Velmo test input\n"
                        f"Exec={program}\nNoDisplay=true\n"
                        "X-KDE-Wayland-Interfaces=org_kde_kwin_fake_input\n")

    def start_kwin(self, env):
        # The installed binary carries a file capability that containers may refuse to run; a
        # plain copy runs everywhere.
        installed = shutil.which("kwin_wayland") or "/usr/bin/kwin_wayland"
        if not os.path.exists(installed):
            raise SessionError("kwin_wayland is not installed (scripts/install-packages test)")
        kwin = self.path("kwin_wayland")
        shutil.copy(installed, kwin)
        # Xwayland listens in /tmp/.X11-unix, which only an X server run earlier creates.
        if not os.path.isdir("/tmp/.X11-unix"):
            os.makedirs("/tmp/.X11-unix", exist_ok=True)
            os.chmod("/tmp/.X11-unix", 0o1777)
        width, height = OUTPUT_SIZE
        process = self.start("kwin", [kwin, "--virtual", "--no-lockscreen", "--width", str(width),
                                      "--height", str(height), "--output-count",
                                      str(self.outputs), "--socket", SOCKET, "--xwayland"],
                             # What KWin scripts print goes to the log.
                             dict(env, QT_LOGGING_RULES="js.debug=true"))
        wayland_socket = self.path("runtime", SOCKET)

        def kwin_running():
            if process.poll() is not None:
                raise SessionError("KWin ended at start, status %d" % process.returncode)
            return True

        wait_until(lambda: kwin_running() and os.path.exists(wayland_socket), "KWin's socket")
        display = wait_until(lambda: kwin_running() and xwayland_display(process), "Xwayland")
        wait_until(lambda: kwin_running() and window_manager_ready(display),
                   "KWin to manage Xwayland")
        return display

    def start_portals(self, env):
        # The KDE backend first (the portal asks it for GlobalShortcuts when it starts), on
        # Xwayland, where it starts fastest headless.
        self.start_service("portal-kde", [PORTAL_KDE], dict(env, QT_QPA_PLATFORM="xcb"),
                           "org.freedesktop.impl.portal.desktop.kde", "the KDE portal backend")
        self.start_service("portal", [PORTAL], env, "org.freedesktop.portal.Desktop",
                           "the desktop portal")

    def set_up(self, env):
        if self.fake_input:
            self.allow_fake_input()
        env["DBUS_SESSION_BUS_ADDRESS"] = self.start_bus(env)
        display = self.start_kwin(env)
        env.update(WAYLAND_DISPLAY=SOCKET, DISPLAY=display, VELMO_KWIN_LOG=self.path("kwin.log"))
        if self.portals:
            self.start_portals(env)


if __name__ == "__main__":
    sys.exit(main(KdeSession, __doc__.splitlines()[0], "kde_session.py"))
