// SPDX-FileCopyrightText: 2026 Velmo-Entwicklerteam
// SPDX-License-Identifier: GPL-3.0-or-later

#include "account/time_account.h"

#include "account/day_balance.h"
#include "account/week_totals.h"
#include "conversions/conversions.h"
#include "widgets/control_colours.h"

namespace {

// Reads the entry controls and the week table, has the account functions compute, and writes the
// results back as texts. The controls are the only store, so a later step reads what an earlier
// one wrote: the day balance, then today's row, then the totals. A Failure ends the chain at the
// text that caused it.
template <typename Control> WeekTexts texts_of(const Row<Control>& row) {
    WeekTexts texts;
    for (int i = 0; i < 5; ++i)
        texts[i] = row[i]->text();
    return texts;
}

} // namespace

void TimeAccount::compute_day_balance() {
    const DayEntries entries{
        controls_.arrival_hour->currentText(), controls_.arrival_minute->currentText(),
        controls_.leaving_hour->currentText(), controls_.leaving_minute->currentText(),
        controls_.break_minutes->text(),       controls_.target_hours->text()};
    show_text(controls_.day_balance, to_decimal_text(day_balance(entries)));
    // Rows are converted Monday first, so a bad text in row 2 leaves rows 0 and 1 with new minutes
    // and the rest with old ones.
    for (int i = 0; i < 5; ++i)
        controls_.week_minutes[i]->setText(
            minutes_text(controls_.week_hours[i]->text(), hours_field(i)));
}

void TimeAccount::add_up_week() {
    show_text(controls_.total_hours, to_text(hours_total(texts_of(controls_.week_hours))));
    // Summed from the minutes column as it stands; this step does not derive it from the hours.
    controls_.total_minutes->setText(to_text(minutes_total(texts_of(controls_.week_minutes))));
    colour_balance(controls_.total_hours, QStringLiteral("gesamt [h]"));
    show_text(controls_.total_hours, cut_to_hundredths(controls_.total_hours->text()));
}

void TimeAccount::calc_clicked() {
    compute_day_balance();
    WeekColours button_colours;
    for (int i = 0; i < 5; ++i)
        button_colours[i] = back_colour(controls_.weekday_buttons[i]);
    const int row = today_row(button_colours);
    show_text(controls_.week_hours[row], controls_.day_balance->text());
    colour_balance(controls_.week_hours[row], hours_field(row));
    // compute_day_balance converted the column before today's hours were replaced, so this row is
    // converted again before the totals read it.
    controls_.week_minutes[row]->setText(
        minutes_text(controls_.week_hours[row]->text(), hours_field(row)));
    add_up_week();
}

void TimeAccount::clear_week() {
    for (QLineEdit* row : controls_.week_hours)
        row->setText(QStringLiteral("0"));
}

void TimeAccount::colour_balance(QLineEdit* control, const QString& field) {
    set_fore_colour(control, is_negative_balance(control->text(), field) ? colours::red
                                                                         : colours::window_text);
}
