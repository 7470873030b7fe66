// SPDX-FileCopyrightText: 2026 Velmo-Entwicklerteam
// SPDX-License-Identifier: GPL-3.0-or-later

#include "widgets/layout_faces.h"

// Microsoft Sans Serif is the outline face made to MS Sans Serif's measure; Tahoma, Segoe UI and
// Arial follow in the order of their likeness. Times New Roman is the serif face of MS Serif's
// kind and width, Georgia the wider one after it.
QStringList layout_faces(const QString& family) {
    if (family == QLatin1String("MS Serif"))
        return {QStringLiteral("Times New Roman"), QStringLiteral("Georgia")};
    return {QStringLiteral("Microsoft Sans Serif"), QStringLiteral("Tahoma"),
            QStringLiteral("Segoe UI"), QStringLiteral("Arial")};
}
