// SPDX-FileCopyrightText: 2026 Velmo-Entwicklerteam
// SPDX-License-Identifier: GPL-3.0-or-later

// Any text through the number conversions: they either give a number or throw Failure, and what
// they give converts back to the same number.

#include "conversions/conversions.h"
#include "conversions/failure.h"

#include <QString>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>

namespace {

void require(bool condition, const char* what, const QString& text) {
    if (condition)
        return;
    std::fprintf(stderr, "%s: „%s“\n", what, qPrintable(text));
    std::abort();
}

// Whether back is value to within the rounding to 15 significant digits.
bool close_to(double back, double value) {
    return std::fabs(back - value) <= std::fabs(value) * 1e-14;
}

// A number's text reads back as that number, and its text is then the same again.
void check_text_round_trip(double value) {
    const QString text = to_text(value);
    const double back = to_number(text);
    require(close_to(back, value), "to_text does not read back", text);
    require(to_text(back) == text, "to_text changes on reading back", text);
}

// The decimal text of a finite number reads back as it, down to 28 decimal places.
void check_decimal_text(double value) {
    QString text;
    try {
        text = to_decimal_text(value);
    } catch (const Failure&) {
        require(std::fabs(value) > 7.9e28, "to_decimal_text fails on", to_text(value));
        return;
    }
    require(!text.contains(QLatin1Char('e')) && !text.contains(QLatin1Char('E')),
            "to_decimal_text in exponent form", text);
    const double back = to_number(text);
    require(close_to(back, value) || std::fabs(back - value) <= 1e-28,
            "to_decimal_text does not read back", text);
}

// The number a conversion gives, or nothing when it throws Failure. Any other exception, and a
// Failure from the checks that follow, ends the run as a crash.
template <typename Conversion> std::optional<double> converted(Conversion conversion) {
    try {
        return conversion();
    } catch (const Failure&) {
        return std::nullopt;
    }
}

void check_number(std::optional<double> value, const char* conversion, const QString& text) {
    if (!value)
        return;
    require(std::isfinite(*value), conversion, text);
    check_text_round_trip(*value);
    check_decimal_text(*value);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QString text =
        QString::fromUtf8(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    check_number(converted([&] { return to_number(text); }), "to_number: not finite", text);
    check_number(converted([&] { return leading_value(text); }), "leading_value: not finite", text);
    return 0;
}
