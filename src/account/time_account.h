// SPDX-FileCopyrightText: 2026 Velmo-Entwicklerteam
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "widgets/controls.h"

// The day balance and the week table on the window's controls: the day balance, the week's
// totals and the three commands of the week table. Each step throws Failure where a text is no
// number; what was written before stays.
class TimeAccount {
public:
    explicit TimeAccount(Controls& controls)
        : controls_(controls) {}

    // The day balance into its hidden holder, then the minutes column from the hours column.
    void compute_day_balance();
    // Both week totals; the hours total coloured by its sign, then cut to hundredths.
    void add_up_week();

    // "calc": the day balance into today's row, then the totals.
    void calc_clicked();
    // "=": the totals.
    void add_up_clicked() { add_up_week(); }
    // "löschen", once confirmed: every row's hours become "0".
    void clear_week();

    // The balance colour rule on a control that shows a balance.
    void colour_balance(QLineEdit* control, const QString& field);

private:
    Controls& controls_;
};
