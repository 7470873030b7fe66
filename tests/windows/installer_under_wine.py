#!/usr/bin/python3
# SPDX-FileCopyrightText: 2026 Velmo-Entwicklerteam
# SPDX-License-Identifier: GPL-3.0-or-later
"""Velmo's installer under Wine, run as a user would run it: it installs for the user alone into
the user's programs folder, with a Start-menu entry, Velmo started with Windows on request, and
an entry in the list of installed programs; its uninstaller removes all that again and leaves
Velmo's stored entries alone. Over a running Velmo both refuse in silent mode, with a non-zero
exit code and nothing changed; asked in the wizard, they close Velmo as a close of its window
does, which saves its entries, and carry on.

  installer_under_wine.py <velmo-<version>-setup.exe> <installer of the next version>
                          <folder the installers were made from>
                          <installer of an earlier version> <folder it was made from>

An update leaves nothing of the version it replaces behind but the user's own files, and an
installation that fails half-way leaves either the folder as it was or a working uninstaller,
listed, that removes every file of Velmo's there.

Runs inside with-wine.sh (DISPLAY and WINEPREFIX set). Exits 0 when every check passed.
Wine runs every program with full rights, so that the installer asks for none is seen only in
what it does: nothing outside the user's own folders and registry (HKEY_LOCAL_MACHINE stays as
it was, nothing is left to be done at the next start of Windows). Nor does the run leave
anything outside its Wine prefix: no copy of the Start-menu entry in the desktop's menus.
"""
import os
import pwd
import shutil
import subprocess
import sys
import tempfile
import time

from wine_checks import check, exit_code, wait_until, wine
from velmo_under_wine import SECTION, STORE, WRITTEN, Velmo, stored_entries, velmo_windows
import x11_window  # noqa: E402  (on the path through velmo_under_wine)
from Xlib import X, display, error  # noqa: E402

UNINSTALL_PARENT = r"HKCU\Software\Microsoft\Windows\CurrentVersion\Uninstall"
UNINSTALL_KEY = UNINSTALL_PARENT + r"\Velmo"
PENDING = r"HKLM\System\CurrentControlSet\Control\Session Manager"
# The installer's list of Velmo's files in its folder, beside the uninstaller.
LISTED = "velmo-files.txt"
# Files of the user's own in Velmo's folders, which no installer or uninstaller may touch.
OWN_FILES = {"meine-notizen.txt", os.path.join("imageformats", "notiz.txt")}
# Where Wine's menu builder puts a desktop entry, menu and icons for each Start-menu shortcut.
DESKTOP_MENU_FOLDERS = [".local/share/applications", ".config/menus", ".local/share/icons",
                        ".local/share/desktop-directories"]


def unix_path(windows_path):
    return wine("winepath", "-u", windows_path).stdout.strip()


def folder_of(variable):
    return unix_path(wine("cmd", "/c", f"echo %{variable}%").stdout.strip())


def files_below(folder):
    found = set()
    for root, _, names in os.walk(folder):
        for name in names:
            found.add(os.path.relpath(os.path.join(root, name), folder).lower())
    return found


def file_states(folder):
    """Each file below `folder` with its size and the time of its last change, which no program
    can set back (NSIS gives a written file the time of its source)."""
    states = {}
    for root, _, names in os.walk(folder):
        for name in names:
            path = os.path.join(root, name)
            status = os.lstat(path)
            states[os.path.relpath(path, folder)] = (status.st_size, status.st_ctime_ns)
    return states


def uninstall_entry():
    """The values of Velmo's entry in the list of installed programs: {name: text}, or None."""
    # reg ends with 1 where the key is not there; any other ending is a failure of Wine's own,
    # told and asked again, not an answer about the entry.
    for _ in range(3):
        result = wine("reg", "query", UNINSTALL_KEY)
        if result.returncode in (0, 1):
            break
        print(f"note  reg query ended with {result.returncode}: {result.stdout.strip()[-200:]}",
              flush=True)
    if result.returncode != 0:
        return None
    values = {}
    for line in result.stdout.splitlines():
        parts = line.strip().split(None, 2)
        if len(parts) == 3 and parts[1].startswith("REG_"):
            values[parts[0]] = parts[2]
    return values


def machine_registry():
    """Where in HKEY_LOCAL_MACHINE an installer would write, as `reg export` writes it: the set of
    its lines. Programs' settings and lists are in Software, what is left for the next start of
    Windows in the Session Manager. Left out: what Wine's own services note down as they go
    (network cards, devices), which a run changes whatever the installer does."""
    lines = set()
    for part in (r"HKLM\Software", PENDING):
        with tempfile.TemporaryDirectory() as folder:
            path = os.path.join(folder, "part.reg")
            wine("reg", "export", part, "Z:" + path.replace("/", "\\"), "/y")
            with open(path, "rb") as exported:
                text = exported.read().decode("utf-16", "replace")
        key = ""
        for line in text.splitlines():
            if line.startswith("["):
                key = line
            elif line.strip() and "\\CurrentVersion\\NetworkCards" not in key:
                lines.add(f"{key} {line}")
    return lines


def desktop_menu_files_since(start):
    """Files in the desktop's menu folders made or changed since `start`, of this run: below the
    home the run was given, all of them; below the user's real home, which runs of other tests
    may share, those that name this run's Wine prefix."""
    prefix = os.environ["WINEPREFIX"]
    homes = {os.environ.get("HOME", ""), pwd.getpwuid(os.getuid()).pw_dir}
    found = []
    for home in filter(None, homes):
        own = home.startswith(prefix)
        for folder in DESKTOP_MENU_FOLDERS:
            for root, _, names in os.walk(os.path.join(home, folder)):
                for name in names:
                    path = os.path.join(root, name)
                    try:
                        if os.lstat(path).st_mtime < start:
                            continue
                        if own:
                            found.append(path)
                        elif name.endswith((".desktop", ".menu")):
                            with open(path, encoding="utf-8", errors="replace") as text:
                                if prefix in text.read():
                                    found.append(path)
                    except OSError:
                        continue
    return found


def wait_until_gone(path, seconds):
    return wait_until(lambda: not os.path.exists(path), seconds)


class Places:
    def __init__(self):
        self.programs = os.path.join(folder_of("LOCALAPPDATA"), "Programs")
        start_menu = os.path.join(folder_of("APPDATA"), "Microsoft", "Windows", "Start Menu",
                                  "Programs")
        self.installed = os.path.join(self.programs, "Velmo")
        self.uninstaller = os.path.join(self.installed, "uninstall.exe")
        self.menu_entry = os.path.join(start_menu, "Velmo.lnk")
        # Wine spells the folder "StartUp"; Windows' names ignore letter case.
        startup = next((name for name in os.listdir(start_menu) if name.lower() == "startup"),
                       "Startup") if os.path.isdir(start_menu) else "Startup"
        self.startup_entry = os.path.join(start_menu, startup, "Velmo.lnk")


def install_and_remove(setup, folder, places):
    """A silent installation with /autostart and its silent removal."""
    code = wine(setup, "/S", "/autostart").returncode
    check(code == 0, f"the installer ends with 0: {code}")
    check(os.path.isdir(places.installed),
          f"installed into the user's programs folder {places.installed}")
    expected = files_below(folder) | {"uninstall.exe", LISTED}
    check(files_below(places.installed) == expected,
          f"the folder's files and the uninstaller: "
          f"{sorted(files_below(places.installed) ^ expected)} differ")
    check(os.path.isfile(places.menu_entry), "a Start-menu entry")
    check(os.path.isfile(places.startup_entry),
          "/autostart: a shortcut in the user's Startup folder")
    check(not os.path.exists(unix_path(r"C:\Program Files\Velmo")), "nothing in C:\\Program Files")
    entry = uninstall_entry()
    check(entry is not None and entry.get("DisplayName") == "Velmo",
          "Velmo in the user's list of installed programs")
    check(wine("reg", "query",
               r"HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall\Velmo").returncode != 0,
          "nothing in the machine's list of installed programs")

    # Entries of an earlier use, which the removal must keep.
    wine("reg", "add", SECTION, "/v", "Kalmor", "/t", "REG_SZ", "/d", "7,5", "/f")

    code = wine(places.uninstaller, "/S").returncode
    check(code == 0, f"the uninstaller ends with 0: {code}")
    # The uninstaller's own file goes a moment after it has ended.
    check(wait_until_gone(places.installed, 30), "the program folder is gone")
    check(not os.path.exists(places.menu_entry), "the Start-menu entry is gone")
    check(not os.path.exists(places.startup_entry), "the Startup shortcut is gone")
    check(uninstall_entry() is None, "the entry in the list of programs is gone")
    check(wine("reg", "query", UNINSTALL_PARENT).returncode != 0,
          "the list's key, which the installer made, is gone with it")
    kept = wine("reg", "query", SECTION, "/v", "Kalmor")
    check(kept.returncode == 0 and "7,5" in kept.stdout, "the stored entries stay")


def refused_while_velmo_runs(next_setup, places, velmo):
    """Silent update and removal over a running Velmo: non-zero, and nothing changed."""
    files = file_states(places.installed)
    entry = uninstall_entry()
    code = wine(next_setup, "/S").returncode
    check(code != 0, f"a silent update while Velmo runs ends with an error: {code}")
    check(file_states(places.installed) == files, "the update changed no file")
    listed = (uninstall_entry() or {}).get("DisplayVersion")
    check(uninstall_entry() == entry, f"the update left the list's entry as it was: {listed}")

    code = wine(places.uninstaller, "/S").returncode
    check(code != 0, f"a silent removal while Velmo runs ends with an error: {code}")
    time.sleep(1)
    check(file_states(places.installed) == files, "the removal changed no file")
    check(uninstall_entry() == entry, "the removal left the list's entry")
    check(os.path.isfile(places.menu_entry), "the removal left the Start-menu entry")
    check(velmo.process.poll() is None, "Velmo still runs")


def wizard_windows(connection):
    """The mapped windows of the installer or the uninstaller: the wizard and its message boxes,
    titled "Installation von Velmo" and "Velmo entfernen" (the wizard's title may end in a
    blank), but not Velmo's own, titled "Velmo"."""
    found = []
    for window in x11_window.windows(connection, connection.screen().root):
        try:
            title = (x11_window.title_of(connection, window) or "").strip()
            if ("Velmo" in title and title != "Velmo"
                    and window.get_attributes().map_state == X.IsViewable):
                found.append(window)
        except error.BadWindow:
            continue
    return found


def take_default_answers(connection, process, seconds=90):
    """Presses Enter in the wizard, or in its message box when one shows, until the wizard ends:
    a user taking each page's default button ("Weiter", "Installieren", "Fertig stellen",
    "Schließen") and each question's first answer ("Ja"). Enter pressed while a page is busy
    does nothing. Gives the wizard's exit code (None if it did not end) and how many message
    boxes it showed."""
    boxes = set()
    deadline = time.monotonic() + seconds
    while time.monotonic() < deadline:
        try:
            return process.wait(timeout=1.5), len(boxes)
        except subprocess.TimeoutExpired:
            pass
        try:
            windows = wizard_windows(connection)
            shown = [window for window in windows if window.get_geometry().height < 300]
        except error.BadWindow:
            continue
        boxes.update(window.id for window in shown)
        for window in (shown or windows)[:1]:
            subprocess.run(["xdotool", "windowfocus", "--sync", str(window.id)], timeout=30)
            subprocess.run(["xdotool", "key", "Return"], timeout=30)
    return None, len(boxes)


def run_wizard(connection, program):
    process = subprocess.Popen(["wine", program], stdin=subprocess.DEVNULL,
                               stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    try:
        return take_default_answers(connection, process)
    finally:
        if process.poll() is None:
            process.kill()
            process.wait()


def update_closes_velmo_when_asked(connection, next_setup, places, velmo):
    """The installer's wizard asks in German whether to close Velmo; yes closes it as its
    window's close box does, which saves the entries, and the update goes ahead."""
    # Deleted behind Velmo's back, so that only its close can bring them back.
    wine("reg", "delete", STORE, "/f")
    files = file_states(places.installed)
    before = (uninstall_entry() or {}).get("DisplayVersion")
    code, boxes = run_wizard(connection, next_setup)
    check(code == 0, f"the update in the wizard ends with 0: {code}")
    check(boxes == 1, f"it asked one question, whether to close Velmo: {boxes}")
    check(velmo.process.poll() == 0, f"Velmo ended with 0 when asked: {velmo.process.poll()}")
    entries = stored_entries() or {}
    check(sorted(entries) == sorted(WRITTEN),
          f"Velmo saved its entries as it ended: {sorted(entries)}")
    after = (uninstall_entry() or {}).get("DisplayVersion")
    check(after not in (None, before), f"the update's version is listed: {before} -> {after}")
    changed = file_states(places.installed)
    check(all(changed.get(name) != state for name, state in files.items()),
          "the update wrote every file anew")


def removal_closes_velmo_when_asked(connection, places):
    """The same for the uninstaller, over the Velmo that the installer's last page started."""
    if not check(wait_until(lambda: velmo_windows(connection), 30),
                 "the installer's last page started Velmo"):
        return
    wine("reg", "delete", STORE, "/f")
    code, boxes = run_wizard(connection, places.uninstaller)
    check(code == 0, f"the removal in the wizard ends with 0: {code}")
    check(boxes == 2, f"it asked whether to remove Velmo and whether to close it: {boxes}")
    check(not velmo_windows(connection), "Velmo ended when asked")
    entries = stored_entries() or {}
    check(sorted(entries) == sorted(WRITTEN),
          f"Velmo saved its entries as it ended: {sorted(entries)}")
    check(wait_until_gone(places.installed, 30), "the program folder is gone")
    check(uninstall_entry() is None, "the entry in the list of programs is gone")


def velmo_running(setup, next_setup, places, connection):
    code = wine(setup, "/S").returncode
    if not check(code == 0, f"installed for the case of a running Velmo: {code}"):
        return
    velmo = Velmo(places.installed, connection)
    try:
        if not check(velmo.wait_for_window(), "the installed velmo.exe opens its window"):
            return
        refused_while_velmo_runs(next_setup, places, velmo)
        update_closes_velmo_when_asked(connection, next_setup, places, velmo)
    finally:
        velmo.kill()
    removal_closes_velmo_when_asked(connection, places)
    # Ended by force should the removal have failed to end it.
    wine("taskkill", "/F", "/IM", "velmo.exe")


def update_and_remove(setup, next_setup, places):
    """A silent update while Velmo does not run replaces the files and the version; an existing
    key of the list of programs stays when Velmo goes."""
    # A list of programs that was there before Velmo, empty.
    wine("reg", "add", UNINSTALL_PARENT, "/f")
    code = wine(setup, "/S").returncode
    check(code == 0 and os.path.isfile(os.path.join(places.installed, "velmo.exe")),
          "installed again without /autostart")
    check(not os.path.exists(places.startup_entry), "no Startup shortcut unless asked for")
    before = uninstall_entry() or {}
    files = file_states(places.installed)
    code = wine(next_setup, "/S").returncode
    after = uninstall_entry() or {}
    check(code == 0, f"the silent update ends with 0: {code}")
    check(after.get("DisplayVersion", "") != before.get("DisplayVersion", ""),
          f"the update's version is listed: {before.get('DisplayVersion')} -> "
          f"{after.get('DisplayVersion')}")
    changed = file_states(places.installed)
    check(all(changed.get(name) != state for name, state in files.items()),
          "the update wrote every file anew")
    removal_meets_files_not_its_own(places)
    check(wine("reg", "query", UNINSTALL_PARENT).returncode == 0,
          "the list's key, which was there before Velmo, stays")


def protect(path, protected):
    """Makes `path` impossible to delete or change (a folder: to write into), or possible again:
    for root, whom no folder's rights stop, by the file system's immutable flag; for others by
    the rights of the folder (a file's: the one it is in), so that nothing in it can be written.
    False when the file system has no such flag."""
    if os.geteuid() == 0:
        return subprocess.run(["chattr", "+i" if protected else "-i", path],
                              capture_output=True).returncode == 0
    os.chmod(path if os.path.isdir(path) else os.path.dirname(path),
             0o555 if protected else 0o755)
    return True


def put_own_files(places):
    for name in OWN_FILES:
        path = os.path.join(places.installed, name)
        os.makedirs(os.path.dirname(path), exist_ok=True)
        with open(path, "w", encoding="utf-8") as note:
            note.write("meins\n")


def removed_leaving_own_files(places, what):
    """The silent removal ends with 0 and leaves the user's files alone, in their folders."""
    code = wine(places.uninstaller, "/S").returncode
    check(code == 0, f"{what}: the removal ends with 0: {code}")
    check(wait_until(lambda: files_below(places.installed) == OWN_FILES, 30),
          f"{what}: only the user's own files are left: {sorted(files_below(places.installed))}")
    check(uninstall_entry() is None, f"{what}: the entry in the list of programs is gone")
    shutil.rmtree(places.installed, ignore_errors=True)


# How an earlier installation looks before the update: as the earlier installer left it, or as
# one of this version from before the installer kept a list (built with the other Qt, whose
# style plugin is the only file of Velmo's that this build does not have).
UPDATES = [
    ("over an earlier version", False),
    ("over a build with the other Qt from before the list", True),
]


def updates_leave_nothing_old(setup, earlier_setup, folder, earlier_folder, places):
    """Each update ends with 0, keeps the typed entries and the user's own files, removes the
    files of Velmo's that this version does not have, and the uninstaller then all of Velmo's."""
    earlier_only = files_below(earlier_folder) - files_below(folder)
    for what, list_less in UPDATES:
        code = wine(earlier_setup, "/S").returncode
        if not check(code == 0, f"{what}: the earlier version is installed: {code}"):
            continue
        if list_less:
            os.remove(os.path.join(places.installed, LISTED))
            for name in earlier_only:
                if not name.startswith("styles"):
                    os.remove(os.path.join(places.installed, name))
        put_own_files(places)
        wine("reg", "add", SECTION, "/v", "Kalmor", "/t", "REG_SZ", "/d", "7,5", "/f")
        before = (uninstall_entry() or {}).get("DisplayVersion")
        code = wine(setup, "/S").returncode
        check(code == 0, f"{what}: the update ends with 0: {code}")
        expected = files_below(folder) | {"uninstall.exe", LISTED} | OWN_FILES
        found = files_below(places.installed)
        check(found == expected, f"{what}: this version's files and the user's: "
                                 f"{sorted(found ^ expected)} differ")
        after = (uninstall_entry() or {}).get("DisplayVersion")
        check(after not in (None, before), f"{what}: the version listed: {before} -> {after}")
        kept = wine("reg", "query", SECTION, "/v", "Kalmor")
        check(kept.returncode == 0 and "7,5" in kept.stdout, f"{what}: the typed entry stays")
        removed_leaving_own_files(places, what)


# An installation that cannot write what it must: a file of Velmo's, or anything in the folder.
# Where only the folder could not be written, it stays as it was; where a file of Velmo's
# could not, the uninstaller and its entry are there and remove every file of Velmo's.
FAILED_INSTALLATIONS = [
    ("a file cannot be written, over an earlier version", True, "Qt6Widgets.dll"),
    ("a file cannot be written, in a new folder", False, "Qt6Widgets.dll"),
    ("the folder cannot be written, over an earlier version", True, ""),
]


def failed_installations_leave_a_way_back(setup, earlier_setup, places):
    for what, over_earlier, stuck_name in FAILED_INSTALLATIONS:
        if over_earlier:
            code = wine(earlier_setup, "/S").returncode
            if not check(code == 0, f"{what}: the earlier version is installed: {code}"):
                continue
        else:
            os.makedirs(places.installed, exist_ok=True)
            with open(os.path.join(places.installed, stuck_name), "wb") as stuck:
                stuck.write(b"\0")
        put_own_files(places)
        stuck = os.path.join(places.installed, stuck_name) if stuck_name else places.installed
        files = file_states(places.installed)
        entry = uninstall_entry()
        if not protect(stuck, True):
            print(f"skip  {what}: this file system cannot make it unwritable", flush=True)
            shutil.rmtree(places.installed, ignore_errors=True)
            continue
        try:
            code = wine(setup, "/S").returncode
        finally:
            protect(stuck, False)
        check(code == 2, f"{what}: the installation ends with 2: {code}")
        # Only root can keep a single file from being written; for others the whole folder is.
        if stuck_name and os.geteuid() == 0:
            check(os.path.isfile(places.uninstaller), f"{what}: the uninstaller is there")
            listed = uninstall_entry()
            check((listed or {}).get("UninstallString", "").endswith('uninstall.exe"'),
                  f"{what}: and listed: {listed}")
        else:
            check(file_states(places.installed) == files, f"{what}: the folder is as it was")
            check(uninstall_entry() == entry, f"{what}: and so is the list's entry")
        if os.path.isfile(places.uninstaller):
            removed_leaving_own_files(places, what)
        shutil.rmtree(places.installed, ignore_errors=True)


def removal_meets_files_not_its_own(places):
    """A file that cannot be deleted makes the silent removal end with 2 and keeps the
    uninstaller and the entry for another try; a file of the user's own in Velmo's folder stays,
    with its folder, and keeps nothing else."""
    stuck = os.path.join(places.installed, "translations", "qtbase_de.qm")
    own = os.path.join(places.installed, "styles", "notiz.txt")
    with open(own, "w", encoding="utf-8") as note:
        note.write("meins\n")
    if protect(stuck, True):
        try:
            code = wine(places.uninstaller, "/S").returncode
        finally:
            protect(stuck, False)
        check(code == 2, f"a removal that cannot delete a file ends with 2: {code}")
        check(os.path.isfile(places.uninstaller), "the uninstaller stays for another try")
        check(uninstall_entry() is not None, "and so does the entry in the list of programs")
    else:
        print("skip  a removal that cannot delete a file: this file system cannot make one "
              "undeletable for root", flush=True)
    code = wine(places.uninstaller, "/S").returncode
    check(code == 0, f"the next try ends with 0: {code}")
    left = os.path.join("styles", "notiz.txt")
    check(wait_until(lambda: files_below(places.installed) == {left}, 30),
          f"only the user's own file is left, in its folder: {sorted(files_below(places.installed))}")
    shutil.rmtree(places.installed, ignore_errors=True)


def main():
    setup, next_setup, folder, earlier_setup, earlier_folder = sys.argv[1:6]
    start = time.time() - 1
    connection = display.Display()
    places = Places()
    machine = machine_registry()
    wine("reg", "delete", STORE, "/f")

    install_and_remove(setup, folder, places)
    velmo_running(setup, next_setup, places, connection)
    update_and_remove(setup, next_setup, places)
    updates_leave_nothing_old(setup, earlier_setup, folder, earlier_folder, places)
    failed_installations_leave_a_way_back(setup, earlier_setup, places)

    check(wine("reg", "query", PENDING, "/v", "PendingFileRenameOperations").returncode != 0,
          "nothing left to be done at the next start of Windows")
    changed = sorted({line.split("] ")[0] + "]" for line in machine ^ machine_registry()})
    check(not changed, f"HKEY_LOCAL_MACHINE as it was: {changed}")
    left = desktop_menu_files_since(start)
    check(not left, f"no desktop menu entries or icons outside the Wine prefix: {left}")
    wine("reg", "delete", STORE, "/f")
    return exit_code()


if __name__ == "__main__":
    sys.exit(main())
