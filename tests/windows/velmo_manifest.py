#!/usr/bin/python3
# SPDX-FileCopyrightText: 2026 Velmo-Entwicklerteam
# SPDX-License-Identifier: GPL-3.0-or-later
"""The application manifest inside velmo.exe, read out of the program file as Windows reads it
(resource 1 of type RT_MANIFEST): Velmo runs with the user's rights, is aware of each monitor's
scale, names the Windows versions it was made for and asks for version 6 of the common controls.
Without it Windows would stretch the window as a bitmap on a scaled monitor and treat Velmo as
a program from before Windows Vista.

  velmo_manifest.py <velmo.exe>

Exits 0 when every check passed.
"""
import struct
import sys
import xml.etree.ElementTree as ElementTree

from wine_checks import check, exit_code

RT_MANIFEST = 24
ASM_V1 = "{urn:schemas-microsoft-com:asm.v1}"
ASM_V3 = "{urn:schemas-microsoft-com:asm.v3}"
COMPATIBILITY = "{urn:schemas-microsoft-com:compatibility.v1}"
SETTINGS_2005 = "{http://schemas.microsoft.com/SMI/2005/WindowsSettings}"
SETTINGS_2016 = "{http://schemas.microsoft.com/SMI/2016/WindowsSettings}"
WINDOWS_VERSIONS = {
    "{8e0f7a12-bfb3-4fe8-b9a5-48fd50a15a9a}": "Windows 10 and 11",
    "{1f676c76-80e1-4239-95bb-83d0f6d0da78}": "Windows 8.1",
    "{4a2f28e3-53b9-4441-ba9c-d69d4a4a6e38}": "Windows 8",
    "{35138b9a-5d96-4fbd-8e2d-a2440225f93a}": "Windows 7",
}


class Program:
    """The sections and the resource tree of a PE file."""

    def __init__(self, data):
        self.data = data
        pe = struct.unpack_from("<I", data, 0x3C)[0]
        if data[pe:pe + 4] != b"PE\0\0":
            raise ValueError("no PE file")
        sections, optional_size = struct.unpack_from("<2xH12xH", data, pe + 4)
        optional = pe + 24
        magic = struct.unpack_from("<H", data, optional)[0]
        directories = optional + (112 if magic == 0x20B else 96)
        self.resources = struct.unpack_from("<I", data, directories + 2 * 8)[0]
        self.sections = []
        table = optional + optional_size
        for index in range(sections):
            size, address, _, raw = struct.unpack_from("<IIII", data, table + 40 * index + 8)
            self.sections.append((address, size, raw))

    def offset(self, rva):
        for address, size, raw in self.sections:
            if address <= rva < address + size:
                return rva - address + raw
        raise ValueError(f"address {rva:#x} in no section")

    def entry(self, directory, wanted_id):
        """The entry of a resource directory with the number `wanted_id` (None: the first)."""
        named, numbered = struct.unpack_from("<12xHH", self.data, directory)
        for index in range(named + numbered):
            name, target = struct.unpack_from("<II", self.data, directory + 16 + 8 * index)
            if wanted_id is None or (not name & 0x80000000 and name == wanted_id):
                return target
        return None

    def resource(self, kind, number):
        if not self.resources:
            return None
        root = self.offset(self.resources)
        level = root
        for wanted in (kind, number, None):
            target = self.entry(level, wanted)
            if target is None:
                return None
            level = root + (target & 0x7FFFFFFF)
        rva, size = struct.unpack_from("<II", self.data, level)
        start = self.offset(rva)
        return self.data[start:start + size]


def main():
    with open(sys.argv[1], "rb") as program:
        manifest = Program(program.read()).resource(RT_MANIFEST, 1)
    if not check(manifest is not None, "velmo.exe carries a manifest as resource 1 of RT_MANIFEST"):
        return exit_code()
    try:
        root = ElementTree.fromstring(manifest)
    except ElementTree.ParseError as problem:
        check(False, f"the manifest is well-formed XML: {problem}")
        return exit_code()
    check(root.tag == ASM_V1 + "assembly" and root.get("manifestVersion") == "1.0",
          f"an assembly manifest of version 1.0: {root.tag}")
    identity = root.find(ASM_V1 + "assemblyIdentity")
    version = identity.get("version", "") if identity is not None else ""
    check(len(version.split(".")) == 4 and all(part.isdigit() for part in version.split(".")),
          f"the program's identity has a version of four numbers: {version!r}")

    level = root.find(f"{ASM_V3}trustInfo/{ASM_V3}security/{ASM_V3}requestedPrivileges/"
                      f"{ASM_V3}requestedExecutionLevel")
    check(level is not None and level.get("level") == "asInvoker"
          and level.get("uiAccess") == "false",
          "runs with the rights of the user who starts it (asInvoker), without UI access")

    settings = root.find(f"{ASM_V3}application/{ASM_V3}windowsSettings")
    awareness = settings.find(SETTINGS_2016 + "dpiAwareness") if settings is not None else None
    choices = ([part.strip() for part in (awareness.text or "").split(",")]
               if awareness is not None else [])
    check(choices[:1] == ["PerMonitorV2"],
          f"aware of each monitor's scale, version 2 first: {choices}")
    aware = settings.find(SETTINGS_2005 + "dpiAware") if settings is not None else None
    check(aware is not None and (aware.text or "").strip().lower() == "true/pm",
          "per monitor also for Windows before 10 1607 (dpiAware true/pm)")

    supported = {element.get("Id") for element in
                 root.findall(f"{COMPATIBILITY}compatibility/{COMPATIBILITY}application/"
                              f"{COMPATIBILITY}supportedOS")}
    for guid, name in WINDOWS_VERSIONS.items():
        check(guid in supported, f"made for {name}")

    dependencies = root.findall(
        f"{ASM_V1}dependency/{ASM_V1}dependentAssembly/{ASM_V1}assemblyIdentity")
    controls = [element for element in dependencies
                if element.get("name") == "Microsoft.Windows.Common-Controls"]
    check(len(controls) == 1 and controls[0].get("version") == "6.0.0.0"
          and controls[0].get("publicKeyToken") == "6595b64144ccf1df"
          and controls[0].get("type") == "win32",
          "version 6 of Windows' common controls")
    return exit_code()


if __name__ == "__main__":
    sys.exit(main())
