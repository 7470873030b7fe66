#!/usr/bin/python3
# SPDX-FileCopyrightText: 2026 Velmo-Entwicklerteam
# SPDX-License-Identifier: GPL-3.0-or-later
"""Runs a command inside a headless KDE Plasma session of its own: KWin on a virtual 1920 x 1080
screen with Xwayland, a private session bus and XDG_RUNTIME_DIR, and the desktop portals.

  kwin_session.py [--fake-input PROGRAM] [--no-portals] [--] COMMAND [ARGS...]

The command finds WAYLAND_DISPLAY and DISPLAY (the session's Xwayland) set, the bus in
DBUS_SESSION_BUS_ADDRESS, and KWin's output (where KWin scripts print) in VELMO_KWIN_LOG.
--fake-input names a program that KWin lets use its fake input protocol. The exit status is the
command's; 3 when the session could not be set up. Every process of the session is ended
before this returns, also when the command fails or this script is told to stop.
"""
import argparse
import os
import shutil
import signal
import subprocess
import sys
import tempfile
import time

SOCKET = "velmo-wayland"
# Generous bounds for a loaded two-core machine; each wait ends as soon as its condition holds.
START_SECONDS = 60
PORTAL_KDE = "/usr/lib/x86_64-linux-gnu/libexec/xdg-desktop-portal-kde"
PORTAL = "/usr/libexec/xdg-desktop-portal"


class SessionError(Exception):
    pass


def wait_until(condition, what, seconds=START_SECONDS):
    deadline = time.monotonic() + seconds
    while time.monotonic() < deadline:
        result = condition()
        if result:
            return result
        time.sleep(0.02)
    raise SessionError("timed out waiting for " + what)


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


def window_manager_ready(display):
    """Whether the X server answers and KWin manages its windows already."""
    from Xlib import display as xdisplay, error

    try:
        connection = xdisplay.Display(display)
    except (error.DisplayError, error.ConnectionClosedError, OSError):
        return False
    try:
        check = connection.intern_atom("_NET_SUPPORTING_WM_CHECK")
        return connection.screen().root.get_full_property(check, 0) is not None
    finally:
        connection.close()


def bus_names(address):
    import dbus

    bus = dbus.bus.BusConnection(address)
    try:
        return set(str(name) for name in bus.list_names())
    finally:
        bus.close()


class Session:
    def __init__(self, fake_input):
        self.work = tempfile.mkdtemp(prefix="velmo-kwin-")
        self.processes = []
        self.env = {}
        self.fake_input = fake_input

    def path(self, *parts):
        return os.path.join(self.work, *parts)

    def start(self, name, argv, env, **kwargs):
        log = open(self.path(name + ".log"), "wb")
        process = subprocess.Popen(argv, env=env, stdin=subprocess.DEVNULL, stdout=log,
                                   stderr=subprocess.STDOUT, **kwargs)
        log.close()
        self.processes.append(process)
        return process

    def base_environment(self):
        env = {key: value for key, value in os.environ.items()
               if key not in ("DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM",
                              "DBUS_SESSION_BUS_ADDRESS", "XDG_SESSION_TYPE", "XAUTHORITY")}
        for folder in ("runtime", "config", "data/applications", "cache"):
            os.makedirs(self.path(folder), mode=0o700, exist_ok=True)
        env.update(XDG_RUNTIME_DIR=self.path("runtime"), XDG_CONFIG_HOME=self.path("config"),
                   XDG_DATA_HOME=self.path("data"), XDG_CACHE_HOME=self.path("cache"),
                   XDG_CURRENT_DESKTOP="KDE", XDG_SESSION_TYPE="wayland",
                   KDE_FULL_SESSION="true")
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

    def start_dbus(self, name, options, env, what):
        """A dbus-daemon started with `options`; its address, once it says it."""
        reader, writer = os.pipe()
        self.start(name, ["dbus-daemon", *options, "--nofork", f"--print-address={writer}"],
                   env, pass_fds=(writer,))
        os.close(writer)
        with os.fdopen(reader) as answer:
            address = answer.readline().strip()
        if not address:
            raise SessionError(f"{what} did not start")
        return address

    def start_bus(self, env):
        return self.start_dbus("dbus", ["--session"], env, "the session bus")

    def start_kwin(self, env):
        # The installed binary carries a file capability that containers may refuse to run; a
        # plain copy runs everywhere.
        kwin = self.path("kwin_wayland")
        shutil.copy(shutil.which("kwin_wayland") or "/usr/bin/kwin_wayland", kwin)
        # Xwayland listens in /tmp/.X11-unix, which only an X server run earlier creates.
        if not os.path.isdir("/tmp/.X11-unix"):
            os.makedirs("/tmp/.X11-unix", exist_ok=True)
            os.chmod("/tmp/.X11-unix", 0o1777)
        process = self.start("kwin", [kwin, "--virtual", "--no-lockscreen", "--width", "1920",
                                      "--height", "1080", "--socket", SOCKET, "--xwayland"],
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

    def start_service(self, name, argv, env, bus_name, what):
        """Starts a service and waits until it has taken `bus_name` on the session bus."""
        self.start(name, argv, env)
        address = env["DBUS_SESSION_BUS_ADDRESS"]
        wait_until(lambda: bus_name in bus_names(address), what)

    def start_portals(self, env):
        # The KDE backend first (the portal asks it for GlobalShortcuts when it starts), on
        # Xwayland, where it starts fastest headless.
        self.start_service("portal-kde", [PORTAL_KDE], dict(env, QT_QPA_PLATFORM="xcb"),
                           "org.freedesktop.impl.portal.desktop.kde", "the KDE portal backend")
        self.start_service("portal", [PORTAL], env, "org.freedesktop.portal.Desktop",
                           "the desktop portal")

    def run(self, command, portals):
        env = self.base_environment()
        if self.fake_input:
            self.allow_fake_input()
        env["DBUS_SESSION_BUS_ADDRESS"] = self.start_bus(env)
        display = self.start_kwin(env)
        env.update(WAYLAND_DISPLAY=SOCKET, DISPLAY=display, VELMO_KWIN_LOG=self.path("kwin.log"))
        if portals:
            self.start_portals(env)
        return subprocess.call(command, env=env)

    def own_processes(self):
        """Every process still running with this session's runtime folder: those started here
        and whatever they or the bus started in turn."""
        marker = ("XDG_RUNTIME_DIR=" + self.path("runtime")).encode()
        found = []
        for entry in os.listdir("/proc"):
            if not entry.isdigit() or int(entry) == os.getpid():
                continue
            try:
                with open(f"/proc/{entry}/environ", "rb") as environ:
                    if marker in environ.read().split(b"\0"):
                        found.append(int(entry))
            except OSError:
                continue
        return found

    def end(self):
        for process in reversed(self.processes):
            if process.poll() is None:
                process.terminate()
        deadline = time.monotonic() + 10
        for process in self.processes:
            try:
                process.wait(max(0.1, deadline - time.monotonic()))
            except subprocess.TimeoutExpired:
                process.kill()
                process.wait()
        for pid in self.own_processes():
            try:
                os.kill(pid, signal.SIGKILL)
            except OSError:
                pass
        shutil.rmtree(self.work, ignore_errors=True)


def run_to_end(session, run, script, logs):
    """The exit status of run(), with the end signals taken as an interrupt (130); 3 when the
    session could not be set up, after the end of each of its `logs`. The session is ended
    before this returns."""

    def stop(signum, frame):
        raise KeyboardInterrupt

    for signum in (signal.SIGTERM, signal.SIGINT, signal.SIGHUP):
        signal.signal(signum, stop)
    try:
        return run()
    except SessionError as failure:
        print(f"{script}:", failure, file=sys.stderr)
        for name in logs:
            log = session.path(name + ".log")
            if os.path.exists(log):
                with open(log, errors="replace") as text:
                    print(f"--- {name}.log (end)\n" + "".join(text.readlines()[-15:]),
                          file=sys.stderr)
        return 3
    except KeyboardInterrupt:
        return 130
    finally:
        session.end()


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--fake-input")
    parser.add_argument("--no-portals", action="store_true")
    parser.add_argument("command", nargs=argparse.REMAINDER)
    arguments = parser.parse_args()
    command = arguments.command[1:] if arguments.command[:1] == ["--"] else arguments.command
    if not command:
        parser.error("no command given")

    session = Session(arguments.fake_input)
    return run_to_end(session, lambda: session.run(command, not arguments.no_portals),
                      "kwin_session.py", ("kwin", "portal-kde", "portal"))


if __name__ == "__main__":
    sys.exit(main())
