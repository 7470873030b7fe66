// SPDX-FileCopyrightText: 2026 Velmo-Entwicklerteam
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>

// The entries of one working day as the controls show them.
struct DayEntries {
    QString arrival_hour, arrival_minute;
    QString leaving_hour, leaving_minute;
    QString break_minutes;
    QString target_hours; // daily target
};

// The day balance in decimal hours: worked time minus the break, minus the target.
// The texts are converted in the order leaving hour, arrival hour, leaving minute, arrival minute,
// break, target;
// a text that is no number throws Failure naming its field. No wrap past midnight, no bounds.
double day_balance(const DayEntries& entries);

// The same balance in minutes, from an hours text ("0,5" gives "30"). `field` names the text in a
// failure.
QString minutes_text(const QString& hours_text, const QString& field);

// The balance colour rule: whether a balance text shows red (a number below 0).
// Throws Failure for a text that is no number.
bool is_negative_balance(const QString& balance_text, const QString& field);
