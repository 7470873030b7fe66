// SPDX-FileCopyrightText: 2026 Velmo-Entwicklerteam
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "widgets/colours.h"

#include <QString>
#include <array>

// Monday to Friday, row 0 to row 4.
using WeekTexts = std::array<QString, 5>;
using WeekColours = std::array<LayoutColour, 5>;

// How a row's field is named to the user: "Montag [h]", "Freitag [min]".
QString hours_field(int row);
QString minutes_field(int row);

// The sum of the five hours texts, added Monday first. All five are converted before the sum is
// given; a text that is no number throws Failure naming its row.
double hours_total(const WeekTexts& hours);

// The sum of the five minutes texts, added Monday first.
double minutes_total(const WeekTexts& minutes);

// The hours total cut down to hundredths, by the floor of the double value (a negative total
// moves down): "-1,234" gives "-1,24", "0,29" gives "0,28".
QString cut_to_hundredths(const QString& total_text);

// The row of today: the last row whose button carries the colour of today, Monday when none does.
int today_row(const WeekColours& button_colours);
