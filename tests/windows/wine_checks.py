# SPDX-FileCopyrightText: 2026 Velmo-Entwicklerteam
# SPDX-License-Identifier: GPL-3.0-or-later
"""What the runs under Wine share: checks that are counted rather than ending the run, Wine
programs run to their end, and waiting for a condition."""
import subprocess
import sys
import tempfile
import time

failures = []


def check(condition, text):
    print(("ok    " if condition else "FAIL  ") + text, flush=True)
    if not condition:
        failures.append(text)
    return condition


def exit_code():
    """0 when every check passed; otherwise 1, after saying how many failed."""
    if failures:
        print(f"{len(failures)} check(s) failed", file=sys.stderr)
        return 1
    return 0


def wine(*arguments, timeout=120):
    """Runs a Wine program to its end; gives its exit code and output. Wine gets files, not
    pipes: programs it starts on the side (its desktop and services) outlive the program and
    would keep a pipe, and whoever reads it, waiting."""
    with tempfile.TemporaryFile() as out:
        code = subprocess.run(["wine", *arguments], stdin=subprocess.DEVNULL, stdout=out,
                              stderr=subprocess.STDOUT, timeout=timeout).returncode
        out.seek(0)
        return subprocess.CompletedProcess(arguments, code, out.read().decode("utf-8", "replace"))


def wait_until(condition, seconds):
    deadline = time.monotonic() + seconds
    while time.monotonic() < deadline:
        if condition():
            return True
        time.sleep(0.1)
    return condition()
