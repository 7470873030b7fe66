// SPDX-FileCopyrightText: 2026 Velmo-Entwicklerteam
// SPDX-License-Identifier: GPL-3.0-or-later

#include "widgets/layout_faces.h"

QStringList layout_faces(const QString& family) {
    return {family};
}
