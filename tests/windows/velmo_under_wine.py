#!/usr/bin/python3
# SPDX-FileCopyrightText: 2026 Velmo-Entwicklerteam
# SPDX-License-Identifier: GPL-3.0-or-later
"""The real velmo.exe under Wine, as a Windows user meets it: its window opens, a close writes the
eleven entries into the registry, a start reads entries put there from outside (whatever the
letter case of their names), a crafted value of another type keeps no start from running and is
named in a message box, a folder whose platform plugin is missing or broken says so in German,
F12 held over a tick while another program has the focus brings the hidden window back to the
top right of the screen, a second start on the same entries does the same and ends, a copy that does not answer makes a later start say so and end, and a copy
killed by force keeps no later start from running.

  velmo_under_wine.py <folder with velmo.exe>

Runs inside with-wine.sh (DISPLAY and WINEPREFIX set). Exits 0 when every check passed.
"""
import os
import shutil
import signal
import subprocess
import sys
import tempfile
import time

from wine_checks import check, exit_code, wait_until, wine

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "support"))
import x11_window  # noqa: E402
from Xlib import X, display, error  # noqa: E402

STORE = r"HKCU\Software\Velmo"
SECTION = STORE + r"\Velmo\Optionen"
# The names as Velmo writes them, in the order it writes them, and what a first close stores.
WRITTEN = ["Pause_min", "Kalmor", "kommt_h", "kommt_min", "geht_h", "geht_min",
           "txt_woche(0)", "txt_woche(1)", "txt_woche(2)", "txt_woche(3)", "txt_woche(4)"]
FIRST_START = ["49", "7", "7", "7", "7", "7", "1", "1", "1", "1", "1"]
TWIPS_PER_PIXEL = 12


def stored_entries():
    """The values under Velmo's section as `reg query` lists them: {name: text}, or None when the
    section does not exist."""
    result = wine("reg", "query", SECTION)
    if result.returncode != 0:
        return None
    entries = {}
    for line in result.stdout.splitlines():
        parts = line.strip().split(None, 2)
        if len(parts) >= 2 and parts[1].startswith("REG_"):
            entries[parts[0]] = parts[2] if len(parts) == 3 else ""
    return entries


def store_exists():
    return wine("reg", "query", STORE).returncode == 0


def clear_store():
    wine("reg", "delete", STORE, "/f")


class Velmo:
    """velmo.exe started under Wine and its top-level window as the X server sees it."""

    def __init__(self, folder, connection):
        self.connection = connection
        self.process, self.output = start_with_output(folder)
        self.window = None

    def wait_for_window(self, seconds=60):
        deadline = time.monotonic() + seconds
        while time.monotonic() < deadline:
            shown = velmo_windows(self.connection)
            if shown:
                self.window = shown[0]
                return True
            time.sleep(0.1)
        return False

    def mapped(self):
        return self.window.get_attributes().map_state == X.IsViewable

    def geometry(self):
        return x11_window.geometry(self.connection, self.window)

    def close(self):
        x11_window.close(self.connection, self.window.id)
        try:
            code = self.process.wait(timeout=60)
        except subprocess.TimeoutExpired:
            print("      velmo.exe still runs a minute after the close", flush=True)
            self.process.kill()
            return False
        if code != 0:
            print(f"      velmo.exe ended with {code}", flush=True)
        return code == 0

    def kill(self):
        if self.process.poll() is None:
            self.process.kill()
            self.process.wait()


def xdotool(*arguments):
    return subprocess.run(["xdotool", *arguments], capture_output=True, text=True, timeout=60)


def hide_by_clock_click(velmo):
    """A click on the clock hides the window. Wine may miss the first clicks after a window maps,
    so the click is repeated until the window is gone."""
    clock = (round((216 + 1764 / 2) / TWIPS_PER_PIXEL), round((2100 + 1764 / 2) / TWIPS_PER_PIXEL))
    for _ in range(20):
        x, y, _, _ = velmo.geometry()
        xdotool("mousemove", str(x + clock[0]), str(y + clock[1]), "click", "1")
        if wait_until(lambda: not velmo.mapped(), 1.5):
            break
    return check(not velmo.mapped(), "a click on the clock hides the window")


def check_top_right(connection, velmo):
    screen = connection.screen()
    x, y, width, height = velmo.geometry()
    print(f"      window at {x},{y} size {width}x{height} on a screen "
          f"{screen.width_in_pixels} wide", flush=True)
    # left = screen width - 1.05 x window width (the outer width, frame included, which the X
    # server does not show: a few pixels of leeway), top = 0.
    expected_left = screen.width_in_pixels - 1.05 * width
    check(abs(x - expected_left) <= 12 and 0 <= y <= 40,
          f"the window is back at the top right: left {x} (about {expected_left:.0f}), top {y}")


def put_leaving_hour_away():
    """A leaving time half a day away, so that the end-of-duty alarm never shows the window."""
    away = f"{(time.localtime().tm_hour + 12) % 24:02d}"
    wine("reg", "add", SECTION, "/v", "geht_h", "/t", "REG_SZ", "/d", away, "/f")


def velmo_windows(connection):
    found = []
    for window in x11_window.windows(connection, connection.screen().root):
        try:
            if window.get_wm_name() == "Velmo" and window.get_attributes().map_state == X.IsViewable:
                found.append(window)
        except error.BadWindow:
            continue
    return found


def boxes_shown(connection, seconds, beside=None, start=None):
    """The message boxes titled Velmo (every window so titled but `beside`) once one shows; []
    after `seconds`, or once the process `start` has ended."""
    boxes = []
    deadline = time.monotonic() + seconds
    while not boxes and time.monotonic() < deadline and (start is None or start.poll() is None):
        boxes = [window for window in velmo_windows(connection)
                 if beside is None or window.id != beside.id]
        time.sleep(0.2)
    return boxes


def start_with_output(folder):
    """velmo.exe started under Wine, and the file that takes what it writes."""
    output = tempfile.TemporaryFile()
    start = subprocess.Popen(["wine", os.path.join(folder, "velmo.exe")],
                             stdin=subprocess.DEVNULL, stdout=output, stderr=subprocess.STDOUT)
    return start, output


def end_and_output(start, output):
    """The exit code of `start` (None while it still runs 30 seconds on) and what it wrote."""
    try:
        code = start.wait(timeout=30)
    except subprocess.TimeoutExpired:
        code = None
    output.seek(0)
    return code, output.read().decode("utf-8", "replace").strip()


def first_close_stores_eleven_entries(folder, connection):
    clear_store()
    velmo = Velmo(folder, connection)
    try:
        if not check(velmo.wait_for_window(), "velmo.exe opens its window"):
            return
        # Reading the store at start-up must not make its key.
        check(not store_exists(), "no registry key before the first close")
        check(velmo.close(), "velmo.exe ends after the close")
    finally:
        velmo.kill()
    entries = stored_entries()
    check(entries is not None, f"the close made {SECTION}")
    entries = entries or {}
    check(sorted(entries) == sorted(WRITTEN),
          f"the close wrote exactly the eleven names as written: {sorted(entries)}")
    check([entries.get(name) for name in WRITTEN] == FIRST_START,
          f"a first start's entries: {[entries.get(name) for name in WRITTEN]}")


def start_reads_entries_in_any_letter_case(folder, connection):
    clear_store()
    # Put there from outside: section and names in other letter cases than Velmo's own.
    section = r"HKCU\SOFTWARE\velmo\VELMO\optionen"
    put = {"PAUSE_MIN": "33", "kalmor": "7,5", "KOMMT_H": "08", "Kommt_Min": "05",
           "GEHT_h": "16", "geht_MIN": "45", "TXT_WOCHE(0)": "0,5", "Txt_Woche(1)": "-1,25",
           "txt_woche(2)": "0", "TXT_woche(3)": "2", "txt_WOCHE(4)": "3,75"}
    for name, text in put.items():
        added = wine("reg", "add", section, "/v", name, "/t", "REG_SZ", "/d", text, "/f")
        check(added.returncode == 0, f"reg add {name}={text!r}")
    velmo = Velmo(folder, connection)
    try:
        if not check(velmo.wait_for_window(), "velmo.exe opens its window on the stored entries"):
            return
        check(velmo.close(), "velmo.exe ends after the close")
    finally:
        velmo.kill()
    # The close writes each control's text back: what was read comes back unchanged, into the
    # same entries (the registry keeps a value's first spelling), none added beside them.
    entries = {name.lower(): text for name, text in (stored_entries() or {}).items()}
    check(len(entries) == 11, f"still eleven entries after the close: {sorted(entries)}")
    for name, text in put.items():
        check(entries.get(name.lower()) == text,
              f"{name} read and written back as {text!r}: {entries.get(name.lower())!r}")


def nested_variant():
    """A REG_BINARY that QSettings would decode into a stored object: "@Variant(" and a list
    nested 5000 deep (80 KB), each byte one UTF-16 unit; decoding it overflows the stack."""
    stream = bytes.fromhex("0000000900000001") * 5000 + bytes.fromhex("0000000900000000")
    return ("@Variant(" + stream.decode("latin-1") + ")").encode("utf-16-le")


def import_binary_values(values):
    """Puts REG_BINARY values into the registry through `reg import`: {(key, name): bytes}. The
    command line could not carry 80 KB."""
    lines = ["Windows Registry Editor Version 5.00", ""]
    for (key, name), data in values.items():
        hex_bytes = [f"{byte:02x}" for byte in data]
        rows = [",".join(hex_bytes[i:i + 24]) for i in range(0, len(hex_bytes), 24)]
        key = key.replace("HKCU", "HKEY_CURRENT_USER", 1)
        lines += [f"[{key}]", f'"{name}"=hex:' + ",\\\r\n  ".join(rows), ""]
    with tempfile.NamedTemporaryFile("wb", suffix=".reg", delete=False) as reg_file:
        reg_file.write("\ufeff".encode("utf-16-le") + "\r\n".join(lines).encode("utf-16-le"))
    try:
        result = wine("reg", "import", "Z:" + reg_file.name.replace("/", "\\"))
    finally:
        os.unlink(reg_file.name)
    return check(result.returncode == 0, f"reg import of crafted values: {result.stdout.strip()!r}")


def value_type(key, name):
    """The type of a value as `reg query` names it, or None when it is missing."""
    result = wine("reg", "query", key, "/v", name)
    for line in result.stdout.splitlines():
        parts = line.strip().split(None, 2)
        if len(parts) >= 2 and parts[0].lower() == name.lower() and parts[1].startswith("REG_"):
            return parts[1]
    return None


def crafted_value_keeps_no_start(folder, connection):
    """A value QSettings would decode into a list nested deep enough to overflow the stack, in
    Velmo's section and in another one: Velmo starts, reads no other section, says once that
    its own value is no text and starts with the default, and its close replaces that value
    with the default as REG_SZ."""
    clear_store()
    put_leaving_hour_away()
    other_section = STORE + r"\Velmo\Fenster"
    crafted = nested_variant()
    if not import_binary_values({(SECTION, "Kalmor"): crafted, (other_section, "Kalmor"): crafted}):
        return
    velmo = Velmo(folder, connection)
    try:
        if not check(velmo.wait_for_window(), "velmo.exe opens its window beside a crafted value"):
            return
        boxes = boxes_shown(connection, 20, beside=velmo.window)
        if check(len(boxes) == 1, "one message box says that a value is no text"):
            x11_window.close(connection, boxes[0].id)
            check(wait_until(lambda: len(velmo_windows(connection)) == 1, 10),
                  "the box closes with OK")
        check(velmo.close(), "velmo.exe ends after the close")
    finally:
        velmo.kill()
    entries = {name.lower(): text for name, text in (stored_entries() or {}).items()}
    check(entries.get("kalmor") == "7" and value_type(SECTION, "Kalmor") == "REG_SZ",
          f"the close replaced the crafted Kalmor with the default as REG_SZ: "
          f"{entries.get('kalmor')!r}, {value_type(SECTION, 'Kalmor')}")
    check(value_type(other_section, "Kalmor") == "REG_BINARY",
          "the value in another section stays as it was")


def broken_folder_says_so(folder, connection):
    """Velmo's folder without its platform plugin, with a broken one, or with another Qt plugin
    copied over it: instead of Qt's English box and a line about a display that a window
    program's missing console swallows, one German box of Velmo's own names the file and says to
    install Velmo again, and the start ends with 2."""
    def another_plugin(path):
        # The style plugin: qwindowsvistastyle.dll of Qt 6.4, qmodernwindowsstyle.dll of Qt 6.8.
        styles = os.path.join(os.path.dirname(path), "..", "styles")
        shutil.copyfile(os.path.join(styles, sorted(os.listdir(styles))[0]), path)

    for case, damage in (("missing", os.unlink),
                         ("broken", lambda path: open(path, "wb").write(b"MZ" + bytes(4096))),
                         ("another Qt plugin", another_plugin)):
        with tempfile.TemporaryDirectory() as copy:
            damaged = os.path.join(copy, "Velmo")
            shutil.copytree(folder, damaged)
            damage(os.path.join(damaged, "platforms", "qwindows.dll"))
            start, output = start_with_output(damaged)
            try:
                boxes_shown(connection, 60, start=start)
                time.sleep(0.5)
                shown = velmo_windows(connection)
                if check(len(shown) == 1, f"a start with the plugin {case} shows one box titled "
                                          f"Velmo: {len(shown)}"):
                    geometry = shown[0].get_geometry()
                    check(geometry.width < 800 and geometry.height < 400,
                          f"it is a box: {geometry.width}x{geometry.height}")
                    x11_window.close(connection, shown[0].id)
                code, said = end_and_output(start, output)
                check(code == 2, f"that start ends with 2 after the box: {code}")
                check(r"platforms\qwindows.dll" in said and "installieren Sie Velmo neu" in said
                      and "erreichbar" not in said,
                      f"the box's sentence names the file and says to reinstall: {said!r}")
            finally:
                if start.poll() is None:
                    start.kill()
                    start.wait()


def f12_recalls_hidden_window(folder, connection):
    clear_store()
    put_leaving_hour_away()
    velmo = Velmo(folder, connection)
    notepad = None
    try:
        if not check(velmo.wait_for_window(), "velmo.exe opens its window for the F12 test"):
            return
        if not hide_by_clock_click(velmo):
            return

        # Wine learns a key's state only from the X events that reach its own windows: F12 while
        # a plain X program has the focus goes unseen under Wine (a real Windows reads the
        # system's key state), so the focus goes to another Windows program, Wine's notepad.
        notepad = subprocess.Popen(["wine", "notepad"], stdin=subprocess.DEVNULL,
                                   stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        found = xdotool("search", "--sync", "--onlyvisible", "--class", "notepad")
        ids = found.stdout.split()
        if not check(bool(ids), "notepad's window appears"):
            return
        xdotool("windowfocus", "--sync", ids[-1])
        time.sleep(1.5)
        if not check(not velmo.mapped(), "the window stays hidden over ticks without F12"):
            return
        # Held down over a tick (one a second): down at the tick and pressed since the last one.
        xdotool("keydown", "F12")
        recalled = wait_until(velmo.mapped, 3)
        time.sleep(0.5)
        xdotool("keyup", "F12")
        if not check(recalled, "F12 held over a tick brings the window back"):
            return
        check_top_right(connection, velmo)
        check(velmo.close(), "velmo.exe ends after the close")
    finally:
        velmo.kill()
        if notepad is not None:
            notepad.kill()
            notepad.wait()


def second_start_meets_silent_copy(folder, connection, velmo):
    """The running copy stopped (SIGSTOP: it holds its claim but handles nothing): a later start
    says so in a message box, since a window program on Windows has no console, and ends with 1
    once the box is closed."""
    os.kill(velmo.process.pid, signal.SIGSTOP)
    later = None
    try:
        later, output = start_with_output(folder)
        boxes = boxes_shown(connection, 60, beside=velmo.window, start=later)
        if not check(len(boxes) == 1, "a start beside a silent copy shows one message box"):
            return
        width, height = boxes[0].get_geometry().width, boxes[0].get_geometry().height
        check(width < 800 and height < 400, f"it is a box, not Velmo's window: {width}x{height}")
        x11_window.close(connection, boxes[0].id)
        code, said = end_and_output(later, output)
        check(code == 1, f"that start ends with 1 after the box: {code}")
        # The box's sentence, also written to the error output, which Wine passes on.
        check("antwortet aber nicht" in said and r"Software\Velmo\Velmo" in said,
              f"it names the entries in use: {said!r}")
    finally:
        if later is not None and later.poll() is None:
            later.kill()
            later.wait()
        os.kill(velmo.process.pid, signal.SIGCONT)


def second_start_recalls_running_copy(folder, connection):
    """One Velmo per store: a second start calls the running copy's window back and ends; once
    that copy is killed, nothing of it keeps the next start from running."""
    clear_store()
    put_leaving_hour_away()
    velmo = Velmo(folder, connection)
    try:
        if not check(velmo.wait_for_window(), "velmo.exe opens its window for the second start"):
            return
        if not hide_by_clock_click(velmo):
            return
        try:
            second = wine(os.path.join(folder, "velmo.exe"))
        except subprocess.TimeoutExpired:
            check(False, "a second start on the same entries ends")
            return
        check(second.returncode == 0,
              f"a second start on the same entries ends with 0: {second.returncode} "
              f"{second.stdout.strip()!r}")
        if not check(wait_until(velmo.mapped, 5), "the second start brings the window back"):
            return
        check_top_right(connection, velmo)
        check(len(velmo_windows(connection)) == 1, "the second start opens no window of its own")

        second_start_meets_silent_copy(folder, connection, velmo)

        killed = wine("taskkill", "/F", "/IM", "velmo.exe")
        check(killed.returncode == 0, f"taskkill /F ends velmo.exe: {killed.stdout.strip()!r}")
        try:
            velmo.process.wait(timeout=30)
        except subprocess.TimeoutExpired:
            check(False, "velmo.exe is gone after taskkill /F")
            return
    finally:
        velmo.kill()
    if not check(wait_until(lambda: not velmo_windows(connection), 10),
                 "the killed copy's window is gone"):
        return
    after = Velmo(folder, connection)
    try:
        check(after.wait_for_window(), "a start after the kill opens its window")
        check(after.close(), "velmo.exe ends after the close")
    finally:
        after.kill()
    check(stored_entries() is not None, "the start after the kill wrote the entries at its close")


def saved_at_the_end_of_the_session(folder, connection):
    """The end of the Windows session (wineboot --end-session sends Windows' end-session
    messages) with Velmo open: the entries are saved, nothing is asked."""
    clear_store()
    put_leaving_hour_away()
    wine("reg", "add", SECTION, "/v", "Pause_min", "/t", "REG_SZ", "/d", "30", "/f")
    velmo = Velmo(folder, connection)
    try:
        if not check(velmo.wait_for_window(), "velmo.exe opens its window for the session's end"):
            return
        # Changed behind Velmo's back, so that only its save brings 30 back.
        wine("reg", "add", SECTION, "/v", "Pause_min", "/t", "REG_SZ", "/d", "10", "/f")
        wine("wineboot", "--end-session")
        check(wait_until(lambda: (stored_entries() or {}).get("Pause_min") == "30", 30),
              f"the session's end saved the entries: {(stored_entries() or {}).get('Pause_min')!r}")
        check(len(boxes_shown(connection, 1, beside=velmo.window)) == 0,
              "nothing is asked at the session's end")
    finally:
        velmo.kill()


def main():
    folder = sys.argv[1]
    connection = display.Display()
    first_close_stores_eleven_entries(folder, connection)
    start_reads_entries_in_any_letter_case(folder, connection)
    crafted_value_keeps_no_start(folder, connection)
    broken_folder_says_so(folder, connection)
    f12_recalls_hidden_window(folder, connection)
    second_start_recalls_running_copy(folder, connection)
    saved_at_the_end_of_the_session(folder, connection)
    clear_store()
    return exit_code()


if __name__ == "__main__":
    sys.exit(main())
