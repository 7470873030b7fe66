// SPDX-FileCopyrightText: 2026 Velmo-Entwicklerteam
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QDate>
#include <QString>
#include <QTime>
#include <array>

// Conversions between the texts the controls show and numbers, by German rules whatever the
// machine's locale: decimal comma, no thousands separator, German weekday names.
// A conversion that cannot be done throws Failure.

// The number a text stands for: digits with a decimal comma and an optional leading sign.
// Throws Failure::not_a_number for anything else, the empty text included.
double to_number(const QString& text);

// The same, for a text from a field the user sees labelled `field`: a failure names the field.
double to_number(const QString& text, const QString& field);

// A number as text: at most 15 significant digits, decimal comma, no trailing zeros,
// whole numbers as plain digits. Throws Failure::overflow for infinity or NaN.
QString to_text(double value);

// A number rounded to 15 significant digits and written as a plain decimal number (never in
// exponent form). Throws Failure::overflow for infinity, NaN and sizes beyond 7.9 × 10^28.
QString to_decimal_text(double value);

// The number a text begins with, read with a decimal point; 0 when it begins with none.
double leading_value(const QString& text);

// The nearest whole number, ties to the even one (2.5 gives 2, 3.5 gives 4).
// Throws Failure::overflow when the result does not fit the integer type.
qint16 round_half_even_16(double value);
qint32 round_half_even_32(double value);

// The largest whole number not above the value (-123.4 gives -124).
double floor_value(double value);

// The time of day as "HH:MM:SS", 24-hour clock, two digits each.
QString time_text(const QTime& time);

// The full German name of the weekday ("Montag" … "Sonntag").
QString weekday_name(const QDate& date);

// The German weekday names of the week table's rows, Monday to Friday, as their labels and
// buttons show them.
const std::array<QString, 5>& weekday_names();

// Throws Failure::overflow unless the value is a finite number.
double checked(double value);
