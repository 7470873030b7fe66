// SPDX-FileCopyrightText: 2026 Velmo-Entwicklerteam
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "model/controls.h"

// The day balance and the week table on the window's controls: `CALC`, `Addi` and the three
// commands of the week table. Each step throws Failure where a text is no number; what was
// written before stays.
class TimeAccount {
public:
    explicit TimeAccount(Controls& controls)
        : c_(controls) {}

    // The day balance into `diff_h`, then the minutes column from the hours column.
    void CALC();
    // Both week totals; the hours total coloured by its sign, then cut to hundredths.
    void Addi();

    // "calc": the day balance into today's row, then the totals.
    void calc_clicked();
    // "=": the totals.
    void addi_clicked() { Addi(); }
    // "löschen", once confirmed: every row's hours become "0".
    void clear_week();

    // The balance colour rule on a control that shows a balance.
    void colour_balance(QLineEdit* control, const QString& field);

private:
    Controls& c_;
};
