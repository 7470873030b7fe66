// SPDX-FileCopyrightText: 2026 Velmo-Entwicklerteam
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QDateTime>
#include <QString>
#include <QTest>

// The computer's uptime at a moment and what Velmo makes of it: the hours and minutes, the
// status line, the switch-on line and the message box's text. The test of the reading and the
// test of the window that shows it read the same examples.
namespace uptime_examples {

inline constexpr qint64 second_ms = 1000;
inline constexpr qint64 minute_ms = 60 * second_ms;
inline constexpr qint64 hour_ms = 60 * minute_ms;
inline constexpr qint64 day_ms = 24 * hour_ms;

// The status line of the pointer over the window, and the text of the box a click on it opens.
inline QString uptime_line(int hours, int minutes) {
    return QStringLiteral("Ihr Computer läuft seit: %1 Stunde(n) und %2 Minuten.")
        .arg(hours)
        .arg(minutes);
}
inline QString uptime_message(int hours, int minutes) {
    return QStringLiteral("Ihr System laeuft seit: %1 Stunde(n) und %2 Minuten.")
        .arg(hours)
        .arg(minutes);
}

// The switch-on line, for a computer switched on today or on an earlier day ("22.12.2026").
inline QString switch_on_line(const QString& date, const QString& clock) {
    if (date.isEmpty())
        return QStringLiteral("zur Info: Der PC wurde heute um %1 Uhr eingeschaltet").arg(clock);
    return QStringLiteral("zur Info: Der PC wurde am %1 um %2 Uhr eingeschaltet").arg(date, clock);
}

struct Example {
    const char* name;
    qint64 uptime_ms;
    const char* now; // "2026-12-23T13:20:05"
    int hours, minutes;
    const char* switched_on_date; // empty: today
    const char* switched_on_at;
};

inline constexpr Example examples[] = {
    {"worked example", 20835000, "2026-12-23T13:20:05", 5, 47, "", "07:33"},
    {"no uptime", 0, "2026-12-23T13:20:05", 0, 0, "", "13:20"},
    {"just switched on", 0, "2026-12-23T09:06:59", 0, 0, "", "09:06"},
    {"2 min 30 s, tie to even below", 2 * minute_ms + 30 * second_ms, "2026-12-23T12:00:00", 0, 2,
     "", "11:58"},
    {"3 min 30 s, tie to even above", 3 * minute_ms + 30 * second_ms, "2026-12-23T12:00:00", 0, 4,
     "", "11:56"},
    {"29 min 30 s, tie to even above", 29 * minute_ms + 30 * second_ms, "2026-12-23T12:00:00", 0,
     30, "", "11:30"},
    {"1 h 59 min 40 s rounds to 2 h", hour_ms + 59 * minute_ms + 40 * second_ms,
     "2026-12-23T12:00:00", 2, 0, "", "10:00"},
    {"26 h 5 min stays in hours", 26 * hour_ms + 5 * minute_ms, "2026-12-23T12:00:00", 26, 5,
     "22.12.2026", "09:55"},
    {"minute borrows an hour", 10 * minute_ms, "2026-12-23T08:05:30", 0, 10, "", "07:55"},
    {"minute 0 takes no borrow", 10 * minute_ms, "2026-12-23T08:10:00", 0, 10, "", "08:00"},
    {"seconds of now ignored", 10 * minute_ms, "2026-12-23T08:10:59", 0, 10, "", "08:00"},
    {"leading zeros", 4 * hour_ms + 14 * minute_ms, "2026-12-23T13:20:00", 4, 14, "", "09:06"},
    {"midnight hour", 13 * hour_ms + 5 * minute_ms, "2026-12-23T13:20:00", 13, 5, "", "00:15"},
    {"two-digit hour and minute", 0, "2026-12-23T13:45:10", 0, 0, "", "13:45"},
    {"switched on at midnight", 8 * hour_ms, "2026-12-23T08:00:00", 8, 0, "", "00:00"},
    {"one minute before midnight", 8 * hour_ms + minute_ms, "2026-12-23T08:00:00", 8, 1,
     "22.12.2026", "23:59"},
    {"switched on yesterday", 2 * hour_ms, "2026-12-23T01:10:00", 2, 0, "22.12.2026", "23:10"},
    {"yesterday evening", 9 * hour_ms + 20 * minute_ms, "2026-12-23T08:35:00", 9, 20, "22.12.2026",
     "23:15"},
    {"exactly one day", day_ms, "2026-12-23T08:35:00", 24, 0, "22.12.2026", "08:35"},
    {"three days back", 3 * day_ms + hour_ms, "2026-12-23T00:30:00", 73, 0, "19.12.2026", "23:30"},
    {"just past 2^31 ms", (qint64(1) << 31) + 37 * second_ms, "2026-12-23T12:00:00", 596, 32,
     "28.11.2026", "15:28"},
    {"30 days", 30 * day_ms + 3 * hour_ms + 7 * minute_ms, "2026-12-23T12:00:00", 723, 7,
     "23.11.2026", "08:53"},
    {"just past 2^32 ms", (qint64(1) << 32) + 13 * second_ms, "2026-12-23T12:00:00", 1193, 3,
     "03.11.2026", "18:57"},
    // 2^32 ms are 71582.788 minutes: 1193 h 3 min, back to 3 November at 20:17.
    {"2^32 ms", qint64(1) << 32, "2026-12-23T13:20:05", 1193, 3, "03.11.2026", "20:17"},
    {"60 days", 60 * day_ms + 11 * hour_ms + 59 * minute_ms, "2026-12-23T12:00:00", 1451, 59,
     "24.10.2026", "00:01"},
    {"into last year", hour_ms, "2027-01-01T00:30:00", 1, 0, "31.12.2026", "23:30"},
};

// The examples as a data table: "uptime_ms", "now", "hours", "minutes", "switch_on_line".
inline void add_rows() {
    QTest::addColumn<qint64>("uptime_ms");
    QTest::addColumn<QDateTime>("now");
    QTest::addColumn<int>("hours");
    QTest::addColumn<int>("minutes");
    QTest::addColumn<QString>("switch_on_line");
    for (const Example& example : examples) {
        QTest::newRow(example.name)
            << example.uptime_ms << QDateTime::fromString(QLatin1String(example.now), Qt::ISODate)
            << example.hours << example.minutes
            << switch_on_line(QLatin1String(example.switched_on_date),
                              QLatin1String(example.switched_on_at));
    }
}

} // namespace uptime_examples
