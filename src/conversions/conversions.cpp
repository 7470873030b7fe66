// SPDX-FileCopyrightText: 2026 Velmo-Entwicklerteam
// SPDX-License-Identifier: GPL-3.0-or-later

#include "conversions/conversions.h"

#include "conversions/failure.h"

#include <QLocale>
#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <optional>

namespace {

const QLocale& german() {
    static const QLocale locale = [] {
        QLocale l(QLocale::German, QLocale::Germany);
        l.setNumberOptions(QLocale::OmitGroupSeparator | QLocale::RejectGroupSeparator);
        return l;
    }();
    return locale;
}

// The plain form the controls hold — an optional minus, digits, and a decimal comma with digits
// after it — read directly; any other text is left to QLocale. QLocale compares each character
// with every symbol of the locale, which made reading the week table the larger part of a
// "calc" click. Both round correctly, so they give the same double.
std::optional<double> plain_number(QStringView text) {
    char digits[64];
    if (text.isEmpty() || text.size() >= qsizetype(sizeof digits))
        return std::nullopt;
    int n = 0;
    qsizetype i = 0;
    if (text[0] == u'-') {
        digits[n++] = '-';
        ++i;
    }
    bool before_comma = false, comma = false, after_comma = false;
    for (; i < text.size(); ++i) {
        const char16_t ch = text[i].unicode();
        if (ch >= u'0' && ch <= u'9') {
            (comma ? after_comma : before_comma) = true;
            digits[n++] = char(ch);
        } else if (ch == u',' && before_comma && !comma) {
            comma = true;
            digits[n++] = '.';
        } else {
            return std::nullopt;
        }
    }
    if (!before_comma || (comma && !after_comma))
        return std::nullopt;
    double value = 0;
    const auto [end, error] = std::from_chars(digits, digits + n, value);
    if (error != std::errc() || end != digits + n)
        return std::nullopt;
    return value;
}

// Digits as text, with any minus of a negative zero dropped.
double without_negative_zero(double value) {
    return value == 0.0 ? 0.0 : value;
}

template <typename Int> Int round_half_even(double value) {
    if (!std::isfinite(value))
        throw Failure::overflow();
    // nearbyint rounds by the current mode, which Velmo never changes from ties-to-even.
    const double rounded = std::nearbyint(value);
    if (rounded < std::numeric_limits<Int>::min() || rounded > std::numeric_limits<Int>::max())
        throw Failure::overflow();
    return static_cast<Int>(rounded);
}

// A day balance is written out digit by digit, never in exponent form. Beyond this size
// (29 digits before the comma) it counts as an overflow, and its fraction stops after 28
// places, so that an absurd entry ends in the overflow message instead of a field of digits.
constexpr double decimal_limit = 79228162514264337593543950335.0;
constexpr int max_fraction_digits = 28;

} // namespace

double checked(double value) {
    if (!std::isfinite(value))
        throw Failure::overflow();
    return value;
}

double to_number(const QString& text) {
    if (const std::optional<double> plain = plain_number(text))
        return *plain;
    bool ok = false;
    const double value = german().toDouble(text, &ok);
    // A number written out that no double holds reads as infinite.
    if (std::isinf(value))
        throw Failure::too_large(text);
    if (!ok || !std::isfinite(value))
        throw Failure::not_a_number(text);
    return value;
}

double to_number(const QString& text, const QString& field) {
    try {
        return to_number(text);
    } catch (const Failure& failure) {
        throw failure.in_field(field);
    }
}

QString to_text(double value) {
    return german().toString(without_negative_zero(checked(value)), 'g', 15);
}

QString to_decimal_text(double value) {
    checked(value);
    if (std::fabs(value) > decimal_limit)
        throw Failure::overflow();
    // 15 significant digits as "d.dddddddddddddde±x", then written out in full.
    const QString scientific = QString::number(value, 'e', 14);
    const qsizetype e_at = scientific.indexOf(QLatin1Char('e'));
    const bool negative = scientific.startsWith(QLatin1Char('-'));
    QString digits = scientific.left(e_at).remove(QLatin1Char('-')).remove(QLatin1Char('.'));
    const int exponent = scientific.mid(e_at + 1).toInt();
    while (digits.size() > 1 && digits.endsWith(QLatin1Char('0')))
        digits.chop(1);
    QString whole, fraction;
    if (exponent >= 0) {
        digits = digits.leftJustified(exponent + 1, QLatin1Char('0'));
        whole = digits.left(exponent + 1);
        fraction = digits.mid(exponent + 1);
    } else {
        whole = QStringLiteral("0");
        fraction = QString(-exponent - 1, QLatin1Char('0')) + digits;
    }
    fraction.truncate(max_fraction_digits);
    while (fraction.endsWith(QLatin1Char('0')))
        fraction.chop(1);
    if (whole == QStringLiteral("0") && fraction.isEmpty())
        return QStringLiteral("0");
    QString text = negative ? QStringLiteral("-") + whole : whole;
    if (!fraction.isEmpty())
        text += german().decimalPoint() + fraction;
    return text;
}

double leading_value(const QString& text) {
    int i = 0;
    while (i < text.size() && text.at(i).isSpace())
        ++i;
    const int start = i;
    if (i < text.size() && (text.at(i) == QLatin1Char('+') || text.at(i) == QLatin1Char('-')))
        ++i;
    auto digits = [&] {
        const int from = i;
        while (i < text.size() && text.at(i) >= QLatin1Char('0') && text.at(i) <= QLatin1Char('9'))
            ++i;
        return i - from;
    };
    int mantissa_digits = digits();
    if (i < text.size() && text.at(i) == QLatin1Char('.')) {
        ++i;
        mantissa_digits += digits();
    }
    if (mantissa_digits == 0)
        return 0.0;
    int end = i;
    if (i < text.size() && (text.at(i) == QLatin1Char('e') || text.at(i) == QLatin1Char('E'))) {
        ++i;
        if (i < text.size() && (text.at(i) == QLatin1Char('+') || text.at(i) == QLatin1Char('-')))
            ++i;
        if (digits() > 0)
            end = i;
    }
    return checked(QStringView(text).mid(start, end - start).toDouble());
}

qint16 round_half_even_16(double value) {
    return round_half_even<qint16>(value);
}

qint32 round_half_even_32(double value) {
    return round_half_even<qint32>(value);
}

double floor_value(double value) {
    return std::floor(value);
}

QString time_text(const QTime& time) {
    return time.toString(QStringLiteral("HH:mm:ss"));
}

QString weekday_name(const QDate& date) {
    return german().dayName(date.dayOfWeek(), QLocale::LongFormat);
}

const std::array<QString, 5>& weekday_names() {
    static const std::array<QString, 5> names{
        QStringLiteral("Montag"), QStringLiteral("Dienstag"), QStringLiteral("Mittwoch"),
        QStringLiteral("Donnerstag"), QStringLiteral("Freitag")};
    return names;
}
