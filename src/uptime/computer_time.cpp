// SPDX-FileCopyrightText: 2026 Velmo-Entwicklerteam
// SPDX-License-Identifier: GPL-3.0-or-later

#include "uptime/computer_time.h"

#include "conversions/conversions.h"

namespace {

// Turns an uptime in milliseconds and a moment into the figures and texts that tell how long the
// computer has run and when it was switched on. computer_time rounds the count to whole minutes
// first, splits it, and takes the parts off the clock reading to get the switch-on time. Both
// steps work on whole minutes, and no state is kept between calls.
constexpr qint32 minutes_per_hour = 60;
constexpr qint64 hours_per_day = 24;

struct SwitchOn {
    qint64 days_back; // 0 for today, 1 for yesterday, ...
    qint64 hour;      // 0..23
    qint64 minute;    // 0..59
};

// Hour and minute of the time of day, read from its text as the labels show it.
struct ClockReading {
    qint64 hour;
    qint64 minute;
};

// Picks characters 0-1 and 3-4, so it relies on time_text giving two-digit hours and minutes with
// one separator between them: "07:33:10" gives 7 and 33.
ClockReading clock_reading(const QDateTime& now) {
    const QString text = time_text(now.time());
    return {static_cast<qint64>(to_number(text.mid(0, 2))),
            static_cast<qint64>(to_number(text.mid(3, 2)))};
}

// The time of day less the uptime; a minute below 0 borrows an hour, an hour below 0 a day.
SwitchOn switch_on(const ClockReading& clock, qint32 uptime_h, qint32 uptime_min) {
    // For example, 01:20 less 50 h 30 min gives hour -49 and minute -10; the borrow makes that -50
    // and 50, and three days back make it 22:50.
    qint64 hour = clock.hour - uptime_h;
    qint64 minute = clock.minute - uptime_min;
    // One borrow is enough, as both minutes lie in 0..59 and their difference is at least -59.
    if (minute < 0) {
        minute += minutes_per_hour;
        hour -= 1;
    }
    qint64 days_back = 0;
    if (hour < 0) {
        // Rounds up to whole days: hour -24 gives one day and hour 0, hour -25 two days and hour
        // 23.
        days_back = (-hour + hours_per_day - 1) / hours_per_day;
        hour += days_back * hours_per_day;
    }
    return {days_back, hour, minute};
}

QString two_digits(qint64 value) {
    return QStringLiteral("%1").arg(value, 2, 10, QLatin1Char('0'));
}

QString switch_on_line(const SwitchOn& at, const QDate& today) {
    const QString clock = two_digits(at.hour) + QLatin1Char(':') + two_digits(at.minute);
    const QString day =
        at.days_back == 0 ? QStringLiteral("heute")
                          : QStringLiteral("am ") +
                                today.addDays(-at.days_back).toString(QStringLiteral("dd.MM.yyyy"));
    return QStringLiteral("zur Info: Der PC wurde ") + day + QStringLiteral(" um ") + clock +
           QStringLiteral(" Uhr eingeschaltet");
}

QString hours_and_minutes(qint32 uptime_h, qint32 uptime_min) {
    return QString::number(uptime_h) + QStringLiteral(" Stunde(n) und ") +
           QString::number(uptime_min) + QStringLiteral(" Minuten.");
}

} // namespace

UptimeReading computer_time(qint64 uptime_ms, const QDateTime& now) {
    UptimeReading reading;
    reading.uptime_ms = uptime_ms < 0 ? 0 : uptime_ms;
    // Rounding comes before the split, so the minutes can't end up as 60: 59.6 minutes become 60,
    // then 1 h 0 min.
    const qint32 minutes =
        round_half_even_32(static_cast<double>(reading.uptime_ms) / 1000.0 / 60.0);
    reading.uptime_min = minutes % minutes_per_hour;
    reading.uptime_h = (minutes - reading.uptime_min) / minutes_per_hour;
    reading.uptime_line = QStringLiteral("Ihr Computer läuft seit: ") +
                          hours_and_minutes(reading.uptime_h, reading.uptime_min);
    const SwitchOn at = switch_on(clock_reading(now), reading.uptime_h, reading.uptime_min);
    reading.switch_on_line = switch_on_line(at, now.date());
    return reading;
}

QString uptime_message(qint32 uptime_h, qint32 uptime_min) {
    return QStringLiteral("Ihr System laeuft seit: ") + hours_and_minutes(uptime_h, uptime_min);
}

QString uptime_message_title() {
    return QStringLiteral("PC Start...");
}
