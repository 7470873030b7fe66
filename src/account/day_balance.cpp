// SPDX-FileCopyrightText: 2026 Velmo-Entwicklerteam
// SPDX-License-Identifier: GPL-3.0-or-later

#include "account/day_balance.h"

#include "conversions/conversions.h"

// Turns the texts of one day into a balance in hours, and an hours text into minutes or a sign,
// passing each text through to_number with its field's label so that a bad one ends the work
// before anything is computed.
double day_balance(const DayEntries& entries) {
    const double leaving_hour = to_number(entries.leaving_hour, QStringLiteral("geht [h]"));
    const double arrival_hour = to_number(entries.arrival_hour, QStringLiteral("kommt [h]"));
    const double leaving_minute = to_number(entries.leaving_minute, QStringLiteral("geht [min]"));
    const double arrival_minute = to_number(entries.arrival_minute, QStringLiteral("kommt [min]"));
    const double break_minutes = to_number(entries.break_minutes, QStringLiteral("Pause [min]"));
    const double target_hours = to_number(entries.target_hours, QStringLiteral("Kalmor[h]"));

    // All is in minutes until the last step: 16:30 less 7:00 is 570, less a break of 30 is 540,
    // and 540 / 60 - 7.5 gives 1.5.
    const double leaving = leaving_hour * 60 + leaving_minute;
    const double arrival = arrival_hour * 60 + arrival_minute;
    const double net = (leaving - arrival) - break_minutes;
    return checked(net / 60 - target_hours);
}

QString minutes_text(const QString& hours_text, const QString& field) {
    return to_text(to_number(hours_text, field) * 60);
}

bool is_negative_balance(const QString& balance_text, const QString& field) {
    return to_number(balance_text, field) < 0;
}
