// SPDX-FileCopyrightText: 2026 Velmo-Entwicklerteam
// SPDX-License-Identifier: GPL-3.0-or-later

#include "account/week_totals.h"

#include "conversions/conversions.h"

namespace {

// Adds up the week's texts, cuts the hours total and finds today's row by button colour; both
// totals share sum_of, which is handed the function naming a row's field so that a failure names
// the right column.
double sum_of(const WeekTexts& texts, QString (*field)(int)) {
    std::array<double, 5> values{};
    for (int row = 0; row < 5; ++row)
        values[row] = to_number(texts[row], field(row));
    return checked((((values[0] + values[1]) + values[2]) + values[3]) + values[4]);
}

} // namespace

QString hours_field(int row) {
    return weekday_names().at(row) + QStringLiteral(" [h]");
}

QString minutes_field(int row) {
    return weekday_names().at(row) + QStringLiteral(" [min]");
}

double hours_total(const WeekTexts& hours) {
    return sum_of(hours, hours_field);
}

double minutes_total(const WeekTexts& minutes) {
    return sum_of(minutes, minutes_field);
}

QString cut_to_hundredths(const QString& total_text) {
    const double total = to_number(total_text, QStringLiteral("gesamt [h]"));
    // The floor works on the binary value: 0.29 * 100 is 28.999999999999996, so it gives 28 and
    // the result is 0.28.
    return to_text(floor_value(checked(total * 100)) / 100);
}

int today_row(const WeekColours& button_colours) {
    int row = 0;
    for (int i = 0; i < 5; ++i) {
        if (button_colours[i] == colours::today)
            row = i;
    }
    return row;
}
