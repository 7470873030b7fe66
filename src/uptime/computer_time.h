// SPDX-FileCopyrightText: 2026 Velmo-Entwicklerteam
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QDateTime>
#include <QString>

// How long the computer has been running and when it was switched on, as one reading of the
// millisecond counter and the time of day gives it.
struct UptimeReading {
    qint64 uptime_ms = 0;  // the count as read (kept in 64 bits), a negative one as 0
    qint32 uptime_h = 0;   // whole hours, not grouped into days
    qint32 uptime_min = 0; // 0..59
    QString
        uptime_line; // for the status line: "Ihr Computer läuft seit: 5 Stunde(n) und 47 Minuten."
    QString switch_on_line; // for the banner line: "zur Info: Der PC wurde heute um 07:33 Uhr ..."
};

// The uptime in whole minutes (rounded, ties to even) split into hours and minutes, and the
// moment of switching on: the hour and minute of `now` less the uptime, the seconds of `now`
// ignored. A switch-on before today's midnight is given with its date. A negative count is read
// as 0. Throws Failure::overflow for a count beyond 2^31 minutes (some 4000 years).
UptimeReading computer_time(qint64 uptime_ms, const QDateTime& now);

// The text of the message box a click on the status line shows:
// "Ihr System laeuft seit: 5 Stunde(n) und 47 Minuten."
QString uptime_message(qint32 uptime_h, qint32 uptime_min);

// The title of that message box.
QString uptime_message_title();
