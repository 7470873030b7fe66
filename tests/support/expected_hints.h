// SPDX-FileCopyrightText: 2026 Velmo-Entwicklerteam
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>

// The hover hints the status line shows, written out once for the test of the texts and the
// test of the window that shows them.
namespace expected_hints {

inline const QString calc =
    QStringLiteral("Eintrag für heute dem Wochentag zuordnen und Gesamtzeit berechnen");
inline const QString arrival = QStringLiteral("aktuelle Uhrzeit für Ankunft eintragen");
inline const QString leaving = QStringLiteral("aktuelle Uhrzeit für Verlassen eintragen");
inline const QString clear_all = QStringLiteral("Hier können Sie alle Einträge löschen");
inline const QString clock = QStringLiteral(
    "Kalmor Planer ausblenden. Wird bei Dienstende eingeblendet. Mit F12 einblenden.");

// Each control that has a hint, with its hint.
struct ControlHint {
    const char* control;
    const QString& text;
};
inline const ControlHint by_control[] = {
    {"cmd_calc", calc},    {"Label1", arrival}, {"Label2", leaving},
    {"lblDel", clear_all}, {"imgClock", clock},
};

} // namespace expected_hints
