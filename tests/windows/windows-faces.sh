#!/bin/sh
# SPDX-FileCopyrightText: 2026 Velmo-Entwicklerteam
# SPDX-License-Identifier: GPL-3.0-or-later
# Wine brings none of the faces that Windows draws Velmo's texts with. In the Wine prefix of the
# tests, Liberation Sans and Liberation Serif (fonts-liberation), made to the measure of Arial
# and Times New Roman, stand in for those two in both of the font lists Qt may ask: GDI's (Qt
# 6.4), in which Wine takes them from its replacements in the registry, and DirectWrite's (Qt
# 6.8), which knows nothing of those and lists only font files, so that copies named Arial and
# Times New Roman go into Windows' fonts folder, listed in the registry as Windows lists its own.
# Wine reads both as a program starts. Needs WINEPREFIX from with-wine.sh.
set -eu
: "${WINEPREFIX:?run the Windows tests through with-wine.sh}"
if ! fc-list : family | grep -qx 'Liberation Sans' || ! fc-list : family | grep -qx 'Liberation Serif'; then
    echo "windows-faces.sh: Liberation Sans and Serif are missing (scripts/install-packages windows)" >&2
    exit 1
fi
replacements='HKCU\Software\Wine\Fonts\Replacements'
wine reg add "$replacements" /v Arial /t REG_SZ /d 'Liberation Sans' /f >/dev/null 2>&1
wine reg add "$replacements" /v 'Times New Roman' /t REG_SZ /d 'Liberation Serif' /f >/dev/null 2>&1
fonts='HKLM\Software\Microsoft\Windows NT\CurrentVersion\Fonts'
"$(dirname "$0")/windows_faces.py" "$WINEPREFIX/drive_c/windows/Fonts" |
    while IFS='=' read -r name file; do
        wine reg add "$fonts" /v "$name" /t REG_SZ /d "$file" /f >/dev/null 2>&1
    done
