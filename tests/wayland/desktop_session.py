# SPDX-FileCopyrightText: 2026 Velmo-Entwicklerteam
# SPDX-License-Identifier: GPL-3.0-or-later
"""What the headless desktop sessions of the tests have in common (kde_session.py and
gnome_session.py are the desktops): private XDG folders and session bus, the processes started
for the session and their end, the waits for its pieces, and the command line

  SCRIPT [--outputs N] [OPTIONS...] [--] COMMAND [ARGS...]

The session's screen is N virtual outputs of 1920 x 1080 each (one unless told). The command
finds WAYLAND_DISPLAY and DISPLAY (the session's Xwayland) set, the bus in
DBUS_SESSION_BUS_ADDRESS and the number of outputs in VELMO_SESSION_OUTPUTS. The exit status is
the command's; 3 when the session could not be set up. Every process of the session is ended
before the script returns, also when the command fails or the script is told to stop.
"""
import argparse
import contextlib
import os
import shutil
import signal
import subprocess
import sys
import tempfile
import time

# Generous bounds for a loaded two-core machine; each wait ends as soon as its condition holds.
START_SECONDS = 60
OUTPUT_SIZE = (1920, 1080)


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


def window_manager_ready(display):
    """Whether the X server answers and the desktop manages its windows already."""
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


def update_activation_environment(address, variables):
    """Gives the services the bus starts from now on `variables` too, as a desktop's session
    manager gives them the display."""
    import dbus

    with contextlib.closing(dbus.bus.BusConnection(address)) as bus:
        daemon = bus.get_object("org.freedesktop.DBus", "/org/freedesktop/DBus")
        daemon.UpdateActivationEnvironment(dbus.Dictionary(variables, signature="ss"),
                                           dbus_interface="org.freedesktop.DBus")


def bus_names(address):
    import dbus

    with contextlib.closing(dbus.bus.BusConnection(address)) as bus:
        return set(str(name) for name in bus.list_names())


class DesktopSession:
    """A desktop's session: a subclass names the desktop, the logs worth showing when the
    session does not start, and sets the desktop up in set_up()."""

    desktop = None  # the name in the work folder and in messages
    logs = ()

    @staticmethod
    def add_arguments(parser):
        """The desktop's own options."""

    def __init__(self, arguments):
        self.work = tempfile.mkdtemp(prefix=f"velmo-{self.desktop}-")
        self.processes = []
        self.outputs = arguments.outputs

    def path(self, *parts):
        return os.path.join(self.work, *parts)

    def start(self, name, argv, env, **kwargs):
        log = open(self.path(name + ".log"), "wb")
        try:
            process = subprocess.Popen(argv, env=env, stdin=subprocess.DEVNULL, stdout=log,
                                       stderr=subprocess.STDOUT, **kwargs)
        except FileNotFoundError:
            raise SessionError(argv[0] + " is not installed (scripts/install-packages test)")
        finally:
            log.close()
        self.processes.append(process)
        return process

    def base_environment(self):
        """The test's environment without its display, bus and desktop, with folders of the
        session's own."""
        env = {key: value for key, value in os.environ.items()
               if key not in ("DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM",
                              "DBUS_SESSION_BUS_ADDRESS", "XDG_SESSION_TYPE", "XAUTHORITY",
                              "XDG_CURRENT_DESKTOP", "XDG_SESSION_DESKTOP", "KDE_FULL_SESSION",
                              "KDE_SESSION_VERSION")}
        for folder in ("runtime", "config", "data/applications", "cache"):
            os.makedirs(self.path(folder), mode=0o700, exist_ok=True)
        env.update(XDG_RUNTIME_DIR=self.path("runtime"), XDG_CONFIG_HOME=self.path("config"),
                   XDG_DATA_HOME=self.path("data"), XDG_CACHE_HOME=self.path("cache"),
                   XDG_SESSION_TYPE="wayland")
        return env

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

    def start_service(self, name, argv, env, bus_name, what):
        """Starts a service and waits until it has taken `bus_name` on the session bus."""
        self.start(name, argv, env)
        address = env["DBUS_SESSION_BUS_ADDRESS"]
        wait_until(lambda: bus_name in bus_names(address), what)

    @staticmethod
    def activate_service(address, bus_name, what):
        """Has the bus start the service of `bus_name`, unless it runs already; the bus answers
        once the service has taken the name. The bus starts one only, however many ask: the
        desktop may have asked for it already. What the service prints goes to the bus' log."""
        import dbus

        with contextlib.closing(dbus.bus.BusConnection(address)) as bus:
            try:
                bus.call_blocking("org.freedesktop.DBus", "/org/freedesktop/DBus",
                                  "org.freedesktop.DBus", "StartServiceByName", "su",
                                  (bus_name, 0), timeout=START_SECONDS)
            except dbus.DBusException as failure:
                raise SessionError(f"{what} did not start: {failure.get_dbus_message()}")

    def set_up(self, env):
        """Starts the desktop in `env` and adds what the command needs to find it."""
        raise NotImplementedError

    def run(self, command):
        env = self.base_environment()
        self.set_up(env)
        env["VELMO_SESSION_OUTPUTS"] = str(self.outputs)
        return subprocess.call(command, env=env)

    def print_logs(self):
        """The end of each of the session's logs, on stderr."""
        for name in self.logs:
            log = self.path(name + ".log")
            if os.path.exists(log):
                with open(log, errors="replace") as text:
                    print(f"--- {name}.log (end)\n" + "".join(text.readlines()[-15:]),
                          file=sys.stderr)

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


def run_to_end(session, command, script):
    """The command's exit status in the session, with the end signals taken as an interrupt
    (130); 3 when the session could not be set up. Where the session or the command failed,
    the end of each of the session's logs follows. The session is ended before this returns."""

    def stop(signum, frame):
        raise KeyboardInterrupt

    for signum in (signal.SIGTERM, signal.SIGINT, signal.SIGHUP):
        signal.signal(signum, stop)
    try:
        status = session.run(command)
        if status not in (0, 130):
            # What the desktop's services said, so that a failure in a session far away (a
            # CI run) shows whether the desktop or velmo failed.
            print(f"{script}: the command failed, status {status}", file=sys.stderr)
            session.print_logs()
        return status
    except SessionError as failure:
        print(f"{script}:", failure, file=sys.stderr)
        session.print_logs()
        return 3
    except KeyboardInterrupt:
        return 130
    finally:
        session.end()


def main(session_class, description, script):
    """Reads the command line, runs the command in a session of `session_class` and gives its
    exit status."""

    def outputs(text):
        count = int(text)
        if count < 1:
            raise argparse.ArgumentTypeError("at least one output")
        return count

    parser = argparse.ArgumentParser(prog=script, description=description)
    parser.add_argument("--outputs", type=outputs, default=1,
                        help="how many virtual outputs of 1920 x 1080 the session has")
    session_class.add_arguments(parser)
    parser.add_argument("command", nargs=argparse.REMAINDER)
    arguments = parser.parse_args()
    command = arguments.command[1:] if arguments.command[:1] == ["--"] else arguments.command
    if not command:
        parser.error("no command given")
    return run_to_end(session_class(arguments), command, script)
