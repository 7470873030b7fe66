// SPDX-FileCopyrightText: 2026 Velmo-Entwicklerteam
// SPDX-License-Identifier: GPL-3.0-or-later

#include "settings/velmo_entries.h"

// Supplies the section name and the fixed table of stored entries: six written out by hand and
// five made in a loop, built at the first request and shared by reference from then on.
QString velmo_entries_section() {
    return QStringLiteral("Optionen");
}

namespace {

QList<VelmoEntry> make_entries() {
    QList<VelmoEntry> entries{
        {QStringLiteral("pause_min"), QStringLiteral("Pause_min"), QStringLiteral("49")},
        {QStringLiteral("Kalmor"), QStringLiteral("Kalmor"), QStringLiteral("7")},
        {QStringLiteral("kommt_h"), QStringLiteral("kommt_h"), QStringLiteral("7")},
        {QStringLiteral("kommt_min"), QStringLiteral("kommt_min"), QStringLiteral("7")},
        {QStringLiteral("geht_h"), QStringLiteral("geht_h"), QStringLiteral("7")},
        {QStringLiteral("geht_min"), QStringLiteral("geht_min"), QStringLiteral("7")},
    };
    // Gives txt_woche(0) to txt_woche(4), the same names the week frame gives its five hour
    // fields.
    for (int i = 0; i < 5; ++i) {
        const QString key = QStringLiteral("txt_woche(%1)").arg(i);
        entries.append({key, key, QStringLiteral("1")});
    }
    return entries;
}

} // namespace

const QList<VelmoEntry>& velmo_entries() {
    // Built once; the reference handed out stays valid until static objects are destroyed.
    static const QList<VelmoEntry> entries = make_entries();
    return entries;
}
