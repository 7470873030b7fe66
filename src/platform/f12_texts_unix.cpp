// SPDX-FileCopyrightText: 2026 Velmo-Entwicklerteam
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/f12_texts_unix.h"

QString f12_shortcut_description() {
    return QStringLiteral("Velmo oben rechts einblenden");
}

QString portal_problem(PortalKeyState::Outcome outcome, const QString& detail) {
    using Outcome = PortalKeyState::Outcome;
    switch (outcome) {
    case Outcome::pending:
    case Outcome::bound:
        return {};
    case Outcome::no_bus:
        return QStringLiteral("keine D-Bus-Sitzung");
    case Outcome::no_portal:
        return QStringLiteral("der Desktop bietet keine globalen Tastenkürzel an "
                              "(Portal org.freedesktop.portal.GlobalShortcuts)");
    case Outcome::no_answer:
        return QStringLiteral("der Desktop antwortet nicht "
                              "(Portal org.freedesktop.portal.GlobalShortcuts)");
    case Outcome::refused:
        return QStringLiteral("der Desktop hat das Tastenkürzel abgelehnt");
    case Outcome::failed:
        return QStringLiteral("das Portal meldet einen Fehler (%1)").arg(detail);
    case Outcome::no_key:
        if (!detail.isEmpty())
            return QStringLiteral("F12 ist schon „%1“ zugeordnet").arg(detail);
        return QStringLiteral("F12 ist schon einem anderen Programm zugeordnet");
    }
    return {};
}

QString portal_problem_line(PortalKeyState::Outcome outcome, const QString& problem, bool on_x11,
                            bool on_gnome) {
    // A key another program holds in the desktop's shortcuts reaches no program at all, X11 ones
    // included; the desktop's settings can give Velmo's shortcut another.
    if (outcome == PortalKeyState::Outcome::no_key)
        return QStringLiteral("%1; in den Kurzbefehl-Einstellungen des Desktops kann „%2“ eine "
                              "andere Taste bekommen.")
            .arg(problem, f12_shortcut_description());
    const QString reach = on_x11 ? QStringLiteral("ein X11-Programm") : QStringLiteral("Velmo");
    const QString line =
        QStringLiteral("F12 kommt nicht über die Tastenkürzel des Desktops: %1. F12 wirkt nur, "
                       "solange %2 den Fokus hat.")
            .arg(problem, reach);
    // GNOME runs a command on a key of the user's choice, whoever has the focus; a later start
    // of Velmo brings the running window back as F12 does.
    if (on_gnome)
        return line + QStringLiteral(" In den GNOME-Einstellungen (Tastatur → Tastenkürzel → "
                                     "Eigene Tastenkürzel) kann F12 den Befehl „velmo“ starten, "
                                     "der das Fenster oben rechts einblendet.");
    return line;
}
