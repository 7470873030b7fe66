#!/usr/bin/env python3
# SPDX-FileCopyrightText: 2026 Velmo-Entwicklerteam
# SPDX-License-Identifier: GPL-3.0-or-later
"""Writes copies of Liberation Sans and Liberation Serif (fonts-liberation), which are made to
the measure of Arial and Times New Roman, under those two names into a Windows fonts folder, and
prints for each the name and file that Windows' font list in the registry wants.

A font file's own names are what every font list of Windows reads: GDI's, which Qt 6.4 asks,
also takes Wine's replacements from the registry, DirectWrite's, which Qt 6.8 asks, only the
files. Usage: windows_faces.py <fonts folder>   prints lines "<registry name>=<file name>"."""
import os
import sys

from fontTools.ttLib import TTFont

LIBERATION = "/usr/share/fonts/truetype/liberation"

# Liberation's file, the Windows family it stands in for, the style, the file name Windows uses.
FACES = [
    ("LiberationSans-Regular.ttf", "Arial", "Regular", "arial.ttf"),
    ("LiberationSans-Bold.ttf", "Arial", "Bold", "arialbd.ttf"),
    ("LiberationSerif-Regular.ttf", "Times New Roman", "Regular", "times.ttf"),
    ("LiberationSerif-Bold.ttf", "Times New Roman", "Bold", "timesbd.ttf"),
]

# The name table's records: family, style, unique name, full name, PostScript name, and the
# typographic family and style, which some font lists prefer to the first two.
FAMILY, STYLE, UNIQUE, FULL, POSTSCRIPT, TYPOGRAPHIC_FAMILY, TYPOGRAPHIC_STYLE = 1, 2, 3, 4, 6, 16, 17


def renamed(source, family, style):
    font = TTFont(source)
    full = family if style == "Regular" else f"{family} {style}"
    names = {
        FAMILY: family,
        STYLE: style,
        UNIQUE: f"Velmo test: {full}",
        FULL: full,
        POSTSCRIPT: family.replace(" ", "") + ("" if style == "Regular" else f"-{style}"),
        TYPOGRAPHIC_FAMILY: family,
        TYPOGRAPHIC_STYLE: style,
    }
    table = font["name"]
    for record in list(table.names):
        if record.nameID in names:
            table.removeNames(nameID=record.nameID)
    for name_id, text in names.items():
        table.setName(text, name_id, 3, 1, 0x409)
        table.setName(text, name_id, 1, 0, 0)
    return font


def main():
    folder = sys.argv[1]
    os.makedirs(folder, exist_ok=True)
    for source, family, style, file_name in FACES:
        renamed(os.path.join(LIBERATION, source), family, style).save(
            os.path.join(folder, file_name))
        label = family if style == "Regular" else f"{family} {style}"
        print(f"{label} (TrueType)={file_name}")


if __name__ == "__main__":
    main()
