#!/usr/bin/python3
# SPDX-FileCopyrightText: 2026 Velmo-Entwicklerteam
# SPDX-License-Identifier: GPL-3.0-or-later
"""Velmo's installer under Wine, run as a user would run it silently: it installs for the user
alone into the user's programs folder, with a Start-menu entry, Velmo started with Windows on
request, and an entry in the list of installed programs; its uninstaller removes all that again
and leaves Velmo's stored entries alone.

  installer_under_wine.py <velmo-<version>-setup.exe> <folder the installer was made from>

Runs inside with-wine.sh (DISPLAY and WINEPREFIX set). Exits 0 when every check passed.
Wine runs every program with full rights, so that the installer asks for none is seen only in
what it does: nothing outside the user's own folders and registry. Nor does the run leave
anything outside its Wine prefix: no copy of the Start-menu entry in the desktop's menus.
"""
import os
import pwd
import sys
import time

from wine_checks import check, exit_code, wait_until, wine

UNINSTALL_KEY = r"HKCU\Software\Microsoft\Windows\CurrentVersion\Uninstall\Velmo"
SECTION = r"HKCU\Software\Velmo\Velmo\Optionen"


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


# Where Wine's menu builder puts a desktop entry, menu and icons for each Start-menu shortcut.
DESKTOP_MENU_FOLDERS = [".local/share/applications", ".config/menus", ".local/share/icons",
                        ".local/share/desktop-directories"]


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


def main():
    setup, folder = sys.argv[1], sys.argv[2]
    start = time.time() - 1
    programs = os.path.join(folder_of("LOCALAPPDATA"), "Programs")
    start_menu = os.path.join(folder_of("APPDATA"), "Microsoft", "Windows", "Start Menu",
                              "Programs")
    installed = os.path.join(programs, "Velmo")
    menu_entry = os.path.join(start_menu, "Velmo.lnk")
    # Wine spells the folder "StartUp"; Windows' names ignore letter case.
    startup = next((name for name in os.listdir(start_menu) if name.lower() == "startup"),
                   "Startup") if os.path.isdir(start_menu) else "Startup"
    startup_entry = os.path.join(start_menu, startup, "Velmo.lnk")
    program_files = unix_path(r"C:\Program Files\Velmo")

    code = wine(setup, "/S", "/autostart").returncode
    check(code == 0, f"the installer ends with 0: {code}")
    check(os.path.isdir(installed), f"installed into the user's programs folder {installed}")
    expected = files_below(folder) | {"uninstall.exe"}
    check(files_below(installed) == expected,
          f"the folder's files and the uninstaller: {sorted(files_below(installed) ^ expected)} differ")
    check(os.path.isfile(menu_entry), "a Start-menu entry")
    check(os.path.isfile(startup_entry), "/autostart: a shortcut in the user's Startup folder")
    check(not os.path.exists(program_files), "nothing in C:\\Program Files")
    listed = wine("reg", "query", UNINSTALL_KEY)
    check(listed.returncode == 0 and "DisplayName" in listed.stdout and "Velmo" in listed.stdout,
          "Velmo in the user's list of installed programs")
    check(wine("reg", "query",
               r"HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall\Velmo").returncode != 0,
          "nothing in the machine's list of installed programs")

    # Entries of an earlier use, which the removal must keep.
    wine("reg", "add", SECTION, "/v", "Kalmor", "/t", "REG_SZ", "/d", "7,5", "/f")

    # The uninstaller copies itself away and runs from there, so the end is awaited by its files.
    code = wine(os.path.join(installed, "uninstall.exe"), "/S").returncode
    check(code == 0, f"the uninstaller ends with 0: {code}")
    check(wait_until_gone(installed, 60), "the program folder is gone")
    check(not os.path.exists(menu_entry), "the Start-menu entry is gone")
    check(not os.path.exists(startup_entry), "the Startup shortcut is gone")
    check(wine("reg", "query", UNINSTALL_KEY).returncode != 0,
          "the entry in the list of programs is gone")
    kept = wine("reg", "query", SECTION, "/v", "Kalmor")
    check(kept.returncode == 0 and "7,5" in kept.stdout, "the stored entries stay")

    # Without /autostart (the box left unticked) Velmo does not start with Windows.
    code = wine(setup, "/S").returncode
    check(code == 0 and os.path.isfile(os.path.join(installed, "velmo.exe")),
          "installed again without /autostart")
    check(not os.path.exists(startup_entry), "no Startup shortcut unless asked for")
    wine(os.path.join(installed, "uninstall.exe"), "/S")
    check(wait_until_gone(installed, 60), "removed again")
    wine("reg", "delete", r"HKCU\Software\Velmo", "/f")
    left = desktop_menu_files_since(start)
    check(not left, f"no desktop menu entries or icons outside the Wine prefix: {left}")
    return exit_code()


if __name__ == "__main__":
    sys.exit(main())
