// SPDX-FileCopyrightText: 2026 Velmo-Entwicklerteam
// SPDX-License-Identifier: GPL-3.0-or-later

#include "account/time_account.h"

#include "account/day_balance.h"
#include "account/week_totals.h"
#include "model/control_colours.h"
#include "runtime/conversions.h"

namespace {

// Carries texts between the window's controls and the calculations, with the controls themselves
// holding the state: later steps read back what earlier ones wrote. A click on "calc" runs the day
// balance, copies it into today's row, refreshes that row's minutes and then sums both columns, so
// the order matters.
template <typename Control> WeekTexts texts_of(const Row<Control>& row) {
    WeekTexts texts;
    for (int i = 0; i < 5; ++i)
        texts[i] = row[i]->text();
    return texts;
}

} // namespace

void TimeAccount::CALC() {
    const DayEntries entries{c_.kommt_h->currentText(), c_.kommt_min->currentText(),
                             c_.geht_h->currentText(),  c_.geht_min->currentText(),
                             c_.pause_min->text(),      c_.Kalmor->text()};
    show_text(c_.diff_h, to_decimal_text(day_balance(entries)));
    for (int i = 0; i < 5; ++i)
        c_.lbl_Minuten[i]->setText(minutes_text(c_.txt_woche[i]->text(), hours_field(i)));
}

void TimeAccount::Addi() {
    show_text(c_.gesamt, to_text(hours_total(texts_of(c_.txt_woche))));
    c_.lbl_gesamtmin->setText(to_text(minutes_total(texts_of(c_.lbl_Minuten))));
    colour_balance(c_.gesamt, QStringLiteral("gesamt [h]"));
    // The colour set from the uncut total still fits: the floor takes -0,004 to -0,01 and 0,004 to
    // 0.
    show_text(c_.gesamt, cut_to_hundredths(c_.gesamt->text()));
}

void TimeAccount::calc_clicked() {
    CALC();
    WeekColours button_colours;
    for (int i = 0; i < 5; ++i)
        button_colours[i] = back_colour(c_.Woche[i]);
    const int row = today_row(button_colours);
    show_text(c_.txt_woche[row], c_.diff_h->text());
    colour_balance(c_.txt_woche[row], hours_field(row));
    // CALC filled the minutes from the row's previous hours, so today's are worked out again
    // before Addi sums them.
    c_.lbl_Minuten[row]->setText(minutes_text(c_.txt_woche[row]->text(), hours_field(row)));
    Addi();
}

// Writes the hours column alone; CALC derives the minutes labels and Addi the totals.
void TimeAccount::clear_week() {
    for (QLineEdit* row : c_.txt_woche)
        row->setText(QStringLiteral("0"));
}

void TimeAccount::colour_balance(QLineEdit* control, const QString& field) {
    set_fore_colour(control, is_negative_balance(control->text(), field) ? colours::red
                                                                         : colours::window_text);
}
