#!/bin/sh
# SPDX-FileCopyrightText: 2026 Velmo-Entwicklerteam
# SPDX-License-Identifier: GPL-3.0-or-later
# Wine brings none of the faces that Windows draws Velmo's texts with. In the Wine prefix of the
# tests, Liberation Sans and Liberation Serif (fonts-liberation), made to the measure of Arial
# and Times New Roman, stand in for those two under their names; Wine reads this as a program
# starts. Needs WINEPREFIX from with-wine.sh.
set -eu
: "${WINEPREFIX:?run the Windows tests through with-wine.sh}"
if ! fc-list : family | grep -qx 'Liberation Sans' || ! fc-list : family | grep -qx 'Liberation Serif'; then
    echo "windows-faces.sh: Liberation Sans and Serif are missing (scripts/install-packages windows)" >&2
    exit 1
fi
key='HKCU\Software\Wine\Fonts\Replacements'
wine reg add "$key" /v Arial /t REG_SZ /d 'Liberation Sans' /f >/dev/null 2>&1
wine reg add "$key" /v 'Times New Roman' /t REG_SZ /d 'Liberation Serif' /f >/dev/null 2>&1
