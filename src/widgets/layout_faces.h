// SPDX-FileCopyrightText: 2026 Velmo-Entwicklerteam
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QStringList>

// The faces that draw a face of the layout ("MS Sans Serif", "MS Serif"), the first one found
// serving. On Linux the layout's own name, which fontconfig answers with a face of the same
// kind. On Windows both names are bitmap fonts that Qt does not draw, so that its choice would
// be left to chance: there the faces are named that Windows 10 and 11 bring, of the width the
// layout was drawn for.
QStringList layout_faces(const QString& family);
