// SPDX-FileCopyrightText: 2026 Velmo-Entwicklerteam
// SPDX-License-Identifier: GPL-3.0-or-later

#include "hints/hint_texts.h"

#include <QHash>

namespace {

// The function-local static is built on the first call and then handed out by reference, so every
// lookup shares one table. Its keys must equal the controls' object names exactly, letter case
// included.
const QHash<QString, QString>& hints() {
    static const QHash<QString, QString> texts{
        {QStringLiteral("cmd_calc"),
         QStringLiteral("Eintrag für heute dem Wochentag zuordnen und Gesamtzeit berechnen")},
        {QStringLiteral("Label1"), QStringLiteral("aktuelle Uhrzeit für Ankunft eintragen")},
        {QStringLiteral("Label2"), QStringLiteral("aktuelle Uhrzeit für Verlassen eintragen")},
        {QStringLiteral("lblDel"), QStringLiteral("Hier können Sie alle Einträge löschen")},
        {QStringLiteral("imgClock"), QStringLiteral("Kalmor Planer ausblenden. Wird bei Dienstende "
                                                    "eingeblendet. Mit F12 einblenden.")},
    };
    return texts;
}

} // namespace

// A name missing from the table, the empty string included, gives nullopt; a found text is
// returned as a copy.
std::optional<QString> hint_for(const QString& control_name) {
    const auto found = hints().constFind(control_name);
    if (found == hints().constEnd())
        return std::nullopt;
    return *found;
}
