// SPDX-FileCopyrightText: 2026 Velmo-Entwicklerteam
// SPDX-License-Identifier: GPL-3.0-or-later

#include "account/day_balance.h"

#include "runtime/conversions.h"

// Converts all six texts before any arithmetic, so a bad entry throws before a balance exists. The
// two helpers below convert hours texts the same way, passing on the field name a failure reports.
double day_balance(const DayEntries& e) {
    const double geht_h = to_number(e.geht_h, QStringLiteral("geht [h]"));
    const double kommt_h = to_number(e.kommt_h, QStringLiteral("kommt [h]"));
    const double geht_min = to_number(e.geht_min, QStringLiteral("geht [min]"));
    const double kommt_min = to_number(e.kommt_min, QStringLiteral("kommt [min]"));
    const double pause_min = to_number(e.pause_min, QStringLiteral("Pause [min]"));
    const double kalmor = to_number(e.kalmor, QStringLiteral("Kalmor[h]"));

    const double leaving = geht_h * 60 + geht_min;
    const double arrival = kommt_h * 60 + kommt_min;
    const double net = (leaving - arrival) - pause_min;
    // 16:30 less 7:00 and a 30 minute break leaves 540 minutes; with a target of 7,5 the balance
    // is 9 - 7.5 = 1.5.
    return checked(net / 60 - kalmor);
}

QString minutes_text(const QString& hours_text, const QString& field) {
    return to_text(to_number(hours_text, field) * 60);
}

bool is_negative_balance(const QString& balance_text, const QString& field) {
    return to_number(balance_text, field) < 0;
}
